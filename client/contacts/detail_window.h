// The windows of the class `CLSID_WebWindow`: the name card and the detail windows.
#pragma once

#include "client/api/ui_framework.h"
#include "client/contacts/subject_window.h"

namespace client {

/// Shows the contact that the command "Initialize" names, in the rectangle that it gives, made
/// taller where the texts need that; as a card when it asks for a tool window. What needs the
/// window fails with E_UNEXPECTED while there is none. It has no skin.
class DetailWindow final : public ComObject<IUIAdapter> {
 public:
  explicit DetailWindow(std::weak_ptr<SubjectWindows> windows) : windows_(std::move(windows)) {}

  HRESULT LoadUI() override;
  HRESULT DestroyUI() override;
  HRESULT AttachAdapter() override;
  HRESULT DetachAdapter() override;
  HRESULT IsAttached(bool* attached) override;
  HRESULT InvokeCommand(const CString& name, IXParam* param, CComPtr<IXParam>* result) override;
  HRESULT SetFlag(bool flag) override;
  HRESULT GetFlag(bool* flag) override;
  HRESULT Show(ShowCommand command) override;
  bool IsVisible() override { return window_ && window_->isVisible(); }
  HRESULT SetPosition(const RECT& rect) override;
  HRESULT GetRect(RECT& rect) override;
  HRESULT BringToTop() override;
  HRESULT Raise() override;
  /// Without fading.
  HRESULT Animate(int milliseconds, bool show) override;
  HRESULT SetSkinColor(std::uint32_t) override { return E_NOTIMPL; }
  HRESULT SetSkinTexture(const CString&) override { return E_NOTIMPL; }

 private:
  HRESULT ReportRect(CComPtr<IXParam>* result);
  HRESULT WithWindow(const boost::function<void(SubjectWindow&)>& action);

  std::weak_ptr<SubjectWindows> windows_;
  CComPtr<IXParam> request_;
  QPointer<SubjectWindow> window_;
  /// Set while the adapter is attached.
  std::optional<CString> adapterName_;
  bool flag_ = false;
};

}  // namespace client

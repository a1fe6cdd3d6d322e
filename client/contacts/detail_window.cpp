/*
 * Drives one contact window through named commands or the methods of IUIAdapter. "Initialize" has
 * to come first, as it only stores the request; "CreateDialog" then reads the request, prepares
 * the window and places it, and "Show" makes it visible. The window belongs to SubjectWindows and
 * may be closed at any time, so this class keeps a QPointer to it and goes through WithWindow for
 * nearly every access.
 */
#include "client/contacts/detail_window.h"

#include <QCursor>

#include "client/contacts/looks.h"
#include "client/core/core_object.h"
#include "platform/desktop/qt_bridge.h"

namespace client {
namespace {

/// A card that opened right under the pointer would take the click that was meant for the portrait.
constexpr int kPointerClearance = 6;

}  // namespace

HRESULT DetailWindow::InvokeCommand(const CString& name, IXParam* param, CComPtr<IXParam>* result) {
  if (name == L"Initialize") {
    if (!param) return E_POINTER;
    request_ = param;
    return S_OK;
  }
  if (name == L"CreateDialog") return LoadUI();
  if (name == L"Show") return Show(ShowCommand::kShow);
  if (name == L"Hide") return Show(ShowCommand::kHide);
  if (name == L"TempBringToTop") return Raise();
  if (name == L"GetRect") return ReportRect(result);
  return E_NOTIMPL;
}

HRESULT DetailWindow::LoadUI() {
  const auto windows = windows_.lock();
  if (!windows || !request_) return E_UNEXPECTED;
  // A property that is missing or of another type reads as an empty text, or as 0 in `number`
  // below.
  const auto text = [&](const wchar_t* key) {
    return request_->GetProperty(key).ToString().value_or(L"");
  };
  const auto number = [&](const wchar_t* key) {
    return request_->GetProperty(key).ToInt().value_or(0);
  };

  Subject subject = DescribeContact(windows->GetProfile(), text(L"UID"));
  // A title in the request replaces the one from the contact's description.
  if (!text(L"Title").empty()) subject.title = ToQString(text(L"Title"));
  const bool card = number(L"ToolWnd") != 0;
  // Requests with the same "URLName" share one window. Preparing it again replaces its content.
  window_ = &windows->Prepare(L"detail:" + text(L"URLName"), subject,
                              card ? SubjectWindow::Form::kCard : SubjectWindow::Form::kWindow);

  QRect place(number(L"Left"), number(L"Top"), number(L"Width"), number(L"Height"));
  // Only a card whose corner lies exactly at the pointer is shifted: from x = 500 to 506, which
  // leaves the pointer outside.
  if (card && place.topLeft() == QCursor::pos()) place.translate(kPointerClearance, 0);
  // The height only grows. A request for 300 by 120 whose texts need 160 becomes 300 by 160, and
  // moves up if it would pass the bottom of the screen. A rectangle that is tall enough stays
  // where the caller put it.
  if (const int needed = window_->HeightAt(place.width()); needed > place.height()) {
    place = KeptOnScreen({place.topLeft(), QSize(place.width(), needed)});
  }
  return SetPosition(ToRect(place));
}

HRESULT DetailWindow::DestroyUI() {
  // The QPointer becomes null with the deletion, so a second call deletes nothing and also
  // succeeds.
  delete window_;
  return S_OK;
}

HRESULT DetailWindow::AttachAdapter() {
  const auto service = CoreService<IUIService>();
  // A second attach without a detach fails, as it would overwrite the name that UnregisterAdapter
  // needs.
  if (adapterName_ || !service) return E_FAIL;
  CString name;
  const HRESULT result = service->RegisterAdapter(this, name);
  if (SUCCEEDED(result)) adapterName_ = name;
  return result;
}

HRESULT DetailWindow::DetachAdapter() {
  const auto service = CoreService<IUIService>();
  if (!adapterName_ || !service) return E_FAIL;
  // The name is cleared before the call, so the adapter counts as detached even if the service
  // reports an error.
  return service->UnregisterAdapter(*std::exchange(adapterName_, std::nullopt));
}

HRESULT DetailWindow::IsAttached(bool* attached) {
  if (!attached) return E_POINTER;
  *attached = adapterName_.has_value();
  return S_OK;
}

HRESULT DetailWindow::SetFlag(bool flag) {
  flag_ = flag;
  return S_OK;
}

HRESULT DetailWindow::GetFlag(bool* flag) {
  if (!flag) return E_POINTER;
  *flag = flag_;
  return S_OK;
}

HRESULT DetailWindow::Show(ShowCommand command) {
  return WithWindow([&](SubjectWindow& window) { ShowWindow(HandleOf(&window), command); });
}

HRESULT DetailWindow::Animate(int, bool show) {
  return Show(show ? ShowCommand::kShow : ShowCommand::kHide);
}

HRESULT DetailWindow::SetPosition(const RECT& rect) {
  return WithWindow([&](SubjectWindow& window) {
    window.setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  });
}

HRESULT DetailWindow::GetRect(RECT& rect) {
  return WithWindow([&](SubjectWindow& window) { rect = ToRect(window.geometry()); });
}

// Present also shows a hidden window, whereas Raise only changes the stacking order.
HRESULT DetailWindow::BringToTop() { return WithWindow(&SubjectWindow::Present); }

HRESULT DetailWindow::Raise() { return WithWindow(&SubjectWindow::raise); }

HRESULT DetailWindow::ReportRect(CComPtr<IXParam>* result) {
  RECT rect;
  const HRESULT outcome = GetRect(rect);
  // Without a place for the result, the command still reports whether there is a window.
  if (FAILED(outcome) || !result) return outcome;
  *result = CreateXParam();
  (*result)->PutProperty(L"Left", rect.left);
  (*result)->PutProperty(L"Top", rect.top);
  (*result)->PutProperty(L"Right", rect.right);
  (*result)->PutProperty(L"Bottom", rect.bottom);
  return S_OK;
}

HRESULT DetailWindow::WithWindow(const boost::function<void(SubjectWindow&)>& action) {
  // The pointer is null before LoadUI, and again once the window has been closed and deleted.
  if (!window_) return E_UNEXPECTED;
  action(*window_);
  return S_OK;
}

}  // namespace client

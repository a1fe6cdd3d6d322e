// Layouts, pages, dialogs and tips of the UI framework. UI thread.
//
// A layout is named by its path among the client's resources, such as "MsgHistory\Annalex.xml".
#pragma once

#include <memory>
#include <set>

#include "client/api/ui_component.h"

/// The absolute path of one of the client's resources. Any thread.
CString MakeAbsoluteResPath(const CString& relativePath);

/// The base of every page: it loads the page's layout and is that layout's event point.
class CUIEventBase : public IUIEventPoint {
 public:
  CUIEventBase(CString layoutPath, CString rootId);

  /// The default handling: it keeps the root of a components-created event for its own layout, and
  /// handles nothing.
  HRESULT DispatchEvent(IUIComponent* component, const UIEvent& event, HRESULT* result,
                        bool* handled) override;

  /// Builds the layout inside `parent`, or as a hidden top-level window when that is null.
  HRESULT LoadUIComponent(IUIComponent* parent);
  /// The root; null before the layout is built and after it is destroyed.
  UIComponentPtr GetUIComponent() const;
  /// Closing a top-level window does the same.
  HRESULT DestroyUIComponent();

  HRESULT ShowUIComponent(ShowCommand command);
  bool IsUIComponentVisible() const;
  HRESULT SetUIComponentPosition(const RECT& rect);
  HRESULT GetUIComponentGetRect(RECT& rect) const;
  HRESULT BringUIComponentToTop();
  /// Fades the window in or out.
  HRESULT AnimateComponent(int milliseconds, bool show);
  HRESULT ChangeSkinColor(std::uint32_t color);
  HRESULT ChangeSkinTexture(const CString& path);

 protected:
  /// Destroys the components, without events, when they still exist.
  ~CUIEventBase() override;
  /// For a page that handles the components-created event itself.
  void SetUIComponent(IUIComponent* root) { root_ = root; }

 private:
  CString layoutPath_;
  CString rootId_;
  UIComponentPtr root_;
};

/// Carries chosen events of the controls inside a component straight to one event point.
class CUIMessageFilter {
 public:
  void SetTarget(IUIEventPoint* target) { target_ = target; }
  IUIEventPoint* GetTarget() const { return target_; }
  void PushMsg(UIEventId id) { ids_.insert(id); }
  bool Wants(UIEventId id) const { return target_ && ids_.contains(id); }

 private:
  IUIEventPoint* target_ = nullptr;
  std::set<UIEventId> ids_;
};

class CDialogHelper {
 public:
  CDialogHelper(UIComponentPtr parent, CString layoutPath, CString rootId)
      : parent_(std::move(parent)),
        layoutPath_(std::move(layoutPath)),
        rootId_(std::move(rootId)) {}

  /// Runs the dialog and returns the code of `EndDialog`: IDCANCEL when it was closed or escaped
  /// (both raise the close event first), and 0 when its layout could not be loaded.
  int DoModal(IUIEventPoint* eventPoint);
  /// Ends the dialog that holds `component`. Any thread.
  static HRESULT EndDialog(IUIComponent* component, int code);

 private:
  UIComponentPtr parent_;
  CString layoutPath_;
  CString rootId_;
};

struct CUIHelper {
  /// Builds a layout, such as a menu; null when it cannot be loaded. `parent` and `eventPoint` may
  /// be null. A menu goes when it has closed and nobody holds it.
  static UIComponentPtr LoadUIComponent2(const CString& layoutPath, const CString& rootId,
                                         IUIComponent* parent, IUIEventPoint* eventPoint);

  /// Creates one control of a type, such as "coolbutton", from the properties "ParentComponent",
  /// "ID", "Left", "Top", "Width" and "Height".
  static HRESULT CreateComponentQI(const CString& type, IXParam* param, UIComponentPtr& component);
};

/// A balloon that points at a spot of a window. It goes with this object.
class CSimpleToolTip {
 public:
  CSimpleToolTip(const CString& name, HWND owner);
  ~CSimpleToolTip();

  void EnableAutoDestroy(bool enable);
  void SetAutoDestroyTime(int milliseconds);
  void SetClickDestroyFlag(bool destroyOnClick);

  /// `x` and `y` are relative to the owner; the text wraps at `maxWidth` pixels.
  void ShowTip(const CString& text, int x, int y, int maxWidth);
  void UnShowTip();
  bool IsShow() const;
  /// Follows the owner after that has moved.
  void MoveTip();

 private:
  class Balloon;
  std::unique_ptr<Balloon> balloon_;
};

struct TipForCtrl {
  /// Gives a control a plain-text tooltip.
  static void Show(HWND control, const CString& text);
};

/// How the client runs a window that another module owns.
struct IUIAdapter : virtual IUnknown {
  static constexpr IID kIid{"0D6049F9-5BF9-4B88-882D-71911D7BDE54"};

  virtual HRESULT LoadUI() = 0;
  virtual HRESULT DestroyUI() = 0;

  /// Registers with the `IUIService`; E_FAIL when that was done already.
  virtual HRESULT AttachAdapter() = 0;
  virtual HRESULT DetachAdapter() = 0;
  virtual HRESULT IsAttached(bool* attached) = 0;

  /// A command by name; `param` and `result` may be null.
  virtual HRESULT InvokeCommand(const CString& name, IXParam* param, CComPtr<IXParam>* result) = 0;

  /// A mark that the adapter keeps for the client.
  virtual HRESULT SetFlag(bool flag) = 0;
  virtual HRESULT GetFlag(bool* flag) = 0;

  virtual HRESULT Show(ShowCommand command) = 0;
  virtual bool IsVisible() = 0;
  virtual HRESULT SetPosition(const RECT& rect) = 0;
  virtual HRESULT GetRect(RECT& rect) = 0;
  /// Raises and activates the window.
  virtual HRESULT BringToTop() = 0;
  /// Only raises it.
  virtual HRESULT Raise() = 0;
  virtual HRESULT Animate(int milliseconds, bool show) = 0;
  virtual HRESULT SetSkinColor(std::uint32_t color) = 0;
  virtual HRESULT SetSkinTexture(const CString& path) = 0;
};

/// Knows the attached adapters, and holds a reference to each until it is unregistered.
struct IUIService : virtual IUnknown {
  static constexpr CLSID kClsid{"B215D1C5-92A1-4705-A92A-1CB87130B63F"};
  static constexpr IID kIid{"42871475-A021-41DB-89DB-759AD7D3AEF2"};

  virtual HRESULT RegisterAdapter(IUIAdapter* adapter, CString& name) = 0;
  /// E_INVALIDARG for a name that is not registered.
  virtual HRESULT UnregisterAdapter(const CString& name) = 0;
};

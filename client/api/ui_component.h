// The controls of the UI framework.
//
// A component may be called on any thread: the call is carried to the UI thread and waited for.
// It may be held after its control is destroyed; calls then fail with E_UNEXPECTED.
#pragma once

#include <boost/function.hpp>

#include "client/api/ui_events.h"
#include "client/api/xparam.h"

/// With the properties that each reads from, and after the arrow writes to, its parameter object.
enum class UICommand {
  kBringToTop = 38,
  kBrowserCopy = 41,
  kBrowserGetDocument = 43,   // -> "pDoc"
  kBrowserGetSelection = 46,  // -> "pVal"
  kBrowserHighlight = 47,     // "bszKey", "BackgroundColor", "pElement" (null: nothing to do)
  kBrowserSaveAs = 52,        // "pHtmlDoc", "bstrURL", "bstrFileName" (empty: ask the user)
  kBrowserSelectAll = 53,
  kBrowserClearSelection = 54,
  kBrowserSetExternal = 55,    // "pExternal", held until the view is destroyed
  kComboAddItem = 79,          // "SzString"
  kComboGetCurSel = 88,        // -> "Result"
  kComboSetCurSel = 105,       // "Select"
  kDateGet = 121,              // -> "Year", "Month", "Day"
  kDateSetRange = 126,         // "MinYear", "MinMonth", "MinDay", "MaxYear", "MaxMonth", "MaxDay"
  kDateSet = 127,              // "Year", "Month", "Day"
  kEditSetSel = 155,           // "StartChar", "EndChar" (-1: the end)
  kListGetCheck = 307,         // "Index" -> "Result" (16 bits: all set when checked, else 0)
  kListInsertItem = 328,       // "Item", "String"
  kListInsertImageItem = 329,  // "Item" (beyond the end: appended), "String", "Image" -> "Result"
  kListGetItemCount = 334,     // -> "Result"
  kListInsertColumn = 362,     // "Col", "Fmt", "Width", "ColumnHeading"
  kListSetCheck = 376,         // "Index", "Check"
  kListSetItemText = 394,      // "Item", "SubItem", "Text"
  kMenuTrack = 410,            // "x", "y", "EventPointPtr", "DoModal"
  kProgressSetPos = 421,       // "Pos"
  kEditSetFocus = 498,
  kTabAddPage = 535,  // "szItem", "Item", "ItemWidth", "pTabPage" (tabs may share a page)
  kTabRemoveAll = 563,
  kTabRemove = 564,          // "Item"
  kGetCurSel = 567,          // -> "Result"
  kSelectItem = 583,         // "Item"
  kTreeSetItemState = 723,   // "ItemPtr", "State", "SingleSel"
  kListAddImage = 731,       // "Image" (a path)
  kListClearImages = 732,    //
  kListGetImageCount = 733,  // -> "Count"
};

class CUIMessageFilter;
using UIComponentPtr = CComPtr<IUIComponent>;

struct IUIComponent : virtual IUnknown {
  /// Sees a key or click for the control; true consumes it.
  using Hook = boost::function<bool(const MSG& message)>;

  /// A descendant by its id. A control has one component, so pointers can be compared. E_FAIL when
  /// there is none.
  virtual HRESULT FindChild(const CString& id, UIComponentPtr& child) = 0;
  /// E_NOTIMPL for a command that this kind of control lacks. `param` may be null.
  virtual HRESULT Command(UICommand command, IXParam* param) = 0;
  /// A method without arguments, by name.
  virtual HRESULT InvokeMethod(const CString& name) = 0;
  virtual HWND GetHwnd() = 0;

  /// The filter must be removed before it is destroyed, unless the control goes first.
  virtual HRESULT AddFilter(CUIMessageFilter* filter) = 0;
  virtual HRESULT RemoveFilter(CUIMessageFilter* filter) = 0;
  /// The hook lives as long as the control.
  virtual HRESULT RegisterEvent(InputMessage message, Hook hook) = 0;

  /// Takes the control out of its window; it cannot be found afterwards.
  virtual HRESULT Destroy() = 0;
};

/// Reached from a component by a run-time cast. Every control has "Caption", "Enable", "Visible"
/// (its own flag, whatever its parents show), "Left", "Top", "Width", "Height" and "TextColor"
/// (red in the low byte). A check box has "Check": 0, 1, or 2 for mixed; a click makes 1 of 0 and
/// of 2, and 0 of 1.
struct IUIProperty {
  virtual HRESULT GetProperty(const CString& name, VARIANT& value) = 0;
  virtual HRESULT SetProperty(const CString& name, const VARIANT& value) = 0;

 protected:
  ~IUIProperty() = default;
};

/// What a list has beside its commands; reached from its component by a run-time cast. UI thread.
struct IUIListView : virtual IUnknown {
  /// Removes every row and column.
  virtual HRESULT Clear() = 0;
  /// The row holds a reference to `data`.
  virtual HRESULT SetItemData(int row, IUnknown* data) = 0;
  virtual CComPtr<IUnknown> GetItemData(int row) = 0;
};

inline constexpr unsigned MB_OK = 0;
inline constexpr unsigned MB_OKCANCEL = 1;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

/// The common properties of a component, typed. With a null or destroyed component a setter fails
/// and a getter answers empty, false or 0.
class CUICallHelper {
 public:
  explicit CUICallHelper(UIComponentPtr component) : component_(std::move(component)) {}

  VARIANT GetProperty(const CString& name) const;
  HRESULT SetProperty(const CString& name, const VARIANT& value) const;

  CString get_Caption() const { return GetProperty(L"Caption").ToString().value_or(L""); }
  bool get_Enable() const { return GetProperty(L"Enable").ToBool().value_or(false); }
  bool get_Visible() const { return GetProperty(L"Visible").ToBool().value_or(false); }
  int get_Top() const { return GetProperty(L"Top").ToInt().value_or(0); }
  int get_Width() const { return GetProperty(L"Width").ToInt().value_or(0); }
  int get_Height() const { return GetProperty(L"Height").ToInt().value_or(0); }
  HWND get_Hwnd() const { return component_ ? component_->GetHwnd() : nullptr; }

  HRESULT put_Caption(const CString& caption) const { return SetProperty(L"Caption", caption); }
  HRESULT put_Enable(bool enable) const { return SetProperty(L"Enable", enable); }
  HRESULT put_Visible(bool visible) const { return SetProperty(L"Visible", visible); }
  HRESULT put_Top(int top) const { return SetProperty(L"Top", top); }
  HRESULT put_Height(int height) const { return SetProperty(L"Height", height); }
  HRESULT put_TextColor(std::uint32_t color) const { return SetProperty(L"TextColor", color); }

  HRESULT GetScreenRect(RECT& rect) const;
  /// Schedules a repaint.
  HRESULT Update() const;

  /// Shows plain text in a modal box; IDOK or IDCANCEL.
  int UIMessageBox(const CString& text, const CString& caption, unsigned flags) const {
    return UIMessageBox(get_Hwnd(), text, caption, flags);
  }
  static int UIMessageBox(HWND owner, const CString& text, const CString& caption, unsigned flags);

 private:
  UIComponentPtr component_;
};

// Talking to the UI framework's components.
#pragma once

#include <initializer_list>

#include "client/api/ui_framework.h"

struct XProperty {
  const wchar_t* key;
  VARIANT value;
};

/// The properties of a component command and of its reply. A null one raises E_POINTER when used.
class XParamPtr : public CComPtr<IXParam> {
 public:
  XParamPtr(CComPtr<IXParam> param) : CComPtr(std::move(param)) {}

  /// 0 when the key is absent or holds no number.
  int GetInt(const wchar_t* key) const { return (*this)->GetProperty(key).ToInt().value_or(0); }
  /// Null when the key holds no such object.
  template <class Interface>
  CComPtr<Interface> GetObject(const wchar_t* key) const {
    return (*this)->GetProperty(key).template ToObject<Interface>();
  }
};

XParamPtr CreateXParamPtr(std::initializer_list<XProperty> properties = {});

/// Sends a command and returns its result; E_POINTER for a null component.
HRESULT SendCommand(const UIComponentPtr& component, UICommand command,
                    std::initializer_list<XProperty> properties = {});
/// Sends a command and returns its reply; a failure throws.
XParamPtr AskComponent(const UIComponentPtr& component, UICommand command,
                       std::initializer_list<XProperty> properties = {});

/// S_OK, and nothing found, under a null parent.
HRESULT FindChildComponent(const UIComponentPtr& parent, const CString& id, UIComponentPtr& child);
/// The same, but a failed lookup throws.
UIComponentPtr RequireChild(const UIComponentPtr& parent, const CString& id);
/// The same, but a failed lookup gives null.
UIComponentPtr OptionalChild(const UIComponentPtr& parent, const CString& id);

/// The tab of a tab control. Both give E_FAIL for a null component.
HRESULT SelectListItem(const UIComponentPtr& component, int index);
HRESULT GetListCurSel(const UIComponentPtr& component, int& index);

/// Opens a menu whose commands and update requests go to `owner`, and returns at once; S_FALSE when
/// it could not be loaded or shown.
HRESULT ShowPopupMenu(const CString& layoutPath, const CString& rootId, POINT point,
                      IUIEventPoint* owner);

int GetCompIntProperty(const UIComponentPtr& component, int defaultValue, const CString& name);
/// STG_E_INVALIDPARAMETER for a component without properties.
HRESULT SetSplitterPos(const UIComponentPtr& splitter, int position);

void SetCompCheck(const MenuUpdateEvent& update, bool checked);
void SetCompEnable(const MenuUpdateEvent& update, bool enabled);
void SetCompVisible(const MenuUpdateEvent& update, bool visible);

/// A message box with two texts of the default table; IDOK or IDCANCEL.
int ShowMessage(HWND owner, const CString& textKey, const CString& titleKey, unsigned flags);

#include "foundation/ui_helpers.h"

#include "foundation/errors.h"
#include "foundation/texts.h"

XParamPtr CreateXParamPtr(std::initializer_list<XProperty> properties) {
  const XParamPtr param = CreateXParam();
  for (const XProperty& property : properties) param->PutProperty(property.key, property.value);
  return param;
}

HRESULT SendCommand(const UIComponentPtr& component, UICommand command,
                    std::initializer_list<XProperty> properties) {
  return component ? component->Command(command, CreateXParamPtr(properties).get()) : E_POINTER;
}

XParamPtr AskComponent(const UIComponentPtr& component, UICommand command,
                       std::initializer_list<XProperty> properties) {
  const XParamPtr param = CreateXParamPtr(properties);
  CheckResult(component->Command(command, param.get()));
  return param;
}

HRESULT FindChildComponent(const UIComponentPtr& parent, const CString& id, UIComponentPtr& child) {
  return parent ? parent->FindChild(id, child) : S_OK;
}

UIComponentPtr RequireChild(const UIComponentPtr& parent, const CString& id) {
  UIComponentPtr child;
  CheckResult(FindChildComponent(parent, id, child));
  return child;
}

UIComponentPtr OptionalChild(const UIComponentPtr& parent, const CString& id) {
  UIComponentPtr child;
  return SUCCEEDED(FindChildComponent(parent, id, child)) ? child : nullptr;
}

HRESULT SelectListItem(const UIComponentPtr& component, int index) {
  return component ? SendCommand(component, UICommand::kSelectItem, {{L"Item", index}}) : E_FAIL;
}

HRESULT GetListCurSel(const UIComponentPtr& component, int& index) {
  if (!component) return E_FAIL;
  return CatchResult(
      [&] { index = AskComponent(component, UICommand::kGetCurSel).GetInt(L"Result"); });
}

HRESULT ShowPopupMenu(const CString& layoutPath, const CString& rootId, POINT point,
                      IUIEventPoint* owner) {
  return CatchResult([&] {
    const HRESULT shown = SendCommand(
        CUIHelper::LoadUIComponent2(layoutPath, rootId, nullptr, nullptr), UICommand::kMenuTrack,
        {{L"x", point.x}, {L"y", point.y}, {L"EventPointPtr", owner}, {L"DoModal", false}});
    return SUCCEEDED(shown) ? S_OK : S_FALSE;
  });
}

int GetCompIntProperty(const UIComponentPtr& component, int defaultValue, const CString& name) {
  const VARIANT value = CUICallHelper(component).GetProperty(name);
  return value.IsEmpty() ? defaultValue : value.ToInt().value_or(defaultValue);
}

HRESULT SetSplitterPos(const UIComponentPtr& splitter, int position) {
  auto* properties = dynamic_cast<IUIProperty*>(splitter.get());
  return properties ? properties->SetProperty(L"SplitterPos", position) : STG_E_INVALIDPARAMETER;
}

void SetCompCheck(const MenuUpdateEvent& update, bool checked) {
  CUICallHelper(update.item).SetProperty(L"Check", checked);
}

void SetCompEnable(const MenuUpdateEvent& update, bool enabled) {
  CUICallHelper(update.item).put_Enable(enabled);
}

void SetCompVisible(const MenuUpdateEvent& update, bool visible) {
  CUICallHelper(update.item).put_Visible(visible);
}

int ShowMessage(HWND owner, const CString& textKey, const CString& titleKey, unsigned flags) {
  return CUICallHelper::UIMessageBox(owner, GetResourceString(textKey), GetResourceString(titleKey),
                                     flags);
}

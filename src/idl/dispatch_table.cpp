#include "idl/dispatch_table.h"

#include <algorithm>

#include "foundation/errors.h"

namespace {

using Args = std::span<const VARIANT>;

template <class T>
T Converted(std::optional<T> value) {
  if (!value) throw _com_error(DISP_E_TYPEMISMATCH);
  return *std::move(value);
}

class HistorySlotHolder final : public ComObject<IHistorySlotHolder> {
 public:
  explicit HistorySlotHolder(QVSDK::IHistoryWnd* adopted) : slot_(adopted, false) {}
  QVSDK::Ptr<QVSDK::IHistoryWnd> GetSlot() override { return slot_; }

 private:
  QVSDK::Ptr<QVSDK::IHistoryWnd> slot_;
};

template <HRESULT (IAnnalexWnd::*method)()>
HRESULT WithNothing(IAnnalexWnd& window, Args, VARIANT&) {
  return (window.*method)();
}

template <HRESULT (IAnnalexWnd::*method)(BSTR)>
HRESULT WithText(IAnnalexWnd& window, Args args, VARIANT&) {
  return (window.*method)(Converted(args[0].ToString()).c_str());
}

template <HRESULT (IAnnalexWnd::*method)(const VARIANT&)>
HRESULT WithVariant(IAnnalexWnd& window, Args args, VARIANT&) {
  return (window.*method)(args[0]);
}

HRESULT ClickContact(IAnnalexWnd& window, Args args, VARIANT&) {
  return window.MimicClickContactNode(Converted(args[0].ToString()).c_str(),
                                      Converted(args[1].ToInt()));
}

HRESULT GetHistorySlot(IAnnalexWnd& window, Args, VARIANT& answer) {
  QVSDK::IHistoryWnd* slot = nullptr;
  const HRESULT result = window.GetHistorySlot(&slot);
  if (slot) answer = MakeCom<HistorySlotHolder>(slot);
  return result;
}

HRESULT GetCurContactId(IAnnalexWnd& window, Args, VARIANT& answer) {
  return window.JS_GetCurContactId(&answer);
}

HRESULT TellWhichSite(IAnnalexWnd& window, Args args, VARIANT& answer) {
  return window.JS_TellWhichSite(args[0], &answer);
}

HRESULT RecalLayout(IAnnalexWnd& window, Args args, VARIANT&) {
  const bool empty = Converted(args[0].ToBool());
  return window.JS_RecalLayout(&empty);
}

struct Method {
  DISPID id;
  const wchar_t* name;
  std::size_t argumentCount;
  HRESULT (*call)(IAnnalexWnd& window, Args args, VARIANT& answer);
};

using Wnd = IAnnalexWnd;
constexpr Method kMethods[] = {
    {0x60020000, L"BringToTop", 0, WithNothing<&Wnd::BringToTop>},
    {0x60020001, L"MimicClickSpecialGroupNode", 1, WithText<&Wnd::MimicClickSpecialGroupNode>},
    {0x60020002, L"MimicClickContactNode", 2, ClickContact},
    {0x60020003, L"MimicClickMobileNode", 1, WithText<&Wnd::MimicClickMobileNode>},
    {0x60020004, L"MimicClickTribeNode", 1, WithText<&Wnd::MimicClickTribeNode>},
    {0x60020005, L"MimicClickPluginGroupNodeByMsgType", 1,
     WithText<&Wnd::MimicClickPluginGroupNodeByMsgType>},
    {0x60020006, L"GetHistorySlot", 0, GetHistorySlot},
    {111, L"JS_GetCurContactId", 0, GetCurContactId},
    {112, L"JS_CheckContactInfo", 1, WithVariant<&Wnd::JS_CheckContactInfo>},
    {113, L"JS_SendInstantMsg", 1, WithVariant<&Wnd::JS_SendInstantMsg>},
    {114, L"JS_SaveAs", 0, WithNothing<&Wnd::JS_SaveAs>},
    {115, L"JS_DeleteMsg", 1, WithVariant<&Wnd::JS_DeleteMsg>},
    {116, L"JS_GetMessageContext", 1, WithVariant<&Wnd::JS_GetMessageContext>},
    {117, L"JS_TellWhichSite", 1, TellWhichSite},
    {118, L"JS_RecalLayout", 1, RecalLayout},
    {119, L"JS_DeleteMsgItem", 1, WithVariant<&Wnd::JS_DeleteMsgItem>},
    {120, L"JS_CheckTribeInfo", 1, WithVariant<&Wnd::JS_CheckTribeInfo>},
    {121, L"JS_SendTribeMsg", 1, WithVariant<&Wnd::JS_SendTribeMsg>},
    {122, L"JS_AddContactReq", 0, WithNothing<&Wnd::JS_AddContactReq>},
};

}  // namespace

HRESULT IDispatchImpl::GetIDsOfNames(const CString& name, DISPID& id) {
  const auto method = std::ranges::find_if(
      kMethods, [&](const Method& candidate) { return name.EqualsNoCase(candidate.name); });
  const bool known = method != std::end(kMethods);
  id = known ? method->id : DISPID_UNKNOWN;
  return known ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT IDispatchImpl::Invoke(DISPID id, Args args, VARIANT* result) {
  const auto method = std::ranges::find(kMethods, id, &Method::id);
  if (method == std::end(kMethods)) return DISP_E_MEMBERNOTFOUND;
  if (args.size() != method->argumentCount) return DISP_E_BADPARAMCOUNT;

  VARIANT answer;
  const HRESULT outcome = CatchResult([&] { return method->call(*this, args, answer); });
  if (result) *result = std::move(answer);
  return outcome;
}

#include "foundation/records.h"

#include "foundation/param_tree.h"

MsgList ToMsgList(CIMTextMessageVector messages) {
  MsgList records;
  records.reserve(messages.size());
  for (CIMTextMessage& message : messages) records.push_back({std::move(message), {}});
  return records;
}

CComPtr<IXParam> MakeMsgListParam(const wchar_t* listName, const MsgList& records) {
  CComPtr<IXParam> param = NewCoreParam();
  const XParamBuilder root(param->Root());
  for (const MsgListRecord& record : records) WriteRecord(root.Child(listName), record);
  return param;
}

HRESULT ReadMsgListParam(IUnknown* object, const wchar_t* listName, MsgList& records) {
  if (!object) return E_POINTER;
  const auto param = QueryAs<IXParam>(object);
  return param ? ReadRecordList(param.get(), listName, records) : E_NOINTERFACE;
}

CComPtr<IXParam> MakeSearchQueryParam(const SearchQuery& query) { return MakeRecordParam(query); }

HRESULT ReadJsSearchArgs(IXParam* param, JsSearchArgs& args) {
  return ReadRecordParam(param, args);
}

HRESULT ReadGList(IXParam* param, std::vector<GroupRecord>& groups) {
  return ReadRecordList(param, L"glist", groups);
}

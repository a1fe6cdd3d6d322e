// The records that travel between the component, the core's services and the bus.
#pragma once

#include <vector>

#include "client/api/message_store.h"

/// One listed message, as the pages and the renderer see it.
struct MsgListRecord : CIMTextMessage {
  /// The "|"-joined path of the partner's group, which only a search adds.
  CString groups;

  bool operator==(const MsgListRecord&) const = default;

  static void Fields(auto& self, auto&& field) {
    field(L"uuid", self.uuid);
    field(L"msgtype", self.msgtype);
    field(L"uid", self.uid);
    field(L"nick", self.nick);
    field(L"fromuid", self.fromuid);
    field(L"dtime", self.dtime);
    field(L"content", self.content);
    field(L"contentex", self.contentex);
    field(L"contenttype", self.contenttype);
    field(L"bsend", self.bsend);
    field(L"flag", self.flag);
    field(L"groups", self.groups);
  }
};
using MsgList = std::vector<MsgListRecord>;

MsgList ToMsgList(CIMTextMessageVector messages);

/// One child named `listName` for each record; throws on failure.
CComPtr<IXParam> MakeMsgListParam(const wchar_t* listName, const MsgList& records);
/// Appends to `records`; E_POINTER for null, E_NOINTERFACE for what is no parameter object.
HRESULT ReadMsgListParam(IUnknown* object, const wchar_t* listName, MsgList& records);

struct SearchQuery {
  CString shortuid;
  CString keyword;
  CString msgtype;
  std::int64_t startDate = 0;
  std::int64_t endDate = 0;

  static void Fields(auto& self, auto&& field) {
    field(L"shortuid", self.shortuid);
    field(L"keyword", self.keyword);
    field(L"msgtype", self.msgtype);
    field(L"startDate", self.startDate);
    field(L"endDate", self.endDate);
  }
};

/// Throws on failure.
CComPtr<IXParam> MakeSearchQueryParam(const SearchQuery& query);

/// The client's request to put a contact into the search box.
struct JsSearchArgs {
  CString msg;
  CString uid;
  std::int32_t searchType = 0;

  static void Fields(auto& self, auto&& field) {
    field(L"msg", self.msg);
    field(L"uid", self.uid);
    field(L"searchType", self.searchType);
  }
};

/// E_POINTER for a null object.
HRESULT ReadJsSearchArgs(IXParam* param, JsSearchArgs& args);

struct GroupRecord {
  std::int64_t groupid = 0;
  CString groupname;
  std::int64_t parentid = 0;
  std::int32_t order = 0;

  static void Fields(auto& self, auto&& field) {
    field(L"groupid", self.groupid);
    field(L"groupname", self.groupname);
    field(L"parentid", self.parentid);
    field(L"order", self.order);
  }
};

/// Appends the "glist" children to `groups`; E_POINTER for a null object.
HRESULT ReadGList(IXParam* param, std::vector<GroupRecord>& groups);

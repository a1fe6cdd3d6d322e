// Settings, which are kept in the profile, and the services that are reached beside them. Any
// thread.
#pragma once

#include "client/api/message_store.h"

/// A client setting; empty when it is not set. Flags are "0" or "1".
CString IMCU_GetConfig(const CString& name);
HRESULT IMCU_SetConfig(const CString& name, const CString& value);

/// The host whose pictures are shown in messages and fetched; empty by default.
inline constexpr wchar_t kImageServerSetting[] = L"imageserver.host";

struct IConfigService : virtual IUnknown {
  static constexpr CLSID kClsid{"DC5C53B3-79B1-4ECD-A1A8-D374089C0894"};
  static constexpr IID kIid{"DB9F8860-5FFD-4451-8923-92DE0A2C169C"};

  /// Leaves `value` as it is, with S_FALSE, when the setting holds no number.
  virtual HRESULT GetInt(const CString& name, int& value) = 0;
};

struct IParamService : virtual IUnknown {
  static constexpr IID kIid{"B394AAE8-A954-4ED5-9E2B-085841A01EAD"};

  /// Gives the key a value for as long as the profile has none.
  virtual HRESULT RegisterInt(const CString& key, int defaultValue) = 0;
  /// Writes a registered key's default into the profile when it has none, where a person can edit
  /// it.
  virtual HRESULT Persist(const CString& key) = 0;
  /// Leaves `value` as it is, with S_FALSE, when the key is neither set nor registered.
  virtual HRESULT GetInt(const CString& key, int& value) = 0;
};

struct DBUserBaseInfo {
  CString uid;
  std::int64_t groupId = 0;
};
using DBUserBaseInfoVector = std::vector<DBUserBaseInfo>;

struct IUserService : virtual IUnknown {
  /// The contact list.
  virtual HRESULT GetUsers(DBUserBaseInfoVector& users) = 0;
};

struct IGroupService : virtual IUnknown {
  /// The contact groups as "glist" nodes ("groupid", "groupname", "parentid", "order").
  virtual HRESULT GetGroups(CComPtr<IXParam>& groups) = 0;
};

struct IParamServiceObject : virtual IUnknown {
  static constexpr CLSID kClsid{"4370C452-94EC-4E59-BF1C-11905C0C0689"};
  static constexpr IID kIid{"ABF6EB79-C824-4624-9722-9D1E3F5A8060"};

  virtual HRESULT GetParamService(CComPtr<IParamService>& service) = 0;
  virtual HRESULT GetMessageLookupService(CComPtr<IMessageLookupService>& service) = 0;
  virtual HRESULT GetGroupService(CComPtr<IGroupService>& service) = 0;
  virtual HRESULT GetUserService(CComPtr<IUserService>& service) = 0;
};

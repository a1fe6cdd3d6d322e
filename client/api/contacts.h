// What the client knows of the user, contacts, groups, tribes, multi-chats and sites. Any thread.
//
// A contact's uid is an eight-character site id followed by a short id.
#pragma once

#include "platform/com.h"
#include "platform/cstring.h"

inline constexpr std::size_t kSiteIdLength = 8;

/// The groups that every contact list has. Contact groups have positive ids.
inline constexpr std::int64_t kGroupAll = -1;
inline constexpr std::int64_t kGroupMobile = -3;
inline constexpr std::int64_t kGroupTribe = -4;
inline constexpr std::int64_t kGroupStranger = -5;
inline constexpr std::int64_t kGroupBlack = -6;
inline constexpr std::int64_t kGroupMultiChat = -10;
inline constexpr std::int64_t kGroupQuittedTribe = -12;

/// Made anew for each id.
struct IUserId : virtual IUnknown {
  static constexpr CLSID kClsid{"F4227A70-3F82-43D9-BE42-D266D5A6961D"};
  static constexpr IID kIid{"8E3F3527-05B3-4D07-A5B3-D73B5F07B728"};

  /// Takes any text. One that does not begin with a site has an empty site id and is its own
  /// short id.
  virtual HRESULT SetId(const CString& uid) = 0;
  virtual HRESULT GetShortUid(CString& shortUid) = 0;
  virtual HRESULT GetSiteId(CString& siteId) = 0;
};

/// Made anew for each id.
struct ITribeId : virtual IUnknown {
  static constexpr CLSID kClsid{"F93531EC-17BB-4250-9E92-F9FA60F4F910"};
  static constexpr IID kIid{"4F667F4E-FDCC-4567-8BBA-7127AD28E905"};

  virtual HRESULT SetId(const CString& tribeId) = 0;
  virtual HRESULT GetId(CString& tribeId) = 0;
  virtual HRESULT Exists(bool& exists) = 0;
};

struct ISite : virtual IUnknown {
  virtual HRESULT GetName(CString& name) = 0;
  /// Such as "velmar.example".
  virtual HRESULT GetDomain(CString& domain) = 0;
};

struct ISiteService : virtual IUnknown {
  static constexpr CLSID kClsid{"4B2729D8-F403-4CB2-A8D8-F11DDC6426F6"};
  static constexpr IID kIid{"9582723B-5A91-4C80-98F0-53BB58F369B9"};

  /// The site ids, one a line.
  virtual HRESULT GetSiteList(CString& sites) = 0;
  /// An unknown or empty id gives a site with an empty name and domain.
  virtual HRESULT GetSite(const CString& siteId, CComPtr<ISite>& site) = 0;
};

/// Somebody in the contact list, or a stranger with whom there is history.
struct IContact : virtual IUnknown {
  virtual HRESULT get_ShortUid(CString& shortUid) = 0;
  virtual HRESULT get_DispName(CString& name) = 0;
  /// The name that the contact chose, where the user has given another.
  virtual HRESULT get_Nick(CString& nick) = 0;
  virtual HRESULT get_Signature(CString& signature) = 0;
};

struct IContactGroup : virtual IUnknown {
  virtual HRESULT get_Name(CString& name) = 0;
  /// The group's place among its siblings.
  virtual HRESULT get_Order(int& order) = 0;
};

struct IContactManager : virtual IUnknown {
  /// E_INVALIDARG for somebody unknown.
  virtual HRESULT FindContact(const CString& uid, CComPtr<IContact>& contact) = 0;
};

struct ISessionService : virtual IUnknown {
  static constexpr CLSID kClsid{"9D942D0F-99AB-4DF1-96AD-79C2221EDEED"};
  static constexpr IID kIid{"1809F345-8005-4E16-AFBB-461AB76659AF"};

  virtual HRESULT GetContactManager(CComPtr<IContactManager>& manager) = 0;
  virtual HRESULT GetServerTime(std::int64_t& seconds) = 0;
  virtual HRESULT GetLoginSite(CString& siteId) = 0;
  virtual HRESULT IsTransferringImages(bool& transferring) = 0;
};

HRESULT IMCU_GetCurrentUserID(CString& uid);

/// These three fail, and leave the output alone, for somebody or a group that is unknown.
HRESULT IMContactManager_GetDispName(const CString& uid, CString& name);
HRESULT IMContactManager_GetUser(const CString& uid, CComPtr<IContact>& user);
HRESULT IMContactManager_GetGroup(std::int64_t groupId, CComPtr<IContactGroup>& group);
bool IMContactManager_isInBlack(const CString& uid);

/// Absolute paths of pictures. The first is empty for somebody without a portrait; the second then
/// gives the default one. The last two are empty when there is nothing to show.
CString IMCM_GetPortrait(const CString& uid);
CString IMCM_GetPortraitEx(const CString& uid);
CString IMCM_GetStatusImgByUID(const CString& uid);
CString IMCM_GetContactSourseImageByUID(const CString& uid);

/// Whether the user is still a member.
bool IMT_IsTribeEnable(const CString& tribeId);
bool IMT_TribeExist(const CString& tribeId);
/// Empty for a tribe that is unknown.
CString IMT_GetTribeName(const CString& tribeId);
/// The default picture for a tribe that has none.
CString IMT_GetPortrait(const CString& tribeId);

/// The id itself for a multi-chat that is unknown.
CString IMM_GetMultiChatName(const CString& id);

struct ProofResult {
  /// Not 0 when the report was accepted.
  std::int32_t code = 0;
  /// The reference of an accepted report.
  CString firstText;
  /// Why it was refused.
  CString secondText;
};

struct IReportCheckService : virtual IUnknown {
  static constexpr CLSID kClsid{"5B0E7C52-8A41-4F6D-9C37-1D2E6A94B803"};
  static constexpr IID kIid{"A7D3419E-62C8-4B15-8F0A-3E95C7D1264B"};

  virtual ProofResult Check(const CString& uid, const CString& firstDay,
                            const CString& lastDay) = 0;
};

/// Asks the core's `IReportCheckService` about the conversation between two local dates, given as
/// "%Y%m%d". It may take long.
ProofResult ProofUser(const CString& uid, const CString& firstDay, const CString& lastDay);

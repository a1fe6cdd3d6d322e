// The services that are reached through the parameter-service object.
#include "client/core/core.h"
#include "client/store/message_reader.h"
#include "client/store/message_row.h"
#include "client/store/services.h"

namespace client {
namespace {

// One object answers for several services: the getters other than `GetParamService` hand out the
// object itself under another interface, and its lists are made anew from the profile at each
// call.
class ParamServiceObject
    : public ComObject<IParamServiceObject, IMessageLookupService, IGroupService, IUserService> {
 public:
  explicit ParamServiceObject(ProfilePtr profile) : profile_(std::move(profile)) {}

  HRESULT GetParamService(CComPtr<IParamService>& service) override {
    Core* core = Core::Current();
    // Without a current core there is no parameter service to hand out.
    return core ? Give(core->GetParamService(), service) : E_FAIL;
  }
  HRESULT GetMessageLookupService(CComPtr<IMessageLookupService>& service) override {
    return Give(this, service);
  }
  HRESULT GetGroupService(CComPtr<IGroupService>& service) override { return Give(this, service); }
  HRESULT GetUserService(CComPtr<IUserService>& service) override { return Give(this, service); }

  HRESULT GetMessages(const PaStringVector& uuids, CIMTextMessageVector& messages) override {
    return Answer([&] {
      // One transaction covers all the lookups, so that a row whose id was found is still there
      // for `Load`, which throws when it is not.
      Transaction reading(profile_->GetDatabase());
      CIMTextMessageVector found;
      for (const CString& uuid : uuids) {
        // Uuids that are not stored are passed over, so the result can be shorter than `uuids` and
        // has to be matched by uuid, not by position.
        if (const auto id = FindId(reading.Sql(), uuid)) {
          found.push_back(MessageRow::Load(reading.Sql(), *id).ToMessage());
        }
      }
      // Handed over only when complete: an exception on the way leaves the caller's vector as it
      // was.
      messages = std::move(found);
    });
  }

  HRESULT GetGroups(CComPtr<IXParam>& groups) override {
    return Answer([&] {
      const CComPtr<IXParam> list = CreateXParam();
      for (const GroupEntry& group : profile_->Groups()) {
        XParamNode& node = list->Root().Append(L"glist");
        node.Append(L"groupid", group.id);
        node.Append(L"groupname", group.name);
        node.Append(L"parentid", group.parentId);
        node.Append(L"order", std::int64_t(group.order));
      }
      groups = list;
    });
  }

  HRESULT GetUsers(DBUserBaseInfoVector& users) override {
    return Answer([&] {
      DBUserBaseInfoVector list;
      for (const ContactEntry& contact : profile_->Contacts()) {
        list.push_back({contact.uid, contact.groupId});
      }
      users = std::move(list);
    });
  }

 private:
  ProfilePtr profile_;
};

}  // namespace

CComPtr<IUnknown> MakeParamServiceObject(ProfilePtr profile) {
  return MakeCom<ParamServiceObject>(std::move(profile));
}

}  // namespace client

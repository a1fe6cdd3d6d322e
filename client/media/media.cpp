/*
 * Implements the small media services and registers them with the core, together with the emotion,
 * download and address services. Most are given as factories that capture copies of the profile
 * pointer, folder or picture folder, so they don't depend on the local variables of the
 * registration. The download service alone is created during registration.
 */
#include "client/media/media.h"

#include <QCryptographicHash>
#include <algorithm>

#include "client/api/ui_framework.h"
#include "client/core/core.h"
#include "client/media/downloads.h"
#include "client/media/emotions.h"
#include "client/media/url_safety.h"
#include "platform/files.h"

namespace client {
namespace {

class PictureNameService final : public ComObject<IPictureNameService> {
 public:
  HRESULT GetName(std::string_view bytes, CString& name) override {
    // The name depends on the bytes alone: 32 lowercase hexadecimal digits, without an extension,
    // and the same for equal pictures.
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayView(bytes), QCryptographicHash::Md5);
    name = CString::FromUtf8(digest.toHex().toStdString());
    return S_OK;
  }
};

class PictureService final : public ComObject<IPictureService> {
 public:
  explicit PictureService(PictureFolder folder) : folder_(std::move(folder)) {}

  HRESULT GetPicturePath(const CString& name, CString& path) override {
    const CString found = folder_.Find(name);
    // `path` keeps its old value when the picture isn't there.
    if (found.empty()) return E_INVALIDARG;
    path = found;
    return S_OK;
  }

 private:
  PictureFolder folder_;
};

class ResourceObject final : public ComObject<IResourceObject> {
 public:
  HRESULT GetPath(const CString& url, CString& path) override {
    constexpr std::wstring_view kScheme = L"kemres://";
    // The scheme is matched in any case, but the path is cut from the original `url` and keeps its
    // own.
    if (!url.Lowered().starts_with(kScheme)) return E_INVALIDARG;
    // Unescaped before it is split, so an escaped slash separates parts like a plain one and the
    // check sees the names that will be used. After the scheme, "emotions/a%20b.png" becomes
    // "emotions\a b.png", with two parts to check.
    const CString relative = UrlUnescape(url.substr(kScheme.size())).Replaced(L"/", L"\\");
    const std::vector<CString> parts = relative.Split(L"\\");
    if (parts.empty() || !std::ranges::all_of(parts, IsPlainFileName)) return E_INVALIDARG;
    path = MakeAbsoluteResPath(relative);
    return S_OK;
  }
};

class ProfilePathService final : public ComObject<IProfilePathService> {
 public:
  explicit ProfilePathService(CString folder) : folder_(std::move(folder)) {}

  // The first argument is ignored: there is one profile, and its folder is the answer for any
  // user.
  HRESULT GetUserFolder(const CString&, CString& folder) override {
    folder = folder_;
    return S_OK;
  }

 private:
  CString folder_;
};

}  // namespace

void RegisterMediaServices(Core& core, std::shared_ptr<Profile> profile) {
  // Made absolute once, so a later change of the current directory doesn't move the folder.
  const auto folder = std::filesystem::absolute(core.ProfileFolder()).lexically_normal();
  const PictureFolder pictures(folder);
  core.Register(IEmotionService::kClsid, [=] { return CreateEmotionService(profile, folder); });
  core.Register(IPictureNameService::kClsid, [] { return MakeCom<PictureNameService>(); });
  core.Register(IPictureService::kClsid, [=] { return MakeCom<PictureService>(pictures); });
  core.Register(IResourceObject::kClsid, [] { return MakeCom<ResourceObject>(); });
  core.Register(IProfilePathService::kClsid,
                [=] { return MakeCom<ProfilePathService>(FromNativePath(folder)); });
  core.Register(IUrlSafetyService::kClsid, CreateUrlSafetyService);
  // It listens from now on, whether or not anybody asks for it.
  core.Register(IDownloadService::kClsid,
                [downloads = CreateDownloadService(pictures)] { return downloads; });
}

}  // namespace client

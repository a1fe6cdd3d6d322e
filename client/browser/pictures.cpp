/*
 * Finds the file behind a picture's address and returns its bytes with their MIME type. The kind
 * before the first "|" decides which service turns the name into a path, or whether the name is a
 * path already. Whatever the kind, the path then meets the same checks on folder and content in
 * ReadPicture. Any step that fails leads to an empty path or to nullopt.
 */
#include "client/browser/pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include "client/api/media.h"
#include "client/core/core.h"
#include "client/core/core_object.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/files.h"

namespace client {
namespace {

CString EmotionPath(const QString& kind, const CString& name) {
  const auto emotions = CoreService<IEmotionService>();
  if (!emotions || FAILED(emotions->Load())) return {};
  CComPtr<IEmotion> emotion;
  if (kind == "emotion") emotions->FindByKey(name, emotion);
  // Without its extension: "ab.gif" is looked up as "ab".
  if (kind == "custom") emotions->FindCustom(name.substr(0, name.rfind(L'.')), emotion);
  CString path;
  if (emotion) emotion->GetFilePath(path);
  return path;
}

CString StoredPath(const CString& name) {
  CString path;
  if (const auto pictures = CoreService<IPictureService>()) pictures->GetPicturePath(name, path);
  return path;
}

CString LocalPath(const CString& source) {
  // Only the comparison is in lower case. The source goes on unchanged, since case can matter in a
  // file name.
  const CString lowered = source.Lowered();
  if (lowered.starts_with(L"file://")) return PathCreateFromUrl(source);
  if (!lowered.starts_with(L"kemres://")) return source;
  CString path;
  if (const auto resources = CoreService<IResourceObject>()) resources->GetPath(source, path);
  return path;
}

CString PathOf(const QUrl& address) {
  const QString text = address.path(QUrl::FullyDecoded);
  const QString kind = text.section('|', 0, 0).trimmed().toLower();
  // Everything after the first "|", so a name may contain one: "local|/a|b.png" gives "/a|b.png".
  const CString name = ToCString(text.section('|', 1).trimmed());
  if (kind == "local") return LocalPath(name);
  const CString emotion = kind == "picture" ? CString() : EmotionPath(kind, name);
  // An emotion that is not found, and a kind that is unknown, are tried as a stored picture.
  return emotion.empty() ? StoredPath(name) : emotion;
}

bool IsInside(const QString& canonicalPath, const QString& folder) {
  // Empty for a folder that does not exist. Without the test below, the prefix would then be "/"
  // and match every absolute path.
  const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
  // The slash keeps "/a/profile2/x" from counting as inside "/a/profile".
  return !canonicalFolder.isEmpty() && canonicalPath.startsWith(canonicalFolder + '/');
}

bool MayShow(const QString& canonicalPath) {
  const Core* core = Core::Current();
  return IsInside(canonicalPath, QCoreApplication::applicationDirPath()) ||
         (core && IsInside(canonicalPath, QFile::decodeName(core->ProfileFolder().c_str())));
}

}  // namespace

std::optional<Resource> ReadPicture(const QUrl& address) {
  const CString path = PathOf(address);
  if (path.empty()) return std::nullopt;
  const QFileInfo info(QFile::decodeName(ToNativePath(path).c_str()));
  // Links and ".." are resolved here, so the path that MayShow judges is the one that is opened.
  QFile file(info.canonicalFilePath());
  if (!info.isFile() || !MayShow(file.fileName()) || !file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  // By its content: a sender chooses the name, and the history itself lies in the profile too.
  const QString type = QMimeDatabase().mimeTypeForData(&file).name();
  if (!type.startsWith("image/")) return std::nullopt;
  return Resource{type.toLatin1(), file.readAll()};
}

}  // namespace client

/*
 * Finds the web addresses in a message and turns each into a link, a picture, or a link followed
 * by a picture. `LinksToImages` cuts the text at the matches, escapes what lies between them and
 * hands each address to `AddressToHtml`, which chooses the form. The patterns come from the text
 * table and are kept in a static map without a lock, so all calls must stay on one thread.
 */
#include "rendering/links.h"

#include <map>

#include "client/api/media.h"
#include "foundation/bus.h"
#include "foundation/param_tree.h"
#include "foundation/services.h"
#include "foundation/strings.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "rendering/html_text.h"
#include "rendering/pictures.h"

namespace {

constexpr std::size_t kShortestAddress = 4;
constexpr wchar_t kDefaultScheme[] = L"http://";

// Each pattern is compiled once. Null for one that cannot be used.
const CPCREURLFormat* FindPattern(const CString& pattern, const CString& notAtEnd = {}) {
  static std::map<std::pair<CString, CString>, std::unique_ptr<CPCREURLFormat>> compiled;
  // The new entry starts as null and stays so when parsing fails, so a bad pattern is not parsed
  // again.
  const auto [entry, isNew] = compiled.try_emplace({pattern, notAtEnd});
  if (isNew) {
    auto format = std::make_unique<CPCREURLFormat>();
    if (format->Parse(pattern.Utf8(), notAtEnd.Utf8()) == S_OK) entry->second = std::move(format);
  }
  // The map keeps ownership. Its nodes do not move, so the pointer stays valid when other patterns
  // are added.
  return entry->second.get();
}

bool Matches(const wchar_t* patternKey, const CString& address) {
  const CPCREURLFormat* pattern = FindPattern(GetResourceString(patternKey));
  // A pattern that cannot be used matches nothing.
  return pattern && pattern->Match(address.Utf8(), 0);
}

// The colon of a port, or one in the path, is not that of a scheme.
CString WithScheme(const CString& address) {
  // A colon before the first dot or slash marks a scheme. In "a.b:80" the dot is at 1 and the
  // colon at 3, so the default scheme is added; with no colon at all it is added too.
  return address.find(L':') < address.find_first_of(L"./") ? address
                                                           : CString(kDefaultScheme + address);
}

bool IsImageServerPicture(const CString& address) {
  const CString host = IMCU_GetConfig(kImageServerSetting).Trimmed();
  if (host.empty() || address.Contains(L"?") || !address.Lowered().ends_with(L".jpg")) return false;
  const CString full = WithScheme(address);
  // The slash after the host keeps a longer host name that merely begins with it from matching.
  const CString place = host + L"/orbiskimage/";
  return StartsWithNoCase(full, L"http://" + place) || StartsWithNoCase(full, L"https://" + place);
}

void RequestDownload(const CString& fileName, const CString& address) {
  const CComPtr<IXParam> request = NewCoreParam();
  request->PutProperty(kDownloadRequestId, L"LinkToImage." + fileName);
  request->PutProperty(kDownloadUrl, address);
  PostBusMessage(GetMessageBus(), kTopicDownloadRequest, request);
}

// Empty when the picture cannot be named.
CString ServerPicture(const CString& address, const CString& shown) {
  const CString name = GetPictureName(shown);
  if (name.empty()) return {};
  const CString fileName = name + L".jpg";
  // A picture already on disk is shown from its file; otherwise a download is requested and the
  // tag names the picture by the same file name as the request.
  if (const CString file = GetPictureFile(fileName); !file.empty() && PathFileExists(file)) {
    return Format(L"<img class=\"ImageStyle\" src=\"%s\" />",
                  EscapeMarkup(UrlCreateFromPath(file)));
  }
  RequestDownload(fileName, WithScheme(address));
  return Format(L"<img class=\"ImageStyle\" src=\"pic:picture|%s\" id='%s' />", fileName, fileName);
}

// Empty when none was kept.
CString PictureOfLink(const CString& shown, const CString& idBase, const wchar_t* suffix) {
  if (idBase == kNoLinkPictures) return {};
  const CString name = GetPictureName(shown + idBase);
  const CString fileName = name + suffix;
  // Without a name there is no file to look for, and the empty path ends the search below.
  const CString file = name.empty() ? name : GetPictureFile(fileName);
  if (file.empty() || !PathFileExists(file)) return {};
  return Format(
      L"<br><img class=\"ImageStyle\" style=\"margin:5px 0;\" src=\"pic:picture|%s\" id='%s' "
      L"/><br>",
      fileName, fileName);
}

// Pictures are named after the escaped address, as the client names them when it keeps them.
CString AddressToHtml(const CString& address, const CString& idBase) {
  const CString shown = EscapeTextToHtml(address);
  // The address is escaped before it enters the link, so a quote in it cannot end the attribute.
  const CString link = Format(GetResourceString(L"HrefFormat"), WithScheme(shown), shown);
  if (Matches(L"CheckVIPUrlRegular", shown)) return link + PictureOfLink(shown, idBase, L".jpg");
  if (IsImageServerPicture(address)) {
    const CString picture = ServerPicture(address, shown);
    // An address for which no picture name can be made still appears as a link.
    return picture.empty() ? link : picture;
  }
  if (Matches(L"CheckVelmarUrlRegular", shown)) {
    return link + PictureOfLink(shown, idBase, L"baobei.jpg");
  }
  return link;
}

}  // namespace

CString LinksToImages(const CString& text, const CString& idBase) {
  // A cheap test that spares short or dotless text the pattern search.
  if (text.size() < kShortestAddress || !text.Contains(L".")) return EscapeTextToHtml(text);
  const CPCREURLFormat* pattern =
      FindPattern(GetResourceString(L"CheckUrlRegular"), GetResourceString(L"NotUrlEndChat"));
  if (!pattern) return EscapeTextToHtml(text);

  // Matches are byte offsets in UTF-8, so the pieces are cut from these bytes and not from `text`:
  // in "é a.bc" the address begins at byte 3 but at character 2.
  const std::string bytes = text.Utf8();
  const auto part = [&](std::size_t begin, std::size_t end) {
    return CString::FromUtf8(std::string_view(bytes).substr(begin, end - begin));
  };
  CString html;
  std::size_t position = 0;
  while (const auto match = pattern->Match(bytes, position)) {
    html += EscapeTextToHtml(part(position, match->begin));
    html += AddressToHtml(part(match->begin, match->end), idBase);
    position = match->end;
  }
  return html + EscapeTextToHtml(part(position, bytes.size()));
}

CString SiteWebAddress(const CString& uid) {
  const CString domain = GetSiteInfo(CreateUidInfo(uid).GetSiteId()).GetDomain();
  return domain.empty() ? domain : Format(L"%swww.%s", kDefaultScheme, domain);
}

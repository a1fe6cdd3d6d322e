#include <cctype>
#include <charconv>

#include "platform/files.h"

namespace {

constexpr std::wstring_view kFileScheme = L"file://";

CString Escape(const CString& text, std::string_view alsoKept) {
  CString escaped;
  for (const unsigned char byte : text.Utf8()) {
    // Bytes from 0x80 up are escaped whatever the locale's `isalnum` says: é becomes %C3%A9.
    if ((byte < 0x80 && std::isalnum(byte)) || alsoKept.find(char(byte)) != alsoKept.npos) {
      escaped += wchar_t(byte);
    } else {
      escaped += Format(L"%%%02X", byte);
    }
  }
  return escaped;
}

}  // namespace

CString UrlEscapeSegment(const CString& text) { return Escape(text, "-._~"); }

CString UrlUnescape(const CString& text) {
  const std::string escaped = text.Utf8();
  std::string bytes;
  for (const char *next = escaped.data(), *end = next + escaped.size(); next != end; ++next) {
    unsigned char byte = 0;
    // Both digits must be there and be hexadecimal, else the percent sign is kept as it stands:
    // %41 gives A, %4G stays %4G.
    if (*next == '%' && end - next > 2 &&
        std::from_chars(next + 1, next + 3, byte, 16).ptr == next + 3) {
      bytes += char(byte);
      next += 2;
    } else {
      bytes += *next;
    }
  }
  return CString::FromUtf8(bytes);
}

CString UrlCreateFromPath(const CString& path) {
  const CString native = CString::FromUtf8(ToNativePath(path));
  if (!native.starts_with(L'/')) return {};
  return CString(kFileScheme) + Escape(native, "-._~/");
}

CString PathCreateFromUrl(const CString& url) {
  if (!CString(url.substr(0, kFileScheme.size())).EqualsNoCase(kFileScheme)) return {};
  const CString native = UrlUnescape(url.substr(kFileScheme.size()));
  // Text between the scheme and the path, such as a host name, leaves no leading slash and so
  // gives an empty result.
  return native.starts_with(L'/') ? FromNativePath(native.Utf8()) : CString();
}

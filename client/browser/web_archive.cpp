/*
 * Writes a page as one MIME message: first the HTML, then a part for each picture that can be
 * read. The page's script supplies the finished HTML and the list of picture addresses, while the
 * picture bytes come from ReadPicture. The whole archive is built in memory and written in a
 * single step at the end.
 */
#include "client/browser/web_archive.h"

#include "client/browser/pictures.h"
#include "platform/files.h"

namespace client {
namespace {

/// No part can hold it, since each is in Base64.
constexpr char kBoundary[] = "----=_Annalex_Part";
// The longest line that MIME allows for Base64. It is a multiple of four, so no group of four
// characters is split.
constexpr qsizetype kLineLength = 76;

void AppendPart(std::string& archive, const Resource& resource, const std::string& address) {
  // `address` holds complete header lines without the last line end. The empty line after it
  // closes the headers.
  archive += std::string("--") + kBoundary + "\r\nContent-Type: " + resource.type.toStdString() +
             "\r\nContent-Transfer-Encoding: base64\r\n" + address + "\r\n\r\n";
  const QByteArray encoded = resource.bytes.toBase64();
  // 150 bytes become 200 characters, in lines of 76, 76 and 48.
  for (qsizetype start = 0; start < encoded.size(); start += kLineLength) {
    archive.append(encoded.constData() + start, std::min(kLineLength, encoded.size() - start));
    archive += "\r\n";
  }
  archive += "\r\n";
}

HRESULT ReadBody(IHTMLDocument2& document, CString& html) {
  CComPtr<IHTMLElement> body;
  const HRESULT result = document.get_body(body);
  return FAILED(result) ? result : body->get_innerHTML(html);
}

}  // namespace

HRESULT SaveWebArchive(PageLink& link, IHTMLDocument2& document, const CString& path) {
  CString body;
  QString html;
  QJsonValue pictures;
  HRESULT result = ReadBody(document, body);
  if (SUCCEEDED(result)) result = link.AskText("ArchiveHtml", {link.LongText(body)}, html);
  if (SUCCEEDED(result)) result = link.Ask("ArchivePictures", {}, pictures);
  // Nothing has been written yet, so a failure up to here leaves an existing file as it was.
  if (FAILED(result)) return result;

  std::string archive = std::string(
                            "MIME-Version: 1.0\r\n"
                            "Content-Type: multipart/related; type=\"text/html\"; boundary=\"") +
                        kBoundary + "\"\r\n\r\n";
  AppendPart(archive, {"text/html; charset=utf-8", html.toUtf8()},
             "Content-Location: https://annalex.invalid/history.html");
  int number = 0;
  for (const QJsonValue& address : pictures.toArray()) {
    // The number also advances for a picture that cannot be read, so it stays the position in the
    // page's list. If the second of three fails, the parts are picture0 and picture2.
    const std::string id = "picture" + std::to_string(number++) + "@annalex";
    if (const auto picture = ReadPicture(QUrl(address.toString()))) {
      AppendPart(archive, *picture, "Content-ID: <" + id + ">\r\nContent-Location: cid:" + id);
    }
  }
  // The two hyphens after the boundary mark the end of the last part.
  archive += std::string("--") + kBoundary + "--\r\n";
  // It holds messages, like every backup.
  return WriteFileAtomically(ToNativePath(path), archive, FileReaders::kOwnerOnly) ? S_OK : E_FAIL;
}

}  // namespace client

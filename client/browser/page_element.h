// Elements of a view's page, and how values travel to and from its script. UI thread.
#pragma once

#include <QJsonObject>
#include <memory>
#include <optional>
#include <vector>

#include "client/browser/page_link.h"
#include "platform/html.h"

namespace client {

/// Stands for an element by its handle, which is good until the page is cleared. It keeps the tag
/// and the attributes as the page first described them, so reading those costs no wait.
class PageElement : public ComObject<IHTMLElement, IHTMLAnchorElement, IHTMLImgElement> {
 public:
  using List = std::vector<CComPtr<PageElement>>;

  /// `description` holds "handle" and, where they are known already, "tag" and "attributes".
  PageElement(std::shared_ptr<PageLink> link, const QJsonObject& description);

  /// How the element is named in a call through `link`; nothing when it belongs to another page.
  std::optional<QJsonValue> ArgumentFor(const PageLink& link) const;

  /// Says that the element holds nothing with the tag, which spares asking the page.
  void RuleOut(const QString& tag) { absentTags_ << tag; }

  /// The elements inside that have the tag, or all for "*". Links and pictures come in one answer,
  /// which is kept.
  HRESULT FindDescendants(const QString& tag, List& elements);
  /// The same as a collection, which asks the page only when it is read.
  CComPtr<IHTMLElementCollection> Descendants(const QString& tag);

  /// Only an "a" answers as an anchor, and only an "img" as a picture.
  HRESULT QueryInterface(const IID& iid, void** object) override;

  HRESULT getAttribute(const CString& name, VARIANT& value) override;
  HRESULT get_className(CString& className) override;
  HRESULT get_all(CComPtr<IHTMLElementCollection>& elements) override;
  HRESULT get_outerHTML(CString& html) override;
  HRESULT get_innerHTML(CString& html) override;
  HRESULT put_innerHTML(const CString& html) override;
  HRESULT get_href(CString& href) override;
  HRESULT get_name(CString& name) override;
  HRESULT get_src(CString& source) override;
  HRESULT put_src(const CString& source) override;

 private:
  QJsonValue Argument() const;
  HRESULT ReadAttribute(const CString& name, CString& text);
  HRESULT ReadProperty(const QString& name, CString& text);
  HRESULT AskElements(const QString& function, const QJsonArray& args, List& elements);

  std::shared_ptr<PageLink> link_;
  QString handle_;
  QString tag_;
  std::optional<QJsonObject> attributes_;
  QStringList absentTags_;
  std::optional<List> linksAndPictures_;
};

/// Nothing for an object that is no element of the link's page.
std::optional<QJsonValue> ToPageValue(const PageLink& link, const VARIANT& value);
/// The script's null becomes an empty variant.
VARIANT FromPageValue(const std::shared_ptr<PageLink>& link, const QJsonValue& value);

}  // namespace client

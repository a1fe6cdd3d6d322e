/*
 * Shows the history page in a web view and translates the framework's commands and properties into
 * calls on that page. `BrowserView` owns the widget and talks to the page through a `PageLink`,
 * while events from the page's script arrive through `PageHost` and are raised by `Notify`. The
 * page may have been started earlier by `PreloadHistoryPage`; the first view then takes it over,
 * and later views load their own.
 */
#include "client/browser/browser_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <optional>

#include "client/api/core.h"
#include "client/browser/page_document.h"
#include "client/browser/page_element.h"
#include "client/browser/page_host.h"
#include "client/browser/schemes.h"
#include "client/browser/web_archive.h"
#include "platform/desktop/qt_bridge.h"
#include "platform/shell.h"

namespace client {
namespace {

/// Goes nowhere but to the history page, and there only when the view itself asks.
class ConfinedPage : public QWebEnginePage {
 public:
  explicit ConfinedPage(QObject* parent) : QWebEnginePage(ViewProfile(), parent) {
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    settings()->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
  }

 protected:
  // A typed navigation is one that the program started by loading an address. Clicked links,
  // redirects, frames and scripts that lead elsewhere are therefore turned down.
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    return isMainFrame && url == HistoryPageUrl() && type == NavigationTypeTyped;
  }
};

// Holds the text as it was when the range was made; a later change of the selection does not reach
// it.
class TextRange : public ComObject<IHTMLTxtRange> {
 public:
  explicit TextRange(CString text) : text_(std::move(text)) {}

  HRESULT get_text(CString& text) override {
    text = text_;
    return S_OK;
  }

 private:
  CString text_;
};

// Looks up a text for the user; the result stays empty when the core or its table cannot be had.
CString Text(const CString& key) {
  CComPtr<IDuDezo> core;
  CComPtr<ITextTable> table;
  CString text;
  if (SUCCEEDED(GetDuDezo(core)) && SUCCEEDED(core->GetTextTable(L"", table))) {
    table->GetText(key, text);
  }
  return text;
}

// A property that is missing or has no text form reads as an empty string.
CString TextProperty(const IXParam& param, const CString& key) {
  return param.GetProperty(key).ToString().value_or(L"");
}

/// A page that loads the history page from the moment it is made, and is reached through `link`
/// and, by the page's script, through `host`. Both go with the page.
struct LoadingPage {
  // The page is the parent of both the channel and the host, which is what ties their lifetimes to
  // it. The struct itself owns neither, so copying it copies pointers to the same page.
  explicit LoadingPage(QObject* parent) : page(new ConfinedPage(parent)) {
    auto* channel = new QWebChannel(page);
    page->setWebChannel(channel);
    link = std::make_shared<PageLink>(page);
    host = new PageHost(link, page);
    channel->registerObject("view", host);
  }

  ConfinedPage* page;
  std::shared_ptr<PageLink> link;
  PageHost* host;
};

/// Made before the window, for the first view; it goes with its holder if no view takes it.
std::optional<LoadingPage> preloaded;

LoadingPage TakeOrLoadPage(QObject* parent) {
  if (!preloaded) return LoadingPage(parent);
  // Emptying `preloaded` first means that a second view loads a page of its own, and that the
  // holder's end finds nothing to reset.
  LoadingPage page = *std::exchange(preloaded, std::nullopt);
  // The new parent takes the page away from the holder, which would otherwise delete it while the
  // view is using it.
  page.page->setParent(parent);
  return page;
}

class BrowserView : public panelkit::Component {
 public:
  explicit BrowserView(QWidget* parent) : Component(new QWidget(parent)) {
    auto* view = new QWebEngineView(Widget());
    LoadingPage loading = TakeOrLoadPage(view);
    view->setPage(loading.page);
    view->setContextMenuPolicy(Qt::PreventContextMenu);
    view->setAcceptDrops(false);

    auto* layout = new QVBoxLayout(Widget());
    layout->setContentsMargins({});
    layout->addWidget(view);
    Widget()->setFocusProxy(view);

    link_ = std::move(loading.link);
    document_ = MakePageDocument(link_);
    host_ = loading.host;
    host_->Listen(std::bind_front(&BrowserView::Notify, this));
  }

 protected:
  // Commands that need an answer from the page wait for it in their helpers; the others are queued
  // on the link, and their result says nothing about what the page later does.
  HRESULT OnCommand(UICommand command, IXParam& param) override {
    switch (command) {
      case UICommand::kBrowserCopy:
        return Copy();
      case UICommand::kBrowserGetDocument:
        param.PutProperty(L"pDoc", document_);
        return S_OK;
      case UICommand::kBrowserGetSelection:
        return GetSelection(param);
      case UICommand::kBrowserHighlight:
        return Highlight(param);
      case UICommand::kBrowserSaveAs:
        return SaveAs(param);
      case UICommand::kBrowserSelectAll:
        // So that the keys that act on a selection, such as copying, act on this one.
        Widget()->setFocus(Qt::OtherFocusReason);
        return link_->Queue("SelectAll");
      case UICommand::kBrowserClearSelection:
        return link_->Queue("ClearSelection");
      case UICommand::kBrowserSetExternal:
        host_->SetExternal(param.GetProperty(L"pExternal").ToObject<IDispatch>());
        return S_OK;
      default:
        return Component::OnCommand(command, param);
    }
  }

  // While a hide is waiting, the widget is still shown, but callers already read the value that
  // they set.
  HRESULT OnGetProperty(const CString& name, VARIANT& value) override {
    if (name != L"Visible" || !hidePending_) return Component::OnGetProperty(name, value);
    value = false;
    return S_OK;
  }

  HRESULT OnSetProperty(const CString& name, const VARIANT& value) override {
    if (name != L"Visible") return Component::OnSetProperty(name, value);
    // Hiding is put off only while the page is being rebuilt. A value that is not false clears a
    // waiting hide.
    hidePending_ = value.ToBool() == false && link_->IsRebuilding();
    if (hidePending_) {
      // The reference keeps the view alive until the call runs, though its widget may be gone by
      // then. With "hide, show" in a row the flag is false again when the call arrives, so the
      // view stays visible.
      PostToUiThread([self = CComPtr<BrowserView>(this)] {
        if (std::exchange(self->hidePending_, false) && self->Widget()) self->Widget()->hide();
      });
      return S_OK;
    }
    // Reached during a rebuild only when the view is not being hidden, and done before the base
    // class applies the value.
    if (link_->IsRebuilding()) link_->Present();
    return Component::OnSetProperty(name, value);
  }

 private:
  void Notify(NotifyEvent::Code code, CComPtr<IBrowserEvent> event) {
    // A handler of the event may release the last outside reference to the view; this one keeps it
    // alive until `Raise` returns.
    const CComPtr<BrowserView> self = this;
    Raise({UIEventId::kNotify, NotifyEvent{.id = Id(), .code = code, .browser = std::move(event)}});
  }

  // With nothing selected the clipboard keeps its content and the result is `S_FALSE`.
  // Non-breaking spaces become ordinary ones, so that the pasted text can be searched and wrapped
  // as usual.
  HRESULT Copy() {
    QString text;
    if (const HRESULT result = link_->AskText("SelectedText", {}, text); FAILED(result)) {
      return result;
    }
    if (text.isEmpty()) return S_FALSE;
    QGuiApplication::clipboard()->setText(text.replace(QChar::Nbsp, ' '));
    return S_OK;
  }

  HRESULT GetSelection(IXParam& param) {
    QString text;
    const HRESULT result = link_->AskText("SelectedText", {}, text);
    if (SUCCEEDED(result)) param.PutProperty(L"pVal", MakeCom<TextRange>(ToCString(text)));
    return result;
  }

  HRESULT Highlight(const IXParam& param) {
    // An element that cannot be converted is an error, whereas one that converts to null leaves
    // nothing to highlight and counts as success.
    const auto element = ToPageValue(*link_, param.GetProperty(L"pElement"));
    if (!element) return E_INVALIDARG;
    if (element->isNull()) return S_OK;
    // Red is in the low byte.
    const int colour = param.GetProperty(L"BackgroundColor").ToInt().value_or(0);
    // The Qt helpers expect blue in the low byte, so red and blue trade places here: 0x0000FF
    // gives `qBlue` 255, which goes in as red and yields "#ff0000".
    return link_->Queue("Highlight", {*element, ToQString(TextProperty(param, L"bszKey")),
                                      QColor(qBlue(colour), qGreen(colour), qRed(colour)).name()});
  }

  // With a file name the archive is written without any dialog and the caller alone learns of a
  // failure. Without one the user picks the file: cancelling gives `S_FALSE`, and a failed save is
  // shown in a message box as well as returned.
  HRESULT SaveAs(const IXParam& param) {
    const auto document = param.GetProperty(L"pHtmlDoc").ToObject<IHTMLDocument2>();
    if (!document) return E_POINTER;
    const CString path = TextProperty(param, L"bstrFileName");
    if (!path.empty()) return SaveWebArchive(*link_, *document, path);

    const HWND owner = HandleOf(Widget()->window());
    const CString title = Text(L"Browser.SavePage_Title");
    const auto chosen = CFileDialog{.mode = CFileDialog::Mode::kSave,
                                    .owner = owner,
                                    .title = title,
                                    .defaultExtension = L"mht",
                                    .fileName = Text(L"Browser.SavePage_FileName"),
                                    .filters = ParseFileFilters(Text(L"Browser.SavePage_Filter"))}
                            .DoModal();
    if (!chosen) return S_FALSE;
    const HRESULT result = SaveWebArchive(*link_, *document, *chosen);
    if (FAILED(result)) {
      CUICallHelper::UIMessageBox(owner, Text(L"Browser.SavePage_Fail"), title, MB_ICONERROR);
    }
    return result;
  }

  std::shared_ptr<PageLink> link_;
  CComPtr<IHTMLDocument2> document_;
  /// Goes with the widget, and the external object with it.
  QPointer<PageHost> host_;
  // True from a hide during a rebuild until the posted call carries it out or a later change of
  // "Visible" overrides it.
  bool hidePending_ = false;
};

}  // namespace

std::unique_ptr<QObject> PreloadHistoryPage() {
  auto holder = std::make_unique<QObject>();
  preloaded.emplace(holder.get());
  // `destroyed` is emitted before the holder deletes its children, so `preloaded` is emptied
  // before the page it points to is gone.
  QObject::connect(holder.get(), &QObject::destroyed, [] { preloaded.reset(); });
  return holder;
}

CComPtr<panelkit::Component> MakeBrowserView(QWidget* parent) {
  return MakeCom<BrowserView>(parent);
}

}  // namespace client

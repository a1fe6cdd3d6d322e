#include <QAbstractButton>
#include <QEvent>

#include "client/panelkit/controls.h"

namespace panelkit {
namespace {

/// Gives the focus to `page`, or else to the first control in it that takes it from the keyboard
/// and is no button, or else to the first that takes it. A button there would act on a Space or
/// an Enter that the user meant for the page (a search's "Back" would leave its results).
void FocusFirstControl(QWidget& page) {
  const auto takes = [&](const QWidget& control) {
    return (control.focusPolicy() & Qt::TabFocus) && control.isEnabled();
  };
  if (takes(page)) return page.setFocus(Qt::TabFocusReason);
  QWidget* first = nullptr;
  for (QWidget* next = page.nextInFocusChain(); next != &page; next = next->nextInFocusChain()) {
    if (!page.isAncestorOf(next) || !next->isVisibleTo(&page) || !takes(*next)) continue;
    if (!qobject_cast<QAbstractButton*>(next)) return next->setFocus(Qt::TabFocusReason);
    if (!first) first = next;
  }
  if (first) first->setFocus(Qt::TabFocusReason);
}

/// A tab's data is its least width.
class TabStripWidget final : public QTabBar {
 public:
  explicit TabStripWidget(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    setExpanding(false);
    setElideMode(Qt::ElideRight);
  }

  /// One a tab; several may be the same.
  QList<QPointer<QWidget>> pages;

  /// With `focusIt`, also gives it the focus.
  void ShowCurrentPage(bool focusIt = false) {
    QWidget* current = isHidden() ? nullptr : pages.value(currentIndex()).data();
    if (current) current->show();
    // Also while the window is not active, for when it is again.
    const QWidget* focused = window()->focusWidget();
    bool focusLeaves = false;
    for (QWidget* page : pages) {
      if (!page || page == current) continue;
      focusLeaves |= focused && (page == focused || page->isAncestorOf(focused));
      page->hide();
    }
    // Else the focus would pass on to the next control of the window, where a key acts on
    // something that the user did not choose.
    if ((focusIt || focusLeaves) && current) FocusFirstControl(*current);
  }

 private:
  QSize tabSizeHint(int index) const override {
    return QTabBar::tabSizeHint(index).expandedTo({tabData(index).toInt(), 0});
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
      ShowCurrentPage();
    }
    return QTabBar::event(event);
  }
};

class TabStrip final : public Control<TabStripWidget> {
 public:
  explicit TabStrip(TabStripWidget* strip) : Control(strip) {
    // A tab that the user clicks takes the focus to its page, as a click on a control would; one
    // chosen from the keyboard leaves it on the tabs.
    QObject::connect(strip, &QTabBar::currentChanged, [this] {
      if (!commanded_) Announce(/*focusPage=*/!Typed().hasFocus());
    });
  }

 private:
  void Announce(bool focusPage = false) {
    Typed().ShowCurrentPage(focusPage);
    Raise({UIEventId::kTabChanged, TabChangedEvent{this, Typed().currentIndex()}});
  }

  /// Makes a change whose events, if any, the caller raises.
  void Quietly(const boost::function<void()>& change) {
    commanded_ = true;
    change();
    commanded_ = false;
    Typed().ShowCurrentPage();
  }

  HRESULT AddPage(const IXParam& param) {
    const auto page = param.GetProperty(L"pTabPage").ToObject<Component>();
    if (!page || page->IsDestroyed()) return E_INVALIDARG;
    Quietly([&] {
      const int index = Typed().insertTab(IntOf(param, L"Item"), {});
      Typed().pages.insert(index, page->Widget());
      Typed().setTabData(index, IntOf(param, L"ItemWidth"));
      Typed().setTabText(index, WithoutShortcut(TextOf(param, L"szItem")));
    });
    return S_OK;
  }

  void Remove(int index) {
    const QPointer<QWidget> page = Typed().pages.takeAt(index);
    if (page && !Typed().pages.contains(page)) page->hide();
    Quietly([&] { Typed().removeTab(index); });
  }

  HRESULT OnCommand(UICommand command, IXParam& param) override {
    const int index = IntOf(param, L"Item");
    const bool exists = index >= 0 && index < Typed().count();
    switch (command) {
      case UICommand::kTabAddPage:
        return AddPage(param);
      case UICommand::kTabRemoveAll:
        while (Typed().count() > 0) Remove(Typed().count() - 1);
        return S_OK;
      case UICommand::kTabRemove: {
        if (!exists) return E_INVALIDARG;
        const bool wasCurrent = index == Typed().currentIndex();
        Remove(index);
        if (wasCurrent && Typed().count() > 0) Announce();
        return S_OK;
      }
      case UICommand::kSelectItem:
        if (!exists) return E_INVALIDARG;
        Quietly([&] { Typed().setCurrentIndex(index); });
        Announce();
        return S_OK;
      case UICommand::kGetCurSel:
        param.PutProperty(L"Result", Typed().currentIndex());
        return S_OK;
      default:
        return Control::OnCommand(command, param);
    }
  }

  bool commanded_ = false;
};

}  // namespace

QWidget* NewTabStrip(QWidget* parent) { return new TabStripWidget(parent); }

CComPtr<Component> MakeComponent(QTabBar* strip) {
  auto* own = dynamic_cast<TabStripWidget*>(strip);
  return own ? CComPtr<Component>(MakeCom<TabStrip>(own)) : MakeCom<Component>(strip);
}

}  // namespace panelkit

/*
 * Shows menus and reports to the program what happens in them. Just before a menu opens, it raises
 * an update event for each item but the separators, and the handler can change the item through a
 * `MenuItem` made for that event; a choice raises a command event with the name of the action. A
 * menu is opened by `kMenuTrack` at a given point or, once `AttachDropMenu` has tied it to a
 * button, by a click.
 */
#include "client/panelkit/controls.h"
#include "client/panelkit/layouts.h"

namespace panelkit {
namespace {

class MenuItem final : public Component {
 public:
  MenuItem(QMenu* menu, QAction* action) : Component(PartOf{menu}), action_(action) {}

 private:
  HRESULT OnGetProperty(const CString& name, VARIANT& value) override {
    if (name == L"Caption") {
      // By default this is Qt's text without the shortcut mark and the dots: "&Open..." reads as
      // "Open".
      value = ToCString(action_->iconText());
    } else if (name == L"Enable") {
      value = action_->isEnabled();
    } else if (name == L"Visible") {
      value = action_->isVisible();
    } else if (name == L"Check") {
      value = action_->isChecked();
    } else {
      return E_INVALIDARG;
    }
    return S_OK;
  }

  HRESULT OnSetProperty(const CString& name, const VARIANT& value) override {
    // A value that cannot be read as a boolean counts as false.
    const bool flag = value.ToBool().value_or(false);
    if (name == L"Caption") {
      action_->setText(WithoutShortcut(TextOf(value)));
    } else if (name == L"Enable") {
      action_->setEnabled(flag);
    } else if (name == L"Visible") {
      action_->setVisible(flag);
    } else if (name == L"Check") {
      // An action that is not checkable shows no tick, so this has to come first.
      action_->setCheckable(true);
      action_->setChecked(flag);
    } else {
      return E_INVALIDARG;
    }
    return S_OK;
  }

  QAction* action_;
};

class Menu final : public Control<QMenu> {
 public:
  explicit Menu(QMenu* menu) : Control(menu) {
    QObject::connect(menu, &QMenu::aboutToShow, [this] { RequestUpdates(); });
    QObject::connect(menu, &QMenu::triggered, [this](const QAction* action) {
      Raise({UIEventId::kCommand, CommandEvent{ToCString(action->objectName())}});
    });
  }

  /// A menu without a parent has no window that would delete it.
  ULONG Release() override {
    const ULONG left = Control::Release();
    // The count is compared first: at zero the object may be gone and must not be asked anything.
    // The deletion is put off, as this release may come from within one of the menu's own signals.
    if (left == kHeldByWidgetOnly && !IsDestroyed() && !Widget()->parentWidget()) {
      Widget()->deleteLater();
    }
    return left;
  }

 private:
  static constexpr ULONG kHeldByWidgetOnly = 1;

  void RequestUpdates() {
    for (QAction* action : Typed().actions()) {
      if (action->isSeparator()) continue;
      // Holds the component through the event, which carries a bare pointer.
      const auto item = MakeCom<MenuItem>(&Typed(), action);
      Raise({UIEventId::kMenuUpdate,
             MenuUpdateEvent{.id = ToCString(action->objectName()), .item = item.get()}});
    }
  }

  HRESULT OnCommand(UICommand command, IXParam& param) override {
    if (command != UICommand::kMenuTrack) return Control::OnCommand(command, param);
    // Set before the menu opens, because opening already raises the updates. When the call brings
    // none, the earlier event point stays.
    if (const auto point = param.GetProperty(L"EventPointPtr").ToObject<IUIEventPoint>()) {
      SetEventPoint(point.get());
    }
    const QPoint position(IntOf(param, L"x"), IntOf(param, L"y"));
    if (IntOf(param, L"DoModal")) {
      // Returns only once the menu has closed, unlike `popup`, which returns while it is open.
      Typed().exec(position);
      return S_OK;
    }
    // An open menu holds itself. It closes before it tells the choice, so the release is queued.
    QObject::connect(
        &Typed(), &QMenu::aboutToHide, &Typed(), [self = CComPtr<Menu>(this)] {},
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    Typed().popup(position);
    return S_OK;
  }
};

}  // namespace

CComPtr<Component> MakeComponent(QMenu* menu) { return MakeCom<Menu>(menu); }

void AttachDropMenu(QAbstractButton* button, const CString& layoutPath) {
  // The menu is a child of the button, so it is deleted with the button, and `Release` leaves it
  // alone when `root` goes.
  const auto root = button ? BuildLayout(layoutPath, {}, button) : nullptr;
  auto* menu = root ? qobject_cast<QMenu*>(root->Widget()) : nullptr;
  if (!menu) return;
  // A click on the button that closes the menu must not open it again.
  menu->setAttribute(Qt::WA_NoMouseReplay);
  // The menu drops from the button's lower left corner: for a height of 30, the point (0, 30)
  // within the button.
  QObject::connect(button, &QAbstractButton::clicked, menu,
                   [=] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
}

}  // namespace panelkit

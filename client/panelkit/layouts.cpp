/*
 * Turns a layout file from the resources into a tree of widgets, with a component for each named
 * one, and puts its root in place. `LoadLayout` calls `BuildLayout`, which lets the shared
 * `Loader` create the widgets through the table of factories, then fills in texts and images, and
 * last makes the components. Only after that is a page fitted to its host, or a window put under
 * watch, and the program told. A further class of control must be registered before a layout that
 * names it is loaded.
 */
#include "client/panelkit/layouts.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QUiLoader>

#include "client/api/ui_framework.h"
#include "client/panelkit/anchors.h"
#include "client/panelkit/controls.h"
#include "client/panelkit/input.h"
#include "client/panelkit/resources.h"

namespace panelkit {
namespace {

using WidgetFactory = boost::function<QWidget*(QWidget* parent)>;

// The factories by the class name that a layout file gives. The table is made on first use, so a
// class can be registered before any layout is loaded.
QHash<QString, WidgetFactory>& Factories() {
  static QHash<QString, WidgetFactory> factories = {{"QCheckBox", NewCheckBox},
                                                    {"QDialog", NewDialog},
                                                    {"QTabBar", NewTabStrip},
                                                    {"QTreeWidget", NewList},
                                                    {"QWidget", NewBox}};
  return factories;
}

class Loader final : public QUiLoader {
 public:
  static Loader& Instance() {
    // The application owns the loader. When the application goes, this pointer turns null and the
    // next call makes a loader for the new one.
    static QPointer<Loader> loader;
    if (!loader) {
      // A new loader would load every Designer plug-in on the machine; none is needed.
      const QStringList libraryPaths = QApplication::libraryPaths();
      QApplication::setLibraryPaths({});
      loader = new Loader(qApp);
      // Put back at once, as Qt finds its other plug-ins by these paths.
      QApplication::setLibraryPaths(libraryPaths);
      // `ResolveTexts` looks the texts up, so Qt's own translation has no part in them.
      loader->setTranslationEnabled(false);
    }
    return *loader;
  }

 private:
  using QUiLoader::QUiLoader;

  // Qt calls this for each widget of the file. A factory is not told the name, so it is set here;
  // `IsControl` and the search for a "coveredBy" sibling depend on it.
  QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
    const WidgetFactory factory = Factories().value(className);
    if (!factory) return QUiLoader::createWidget(className, parent, name);
    QWidget* widget = factory(parent);
    if (widget) widget->setObjectName(name);
    return widget;
  }
};

// A property that the object lacks reads as an empty string and is left alone. "@ok" becomes the
// table's text for the key "ok"; a text without the mark stays as written.
void ResolveTexts(QObject* object) {
  for (const char* name : {"text", "windowTitle", "toolTip", "placeholderText", "accessibleName"}) {
    const QString text = object->property(name).toString();
    if (text.startsWith('@')) object->setProperty(name, TableText(text.mid(1)));
  }
}

void ResolveImage(QObject* object) {
  const QIcon image = LoadIcon(ToCString(object->property("image").toString()));
  if (image.isNull()) return;
  if (auto* label = qobject_cast<QLabel*>(object)) {
    // The maximum size is the box that the picture has to fit; the pixel ratio keeps it sharp on a
    // dense screen.
    label->setPixmap(image.pixmap(label->maximumSize(), label->devicePixelRatioF()));
  } else {
    // A button or an action has an "icon"; a dialog has none, so there the image becomes the icon
    // of the window.
    const bool hasIcon = object->metaObject()->indexOfProperty("icon") >= 0;
    object->setProperty(hasIcon ? "icon" : "windowIcon", image);
  }
}

// Qt names inner parts of its own widgets with "qt_", such as the line edit within a date edit.
// These and the nameless widgets get no behaviour and no component from the loop in `BuildLayout`.
bool IsControl(const QWidget* widget) {
  return !widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_");
}

/// What the further properties of a layout ask of a widget.
void ApplyBehaviour(QWidget* widget) {
  const QString anchors = widget->property("anchors").toString();
  if (!anchors.isEmpty() && widget->parentWidget()) Anchor(widget, ParseEdges(anchors));
  if (widget->property("collapses").isValid()) HideWhenEmpty(widget);
  if (const QString cover = widget->property("coveredBy").toString(); !cover.isEmpty()) {
    HideWhenCovered(widget, widget->parentWidget()->findChild<QWidget*>(cover));
  }
  const QString menu = widget->property("dropMenu").toString();
  // This builds another layout, with the button as its parent. For a widget that is no button the
  // cast gives null, and no menu is attached.
  if (!menu.isEmpty()) AttachDropMenu(qobject_cast<QAbstractButton*>(widget), ToCString(menu));
}

template <class... Classes>
CComPtr<Component> MakeComponentByClass(QWidget* widget) {
  CComPtr<Component> made;
  const auto tryAs = [&](auto* typed) { return typed && (made = MakeComponent(typed)); };
  // The classes are tried in the order given and the first match ends the search, so a derived
  // class must stand before its base: a QCheckBox is a QAbstractButton too. A widget of none of
  // them gets a plain component.
  return (tryAs(qobject_cast<Classes*>(widget)) || ...) ? made : MakeCom<Component>(widget);
}

}  // namespace

CComPtr<Component> ComponentOf(QWidget* widget) {
  if (const auto known = FindComponent(widget); known || !widget) return known;
  return MakeComponentByClass<QCheckBox, QAbstractButton, QLabel, QLineEdit, QComboBox, QDateEdit,
                              QProgressBar, QSplitter, QTabBar, QTreeWidget, QMenu>(widget);
}

void RegisterControl(const QString& className,
                     boost::function<CComPtr<Component>(QWidget* parent)> factory) {
  // Only the widget is handed on; `ComponentOf` looks its component up later. The factory must not
  // return null. A name that is in the table already, even a built-in one, gets the new factory.
  Factories()[className] = [factory](QWidget* parent) { return factory(parent)->Widget(); };
}

QWidget* LiveWidget(IUIComponent* component) {
  const auto* own = dynamic_cast<Component*>(component);
  return own && !own->IsDestroyed() ? own->Widget() : nullptr;
}

CComPtr<Component> BuildLayout(const CString& layoutPath, const CString& rootId, QWidget* parent) {
  QFile file(ResourceFile(layoutPath));
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  // Owned here until the release at the end, so a root of the wrong name is deleted with its whole
  // tree.
  std::unique_ptr<QWidget> root(Loader::Instance().load(&file, parent));
  if (!root || (!rootId.empty() && root->objectName() != ToQString(rootId))) return nullptr;

  // Menu items are actions, not widgets, but have texts and images too. The root is added because
  // `findChildren` leaves it out.
  for (QObject* object : root->findChildren<QObject*>() + QObjectList{root.get()}) {
    if (!object->isWidgetType() && !qobject_cast<QAction*>(object)) continue;
    ResolveTexts(object);
    ResolveImage(object);
  }
  // The list is taken before the loop, so the widgets of a drop menu attached on the way, which
  // its own `BuildLayout` has dealt with, are not visited again.
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (!IsControl(widget)) continue;
    ComponentOf(widget);
    ApplyBehaviour(widget);
  }
  return ComponentOf(root.release());
}

CComPtr<Component> LoadLayout(const CString& layoutPath, const CString& rootId,
                              IUIComponent* parent, IUIEventPoint* eventPoint,
                              UIComponentPtr* keep) {
  QWidget* area = LiveWidget(parent);
  // A parent that is gone must not turn the page into a window of its own, as a null parent would.
  if (parent && !area) return nullptr;
  const auto root = BuildLayout(layoutPath, rootId, area ? PageHostIn(area) : nullptr);
  if (!root) return nullptr;

  QWidget* widget = root->Widget();
  if (!widget->isWindow()) {
    // The page fills its host before it is anchored, so the distance to all four edges is zero and
    // it grows and shrinks with the host.
    widget->setGeometry(widget->parentWidget()->rect());
    Anchor(widget, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    // A child added to a visible parent stays hidden until it is shown. One that was explicitly
    // shown or hidden while it was built is left as it is.
    if (!widget->testAttribute(Qt::WA_WState_ExplicitShowHide)) widget->show();
  } else if (!qobject_cast<QMenu*>(widget)) {
    if (!widget->layout()) widget->setFixedSize(widget->size());
    // A dialog opens in its first control; a window, with none of them chosen.
    if (widget->windowType() != Qt::Dialog) widget->setFocus();
    ArrangeHidden(widget);
    WatchWindow(widget);
  }

  if (keep) *keep = root;
  // The event point has to be set first, or the announcement would not reach it.
  root->SetEventPoint(eventPoint);
  root->Raise({UIEventId::kComponentsCreated, ComponentsCreatedEvent{root.get()}});
  return root;
}

}  // namespace panelkit

UIComponentPtr CUIHelper::LoadUIComponent2(const CString& layoutPath, const CString& rootId,
                                           IUIComponent* parent, IUIEventPoint* eventPoint) {
  return panelkit::LoadLayout(layoutPath, rootId, parent, eventPoint);
}

HRESULT CUIHelper::CreateComponentQI(const CString& type, IXParam* param,
                                     UIComponentPtr& component) {
  using namespace panelkit;
  if (!param) return E_POINTER;
  if (!type.EqualsNoCase(L"coolbutton")) return REGDB_E_CLASSNOTREG;
  QWidget* parent =
      LiveWidget(param->GetProperty(L"ParentComponent").ToObject<IUIComponent>().get());
  // Also the answer when "ParentComponent" is a component that has been destroyed or is not the
  // framework's.
  if (!parent) return E_INVALIDARG;

  const auto button = NewCoolButton(parent);
  QWidget* widget = button->Widget();
  widget->setObjectName(TextOf(*param, L"ID"));
  widget->setGeometry(IntOf(*param, L"Left"), IntOf(*param, L"Top"), IntOf(*param, L"Width"),
                      IntOf(*param, L"Height"));
  widget->show();
  component = button;
  return S_OK;
}

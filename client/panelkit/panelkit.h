// The UI framework of client/api, as an adapter over Qt Widgets.
//
// A layout is a Qt Designer file among the resources. An object's name is its control id, and the
// root's name is the layout's root id.
//
// Classes
//   QDialog            the root of a modal dialog. Enter presses the button that is "default".
//                      Without a Qt layout it keeps the size of its "geometry".
//   QWidget, QFrame    a window, a page or a box
//   QMenu              the root of a menu; its actions are the items
//   QPushButton, QToolButton, QCheckBox, QLineEdit, QComboBox, QProgressBar, QSplitter
//   QLabel             always plain text
//   QDateEdit          a date picker with a calendar, at its "date" or else at today's
//   QTreeWidget        a list whose rows have check boxes; its columns share its width
//   QTabBar            a tab strip, which shows the page of its current tab while it is visible
//   Line               a rule
//   and those of `RegisterControl`, which need no <customwidgets> entry.
//
// Texts
//   A "text", "windowTitle", "toolTip", "placeholderText" or "accessibleName" of the form "@key" is
//   that text of the default table.
//
// Further properties, each written as <property name="..." stdset="0"><string>...</string>
//   role         a look of the style sheet, "style/annalex.qss": "primary", "danger", "tool",
//                "menu" or "link" for a button; "heading" or "muted" for a label;
//                "panel", "tabs", "footer" or "notice" for a QFrame; "page" or "sidebar" for a list
//   image        a resource, such as "Annalex/empty.png": a button's or an item's icon, a window's
//                icon, or a label's picture, which is fitted into the label's maximum size
//   anchors      for a widget outside a Qt layout, the edges of its parent from which it keeps its
//                distance: any of "left top right bottom". The default is "left top". The parent
//                must have a "geometry". A control that the program moves by "Left" or "Top" should
//                be outside a Qt layout, which would put it back.
//   pageHost     marks the box that the pages fill which are loaded into an enclosing control
//   collapses    marks a box that is hidden while all of its children are
//   coveredBy    the id of a sibling: the widget is hidden while that one overlaps it
//   dropMenu     the layout of a menu that a button drops
//   splitterPos  the width of a splitter's first panel
//
// The standard sizes are 30 pixels for the height of a button, an edit or a date picker, and 20 for
// a dialog's margins.
#pragma once

namespace panelkit {

/// Gives the application its look and lets its event loop serve the UI calls. To be called after
/// the application object exists; it needs no core, and a second call does nothing.
void Initialize();

}  // namespace panelkit

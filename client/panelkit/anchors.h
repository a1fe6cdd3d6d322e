// Where widgets stand that no Qt layout places, and boxes that follow their children. UI thread.
#pragma once

#include <QWidget>

namespace panelkit {

/// From now on the widget keeps its present distance from those edges of its parent, also while it
/// is hidden. Between two opposite edges it stretches.
void Anchor(QWidget* widget, Qt::Edges edges);
/// From a list such as "left right".
Qt::Edges ParseEdges(const QString& names);

/// The widget's rectangle in its parent, up to date even before the window is shown.
QRect PlaceOf(QWidget* widget);
/// Moves and sizes the widget, whose anchors then keep the new distances. In a Qt layout only a
/// changed size has an effect, and it stays.
void Place(QWidget* widget, const QRect& place);

/// Lays out a window that is not shown yet, so that its controls can be measured.
void ArrangeHidden(QWidget* widget);

/// Hides `box` whenever all its children are hidden.
void HideWhenEmpty(QWidget* box);
/// Hides `box` whenever its sibling `cover` overlaps it, so that the keyboard cannot reach it
/// either.
void HideWhenCovered(QWidget* box, QWidget* cover);

}  // namespace panelkit

// Building the controls of a layout; "panelkit.h" says how one is written. UI thread.
#pragma once

#include "client/panelkit/component.h"

namespace panelkit {

/// The root of a new copy of the layout, under `parent`, without any event. Null when the file
/// cannot be read, or when its root is not `rootId` and that is not empty.
CComPtr<Component> BuildLayout(const CString& layoutPath, const CString& rootId, QWidget* parent);

/// The same for a page, dialog, menu or window, which is then put in its place and announced to
/// `eventPoint`. `keep`, when given, receives the root before the announcement.
CComPtr<Component> LoadLayout(const CString& layoutPath, const CString& rootId,
                              IUIComponent* parent, IUIEventPoint* eventPoint,
                              UIComponentPtr* keep = nullptr);

/// The component's widget; null for a component that is null, destroyed or not the framework's.
QWidget* LiveWidget(IUIComponent* component);

}  // namespace panelkit

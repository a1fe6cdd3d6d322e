// What is done to the links and pictures of an entry once it is in the page. UI thread.
#pragma once

#include "platform/html.h"

class CMsgHistoryDriver;

/// Has the page mark each link with its safety, up to one that says IsCheckSafe="false"; the page
/// leaves alone the links to the window's own commands. A failure only leaves links unmarked.
void CheckSafeLinks(const CComPtr<IHTMLElement>& entry, CMsgHistoryDriver& driver);

/// Puts a placeholder in place of each picture whose file is missing. `pictures` may be null.
void FixUnresolvedImages(const CComPtr<IHTMLElementCollection>& pictures);

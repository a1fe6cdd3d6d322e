// What the search boxes show of the history's partners. Of two entries with one uid the first is
// kept, and `logoPath` stands in for a missing portrait.
#pragma once

#include "browsing/by_group_tab.h"

/// Every partner, but for a contact whom the client does not know.
ContactInfoMap MakeUserInfoMap(const HisUserList& users, const CString& logoPath);

/// Only the contacts; one whom the client does not know has just a uid.
ContactInfoMap MakeContactInfoMap(const HisUserList& users, const CString& logoPath);

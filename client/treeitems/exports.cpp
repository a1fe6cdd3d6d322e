// The factories of tree items, each a `ListItemFactory`. Every kind of node is drawn alike, from
// the text and the pictures that its builder gives it.
#include <new>

#include "client/contacts/tree_item.h"

namespace {

ISuperListItem* NewItem() { return ListItemPtr(new (std::nothrow) client::TreeItem).detach(); }

}  // namespace

extern "C" {

ISuperListItem* CreateHisGroupItem() { return NewItem(); }
ISuperListItem* CreateHisContactItem() { return NewItem(); }
ISuperListItem* CreateHisMobileItem() { return NewItem(); }
ISuperListItem* CreateHisTribeItem() { return NewItem(); }
ISuperListItem* CreateHisMultiChatItem() { return NewItem(); }
ISuperListItem* CreateHisSpecialItem() { return NewItem(); }
ISuperListItem* CreateHisDateGroupItem() { return NewItem(); }
}

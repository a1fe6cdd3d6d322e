// Removing stored history. A failure is returned; nothing is logged here.
#pragma once

#include "browsing/node_records.h"
#include "client/api/message_store.h"

/// Tells the client that messages of one conversation are being deleted; it deletes none itself. A
/// kind that is no partner's is passed over.
HRESULT DeleteHistoryOfNode(HisNodeType kind, const CString& uid);
/// The same for each of `uids`, also after a failure; the result is the last one's.
HRESULT DeleteMessagesByList(HisNodeType kind, const PaStringVector& uids);

HRESULT DeleteMessagesByIds(const CComPtr<IMsgStoreTaskService>& store,
                            const CIMTextMessage& message);
/// Deletes the messages of those types with those partners; nothing when `uids` is empty.
HRESULT DeleteMessagesByRange(const CComPtr<IMsgStoreTaskService>& store, const CString& types,
                              const PaStringVector& uids, TimeRange range);

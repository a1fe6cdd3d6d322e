// The hits of a search are copies, which must follow what becomes of the stored messages.
#pragma once

#include "foundation/records.h"

/// The stored messages among `uuids`, in that order; throws on failure.
CIMTextMessageVector LookUpMessages(const PaStringVector& uuids);

void DropHit(MsgList& hits, const CString& uuid);
/// Keeps only the hits that are still stored. A failure throws and leaves them all.
void DropDeletedHits(MsgList& hits);

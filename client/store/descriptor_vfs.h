#pragma once

namespace client {

/// The name of an SQLite file system that opens a main database named "/proc/self/fd/N" as the
/// file that descriptor N has open, which need not have a name at all, and everything else as the
/// default file system does. Such a file takes no locks, so only one connection may use it, and it
/// has no shared memory for a write-ahead log. Registered on first use; any thread.
const char* DescriptorVfs();

}  // namespace client

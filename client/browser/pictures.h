#pragma once

#include <QByteArray>
#include <QUrl>
#include <optional>

namespace client {

struct Resource {
  /// A MIME type.
  QByteArray type;
  QByteArray bytes;
};

/// The picture of an address "pic:" kind "|" name. Beside the kinds that the component writes there
/// is "local", whose name is a path, a "file://" or a "kemres://" address. Nothing comes back for a
/// file that is no picture, or lies outside the profile's and the program's folders. UI thread.
std::optional<Resource> ReadPicture(const QUrl& address);

}  // namespace client

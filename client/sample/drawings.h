// The sample's pictures. The same number gives the same picture.
#pragma once

#include <QImage>

namespace client::sample {

/// Head and shoulders; an even number has long hair.
QImage DrawPortrait(std::size_t number);

/// Mountains and a lake, at one of six times of the day.
QImage DrawLandscape(std::size_t number);

/// A smiling star on a clear ground.
QImage DrawSticker();

}  // namespace client::sample

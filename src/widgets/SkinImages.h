#pragma once

#include "widgets/TiledPicture.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <cstdint>
#include <span>

namespace gm {

// The skin's pictures, decoded from the embedded resources by our own PNG decoder. A missing
// or broken picture gives a null image (and a warning on stderr), never a crash.
QImage skinImage(const QString& name);

// The same picture as a pixmap from the window's picture cache: each picture is decoded once,
// on its first use, and shared by every page and state that shows it afterwards (a pixmap copy
// shares its pixels). User-interface thread only.
QPixmap skinPixmap(const QString& name);

// The same picture kept as tiles, from the same cache: for the large and mostly flat pictures
// (page backgrounds and page pictures), which take far less memory so. User-interface thread
// only.
TiledPicture skinTiledPicture(const QString& name);

// Tiles cut from a picture when the program was built (TiledPicture::pack), which
// skinTiledPicture() and skinPixmap() then take instead of decoding the picture. The bytes must
// last as long as the program: embedded data does. Bytes that are not packed tiles are warned about
// once and the picture is decoded as usual. UI thread only.
void addPackedSkinPicture(const QString& name, std::span<const std::uint8_t> packed);

// A picture's size without decoding it (from its PNG header); an empty size for a missing or
// broken picture.
[[nodiscard]] QSize skinPictureSize(const QString& name);

// Lets go of the cached pictures that nothing shows any more (the cache holds the only copy),
// e.g. the other language's page pictures after a language switch. A picture needed again is
// decoded again.
void releaseUnusedSkinPixmaps();

// How many pictures the cache holds (for tests and measurements).
[[nodiscard]] int skinPixmapCacheSize();

// How many times a picture has been decoded since the program started (for tests).
[[nodiscard]] int skinDecodeCount();

} // namespace gm

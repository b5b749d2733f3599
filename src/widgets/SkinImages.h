#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace gm {

// The skin's pictures, decoded from the embedded resources by our own PNG decoder. A missing
// or broken picture gives a null image (and a warning on stderr), never a crash.
QImage skinImage(const QString& name);

// The same picture as a pixmap from the window's picture cache: each picture is decoded once,
// on its first use, and shared by every page and state that shows it afterwards (a pixmap copy
// shares its pixels). User-interface thread only.
QPixmap skinPixmap(const QString& name);

// How many pictures the cache holds (for tests and measurements).
[[nodiscard]] int skinPixmapCacheSize();

} // namespace gm

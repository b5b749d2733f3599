#include "widgets/SkinImages.h"

#include "skin/PngImage.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHash>

namespace gm {

QImage skinImage(const QString& name) {
    const auto decoded = decodePngResource(name.toStdString());
    if (!decoded.ok()) {
        qWarning("skin picture %s: %s", qPrintable(name), decoded.error().c_str());
        return {};
    }
    const RgbaImage& rgba = decoded.value();
    // QImage does not own foreign memory here: copy() detaches it from the decoder's buffer.
    return QImage(rgba.bytes.data(), rgba.width, rgba.height, static_cast<qsizetype>(rgba.stride),
                  QImage::Format_RGBA8888)
        .copy();
}

namespace {

QHash<QString, QPixmap>& pixmapCache() {
    static QHash<QString, QPixmap> cache;
    // Pixmaps must go before the application object does.
    static const bool cleared = [] {
        qAddPostRoutine([] { pixmapCache().clear(); });
        return true;
    }();
    (void)cleared;
    return cache;
}

} // namespace

QPixmap skinPixmap(const QString& name) {
    QHash<QString, QPixmap>& cache = pixmapCache();
    if (const auto found = cache.constFind(name); found != cache.constEnd())
        return found.value();
    // A picture that fails to decode is remembered as null, so it warns once.
    const QPixmap pixmap = QPixmap::fromImage(skinImage(name));
    cache.insert(name, pixmap);
    return pixmap;
}

int skinPixmapCacheSize() {
    return static_cast<int>(pixmapCache().size());
}

} // namespace gm

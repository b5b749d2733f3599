#include "app/SkinImages.h"

#include "skin/PngImage.h"

#include <QDebug>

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

QPixmap skinPixmap(const QString& name) {
    return QPixmap::fromImage(skinImage(name));
}

} // namespace gm

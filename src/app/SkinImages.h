#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace gm {

// The skin's pictures, decoded from the embedded resources by our own PNG decoder. A missing
// or broken picture gives a null image (and a warning on stderr), never a crash.
QImage skinImage(const QString& name);
QPixmap skinPixmap(const QString& name);

} // namespace gm

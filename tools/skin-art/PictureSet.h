#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

// Every picture resource of the skin: its name (the file name without ".png", looked up
// without regard to case), the size the window expects, and how to draw it.
namespace skinart {

// Extra checks a picture must pass besides its size.
enum class PictureCheck {
    None,
    WindowShape, // colour-keyed silhouette with hard edges
    MouseLabels, // the twelve key-label rectangles stay plain page colour
    IconStrip,   // every icon's top-left pixel is transparent
};

struct PictureEntry {
    QString name;
    QSize size;
    std::function<QImage()> draw;
    PictureCheck check = PictureCheck::None;
};

[[nodiscard]] std::vector<PictureEntry> pictureSet();

// The busy popup's animation, written next to the pictures as <name>.gif.
inline const QString kLoadingName = QStringLiteral("Loading");

} // namespace skinart

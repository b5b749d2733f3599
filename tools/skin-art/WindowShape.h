#pragma once

#include <QImage>
#include <QSize>

// The main window's silhouette. The window cuts out every pixel of the colour key, so the
// background picture carries the shape: chamfered corners, a raised crown in the middle of the
// top and bottom edges, and a shallow vent notch in each side.
namespace skinart::windowshape {

inline constexpr QSize kSize{1030, 662};
// The header band (emblem and navigation bar) ends here; the content area below it has the
// page colour, so the page pictures sit on it without an edge.
inline constexpr int kHeaderHeight = 86;
// The crown: the middle part of the top and bottom edges reaches the picture's border, the
// parts left and right of it stay kCrownDepth pixels inside.
inline constexpr int kCrownLeft = 346;
inline constexpr int kCrownRight = 684;
inline constexpr int kCrownDepth = 8;

// True when the centre of pixel (x, y) lies inside the window's shape.
[[nodiscard]] bool inside(int x, int y);

// Sets every pixel outside the shape to exactly the key colour and draws the shape's rim (a
// 1-px light edge over a 1-px dark line) with hard, unblended edges. The picture must be
// kSize and opaque (Format_RGB32).
void applySilhouette(QImage& image);

} // namespace skinart::windowshape

/*
 * Describes the main window's outline as a fixed polygon and turns it into a hard-edged silhouette
 * in an image. inside classifies one pixel with an even-odd crossing test against the vertex list.
 * applySilhouette first classifies every pixel, then marks a one-pixel edge ring and the ring just
 * inside it, and finally writes the key colour, the edge colours and the shadow colour as exact
 * values. Pixels inside the shape keep whatever was drawn there.
 */
#include "WindowShape.h"

#include "Theme.h"

#include <QPointF>
#include <cstddef>
#include <vector>

namespace skinart::windowshape {

namespace {

constexpr int kW = kSize.width();
constexpr int kH = kSize.height();
constexpr int kCut = 28;   // corner chamfers
constexpr int kSlant = 16; // run of the slope from the crown down to the edge
constexpr int kVentTop = 300;
constexpr int kVentBottom = 362;
constexpr int kVentDepth = 6;

// Clockwise from the top-left chamfer, in pixel-edge coordinates.
const std::vector<QPointF>& outline() {
    // At the top-left, for example, the chamfer runs from (0, 36) to (28, 8), because kCut +
    // kCrownDepth = 36. The crown slopes up from y 8 to y 0 over kSlant pixels. Each side vent
    // cuts 6 pixels in between y 300 and 362.
    static const std::vector<QPointF> points = {
        {0, kCut + kCrownDepth},
        {kCut, kCrownDepth},
        {kCrownLeft - kSlant, kCrownDepth},
        {kCrownLeft, 0},
        {kCrownRight, 0},
        {kCrownRight + kSlant, kCrownDepth},
        {kW - kCut, kCrownDepth},
        {kW, kCut + kCrownDepth},
        {kW, kVentTop},
        {kW - kVentDepth, kVentTop + kVentDepth},
        {kW - kVentDepth, kVentBottom - kVentDepth},
        {kW, kVentBottom},
        {kW, kH - kCut - kCrownDepth},
        {kW - kCut, kH - kCrownDepth},
        {kCrownRight + kSlant, kH - kCrownDepth},
        {kCrownRight, kH},
        {kCrownLeft, kH},
        {kCrownLeft - kSlant, kH - kCrownDepth},
        {kCut, kH - kCrownDepth},
        {0, kH - kCut - kCrownDepth},
        {0, kVentBottom},
        {kVentDepth, kVentBottom - kVentDepth},
        {kVentDepth, kVentTop + kVentDepth},
        {0, kVentTop},
    };
    return points;
}

} // namespace

bool inside(int x, int y) {
    // Even-odd crossing test at the pixel centre; the centre never lies on an edge because all
    // vertices sit on whole coordinates.
    const qreal px = x + 0.5;
    const qreal py = y + 0.5;
    const std::vector<QPointF>& points = outline();
    bool in = false;
    // j trails i, so every edge is visited once, including the closing edge from the last vertex
    // back to the first.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const QPointF& a = points[i];
        const QPointF& b = points[j];
        // Only edges that straddle the horizontal line through the pixel centre count. The strict
        // comparison treats a vertex on that line the same way for both of its edges.
        if ((a.y() > py) != (b.y() > py)) {
            // This is the x where the edge meets the row. Each crossing to the right of the centre
            // flips the parity.
            const qreal crossX = a.x() + (py - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (px < crossX)
                in = !in;
        }
    }
    return in;
}

void applySilhouette(QImage& image) {
    const int w = image.width();
    const int h = image.height();
    // The multiplication uses size_t so a large width times height cannot overflow int.
    std::vector<unsigned char> state(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    auto at = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
               static_cast<std::size_t>(x);
    };
    enum : unsigned char { Outside = 0, Inside = 1, Edge = 2, Shadow = 3 };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            state[at(x, y)] = inside(x, y) ? Inside : Outside;

    // Edge: inside pixels touching the outside (the picture's border counts as outside);
    // Shadow: inside pixels touching an edge pixel.
    auto touches = [&](int x, int y, unsigned char what) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                // Neighbours beyond the image count as Outside, so crown pixels in row 0 or the
                // last row still become Edge.
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                    if (what == Outside)
                        return true;
                    continue;
                }
                if (state[at(nx, ny)] == what)
                    return true;
            }
        }
        return false;
    };
    // The Edge pass must finish before the Shadow pass, which tests for Edge neighbours. Turning
    // pixels into Edge during this pass does not disturb the Outside test.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (state[at(x, y)] == Inside && touches(x, y, Outside))
                state[at(x, y)] = Edge;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (state[at(x, y)] == Inside && touches(x, y, Edge))
                state[at(x, y)] = Shadow;

    const QRgb key = theme::keyColour.rgb();
    const QRgb edge = theme::borderHi.rgb();
    const QRgb crownEdge = theme::accent.rgb();
    const QRgb shadow = theme::rim.rgb();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            switch (state[at(x, y)]) {
            case Outside:
                row[x] = key;
                break;
            case Edge: {
                // Edge pixels from the start of the left slope to the end of the right slope take
                // the accent colour when they lie within kCrownDepth + 2 rows of the top or
                // bottom; for example, y < 10 at the top.
                const bool crown = x >= kCrownLeft - kSlant && x < kCrownRight + kSlant &&
                                   (y < kCrownDepth + 2 || y >= kH - kCrownDepth - 2);
                row[x] = crown ? crownEdge : edge;
                break;
            }
            case Shadow:
                row[x] = shadow;
                break;
            // Inside pixels keep the drawn background untouched.
            default:
                break;
            }
        }
    }
}

} // namespace skinart::windowshape

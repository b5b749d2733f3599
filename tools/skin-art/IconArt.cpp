/*
 * Paints two pictures with the shared drawing helpers: a strip of macro icons, one per line kind,
 * and the application icon. The strip picks a pen per kind and then a glyph per kind, in two
 * separate switches that must stay in step. The icon layers a chamfered tile, a clipped glow and
 * highlight, an outline, two corner ticks and a three-pass emblem.
 */
#include "Art.h"
#include "Glyphs.h"
#include "Theme.h"

#include <QPen>

namespace skinart {

using namespace theme;

QImage macroIconStrip() {
    // One 20 x 20 icon per macro line kind, icon k at x = 20k. The list draws each icon with
    // its top-left pixel's colour as transparent, so every icon keeps a transparent margin.
    constexpr int kIcon = 20;
    constexpr int kKinds = 9;
    // Nine icons of 20 px give a 180 x 20 strip.
    QImage image = transparentImage(kIcon * kKinds, kIcon);
    QPainter painter;
    beginPainting(painter, image);
    for (int kind = 0; kind < kKinds; ++kind) {
        // The 2-px inset keeps strokes away from each icon's corner pixel, so that pixel stays
        // transparent.
        const QRectF box(kIcon * kind + 2, 2, 16, 16);
        QColor colour = inkDim;
        qreal width = 1.6;
        switch (kind) {
        case 0: // wait
        case 8: // end of a repeated block
            colour = ink;
            break;
        case 1: // press
        case 7: // start of a repeated block
            colour = accent;
            width = 1.8;
            break;
        case 2: // release
            colour = ink;
            width = 1.8;
            break;
        case 3: // pointer move
            colour = accentHi;
            break;
        // Kinds 4, 5 and 6 keep the dim colour and the 1.6 width, and get the diamond below.
        default: // kinds without a line of their own
            break;
        }
        QPen pen(colour, width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        switch (kind) {
        case 0:
            glyphs::clock(painter, box);
            break;
        case 1:
            glyphs::keyPressed(painter, box);
            break;
        case 2:
            glyphs::keyReleased(painter, box);
            break;
        case 3:
            glyphs::move(painter, box);
            break;
        case 7:
            glyphs::loop(painter, box, true);
            break;
        case 8:
            glyphs::loop(painter, box, false);
            break;
        default:
            glyphs::dot(painter, box);
            break;
        }
    }
    painter.end();
    return image;
}

QImage appIcon() {
    QImage image = transparentImage(256, 256);
    QPainter painter;
    beginPainting(painter, image);
    // The half-pixel origin puts the 3-px outline's edges on pixel boundaries: centred on 8.5, the
    // outline covers 7 to 10.
    const QRectF tile(8.5, 8.5, 239, 239);
    const QPainterPath shape = chamferedRect(tile, 44, 14, 44, 14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(verticalGradient(tile, QColor(0x23, 0x28, 0x31), QColor(0x0d, 0x0f, 0x13)));
    painter.drawPath(shape);
    painter.save();
    // Clipping keeps the glow and the highlight inside the tile's chamfered edge.
    painter.setClipPath(shape);
    drawGlow(painter, QPointF(128, 134), 112, withAlpha(accent, 80));
    painter.setPen(QPen(withAlpha(Qt::white, 26), 2));
    // The highlight runs from x 54 to 232, just inside the top edge's chamfers, which end at 52.5
    // and 233.5.
    painter.drawLine(QPointF(54, 11), QPointF(232, 11));
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(accentDeep, 3));
    painter.drawPath(shape);
    QPen tick(accent, 4);
    tick.setCapStyle(Qt::FlatCap);
    painter.setPen(tick);
    // Each tick runs at 45 degrees, parallel to the large chamfer it sits inside.
    painter.drawLine(QPointF(20, 58), QPointF(58, 20));
    painter.drawLine(QPointF(236, 198), QPointF(198, 236));

    const QRectF emblem(80, 52, 96, 152);
    // The widest, faintest pass goes first, and narrower, brighter passes lie on top, which gives
    // a glowing outline.
    drawEmblem(painter, emblem, withAlpha(accent, 90), 14);
    drawEmblem(painter, emblem, accent, 8);
    drawEmblem(painter, emblem, accentHi, 3);
    painter.end();
    return image;
}

} // namespace skinart

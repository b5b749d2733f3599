/*
 * Paints the skin's small control marks: check boxes, radio marks, slanted step segments for the
 * pointer and CPI rows, a colour-swatch frame, a slider thumb and track piece, and a round
 * gun-mode badge holding cartridges. Each public function makes its own image, draws on it with a
 * local QPainter opened by beginPainting (sliderRuler opens it directly) and ended before the
 * image is returned, so no state is shared between calls. The helpers in the unnamed namespace
 * only build shapes or draw into a painter they are given, and all colours come from the theme
 * namespace.
 */
#include "Art.h"
#include "Theme.h"

#include <QPen>
#include <QRadialGradient>

namespace skinart {

using namespace theme;

namespace {

// A slanted step segment (the skin's parallelogram) in a box of the given height, starting at
// x = 1 so that on and off pictures line up whatever their widths.
QPainterPath stepSegment(qreal top, qreal bottom) {
    QPainterPath path;
    // The top edge runs from 4.5 to 18.5 and the bottom edge from 1.5 to 15.5, so the bottom is
    // shifted 3 px left of the top and the segment leans right. Half-pixel coordinates put a 1-px
    // pen's edges on pixel boundaries.
    path.moveTo(4.5, top);
    path.lineTo(18.5, top);
    path.lineTo(15.5, bottom);
    path.lineTo(1.5, bottom);
    path.closeSubpath();
    return path;
}

// Width and height only size the canvas; the segment always spans x 1.5 to 18.5, so extra width
// stays transparent on the right.
QImage stepPicture(int width, int height, bool on, qreal top, qreal bottom) {
    QImage image = transparentImage(width, height);
    QPainter painter;
    beginPainting(painter, image);
    const QPainterPath segment = stepSegment(top, bottom);
    const QRectF box(1.5, top, 17, bottom - top);
    if (on) {
        painter.setPen(Qt::NoPen);
        // The fill is drawn with no pen and the outline with no brush, in that order, so the
        // accentDeep outline sits on top of the gradient.
        painter.setBrush(verticalGradient(box, accentHi, accent));
        painter.drawPath(segment);
        painter.setPen(QPen(accentDeep, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(segment);
        painter.setPen(QPen(withAlpha(Qt::white, 150), 1));
        painter.drawLine(QPointF(5, top + 1), QPointF(17.5, top + 1));
        // For both lit callers the canvas is 18 high against a bottom of 14.5 or 13.5, so the
        // reflection is always drawn, at y 16 or 15.
        if (height > bottom + 1) {
            // The lit step throws a faint reflection under itself.
            painter.setPen(QPen(withAlpha(accent, 70), 1));
            painter.drawLine(QPointF(1.5, bottom + 1.5), QPointF(15.5, bottom + 1.5));
        }
    } else {
        painter.setPen(QPen(borderHi, 1));
        painter.setBrush(verticalGradient(box, QColor(0x26, 0x2b, 0x34), QColor(0x1e, 0x22, 0x29)));
        painter.drawPath(segment);
    }
    painter.end();
    return image;
}

// An upright cartridge standing on (centreX, base).
void drawRound(QPainter& painter, qreal centreX, qreal base, qreal width, qreal height) {
    // Example from gunModeBadge with side 40: width 4.8, height 17.6, base 28.8, so the shoulder
    // is at 17.536 and the tip at 11.2; the curved bullet covers the top 36% and the casing the
    // rest.
    const qreal left = centreX - width / 2;
    const qreal shoulder = base - height * 0.64;
    const qreal top = base - height;
    QPainterPath bullet;
    bullet.moveTo(left, shoulder);
    bullet.cubicTo(QPointF(left, shoulder - height * 0.22), QPointF(centreX - width * 0.18, top),
                   QPointF(centreX, top));
    bullet.cubicTo(QPointF(centreX + width * 0.18, top),
                   QPointF(left + width, shoulder - height * 0.22),
                   QPointF(left + width, shoulder));
    bullet.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(verticalGradient(QRectF(left, top, width, shoulder - top), accentHi, accent));
    painter.drawPath(bullet);
    const QRectF casing(left, shoulder, width, base - shoulder);
    painter.setBrush(verticalGradient(casing, ink, inkDim));
    painter.drawRect(casing);
    // A translucent dark band across the casing, 0.35 × width above the base and 0.12 × width
    // tall.
    painter.setBrush(withAlpha(Qt::black, 110));
    painter.drawRect(QRectF(left, base - width * 0.35, width, width * 0.12));
}

} // namespace

QImage checkBox(bool on) {
    QImage image = transparentImage(19, 19);
    QPainter painter;
    beginPainting(painter, image);
    // A 16-px box at 1.5 keeps the 1-px border inside the 19-px image.
    const QRectF box(1.5, 1.5, 16, 16);
    if (on) {
        painter.setPen(QPen(accentHi, 1));
        painter.setBrush(verticalGradient(box, accentHi, accent));
        painter.drawRoundedRect(box, 3, 3);
        QPen tick(QColor(0x05, 0x12, 0x1a), 2.2);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        painter.setPen(tick);
        painter.setBrush(Qt::NoBrush);
        QPainterPath mark;
        mark.moveTo(5.2, 9.8);
        mark.lineTo(8.2, 12.8);
        mark.lineTo(13.8, 6.4);
        painter.drawPath(mark);
    } else {
        painter.setPen(QPen(borderHi, 1));
        painter.setBrush(well);
        painter.drawRoundedRect(box, 3, 3);
        painter.setPen(QPen(withAlpha(Qt::black, 120), 1));
        painter.drawLine(QPointF(4, 3), QPointF(15, 3));
    }
    painter.end();
    return image;
}

QImage radioMark(bool on) {
    QImage image = transparentImage(15, 15);
    QPainter painter;
    beginPainting(painter, image);
    const QPointF centre(7.5, 7.5);
    painter.setBrush(well);
    painter.setPen(QPen(on ? accent : borderHi, on ? 1.4 : 1));
    painter.drawEllipse(centre, 6.3, 6.3);
    if (on) {
        painter.setPen(Qt::NoPen);
        // The gradient's centre sits up and left of the dot's centre, so the dot is lightest
        // towards the top left.
        QRadialGradient dot(QPointF(6.8, 6.8), 3.6);
        dot.setColorAt(0, accentHi);
        dot.setColorAt(1, accent);
        painter.setBrush(dot);
        painter.drawEllipse(centre, 3.4, 3.4);
    }
    painter.end();
    return image;
}

QImage pointerStep(bool on) {
    // The unlit picture is 26 wide and the lit one 20; the segment sits at the same x in both, so
    // swapping them does not shift it.
    return on ? stepPicture(20, 18, true, 3.5, 14.5) : stepPicture(26, 18, false, 3.5, 14.5);
}

QImage cpiStep(bool on) {
    // The unlit picture is 16 high and the lit one 18.
    return on ? stepPicture(20, 18, true, 2.5, 13.5) : stepPicture(20, 16, false, 2.5, 13.5);
}

QImage swatchFrame() {
    // Only a frame: the colour shows through the transparent middle.
    QImage image = transparentImage(18, 18);
    QPainter painter;
    beginPainting(painter, image);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x5c, 0x64, 0x75), 1));
    // Two nested 1-px rings, the outer one at the image edge and the inner one 1 px inside it.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 17, 17), 3, 3);
    painter.setPen(QPen(rim, 1));
    painter.drawRoundedRect(QRectF(1.5, 1.5, 15, 15), 2, 2);
    painter.end();
    return image;
}

QImage sliderThumb() {
    QImage image = transparentImage(25, 25);
    QPainter painter;
    beginPainting(painter, image);
    const QPointF centre(12.5, 12.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(Qt::black, 90));
    // Layers are drawn in this order so each one covers the last: a shadow disc 1 px lower, the
    // face, the accent ring, then the centre dot.
    painter.drawEllipse(centre + QPointF(0, 1), 10.5, 10.5);
    painter.setBrush(verticalGradient(QRectF(3, 3, 19, 19), QColor(0x33, 0x39, 0x45), raisedLow));
    painter.drawEllipse(centre, 9.5, 9.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(accent, 2));
    painter.drawEllipse(centre, 8.5, 8.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(accentHi);
    painter.drawEllipse(centre, 2.6, 2.6);
    painter.end();
    return image;
}

QImage sliderRuler() {
    // A piece of the track; it repeats seamlessly when tiled or stretched sideways.
    QImage image = transparentImage(25, 25);
    QPainter painter(&image);
    // Every column is identical (rows 10, 11 to 13 and 14), which is what lets the piece repeat
    // sideways.
    painter.fillRect(QRect(0, 10, 25, 1), rim);
    painter.fillRect(QRect(0, 11, 25, 3), QColor(0x25, 0x2a, 0x33));
    painter.fillRect(QRect(0, 14, 25, 1), QColor(0x36, 0x3c, 0x48));
    painter.end();
    return image;
}

QImage gunModeBadge(int side, int rounds) {
    QImage image = transparentImage(side, side);
    QPainter painter;
    beginPainting(painter, image);
    const qreal s = side;
    const QPointF centre(s / 2, s / 2);
    // The disc stops 1 px inside the image; the ring at radius − 0.25 with a 1.5-px pen stays
    // almost inside it.
    const qreal radius = s / 2 - 1;
    QRadialGradient fill(centre, radius);
    fill.setColorAt(0, QColor(0x1f, 0x25, 0x2e));
    fill.setColorAt(1, QColor(0x10, 0x13, 0x17));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(accent, 1.5));
    painter.drawEllipse(centre, radius - 0.25, radius - 0.25);
    painter.setPen(QPen(border, 1));
    painter.drawEllipse(centre, radius - 4, radius - 4);
    // Sight ticks on the ring.
    painter.setPen(QPen(accentHi, 1.5));
    // Each tick runs from the inner ring (radius − 4) to just past the outer one, on the four
    // axes.
    const qreal in = radius - 4;
    const qreal out = radius + 0.5;
    painter.drawLine(QPointF(centre.x(), centre.y() - out), QPointF(centre.x(), centre.y() - in));
    painter.drawLine(QPointF(centre.x(), centre.y() + in), QPointF(centre.x(), centre.y() + out));
    painter.drawLine(QPointF(centre.x() - out, centre.y()), QPointF(centre.x() - in, centre.y()));
    painter.drawLine(QPointF(centre.x() + in, centre.y()), QPointF(centre.x() + out, centre.y()));

    const qreal roundWidth = s * 0.12;
    const qreal roundHeight = s * 0.44;
    const qreal pitch = roundWidth * 1.55;
    // Rounds are centred on the badge. Example: side 40 and 3 rounds give pitch 7.44 and x 12.56,
    // 20 and 27.44. If rounds is zero or less, only the ring is drawn.
    const qreal firstX = centre.x() - pitch * (rounds - 1) / 2;
    for (int i = 0; i < rounds; ++i)
        drawRound(painter, firstX + pitch * i, centre.y() + roundHeight / 2, roundWidth,
                  roundHeight);
    painter.end();
    return image;
}

} // namespace skinart

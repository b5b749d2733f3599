/*
 * Shared drawing helpers for the skin pictures: image factories, painter setup,
 * chamfered-rectangle paths, gradients, and the layered button face, card, emblem, glow and
 * capsule shapes. The face and card routines paint in the same order: a gradient fill, a highlight
 * clipped to the shape, then the outline with clipping off. They wrap all of this in save and
 * restore so the caller's pen, brush and clip are kept. Callers make an image with
 * transparentImage or opaqueImage, call beginPainting, use the helpers, and end the painter
 * themselves.
 */
#include "Draw.h"

#include "Theme.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QPen>
#include <QRadialGradient>

namespace skinart {

QImage transparentImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // The image is premultiplied ARGB filled with transparent, so anything left unpainted stays
    // see-through.
    image.fill(Qt::transparent);
    return image;
}

QImage opaqueImage(int width, int height, const QColor& fill) {
    // RGB32 has no alpha, so the fill covers every pixel and the image is opaque.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void beginPainting(QPainter& painter, QImage& image) {
    painter.begin(&image);
    // begin() binds the painter to the image; the caller must call end() before using the image.
    painter.setRenderHint(QPainter::Antialiasing, true);
}

QPainterPath chamferedRect(const QRectF& rect, qreal topLeft, qreal bottomRight) {
    // This overload cuts only the top-left and bottom-right corners and leaves the other two
    // square.
    return chamferedRect(rect, topLeft, 0, bottomRight, 0);
}

QPainterPath chamferedRect(const QRectF& rect, qreal topLeft, qreal topRight, qreal bottomRight,
                           qreal bottomLeft) {
    const qreal l = rect.left();
    const qreal t = rect.top();
    const qreal r = rect.right();
    const qreal b = rect.bottom();
    QPainterPath path;
    // The path starts at the end of the top-left cut and goes clockwise. For rect (0.5, 0.5, 101,
    // 29) with cuts 8, 0, 8, 0 it visits (8.5, 0.5), (101.5, 0.5), (101.5, 21.5), (93.5, 29.5),
    // (0.5, 29.5) and (0.5, 8.5). A zero cut just repeats a point.
    path.moveTo(l + topLeft, t);
    path.lineTo(r - topRight, t);
    path.lineTo(r, t + topRight);
    path.lineTo(r, b - bottomRight);
    path.lineTo(r - bottomRight, b);
    path.lineTo(l + bottomLeft, b);
    path.lineTo(l, b - bottomLeft);
    path.lineTo(l, t + topLeft);
    path.closeSubpath();
    return path;
}

QLinearGradient verticalGradient(const QRectF& rect, const QColor& top, const QColor& bottom) {
    // The gradient runs from the rect's top edge to its bottom edge, so every row has one colour
    // whatever the width.
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

void drawButtonFace(QPainter& painter, const QRectF& rect, ButtonState state, qreal cut) {
    using namespace theme;
    // Outlines sit on pixel centres so they stay one crisp pixel wide.
    const QRectF edge = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = chamferedRect(edge, cut, cut);
    const qreal l = edge.left();
    const qreal t = edge.top();
    const qreal r = edge.right();
    const qreal b = edge.bottom();

    painter.save();
    painter.setPen(Qt::NoPen);
    switch (state) {
    case ButtonState::Normal:
        painter.setBrush(verticalGradient(edge, raised, raisedLow));
        break;
    case ButtonState::Hover:
        painter.setBrush(verticalGradient(edge, hover, hoverLow));
        break;
    case ButtonState::Pressed:
        painter.setBrush(verticalGradient(edge, accentShade, accentShadeLow));
        break;
    }
    painter.drawPath(shape);

    painter.setClipPath(shape);
    switch (state) {
    case ButtonState::Normal:
        painter.setPen(QPen(withAlpha(Qt::white, 22), 1));
        painter.drawLine(QPointF(l + cut, t + 1), QPointF(r - 1, t + 1));
        break;
    case ButtonState::Hover:
        painter.setPen(QPen(withAlpha(accentHi, 70), 1));
        painter.drawLine(QPointF(l + cut, t + 1), QPointF(r - 1, t + 1));
        painter.setPen(QPen(withAlpha(accentHi, 220), 1));
        painter.drawLine(QPointF(l + 1, b - 1), QPointF(r - cut - 1, b - 1));
        break;
    case ButtonState::Pressed:
        // Pressed in: a shadow under the top edge and a solid accent bar along the bottom.
        painter.setPen(QPen(withAlpha(Qt::black, 90), 1));
        painter.drawLine(QPointF(l + cut, t + 1), QPointF(r - 1, t + 1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        // The bar ends where the bottom-right chamfer begins. For 102 x 30 with cut 6 the edge
        // spans 0.5..101.5, so the bar runs from x 1 to 95.5 (101.5 - 6) over y 27..29.
        painter.drawRect(QRectF(l + 0.5, b - 2.5, r - cut - l - 0.5, 2));
        break;
    }
    painter.setClipping(false);

    painter.setBrush(Qt::NoBrush);
    switch (state) {
    case ButtonState::Normal:
        painter.setPen(QPen(border, 1));
        break;
    case ButtonState::Hover:
        painter.setPen(QPen(withAlpha(accent, 210), 1));
        break;
    case ButtonState::Pressed:
        painter.setPen(QPen(accent, 1));
        break;
    }
    painter.drawPath(shape);
    painter.restore();
}

void drawCard(QPainter& painter, const QRectF& rect, qreal cut) {
    using namespace theme;
    const QRectF edge = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = chamferedRect(edge, cut, cut);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(verticalGradient(edge, cardTop, cardBottom));
    painter.drawPath(shape);

    painter.setClipPath(shape);
    painter.setPen(QPen(withAlpha(Qt::white, 14), 1));
    painter.drawLine(QPointF(edge.left() + cut, edge.top() + 1),
                     QPointF(edge.right() - 1, edge.top() + 1));
    painter.setClipping(false);

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(border, 1));
    painter.drawPath(shape);

    // Accent ticks: the cut corners and a short run of the edge after each.
    painter.setPen(QPen(accent, 1));
    painter.drawLine(QPointF(edge.left(), edge.top() + cut),
                     QPointF(edge.left() + cut, edge.top()));
    painter.drawLine(QPointF(edge.right(), edge.bottom() - cut),
                     QPointF(edge.right() - cut, edge.bottom()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    // The accent runs are at most 48 long, or a fifth of the width on smaller cards: a 99-wide
    // edge gives 19.8.
    const qreal tick = qMin<qreal>(48, edge.width() / 5);
    // The top run starts 6 pixels past the top-left cut, and the bottom run mirrors it, ending 6
    // pixels before the bottom-right cut.
    painter.drawRect(QRectF(rect.left() + cut + 6, rect.top(), tick, 2));
    painter.drawRect(QRectF(rect.right() - cut - 6 - tick, rect.bottom() - 2, tick, 2));
    painter.restore();
}

void drawEmblem(QPainter& painter, const QRectF& box, const QColor& colour, qreal penWidth) {
    // Unit drawing 2 wide and 3 tall, fitted and centred in the box.
    const qreal unit = qMin(box.width() / 2, box.height() / 3);
    const QPointF origin(box.center().x() - unit, box.center().y() - 1.5 * unit);
    auto at = [&](qreal x, qreal y) {
        return QPointF(origin.x() + x * unit, origin.y() + y * unit);
    };

    QPainterPath body;
    // The body outline runs 0.05 units inside the 2 by 3 frame on every side.
    body.moveTo(at(1, 0.05));
    body.cubicTo(at(1.62, 0.05), at(1.95, 0.38), at(1.95, 1.05));
    body.lineTo(at(1.95, 1.9));
    body.cubicTo(at(1.95, 2.55), at(1.55, 2.95), at(1, 2.95));
    body.cubicTo(at(0.45, 2.95), at(0.05, 2.55), at(0.05, 1.9));
    body.lineTo(at(0.05, 1.05));
    body.cubicTo(at(0.05, 0.38), at(0.38, 0.05), at(1, 0.05));
    body.closeSubpath();

    painter.save();
    QPen pen(colour, penWidth);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(body);
    // These lines run from the top of the body down to the wheel, from the wheel down to y 1.2,
    // and across at y 1.2, leaving a gap between x 0.62 and 1.38 around the centre line.
    painter.drawLine(at(1, 0.05), at(1, 0.42));
    painter.drawLine(at(1, 1.02), at(1, 1.2));
    painter.drawLine(at(0.05, 1.2), at(0.62, 1.2));
    painter.drawLine(at(1.38, 1.2), at(1.95, 1.2));
    // The wheel.
    painter.drawRoundedRect(QRectF(at(0.84, 0.42), at(1.16, 1.02)), 0.16 * unit, 0.16 * unit);
    // A chevron on the palm.
    QPainterPath chevron;
    chevron.moveTo(at(0.62, 1.85));
    chevron.lineTo(at(1, 2.15));
    chevron.lineTo(at(1.38, 1.85));
    painter.drawPath(chevron);
    painter.restore();
}

void drawGlow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour) {
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, colour);
    // Integer arithmetic is used here: alpha 60 gives 24 at 45% of the radius, fading to 0 at the
    // edge.
    gradient.setColorAt(0.45, theme::withAlpha(colour, colour.alpha() * 2 / 5));
    gradient.setColorAt(1, theme::withAlpha(colour, 0));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

QPainterPath capsule(const QPointF& a, const QPointF& b, qreal width) {
    QPainterPath spine;
    spine.moveTo(a);
    spine.lineTo(b);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // Stroking a straight segment with round caps gives a stadium shape. simplified() merges it
    // into one non-overlapping outline that can be filled.
    return stroker.createStroke(spine).simplified();
}

} // namespace skinart

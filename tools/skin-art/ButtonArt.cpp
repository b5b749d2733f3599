/*
 * Draws the skin's button pictures for each ButtonState, each into a new transparent image of the
 * size the window expects. Most shapes are chamfered rectangles filled with a vertical gradient,
 * given a highlight or accent bar clipped to the shape, then outlined after clipping is switched
 * off so the one-pixel stroke keeps its outer half. Push, macro and small buttons share
 * drawButtonFace through plainButton. The two window buttons share windowButton and differ only in
 * the glyph lambda. The navigation tab, key frame and support-site button paint their own layers,
 * and every function ends its painter before returning the image.
 */
#include "Art.h"
#include "Theme.h"

#include <QPen>

namespace skinart {

using namespace theme;

namespace {

// Only the size and the corner cut vary here: pushButton passes 102 x 30 with a 6-pixel cut, and
// smallButton passes 44 x 27 with a 4-pixel cut.
QImage plainButton(int width, int height, ButtonState state, qreal cut) {
    QImage image = transparentImage(width, height);
    QPainter painter;
    beginPainting(painter, image);
    drawButtonFace(painter, QRectF(0, 0, width, height), state, cut);
    painter.end();
    return image;
}

// The small square window buttons: face plus a glyph drawn by the caller's function.
template <typename Glyph> QImage windowButton(ButtonState state, Glyph drawGlyph) {
    QImage image = transparentImage(22, 22);
    QPainter painter;
    beginPainting(painter, image);
    // The half-pixel inset puts the outline on pixel centres: the 21 x 21 rect spans 0.5 to 21.5,
    // so a 1-pixel pen covers whole pixels of the 22 x 22 image.
    const QRectF edge(0.5, 0.5, 21, 21);
    const QPainterPath shape = chamferedRect(edge, 4, 4);
    painter.setPen(Qt::NoPen);
    QColor glyph = inkDim;
    QColor outline = border;
    switch (state) {
    case ButtonState::Normal:
        painter.setBrush(verticalGradient(edge, raised, raisedLow));
        break;
    case ButtonState::Hover:
        painter.setBrush(verticalGradient(edge, hover, hoverLow));
        glyph = accentHi;
        outline = withAlpha(accent, 220);
        break;
    case ButtonState::Pressed:
        painter.setBrush(verticalGradient(edge, accentShade, accentShadeLow));
        glyph = inkHi;
        outline = accent;
        break;
    }
    // The same path is painted twice, first filled with no pen and then stroked with no brush, so
    // the outline always lies on top of the gradient.
    painter.drawPath(shape);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(shape);
    // The glyph pen is set last and left on the painter, so drawGlyph only issues lines and
    // inherits the 1.7-wide, round-capped pen in the state's glyph colour.
    QPen pen(glyph, 1.7);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    drawGlyph(painter);
    painter.end();
    return image;
}

} // namespace

QImage barButton(ButtonState state) {
    // The navigation bar's tabs: quiet at rest, an accent underline on hover, and for the
    // current page an accent-tinted face with a glowing bar along the bottom.
    QImage image = transparentImage(102, 30);
    QPainter painter;
    beginPainting(painter, image);
    const QRectF edge(0.5, 0.5, 101, 29);
    const QPainterPath shape = chamferedRect(edge, 8, 8);
    painter.setPen(Qt::NoPen);
    switch (state) {
    case ButtonState::Normal:
        painter.setBrush(verticalGradient(edge, raised, raisedLow));
        painter.drawPath(shape);
        // Clipping to the chamfered shape keeps the top highlight line inside the corner; the line
        // starts at x 9, just past the 8-pixel cut.
        painter.setClipPath(shape);
        painter.setPen(QPen(withAlpha(Qt::white, 20), 1));
        painter.drawLine(QPointF(9, 1.5), QPointF(100, 1.5));
        // Clipping goes off before the outline because the stroke lies half outside the shape and
        // would otherwise lose that half.
        painter.setClipping(false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(border, 1));
        painter.drawPath(shape);
        break;
    case ButtonState::Hover:
        painter.setBrush(verticalGradient(edge, hover, hoverLow));
        painter.drawPath(shape);
        painter.setClipPath(shape);
        painter.setPen(QPen(withAlpha(accentHi, 60), 1));
        painter.drawLine(QPointF(9, 1.5), QPointF(100, 1.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(accentHi);
        // The hover underline runs from x 1 to 93 and stops where the bottom-right chamfer begins
        // (101.5 - 8 = 93.5).
        painter.drawRect(QRectF(1, 27, 92, 1.5));
        painter.setClipping(false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withAlpha(accent, 170), 1));
        painter.drawPath(shape);
        break;
    case ButtonState::Pressed: {
        painter.setBrush(verticalGradient(edge, accentShade, accentShadeLow));
        painter.drawPath(shape);
        painter.setClipPath(shape);
        // The glow fades upward from alpha 110 at the bottom edge (y 29) to nothing at y 14, so it
        // covers the lower half of the 30-pixel height.
        QLinearGradient glow(QPointF(0, 29), QPointF(0, 14));
        glow.setColorAt(0, withAlpha(accent, 110));
        glow.setColorAt(1, withAlpha(accent, 0));
        painter.setBrush(glow);
        painter.drawRect(QRectF(0, 14, 102, 16));
        painter.setBrush(accent);
        painter.drawRect(QRectF(1, 26.5, 92, 3));
        painter.setClipping(false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(accent, 1));
        painter.drawPath(shape);
        break;
    }
    }
    painter.end();
    return image;
}

QImage pushButton(ButtonState state) {
    return plainButton(102, 30, state, 6);
}

QImage macroButton(ButtonState state) {
    return plainButton(90, 25, state, 5);
}

QImage smallButton(ButtonState state) {
    return plainButton(44, 27, state, 4);
}

QImage keyFrame(ButtonState state) {
    // The frame under a button's caption on the profile page: a recessed field with an accent
    // tick at its left end, lit up on hover.
    QImage image = transparentImage(152, 30);
    QPainter painter;
    beginPainting(painter, image);
    const QRectF edge(0.5, 0.5, 151, 29);
    const QPainterPath shape = chamferedRect(edge, 6, 6);
    painter.setPen(Qt::NoPen);
    switch (state) {
    case ButtonState::Normal:
        painter.setBrush(verticalGradient(edge, well, raisedLow));
        painter.drawPath(shape);
        painter.setBrush(withAlpha(accent, 190));
        painter.drawRect(QRectF(4, 9, 2, 12));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(border, 1));
        painter.drawPath(shape);
        break;
    case ButtonState::Hover:
        painter.setBrush(
            verticalGradient(edge, QColor(0x17, 0x24, 0x2d), QColor(0x12, 0x1a, 0x21)));
        painter.drawPath(shape);
        painter.setBrush(accentHi);
        // On hover and press the left tick grows from 12 to 18 pixels tall and stays centred on
        // the 30-pixel height (rows 9..21 become 6..24).
        painter.drawRect(QRectF(4, 6, 2, 18));
        painter.setClipPath(shape);
        painter.setBrush(withAlpha(accent, 200));
        painter.drawRect(QRectF(1, 28, 144, 1));
        painter.setClipping(false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withAlpha(accent, 220), 1));
        painter.drawPath(shape);
        break;
    case ButtonState::Pressed:
        painter.setBrush(verticalGradient(edge, accentShade, accentShadeLow));
        painter.drawPath(shape);
        painter.setBrush(accentHi);
        painter.drawRect(QRectF(4, 6, 2, 18));
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(accent, 1));
        painter.drawPath(shape);
        break;
    }
    painter.end();
    return image;
}

QImage closeButton(ButtonState state) {
    return windowButton(state, [](QPainter& painter) {
        // The two diagonals of the cross each span 7 pixels and are centred on (11, 11) of the 22
        // x 22 image.
        painter.drawLine(QPointF(7.5, 7.5), QPointF(14.5, 14.5));
        painter.drawLine(QPointF(14.5, 7.5), QPointF(7.5, 14.5));
    });
}

QImage minimizeButton(ButtonState state) {
    return windowButton(
        state, [](QPainter& painter) { painter.drawLine(QPointF(7, 14), QPointF(15, 14)); });
}

QImage webButton(ButtonState state) {
    // The support-site button: the emblem, a globe and two guide lines between them.
    QImage image = transparentImage(200, 66);
    QPainter painter;
    beginPainting(painter, image);
    // A 12-pixel cut gives the larger 200 x 66 face a bigger chamfer than the smaller buttons get.
    drawButtonFace(painter, QRectF(0, 0, 200, 66), state, 12);

    QColor mark = inkDim;
    QColor line = border;
    if (state == ButtonState::Hover) {
        mark = accentHi;
        line = accentDeep;
    } else if (state == ButtonState::Pressed) {
        mark = inkHi;
        line = accent;
    }
    // The glow is drawn only for Hover and Pressed. It is centred on (34, 33), the centre of the
    // emblem box that spans 18..50 by 11..55.
    if (state != ButtonState::Normal)
        drawGlow(painter, QPointF(34, 33), 30, withAlpha(accent, 60));
    // drawEmblem fits its 2 by 3 drawing into the 32 x 44 box. The unit is min(16, 14.67) = 14.67,
    // so the emblem is about 29 x 44 and centred in the box.
    drawEmblem(painter, QRectF(18, 11, 32, 44), mark, 2);

    painter.setPen(QPen(line, 1));
    painter.drawLine(QPointF(64, 27.5), QPointF(140, 27.5));
    painter.drawLine(QPointF(64, 38.5), QPointF(120, 38.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(line);
    painter.drawRect(QRectF(140, 26, 6, 3));

    const QPointF globe(168, 33);
    QPen pen(mark, 1.6);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(globe, 14, 14);
    // The meridian is a narrow ellipse, 6 wide and 14 tall, inside the 14-radius outline.
    painter.drawEllipse(globe, 6, 14);
    painter.drawLine(QPointF(globe.x() - 14, globe.y()), QPointF(globe.x() + 14, globe.y()));
    // The parallels at y ± 7 reach 12 to each side. The circle's half-width at that height is
    // about 12.1 (the square root of 14² − 7²), so their ends meet the outline.
    painter.drawLine(QPointF(globe.x() - 12, globe.y() - 7),
                     QPointF(globe.x() + 12, globe.y() - 7));
    painter.drawLine(QPointF(globe.x() - 12, globe.y() + 7),
                     QPointF(globe.x() + 12, globe.y() + 7));
    painter.end();
    return image;
}

} // namespace skinart

/*
 * Paints the large backgrounds: the main window with its header band and silhouette, the page
 * cards, the firmware-update picture, the plain dialog, the macro insert panels and a solid
 * placeholder. windowBackground takes its size, header height and crown span from windowshape and
 * hands the finished pixels to windowshape::applySilhouette. drawMotif and drawStripes are shared
 * ornaments that save and restore the painter around their own pen and brush. Every picture starts
 * as an opaque image in the panel colour and ends its painter before it is returned.
 */
#include "Art.h"
#include "Glyphs.h"
#include "Theme.h"
#include "WindowShape.h"

#include <QPen>

namespace skinart {

using namespace theme;

namespace {

// The faint picture in a page card's top-right corner that tells the pages apart.
void drawMotif(QPainter& painter, const QRectF& box, PageMotif motif) {
    // The pen is set before the glyph call, and save and restore keep it from reaching the
    // caller's later drawing.
    QPen pen(withAlpha(inkDim, 70), 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.save();
    painter.setPen(pen);
    // Only the four listed motifs draw anything; any other value leaves the box empty.
    switch (motif) {
    case PageMotif::Performance:
        glyphs::gauge(painter, box);
        break;
    case PageMotif::Lighting:
        glyphs::waves(painter, box);
        break;
    case PageMotif::Macro:
        glyphs::keyCap(painter, box);
        break;
    case PageMotif::Gun:
        glyphs::crosshair(painter, box);
        break;
    }
    painter.restore();
}

// Three small slanted stripes, the skin's recurring ornament.
void drawStripes(QPainter& painter, const QPointF& topLeft, qreal height, const QColor& colour) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int i = 0; i < 3; ++i) {
        // Stripes are 9 px apart, each 5 px wide, with the top edge shifted right by half the
        // height. Example: with height 10, the first stripe spans 5 to 10 at the top and 0 to 5 at
        // the bottom.
        const qreal x = topLeft.x() + 9.0 * i;
        QPainterPath stripe;
        stripe.moveTo(x + height / 2, topLeft.y());
        stripe.lineTo(x + height / 2 + 5, topLeft.y());
        stripe.lineTo(x + 5, topLeft.y() + height);
        stripe.lineTo(x, topLeft.y() + height);
        stripe.closeSubpath();
        painter.drawPath(stripe);
    }
    painter.restore();
}

} // namespace

QImage windowBackground() {
    const QSize size = windowshape::kSize;
    QImage image = opaqueImage(size.width(), size.height(), panel);
    QPainter painter;
    beginPainting(painter, image);

    // Header band with the emblem; the navigation bar sits in it.
    const QRectF header(0, 0, size.width(), windowshape::kHeaderHeight);
    painter.fillRect(header, verticalGradient(header, headerTop, headerBottom));
    // A faint hatch behind the emblem, fading out to the right.
    QLinearGradient hatch(QPointF(0, 0), QPointF(260, 0));
    hatch.setColorAt(0, withAlpha(Qt::white, 8));
    hatch.setColorAt(0.5, withAlpha(Qt::white, 6));
    hatch.setColorAt(1, withAlpha(Qt::white, 0));
    painter.save();
    painter.setClipRect(QRectF(0, 0, 260, windowshape::kHeaderHeight));
    painter.setPen(QPen(QBrush(hatch), 1));
    // Each line climbs 80 px to the right over the header's height. Starting at −80 makes the
    // diagonals cover the left corner, and the clip cuts them off at 260, where the gradient has
    // faded to nothing.
    for (int x = -80; x < 260; x += 7)
        painter.drawLine(QPointF(x, windowshape::kHeaderHeight), QPointF(x + 80, 0));
    painter.restore();

    // The glow is drawn before the emblem so the emblem sits over it.
    drawGlow(painter, QPointF(62, 44), 34, withAlpha(accent, 70));
    drawEmblem(painter, QRectF(46, 18, 32, 52), accent, 2.2);
    drawStripes(painter, QPointF(90, 39), 10, withAlpha(accent, 160));

    // The header's lower edge: an outline with an accent run under the crown and a glow.
    const qreal edgeY = windowshape::kHeaderHeight;
    painter.fillRect(QRectF(0, edgeY, size.width(), 1), border);
    // The gradient fades upward from the edge over 14 px and is filled only over the crown's span.
    QLinearGradient glow(QPointF(0, edgeY), QPointF(0, edgeY - 14));
    glow.setColorAt(0, withAlpha(accent, 60));
    glow.setColorAt(1, withAlpha(accent, 0));
    painter.fillRect(QRectF(windowshape::kCrownLeft, edgeY - 14,
                            windowshape::kCrownRight - windowshape::kCrownLeft, 14),
                     glow);
    // Drawn after the 1-px border at the same y, the 2-px accent run covers the border under the
    // crown.
    painter.fillRect(QRectF(windowshape::kCrownLeft, edgeY,
                            windowshape::kCrownRight - windowshape::kCrownLeft, 2),
                     accent);

    // Accent marks beside the side vents and along the two long chamfers.
    painter.fillRect(QRectF(10, 314, 2, 34), withAlpha(accent, 170));
    painter.fillRect(QRectF(size.width() - 12, 314, 2, 34), withAlpha(accent, 170));
    QPen chamfer(withAlpha(accent, 150), 2);
    chamfer.setCapStyle(Qt::FlatCap);
    painter.setPen(chamfer);
    painter.drawLine(QPointF(size.width() - 10, size.height() - 44),
                     QPointF(size.width() - 44, size.height() - 10));
    painter.drawLine(QPointF(10, 44), QPointF(44, 10));
    drawStripes(painter, QPointF(size.width() - 120, size.height() - 22), 8, withAlpha(inkDim, 60));
    // Painting ends before the silhouette pass, so that pass works on finished pixels.
    painter.end();

    // Last, the silhouette with hard edges: outside the shape exactly the key colour, and a
    // crisp two-pixel rim inside (a light edge over a dark line).
    windowshape::applySilhouette(image);
    return image;
}

QImage pageCard(int width, int height, PageMotif motif) {
    QImage image = opaqueImage(width, height, panel);
    QPainter painter;
    beginPainting(painter, image);
    drawCard(painter, QRectF(0, 0, width, height), 14);
    // The motif box ends 20 px from the right edge. The stripes end at width − 68, which leaves a
    // 10-px gap before the box at width − 58.
    drawMotif(painter, QRectF(width - 58, 16, 38, 38), motif);
    drawStripes(painter, QPointF(width - 96, 27), 10, withAlpha(inkDim, 40));
    painter.end();
    return image;
}

QImage updatePicture() {
    QImage image = opaqueImage(540, 102, panel);
    QPainter painter;
    beginPainting(painter, image);
    drawCard(painter, QRectF(0, 0, 540, 102), 12);

    // A microcontroller with an upload arrow: the firmware goes into the mouse.
    const QRectF chip(26, 24, 54, 54);
    painter.setPen(Qt::NoPen);
    painter.setBrush(inkDim);
    // Five pins per side, 9 to 45 px along the 54-px chip, so they are symmetric. Each pin is 3 px
    // wide and centred on its offset.
    for (int i = 0; i < 5; ++i) {
        const qreal offset = 9.0 + 9.0 * i;
        painter.drawRect(QRectF(chip.left() + offset - 1.5, chip.top() - 6, 3, 6));
        painter.drawRect(QRectF(chip.left() + offset - 1.5, chip.bottom(), 3, 6));
        painter.drawRect(QRectF(chip.left() - 6, chip.top() + offset - 1.5, 6, 3));
        painter.drawRect(QRectF(chip.right(), chip.top() + offset - 1.5, 6, 3));
    }
    painter.setPen(QPen(borderHi, 1));
    painter.setBrush(verticalGradient(chip, raised, well));
    // The half-pixel inset puts the 1-px border on whole pixels inside the chip.
    painter.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    drawGlow(painter, chip.center(), 24, withAlpha(accent, 60));
    QPen arrow(accent, 2.4);
    arrow.setCapStyle(Qt::RoundCap);
    arrow.setJoinStyle(Qt::RoundJoin);
    painter.setPen(arrow);
    // The shaft sits on the chip's centre line, x = 53, with the arrowhead's two strokes meeting
    // at its top.
    painter.drawLine(QPointF(53, 64), QPointF(53, 38));
    painter.drawLine(QPointF(43, 48), QPointF(53, 38));
    painter.drawLine(QPointF(63, 48), QPointF(53, 38));

    // Traces leading from the chip into the card.
    painter.setPen(QPen(withAlpha(accent, 90), 1));
    // The traces start at the pin tips (chip right 80 plus 6) and continue the second and fourth
    // pins, which are centred on y 42 and 60. Each ends in a pad at x 113.
    painter.drawLine(QPointF(86, 42.5), QPointF(104, 42.5));
    painter.drawLine(QPointF(104, 42.5), QPointF(112, 34.5));
    painter.drawLine(QPointF(86, 60.5), QPointF(104, 60.5));
    painter.drawLine(QPointF(104, 60.5), QPointF(112, 68.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(accent, 140));
    painter.drawEllipse(QPointF(113, 33.5), 2, 2);
    painter.drawEllipse(QPointF(113, 69.5), 2, 2);
    painter.end();
    return image;
}

QImage dialogBackground() {
    // A dialog window is a plain rectangle, so this picture is opaque to its corners.
    const QRectF all(0, 0, 530, 200);
    QImage image = opaqueImage(530, 200, panel);
    QPainter painter;
    beginPainting(painter, image);
    painter.fillRect(all, verticalGradient(all, cardTop, cardBottom));
    const QRectF title(0, 0, 530, 40);
    painter.fillRect(title, verticalGradient(title, headerTop, headerBottom));
    painter.fillRect(QRectF(0, 40, 530, 1), border);
    painter.fillRect(QRectF(14, 11, 3, 18), accent);
    drawStripes(painter, QPointF(400, 15), 10, withAlpha(inkDim, 50));
    painter.setPen(QPen(accentDeep, 1));
    painter.setBrush(Qt::NoBrush);
    // A 1-px frame on the outermost pixels.
    painter.drawRect(QRectF(0.5, 0.5, 529, 199));
    // Corner brackets.
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    // L-shaped brackets, 22 px long and 2 px thick, at the top-left and bottom-right corners only.
    painter.drawRect(QRectF(0, 0, 22, 2));
    painter.drawRect(QRectF(0, 0, 2, 22));
    painter.drawRect(QRectF(508, 198, 22, 2));
    painter.drawRect(QRectF(528, 178, 2, 22));
    painter.end();
    return image;
}

QImage insertPanel(InsertKind kind) {
    QImage image = opaqueImage(207, 162, panel);
    QPainter painter;
    beginPainting(painter, image);
    const QRectF all(0, 0, 207, 162);
    drawCard(painter, all, 10);
    const QPainterPath shape = chamferedRect(all.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.save();
    // Clipping to the chamfered shape makes the title strip follow the cut corner. The outline is
    // drawn after restore, so it is not clipped.
    painter.setClipPath(shape);
    const QRectF strip(0, 0, 207, 28);
    painter.fillRect(strip, verticalGradient(strip, headerTop, headerBottom));
    painter.fillRect(QRectF(0, 28, 207, 1), border);
    painter.restore();
    painter.setPen(QPen(accentDeep, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    painter.setPen(QPen(accent, 1));
    // A 45° accent line across the top-left corner.
    painter.drawLine(QPointF(0.5, 10.5), QPointF(10.5, 0.5));

    QPen pen(accent, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // The 18-px icon sits 8 px from the right edge and is centred vertically in the 28-px strip.
    const QRectF icon(181, 5, 18, 18);
    switch (kind) {
    case InsertKind::Delay:
        glyphs::clock(painter, icon);
        break;
    case InsertKind::Key:
        glyphs::keyCap(painter, icon);
        break;
    case InsertKind::Move:
        glyphs::move(painter, icon);
        break;
    }
    painter.end();
    return image;
}

QImage placeholder(const QColor& fill) {
    // A solid 23 × 4 block of the given colour, with no painting.
    return opaqueImage(23, 4, fill);
}

} // namespace skinart

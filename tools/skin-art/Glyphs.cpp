/*
 * Draws small line pictograms into a box the caller gives, using whatever pen the caller has set.
 * Each glyph places its points through Unit, which maps fractions of the box (0..1 across and
 * down) to pixels, so one glyph scales to any box size. Stroked parts go through polyline, or
 * through drawing calls wrapped in save and restore with the brush cleared, so the caller's brush
 * never fills an outline. The filled marks in loop and dot take the pen's colour as their brush
 * and drop the pen.
 */
#include "Glyphs.h"

#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <initializer_list>

namespace skinart::glyphs {

namespace {

// A point of the box in unit coordinates (0..1 across and down).
struct Unit {
    QRectF box;
    // Example: for box (10, 20, 16, 16), at(0.5, 0.25) gives (18, 24).
    [[nodiscard]] QPointF operator()(qreal u, qreal v) const {
        return {box.left() + u * box.width(), box.top() + v * box.height()};
    }
    // Lengths scale by the width only, so radii stay round while positions follow both axes;
    // glyphs expect a square box.
    [[nodiscard]] qreal size(qreal u) const { return u * box.width(); }
};

// The first point starts the path and each later point extends it; an empty list draws nothing.
// Save and restore keep the cleared brush from reaching the caller.
void polyline(QPainter& painter, std::initializer_list<QPointF> points) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

} // namespace

void clock(QPainter& painter, const QRectF& box) {
    const Unit at{box};
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // A face radius of 0.4 leaves a 0.1 margin on every side; the hands run from near twelve to
    // the centre and then out towards four.
    painter.drawEllipse(at(0.5, 0.5), at.size(0.4), at.size(0.4));
    polyline(painter, {at(0.5, 0.24), at(0.5, 0.5), at(0.7, 0.6)});
    painter.restore();
}

void keyPressed(QPainter& painter, const QRectF& box) {
    const Unit at{box};
    polyline(painter, {at(0.5, 0.12), at(0.5, 0.62)});
    polyline(painter, {at(0.3, 0.44), at(0.5, 0.64), at(0.7, 0.44)});
    polyline(painter, {at(0.2, 0.86), at(0.8, 0.86)});
}

void keyReleased(QPainter& painter, const QRectF& box) {
    const Unit at{box};
    polyline(painter, {at(0.5, 0.66), at(0.5, 0.16)});
    polyline(painter, {at(0.3, 0.34), at(0.5, 0.14), at(0.7, 0.34)});
    polyline(painter, {at(0.2, 0.86), at(0.8, 0.86)});
}

void move(QPainter& painter, const QRectF& box) {
    const Unit at{box};
    polyline(painter, {at(0.5, 0.12), at(0.5, 0.88)});
    polyline(painter, {at(0.12, 0.5), at(0.88, 0.5)});
    polyline(painter, {at(0.38, 0.24), at(0.5, 0.12), at(0.62, 0.24)});
    polyline(painter, {at(0.38, 0.76), at(0.5, 0.88), at(0.62, 0.76)});
    polyline(painter, {at(0.24, 0.38), at(0.12, 0.5), at(0.24, 0.62)});
    polyline(painter, {at(0.76, 0.38), at(0.88, 0.5), at(0.76, 0.62)});
}

void keyCap(QPainter& painter, const QRectF& box) {
    const Unit at{box};
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // The inner face sits above the outer cap's centre, which leaves a deeper band below it, like
    // a key's front edge.
    painter.drawRoundedRect(QRectF(at(0.1, 0.14), at(0.9, 0.86)), at.size(0.12), at.size(0.12));
    painter.drawRoundedRect(QRectF(at(0.24, 0.24), at(0.76, 0.64)), at.size(0.06), at.size(0.06));
    painter.restore();
}

void loop(QPainter& painter, const QRectF& box, bool start) {
    const Unit at{box};
    painter.save();
    painter.setBrush(Qt::NoBrush);
    const QRectF ring(at(0.14, 0.14), at(0.86, 0.86));
    // Qt angles: sixteenths of a degree, counter-clockwise from three o'clock.
    painter.drawArc(ring, 60 * 16, 290 * 16);
    polyline(painter, {at(0.6, 0.04), at(0.72, 0.19), at(0.55, 0.28)});
    painter.restore();

    // The colour is read before the pen is removed, so the mark matches the outline's colour.
    const QColor fill = painter.pen().color();
    painter.save();
    // Without a pen, the filled mark keeps its exact edges instead of growing by half the pen
    // width.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    if (start) {
        QPainterPath play;
        play.moveTo(at(0.42, 0.34));
        play.lineTo(at(0.66, 0.5));
        play.lineTo(at(0.42, 0.66));
        play.closeSubpath();
        painter.drawPath(play);
    } else {
        painter.drawRect(QRectF(at(0.38, 0.38), at(0.62, 0.62)));
    }
    painter.restore();
}

void dot(QPainter& painter, const QRectF& box) {
    const Unit at{box};
    const QColor fill = painter.pen().color();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    QPainterPath diamond;
    diamond.moveTo(at(0.5, 0.34));
    diamond.lineTo(at(0.66, 0.5));
    diamond.lineTo(at(0.5, 0.66));
    diamond.lineTo(at(0.34, 0.5));
    diamond.closeSubpath();
    painter.drawPath(diamond);
    painter.restore();
}

void crosshair(QPainter& painter, const QRectF& box) {
    const Unit at{box};
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at(0.5, 0.5), at.size(0.34), at.size(0.34));
    painter.drawEllipse(at(0.5, 0.5), at.size(0.06), at.size(0.06));
    polyline(painter, {at(0.5, 0.02), at(0.5, 0.3)});
    polyline(painter, {at(0.5, 0.7), at(0.5, 0.98)});
    polyline(painter, {at(0.02, 0.5), at(0.3, 0.5)});
    polyline(painter, {at(0.7, 0.5), at(0.98, 0.5)});
    painter.restore();
}

void gauge(QPainter& painter, const QRectF& box) {
    const Unit at{box};
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // The arc's box is centred on (0.5, 0.58) with a radius of 0.42 of the width; the arc starts
    // at -30 degrees and sweeps 240 to 210, leaving the bottom open.
    painter.drawArc(QRectF(at(0.08, 0.16), at(0.92, 1.0)), -30 * 16, 240 * 16);
    // There are seven ticks, i = 0..6, 40 degrees apart (210, 170, ..., -30), so the first and
    // last fall on the arc's ends.
    for (int i = 0; i <= 6; ++i) {
        // Ticks from the left end of the arc (210 degrees) to its right end (-30 degrees).
        const qreal angle = (210.0 - 40.0 * i) * 3.14159265358979 / 180.0;
        const QPointF centre = at(0.5, 0.58);
        // The outer radius equals the arc's, so each tick runs 0.08 of the width inward from the
        // arc.
        const qreal outer = at.size(0.42);
        const qreal inner = at.size(0.34);
        // Sine is negated because image y grows downward while the angles count counter-clockwise.
        polyline(painter, {centre + QPointF(std::cos(angle) * inner, -std::sin(angle) * inner),
                           centre + QPointF(std::cos(angle) * outer, -std::sin(angle) * outer)});
    }
    polyline(painter, {at(0.5, 0.58), at(0.72, 0.32)});
    painter.restore();
}

void waves(QPainter& painter, const QRectF& box) {
    const Unit at{box};
    for (int row = 0; row < 3; ++row) {
        // The rows sit at v = 0.3, 0.5 and 0.7.
        const qreal v = 0.3 + 0.2 * row;
        QPainterPath wave;
        wave.moveTo(at(0.05, v));
        // Control points 0.14 above and then below the row make each half an S curve; the two
        // halves form one wave that ends at the row height.
        wave.cubicTo(at(0.25, v - 0.14), at(0.3, v + 0.14), at(0.5, v));
        wave.cubicTo(at(0.7, v - 0.14), at(0.75, v + 0.14), at(0.95, v));
        painter.save();
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(wave);
        painter.restore();
    }
}

} // namespace skinart::glyphs

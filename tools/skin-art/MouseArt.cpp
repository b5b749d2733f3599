#include "Art.h"
#include "MouseKeys.h"
#include "Theme.h"

#include <QPen>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRegion>
#include <algorithm>
#include <array>
#include <limits>

// The profile page's mouse: a twelve-button gaming mouse seen from above, front up, centred
// on x = 340. Every button is outlined in the accent colour, and a leader line runs from each
// key label's rectangle to its button (see MouseKeys.h for the keys and their buttons).
namespace skinart {

using namespace theme;

namespace {

constexpr qreal kCentreX = 340;

QPointF mirrored(const QPointF& point) {
    return {2 * kCentreX - point.x(), point.y()};
}

struct Segment {
    QPointF control1;
    QPointF control2;
    QPointF end;
};

// The right half of the outline, from the nose to the middle of the rear.
constexpr QPointF kNose(kCentreX, 12);
const std::array<Segment, 5> kRightHalf = {{
    {{378, 12}, {414, 16}, {430, 34}},         // front shoulder
    {{446, 52}, {448, 92}, {444, 128}},        // along the right main button
    {{441, 156}, {436, 176}, {442, 206}},      // waist
    {{449, 240}, {458, 282}, {452, 316}},      // palm flare
    {{446, 350}, {404, 370}, {kCentreX, 370}}, // rear
}};

QPainterPath bodyOutline() {
    QPainterPath path;
    path.moveTo(kNose);
    for (const Segment& segment : kRightHalf)
        path.cubicTo(segment.control1, segment.control2, segment.end);
    // The left half is the mirror image, walked from the rear back to the nose.
    for (std::size_t i = kRightHalf.size(); i-- > 0;) {
        const QPointF start = i == 0 ? kNose : kRightHalf[i - 1].end;
        path.cubicTo(mirrored(kRightHalf[i].control2), mirrored(kRightHalf[i].control1),
                     mirrored(start));
    }
    path.closeSubpath();
    return path;
}

// The x of the outline at height y, on the left or the right side.
qreal outlineX(const QPolygonF& outline, qreal y, bool leftSide) {
    qreal best =
        leftSide ? std::numeric_limits<qreal>::max() : std::numeric_limits<qreal>::lowest();
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const QPointF& a = outline[i];
        const QPointF& b = outline[(i + 1) % outline.size()];
        if ((a.y() > y) != (b.y() > y)) {
            const qreal x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            best = leftSide ? std::min(best, x) : std::max(best, x);
        }
    }
    return best;
}

// The area of the left main button before it is cut to the body: everything left of the
// split and above the seam that separates the buttons from the palm.
QPainterPath leftButtonArea() {
    QPainterPath path;
    path.moveTo(150, 0);
    path.lineTo(kCentreX - 4, 0);
    path.lineTo(kCentreX - 4, 166);
    path.cubicTo(QPointF(300, 168), QPointF(262, 174), QPointF(220, 186));
    path.lineTo(150, 186);
    path.closeSubpath();
    return path;
}

QPainterPath rightButtonArea() {
    QPainterPath path;
    path.moveTo(530, 0);
    path.lineTo(kCentreX + 4, 0);
    path.lineTo(kCentreX + 4, 166);
    path.cubicTo(QPointF(380, 168), QPointF(418, 174), QPointF(460, 186));
    path.lineTo(530, 186);
    path.closeSubpath();
    return path;
}

QPainterPath roundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

const QRectF kWheelWell(325, 44, 30, 78);
const QRectF kWheel(331, 50, 18, 66);
const QRectF kDpiWell(326, 128, 28, 36);
const QRectF kDpiButton(331, 133, 18, 26);
constexpr QPointF kLedButton(408, 200);

// A button in its highlighted look: graphite face with an accent tint and an accent outline
// drawn just inside its edge.
void drawButton(QPainter& painter, const QPainterPath& shape, const QColor& top,
                const QColor& bottom) {
    const QRectF box = shape.boundingRect();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(verticalGradient(box, top, bottom));
    painter.drawPath(shape);
    painter.setBrush(withAlpha(accent, 34));
    painter.drawPath(shape);
    painter.setClipPath(shape, Qt::IntersectClip);
    QRadialGradient sheen(QPointF(box.center().x(), box.top()), box.height() * 0.9);
    sheen.setColorAt(0, withAlpha(accentHi, 46));
    sheen.setColorAt(1, withAlpha(accentHi, 0));
    painter.setBrush(sheen);
    painter.drawRect(box);
    // Half of a 3-px stroke falls inside the clip: a crisp outline that never spills out.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(accent, 3));
    painter.drawPath(shape);
    painter.restore();
}

struct Capsule {
    int key;
    qreal top;
    qreal bottom;
    bool leftSide;
};

// Side buttons, front to rear on each side (see MouseKeys.h).
constexpr std::array<Capsule, 7> kSideButtons = {{
    {2, 116, 156, true},
    {3, 162, 198, true},
    {5, 228, 264, true},
    {6, 270, 306, true},
    {10, 222, 252, false},
    {11, 258, 288, false},
    {12, 294, 324, false},
}};

struct SideButton {
    QPainterPath shape;
    QPointF anchor;
};

SideButton sideButton(const QPolygonF& outline, const Capsule& capsule) {
    // The cap straddles the outline: 8 px over the body, 4 px beyond it.
    const qreal inward = capsule.leftSide ? 2 : -2;
    const qreal y0 = capsule.top + 6;
    const qreal y1 = capsule.bottom - 6;
    const QPointF a(outlineX(outline, y0, capsule.leftSide) + inward, y0);
    const QPointF b(outlineX(outline, y1, capsule.leftSide) + inward, y1);
    return {skinart::capsule(a, b, 12), (a + b) / 2};
}

void drawLeader(QPainter& painter, const std::vector<QPointF>& points) {
    painter.save();
    QPainterPath path;
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(accent, 60), 3));
    painter.drawPath(path);
    painter.setPen(QPen(withAlpha(accentHi, 200), 1));
    painter.drawPath(path);

    const QPointF end = points.back();
    drawGlow(painter, end, 9, withAlpha(accent, 110));
    painter.setPen(Qt::NoPen);
    painter.setBrush(rim);
    painter.drawEllipse(end, 4.6, 4.6);
    painter.setBrush(accentHi);
    painter.drawEllipse(end, 3, 3);
    painter.restore();
}

} // namespace

QImage mousePicture() {
    using namespace mousekeys;
    QImage image = opaqueImage(kPictureWidth, kPictureHeight, panel);
    QPainter painter;
    beginPainting(painter, image);

    // Nothing may touch the label rectangles: the window draws the key frames there.
    QRegion canvas(0, 0, kPictureWidth, kPictureHeight);
    for (int key = 1; key <= 12; ++key)
        canvas -= QRegion(labelRect(key));
    painter.setClipRegion(canvas);

    // Stage: a soft accent glow and a broken ring behind the mouse.
    drawGlow(painter, QPointF(kCentreX, 196), 176, withAlpha(accent, 34));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(accent, 50), 1));
    const QRectF ring(kCentreX - 170, 196 - 170, 340, 340);
    for (int quarter = 0; quarter < 4; ++quarter)
        painter.drawArc(ring, (quarter * 90 + 12) * 16, 66 * 16);
    painter.setPen(QPen(withAlpha(accent, 120), 1.5));
    painter.drawLine(QPointF(kCentreX - 176, 196), QPointF(kCentreX - 164, 196));
    painter.drawLine(QPointF(kCentreX + 164, 196), QPointF(kCentreX + 176, 196));

    const QPainterPath body = bodyOutline();
    const QPolygonF outline = body.toFillPolygon();

    // Shadow: widening translucent strokes under the body.
    for (int i = 1; i <= 8; ++i) {
        painter.setPen(QPen(withAlpha(Qt::black, 16), 2.5 * i));
        painter.drawPath(body.translated(0, 6));
    }

    // Body shell with side shading and a rim.
    painter.setPen(Qt::NoPen);
    painter.setBrush(verticalGradient(QRectF(0, 12, 1, 358), QColor(0x22, 0x26, 0x2e),
                                      QColor(0x13, 0x16, 0x1a)));
    painter.drawPath(body);
    QLinearGradient shading(QPointF(222, 0), QPointF(458, 0));
    shading.setColorAt(0, withAlpha(Qt::black, 110));
    shading.setColorAt(0.22, withAlpha(Qt::black, 0));
    shading.setColorAt(0.78, withAlpha(Qt::black, 0));
    shading.setColorAt(1, withAlpha(Qt::black, 120));
    painter.setBrush(shading);
    painter.drawPath(body);

    // Palm: a chevron and a rear light bar, both lit.
    painter.save();
    painter.setClipPath(body, Qt::IntersectClip);
    drawGlow(painter, QPointF(kCentreX, 272), 40, withAlpha(accent, 60));
    QPen chevron(accent, 2.4);
    chevron.setCapStyle(Qt::RoundCap);
    chevron.setJoinStyle(Qt::RoundJoin);
    painter.setPen(chevron);
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {
        const qreal y = 258 + 14.0 * i;
        QPainterPath mark;
        mark.moveTo(kCentreX - 16, y);
        mark.lineTo(kCentreX, y + 10);
        mark.lineTo(kCentreX + 16, y);
        painter.drawPath(mark);
    }
    const QRectF lightBar(kCentreX - 86, 300, 172, 56);
    painter.setPen(QPen(withAlpha(accent, 60), 6));
    painter.drawArc(lightBar, 205 * 16, 130 * 16);
    painter.setPen(QPen(accentHi, 1.6));
    painter.drawArc(lightBar, 205 * 16, 130 * 16);
    painter.restore();

    painter.setPen(QPen(QColor(0x3b, 0x42, 0x4e), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(body);

    // Main buttons (keys 1 and 4), cut around the wheel and DPI wells.
    const QPainterPath wells = roundedRect(kWheelWell, 11).united(roundedRect(kDpiWell, 10));
    const QPainterPath leftMain = body.intersected(leftButtonArea()).subtracted(wells);
    const QPainterPath rightMain = body.intersected(rightButtonArea()).subtracted(wells);
    const QColor faceTop(0x2c, 0x32, 0x3c);
    const QColor faceBottom(0x1c, 0x20, 0x27);
    drawButton(painter, leftMain, faceTop, faceBottom);
    drawButton(painter, rightMain, faceTop, faceBottom);

    // Wheel (key 7) and the DPI button behind it (key 8) in their wells.
    painter.setPen(QPen(rim, 1));
    painter.setBrush(QColor(0x07, 0x08, 0x0a));
    painter.drawPath(wells);
    const QPainterPath wheel = roundedRect(kWheel, 8);
    drawButton(painter, wheel, QColor(0x3a, 0x41, 0x4d), QColor(0x1d, 0x21, 0x28));
    painter.save();
    painter.setClipPath(wheel, Qt::IntersectClip);
    painter.setPen(QPen(withAlpha(Qt::black, 120), 1.5));
    for (qreal y = 56; y < 114; y += 5)
        painter.drawLine(QPointF(kWheel.left() + 3, y), QPointF(kWheel.right() - 3, y));
    painter.restore();
    drawButton(painter, roundedRect(kDpiButton, 7), faceTop, faceBottom);

    // The round LED button (key 9) on the right shoulder.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x07, 0x08, 0x0a));
    painter.drawEllipse(kLedButton, 10.5, 10.5);
    QPainterPath led;
    led.addEllipse(kLedButton, 8, 8);
    drawButton(painter, led, faceTop, faceBottom);

    // Side buttons (keys 2, 3, 5, 6 on the left; 10, 11, 12 on the right).
    std::array<QPointF, 13> anchors{};
    for (const Capsule& capsule : kSideButtons) {
        const SideButton button = sideButton(outline, capsule);
        drawButton(painter, button.shape, faceTop, faceBottom);
        anchors[static_cast<std::size_t>(capsule.key)] = button.anchor;
    }
    anchors[1] = QPointF(290, 76);
    anchors[4] = QPointF(398, 150);
    anchors[7] = kWheel.center();
    anchors[8] = kDpiButton.center();
    anchors[9] = kLedButton;

    // Leader lines: a short level run out of the label, then straight to the button. Key 4's
    // leader runs level until it is past the thumb buttons, then crosses the palm.
    for (int key = 1; key <= 12; ++key) {
        const QRect label = labelRect(key);
        const qreal y = label.top() + label.height() / 2 + 0.5;
        const bool left = key <= 6;
        const qreal edge = left ? label.right() + 1 : label.left();
        const qreal stub = left ? edge + 14 : edge - 14;
        std::vector<QPointF> points = {{edge, y}, {stub, y}};
        if (key == 4)
            points.push_back({262, y});
        points.push_back(anchors[static_cast<std::size_t>(key)]);
        drawLeader(painter, points);
    }
    painter.end();
    return image;
}

} // namespace skinart

#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

// Drawing helpers shared by every picture of the skin.
namespace skinart {

// The three pictures of a skinned button: normal (…S_01), hover (…S_02), pressed or
// selected (…S_03).
enum class ButtonState { Normal, Hover, Pressed };

// A blank picture ready for painting: fully transparent, or filled with one opaque colour.
[[nodiscard]] QImage transparentImage(int width, int height);
[[nodiscard]] QImage opaqueImage(int width, int height, const QColor& fill);

// A painter on the picture with antialiasing on.
void beginPainting(QPainter& painter, QImage& image);

// A rectangle whose top-left and bottom-right corners are cut at 45 degrees (the skin's
// angular shape); each cut is the length of the cut along one edge.
[[nodiscard]] QPainterPath chamferedRect(const QRectF& rect, qreal topLeft, qreal bottomRight);
[[nodiscard]] QPainterPath chamferedRect(const QRectF& rect, qreal topLeft, qreal topRight,
                                         qreal bottomRight, qreal bottomLeft);

// A vertical two-stop gradient over the rectangle.
[[nodiscard]] QLinearGradient verticalGradient(const QRectF& rect, const QColor& top,
                                               const QColor& bottom);

// The face of a push button in one of its states: fill, 1-px outline, top highlight and, on
// hover and selection, the accent edge. Captions are drawn by the labels over the picture.
void drawButtonFace(QPainter& painter, const QRectF& rect, ButtonState state, qreal cut);

// A card: a slightly lifted chamfered surface with a 1-px outline, a top highlight and accent
// ticks on two corners. Used by the page pictures and panels.
void drawCard(QPainter& painter, const QRectF& rect, qreal cut);

// The skin's emblem: a mouse seen from above in outline, inside the box (kept to its aspect).
void drawEmblem(QPainter& painter, const QRectF& box, const QColor& colour, qreal penWidth);

// A soft round glow (colour fading to nothing at the radius).
void drawGlow(QPainter& painter, const QPointF& centre, qreal radius, const QColor& colour);

// A capsule of the given width along the segment from a to b (round ends).
[[nodiscard]] QPainterPath capsule(const QPointF& a, const QPointF& b, qreal width);

} // namespace skinart

#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QString>

// A small line font for the few texts drawn into pictures (gun names). It is built in, so the
// pictures do not depend on the fonts of the machine that generates them and come out the same
// on every run. It knows the capitals A C K L M P R S U, the digits, '.', '-' and 'm'; any other
// character is an error.
namespace skinart {

// Width of the text in pixels at the given cap height.
[[nodiscard]] qreal strokeTextWidth(const QString& text, qreal capHeight);

// Draws the text with its top-left corner at origin.
void drawStrokeText(QPainter& painter, const QPointF& origin, qreal capHeight, const QString& text,
                    const QColor& colour, qreal penWidth);

} // namespace skinart

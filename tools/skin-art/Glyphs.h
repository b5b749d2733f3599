#pragma once

#include <QPainter>
#include <QRectF>

// Line glyphs drawn with the painter's current pen inside a square box. Shared by the macro
// icon strip and the panel pictures so one meaning always has one look.
namespace skinart::glyphs {

void clock(QPainter& painter, const QRectF& box);       // a wait
void keyPressed(QPainter& painter, const QRectF& box);  // arrow down onto a base line
void keyReleased(QPainter& painter, const QRectF& box); // arrow up from a base line
void move(QPainter& painter, const QRectF& box);        // arrows in four directions
void keyCap(QPainter& painter, const QRectF& box);      // a keyboard key seen from above
// A loop arrow with a start (play) or a stop (square) mark in its middle; the mark is filled
// with the pen's colour.
void loop(QPainter& painter, const QRectF& box, bool start);
void dot(QPainter& painter, const QRectF& box); // a small diamond (no meaning)
void crosshair(QPainter& painter, const QRectF& box);
void gauge(QPainter& painter, const QRectF& box);
void waves(QPainter& painter, const QRectF& box);

} // namespace skinart::glyphs

/*
 * Draws short texts from a built-in table of polyline glyphs, so the result does not depend on the
 * fonts installed on the machine. Glyph coordinates are grid units, and both public functions
 * scale them by capHeight / 6. They use the same advances, so the width measured by
 * strokeTextWidth matches the layout drawStrokeText produces. glyphFor finds each character by a
 * linear search and aborts the whole program on a character that is not in the table, so callers
 * may pass only the listed characters.
 */
#include "StrokeFont.h"

#include <QPainterPath>
#include <QPen>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace skinart {

namespace {

// Glyphs are polylines on a grid 4 units wide and 6 tall (y down, cap line at 0, base line at 6).
struct Stroke {
    // The points are joined in order by straight segments. A closed shape repeats its first point
    // at the end, as '0' does.
    std::vector<QPointF> points;
};

struct Glyph {
    char character;
    // The part beyond the 4-unit glyph width is the gap to the next glyph; strokeTextWidth takes
    // 1.5 units of it off the last glyph.
    qreal advance; // units, spacing included
    std::vector<Stroke> strokes;
};

Stroke line(std::initializer_list<QPointF> points) {
    return Stroke{points};
}

// The function-local static builds the table once, on first use.
const std::vector<Glyph>& glyphs() {
    static const std::vector<Glyph> table = {
        {'A', 5.5, {line({{0, 6}, {0, 2}, {2, 0}, {4, 2}, {4, 6}}), line({{0, 3.6}, {4, 3.6}})}},
        {'C', 5.5, {line({{4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}})}},
        {'K', 5.5, {line({{0, 0}, {0, 6}}), line({{4, 0}, {0, 3.8}}), line({{1.4, 2.5}, {4, 6}})}},
        {'L', 5.0, {line({{0, 0}, {0, 6}, {3.8, 6}})}},
        {'M', 5.8, {line({{0, 6}, {0, 0}, {2, 3.2}, {4, 0}, {4, 6}})}},
        {'P', 5.5, {line({{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2.4}, {3, 3.4}, {0, 3.4}})}},
        {'R',
         5.5,
         {line({{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2.4}, {3, 3.4}, {0, 3.4}}),
          line({{2.2, 3.4}, {4, 6}})}},
        {'S',
         5.5,
         {line({{4, 1},
                {3, 0},
                {1, 0},
                {0, 1},
                {0, 2},
                {1, 3},
                {3, 3},
                {4, 4},
                {4, 5},
                {3, 6},
                {1, 6},
                {0, 5}})}},
        {'U', 5.5, {line({{0, 0}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 0}})}},
        {'0',
         5.5,
         {line({{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}, {1, 0}})}},
        {'1', 4.5, {line({{0.6, 1.2}, {2, 0}, {2, 6}}), line({{0.6, 6}, {3.4, 6}})}},
        {'2', 5.5, {line({{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2.2}, {0, 6}, {4, 6}})}},
        {'3',
         5.5,
         {line({{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1.5, 3}}),
          line({{3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}})}},
        {'4', 5.5, {line({{3, 6}, {3, 0}, {0, 4.2}, {4, 4.2}})}},
        {'5',
         5.5,
         {line({{4, 0}, {0.3, 0}, {0, 2.6}, {3, 2.6}, {4, 3.6}, {4, 5}, {3, 6}, {1, 6}, {0, 5}})}},
        {'6',
         5.5,
         {line({{3.6, 0},
                {2, 0},
                {0, 2},
                {0, 5},
                {1, 6},
                {3, 6},
                {4, 5},
                {4, 3.6},
                {3, 2.6},
                {1, 2.6},
                {0, 3.4}})}},
        {'7', 5.5, {line({{0, 0}, {4, 0}, {1.6, 6}})}},
        {'8',
         5.5,
         {line({{1, 3},
                {0, 2},
                {0, 1},
                {1, 0},
                {3, 0},
                {4, 1},
                {4, 2},
                {3, 3},
                {1, 3},
                {0, 4},
                {0, 5},
                {1, 6},
                {3, 6},
                {4, 5},
                {4, 4},
                {3, 3}})}},
        {'9',
         5.5,
         {line({{4, 3.4},
                {1, 3.4},
                {0, 2.4},
                {0, 1},
                {1, 0},
                {3, 0},
                {4, 1},
                {4, 4},
                {2, 6},
                {0.4, 6}})}},
        {'.', 2.2, {line({{0.5, 5.7}, {0.5, 6}})}},
        {'-', 4.5, {line({{0.4, 3.4}, {3.2, 3.4}})}},
        {'m',
         5.8,
         {line({{0, 6}, {0, 2.4}}), line({{0, 3.1}, {0.7, 2.4}, {1.3, 2.4}, {2, 3.1}, {2, 6}}),
          line({{2, 3.1}, {2.7, 2.4}, {3.3, 2.4}, {4, 3.1}, {4, 6}})}},
    };
    return table;
}

// The stored char is compared through QChar, so only characters present in the table can match.
const Glyph& glyphFor(QChar character) {
    for (const Glyph& glyph : glyphs()) {
        if (QChar(glyph.character) == character)
            return glyph;
    }
    // The message followed by abort stops the generator, so a missing glyph never yields a picture
    // with a silent gap.
    std::fprintf(stderr, "stroke font: no glyph for '%s'\n",
                 QString(character).toUtf8().constData());
    std::abort();
}

} // namespace

qreal strokeTextWidth(const QString& text, qreal capHeight) {
    // One grid unit is a sixth of the cap height; for example, capHeight 12 gives a unit of 2 px.
    const qreal unit = capHeight / 6;
    qreal width = 0;
    for (const QChar character : text)
        width += glyphFor(character).advance * unit;
    // The last glyph's spacing is not part of the ink.
    return text.isEmpty() ? 0 : width - 1.5 * unit;
}

void drawStrokeText(QPainter& painter, const QPointF& origin, qreal capHeight, const QString& text,
                    const QColor& colour, qreal penWidth) {
    const qreal unit = capHeight / 6;
    // save and restore keep the pen and brush changes from leaking into the caller's painter.
    painter.save();
    QPen pen(colour, penWidth);
    // Round caps turn the one-segment '.' into a round dot and keep the polyline corners smooth.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // Without a brush, closed outlines such as '0' stay hollow.
    painter.setBrush(Qt::NoBrush);
    qreal x = origin.x();
    for (const QChar character : text) {
        const Glyph& glyph = glyphFor(character);
        for (const Stroke& stroke : glyph.strokes) {
            // Each stroke gets a fresh path, so separate strokes of one glyph are never joined.
            QPainterPath path;
            for (std::size_t i = 0; i < stroke.points.size(); ++i) {
                // The origin is the top-left corner: grid y 0 is the cap line, and y grows
                // downward.
                const QPointF point(x + stroke.points[i].x() * unit,
                                    origin.y() + stroke.points[i].y() * unit);
                if (i == 0)
                    path.moveTo(point);
                else
                    path.lineTo(point);
            }
            painter.drawPath(path);
        }
        // The pen moves by the same advance that strokeTextWidth adds up.
        x += glyph.advance * unit;
    }
    painter.restore();
}

} // namespace skinart

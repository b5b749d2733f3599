/*
 * Builds the gun page's button pictures. Each entry of kGuns pairs a function that returns a
 * silhouette in a 100 x 30 space with the name printed under it. gunButton picks the entry, paints
 * the button face, translates the silhouette into the button and fills it with a vertical
 * gradient. Silhouettes are built by chaining Silhouette calls, so the order of add and cut
 * matters. The two round pictures come from rounds, which unites one cartridge per row.
 */
#include "Art.h"
#include "StrokeFont.h"
#include "Theme.h"

#include <QPolygonF>
#include <initializer_list>
#include <vector>

// The gun page's seven buttons: a side view of each gun (muzzle to the right) with its model
// name, since the buttons carry no caption of their own. Guns 6 and 7 are the two calibre
// fire modes and show their rounds instead of a gun.
namespace skinart {

using namespace theme;

namespace {

using Outline = std::initializer_list<QPointF>;

// Adds polygons (given in a 100 x 30 drawing space) to one filled silhouette.
class Silhouette {
public:
    // Uniting merges overlapping parts into one outline, so the single fill shows no seams and no
    // holes where parts overlap.
    Silhouette& add(Outline points) {
        QPainterPath part;
        part.addPolygon(QPolygonF(QList<QPointF>(points)));
        part.closeSubpath();
        m_path = m_path.united(part);
        return *this;
    }
    // A cut removes area only from what was added so far; a later add can cover the hole again.
    Silhouette& cut(Outline points) {
        QPainterPath part;
        part.addPolygon(QPolygonF(QList<QPointF>(points)));
        part.closeSubpath();
        m_path = m_path.subtracted(part);
        return *this;
    }
    // A picatinny rail's teeth along the top of [left, right] at height y.
    Silhouette& teeth(qreal left, qreal right, qreal y) {
        // Teeth are 2 wide on a pitch of 4, and only whole teeth fit: teeth(34, 58, 6.5) places
        // them at x = 34, 38, ..., 54, six in all, because one at 58 would end at 60.
        for (qreal x = left; x + 2 <= right; x += 4)
            add({{x, y - 1.2}, {x + 2, y - 1.2}, {x + 2, y}, {x, y}});
        return *this;
    }
    [[nodiscard]] const QPainterPath& path() const { return m_path; }

private:
    QPainterPath m_path;
};

QPainterPath akm() {
    return Silhouette()
        .add({{0, 10}, {18, 9}, {31, 10.5}, {31, 17}, {18, 19.5}, {2, 24}, {0, 22.5}})
        .add({{31, 9}, {58, 9}, {58, 17}, {31, 17}})
        .add({{55, 7}, {60, 7}, {60, 9}, {55, 9}})
        .add({{40, 17}, {46, 17}, {44, 27}, {38.5, 27}})
        .add({{48, 17}, {55, 17}, {61, 23}, {63, 29}, {56.5, 30}, {52, 24}})
        .add({{58, 9.5}, {76, 9.5}, {76, 16.5}, {58, 16.5}})
        .add({{58, 7.5}, {81, 7.5}, {81, 9.5}, {58, 9.5}})
        .add({{76, 11.5}, {97, 11.5}, {97, 13.5}, {76, 13.5}})
        .add({{87.5, 8}, {89.5, 8}, {90.5, 11.5}, {86.5, 11.5}})
        .add({{95, 10.5}, {100, 10.5}, {100, 14.5}, {95, 14.5}})
        .path();
}

QPainterPath m16a4() {
    return Silhouette()
        .add({{0, 8.5}, {4, 8.5}, {32, 10.5}, {32, 17}, {4, 23}, {0, 23}})
        .add({{32, 9}, {58, 9}, {58, 17}, {32, 17}})
        .add({{34, 6.5}, {58, 6.5}, {58, 9}, {34, 9}})
        .teeth(34, 58, 6.5)
        .add({{40, 17}, {46, 17}, {43, 27}, {37.5, 27}})
        .add({{48, 17}, {55, 17}, {57.5, 28}, {50.5, 28}})
        .add({{58, 8}, {82, 9}, {82, 16}, {58, 17.5}})
        .add({{79.5, 9}, {84.5, 9}, {83, 2.5}, {81, 2.5}})
        .add({{82, 11.5}, {98, 11.5}, {98, 13.5}, {82, 13.5}})
        .add({{95, 10.5}, {100, 10.5}, {100, 14.5}, {95, 14.5}})
        .path();
}

QPainterPath m416() {
    return Silhouette()
        .add({{0, 8}, {14, 8}, {22, 11}, {22, 16}, {14, 20}, {0, 22}})
        .cut({{4, 11.5}, {12, 11.5}, {12, 17}, {4, 18.5}})
        .add({{14, 11}, {32, 11}, {32, 15}, {14, 15}})
        .add({{32, 9}, {56, 9}, {56, 17}, {32, 17}})
        .add({{32, 6.5}, {86, 6.5}, {86, 9}, {32, 9}})
        .teeth(32, 86, 6.5)
        .add({{40, 17}, {46, 17}, {43, 27}, {37.5, 27}})
        .add({{48, 17}, {55, 17}, {56, 28}, {49, 28}})
        .add({{56, 8.5}, {84, 8.5}, {84, 17}, {56, 17}})
        .add({{70, 17}, {74, 17}, {74, 26}, {70, 26}})
        .add({{84, 11.5}, {96, 11.5}, {96, 13.5}, {84, 13.5}})
        .add({{92, 10.5}, {99, 10.5}, {99, 14.5}, {92, 14.5}})
        .path();
}

QPainterPath ump9() {
    // Compact: drawn over x 8..92.
    return Silhouette()
        .add({{8, 9}, {26, 9}, {26, 23}, {8, 23}})
        .cut({{12, 12}, {26, 12}, {26, 20}, {12, 20}})
        .add({{26, 8}, {74, 8}, {76, 10}, {76, 18}, {64, 18}, {62, 20.5}, {26, 20.5}})
        .add({{34, 5.8}, {68, 5.8}, {68, 8}, {34, 8}})
        .teeth(34, 68, 5.8)
        .add({{38, 20}, {45, 20}, {42, 30}, {36, 30}})
        .add({{50, 20}, {57, 20}, {58, 30}, {51, 30}})
        .add({{76, 11.5}, {90, 11.5}, {90, 15}, {76, 15}})
        .add({{87, 10.5}, {92, 10.5}, {92, 16}, {87, 16}})
        .path();
}

QPainterPath scarL() {
    return Silhouette()
        .add({{0, 9}, {20, 9}, {29, 11}, {29, 16.5}, {20, 16.5}, {8, 23}, {0, 23}})
        .cut({{4, 12}, {16, 12}, {8, 19}, {4, 19}})
        .add({{29, 7}, {85, 7}, {85, 14}, {29, 14}})
        .add({{29, 5}, {85, 5}, {85, 7}, {29, 7}})
        .teeth(29, 85, 5)
        .add({{31, 14}, {60, 14}, {60, 18}, {31, 18}})
        .add({{38, 18}, {44, 18}, {41, 28}, {35.5, 28}})
        .add({{48, 18}, {55, 18}, {57, 28}, {50, 28}})
        .add({{85, 9.5}, {97, 9.5}, {97, 12}, {85, 12}})
        .add({{94, 8.5}, {100, 8.5}, {100, 13}, {94, 13}})
        .path();
}

// Cartridges lying with the bullet to the right, one per row.
QPainterPath rounds(const std::vector<qreal>& rowTops, qreal thickness, qreal length) {
    QPainterPath path;
    // Centres each round in the 100-wide space: a length of 74 gives left 13 and a tip at 87.
    const qreal left = 50 - length / 2;
    for (const qreal top : rowTops) {
        const qreal mid = top + thickness / 2;
        // The case takes 60% of the length, the neck another 6% and the bullet the rest. The
        // bullet narrows to the middle 60% of the thickness and meets at a point on the row's
        // centre line.
        const qreal caseEnd = left + length * 0.6;
        const qreal neckEnd = caseEnd + length * 0.06;
        QPainterPath round;
        round.moveTo(left, top);
        round.lineTo(caseEnd, top);
        round.lineTo(neckEnd, top + thickness * 0.2);
        round.cubicTo(QPointF(left + length * 0.86, top + thickness * 0.2),
                      QPointF(left + length, mid - thickness * 0.1), QPointF(left + length, mid));
        round.cubicTo(QPointF(left + length, mid + thickness * 0.1),
                      QPointF(left + length * 0.86, top + thickness * 0.8),
                      QPointF(neckEnd, top + thickness * 0.8));
        round.lineTo(caseEnd, top + thickness);
        round.lineTo(left, top + thickness);
        round.closeSubpath();
        // The extractor groove near the base.
        QPainterPath groove;
        // The groove spans the full thickness, so it splits the first 3 units off as a separate
        // rim slice, with a 1.5 gap before the case.
        groove.addRect(QRectF(left + 3, top, 1.5, thickness));
        path = path.united(round.subtracted(groove));
    }
    return path;
}

struct Gun {
    // A plain function pointer, called once per button to build that button's shape.
    QPainterPath (*shape)();
    const char* name;
};

QPainterPath rounds556() {
    // Three rows of thickness 6 start at 2, 12 and 22; the last ends at 28, inside the 30-high
    // space.
    return rounds({2, 12, 22}, 6, 74);
}
QPainterPath rounds762() {
    // Two larger rows span y 3..12 and 17..26, and a length of 84 runs from x 8 to 92.
    return rounds({3, 17}, 9, 84);
}

const Gun kGuns[7] = {
    {akm, "AKM"},      {m16a4, "M16A4"},      {m416, "M416"},        {ump9, "UMP9"},
    {scarL, "SCAR-L"}, {rounds556, "5.56mm"}, {rounds762, "7.62mm"},
};

} // namespace

// gun counts from 1, so 1 is AKM and 7 is 7.62mm; it indexes kGuns directly, so only 1..7 are
// valid. selected switches the face to Pressed, adds a glow and brightens both the fill and the
// name.
QImage gunButton(int gun, bool selected) {
    const Gun& entry = kGuns[gun - 1];
    QImage image = transparentImage(120, 56);
    QPainter painter;
    beginPainting(painter, image);
    drawButtonFace(painter, QRectF(0, 0, 120, 56),
                   selected ? ButtonState::Pressed : ButtonState::Normal, 8);

    // Moves the 100 x 30 space to x 10..110 and y 6..36: centred across the 120-wide button, with
    // room below for the name.
    const QPainterPath shape = entry.shape().translated(10, 6);
    // The glow is painted first, so the silhouette is drawn over it.
    if (selected)
        drawGlow(painter, QPointF(60, 20), 46, withAlpha(accent, 70));
    painter.setPen(Qt::NoPen);
    // The gradient's box spans y 6..36, the same band as the translated silhouette, so the two
    // colours land exactly on its top and bottom.
    painter.setBrush(selected ? verticalGradient(QRectF(0, 6, 1, 30), accentHi, accent)
                              : verticalGradient(QRectF(0, 6, 1, 30), ink, inkDim));
    painter.drawPath(shape);

    // The name sits at y 41.5, below the silhouette's bottom edge at 36.
    drawStrokeText(painter, QPointF(11, 41.5), 7, QString::fromLatin1(entry.name),
                   selected ? inkHi : inkDim, 1.3);
    // Ends painting before the image is returned, so every stroke is in it.
    painter.end();
    return image;
}

} // namespace skinart

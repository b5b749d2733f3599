/*
 * Checks one drawn picture against its PictureEntry. The size must match first. The entry's
 * PictureCheck then picks one pixel test: the window background's colour-key cut-out against
 * windowshape::inside, the twelve mouse label rectangles against the plain panel colour, or the
 * transparent top-left corners of the icon strip. Each test counts offending pixels and returns
 * one readable line per kind of problem, or nothing when the picture passes. checkUniqueNames
 * separately finds names that clash when case is ignored.
 */
#include "Checks.h"

#include "MouseKeys.h"
#include "Theme.h"
#include "WindowShape.h"

#include <QSet>
#include <cstdlib>

namespace skinart {

namespace {

QStringList checkWindowShape(const QImage& image) {
    QStringList problems;
    const QRgb key = theme::keyColour.rgb();
    long keyPixels = 0;
    long misplacedKey = 0;
    long missingKey = 0;
    long blended = 0;
    long translucent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) != 255)
                ++translucent;
            // Only the low 24 RGB bits are compared, so a pixel counts as key-coloured whatever
            // its alpha; translucency is tallied separately above.
            const bool isKey = (pixel & 0xFFFFFFu) == (key & 0xFFFFFFu);
            const bool in = windowshape::inside(x, y);
            if (isKey) {
                ++keyPixels;
                if (in)
                    ++misplacedKey;
                // Key pixels skip the blend test, so only non-key pixels can count as blended,
                // whether they lie inside or outside the shape.
                continue;
            }
            if (!in)
                ++missingKey;
            // A colour between the key and the window's own colours would show as a reddish
            // fringe around the cut-out.
            const int r = qRed(pixel);
            const int g = qGreen(pixel);
            const int b = qBlue(pixel);
            // Two reddish bands count as blended. The first is red clearly ahead of green and
            // blue: (120, 80, 80) passes the 40 floor and both 24 margins. The second is a red of
            // 80..176 with green and blue at most 48.
            if (r >= 40 && r - g >= 24 && r - b >= 24)
                ++blended;
            else if (std::abs(r - 128) <= 48 && g <= 48 && b <= 48)
                ++blended;
        }
    }
    if (keyPixels == 0)
        problems << QStringLiteral("no key-colour pixel: the window would have no cut-out");
    if (misplacedKey != 0)
        problems << QStringLiteral("%1 key-colour pixels inside the shape").arg(misplacedKey);
    if (missingKey != 0)
        problems
            << QStringLiteral("%1 pixels outside the shape are not the key colour").arg(missingKey);
    if (blended != 0)
        problems << QStringLiteral("%1 pixels blend towards the key colour").arg(blended);
    if (translucent != 0)
        problems << QStringLiteral("%1 pixels are not opaque").arg(translucent);
    return problems;
}

QStringList checkMouseLabels(const QImage& image) {
    QStringList problems;
    const QRgb plain = theme::panel.rgb();
    for (int key = 1; key <= 12; ++key) {
        const QRect rect = mousekeys::labelRect(key);
        long touched = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixel(x, y) != plain)
                    ++touched;
        if (touched != 0)
            problems << QStringLiteral("label of key %1: %2 pixels are not the plain page colour")
                            .arg(key)
                            .arg(touched);
    }
    return problems;
}

QStringList checkIconStrip(const QImage& image) {
    QStringList problems;
    // The loop steps through 20-pixel cells and tests only each cell's top-left pixel. A 180-wide
    // strip gives icons 0..8, and a partial last cell is tested as well.
    for (int icon = 0; icon * 20 < image.width(); ++icon)
        if (qAlpha(image.pixel(icon * 20, 0)) != 0)
            problems << QStringLiteral("icon %1: top-left pixel is not transparent").arg(icon);
    return problems;
}

} // namespace

QStringList checkPicture(const PictureEntry& entry, const QImage& image) {
    // A size mismatch returns at once with only that problem, because the pixel tests index by
    // fixed coordinates.
    if (image.size() != entry.size)
        return {QStringLiteral("drawn %1 x %2, expected %3 x %4")
                    .arg(image.width())
                    .arg(image.height())
                    .arg(entry.size.width())
                    .arg(entry.size.height())};
    switch (entry.check) {
    case PictureCheck::None:
        return {};
    case PictureCheck::WindowShape:
        return checkWindowShape(image);
    case PictureCheck::MouseLabels:
        return checkMouseLabels(image);
    case PictureCheck::IconStrip:
        return checkIconStrip(image);
    }
    // This line is reached only for a PictureCheck value outside the listed cases.
    return {};
}

QStringList checkUniqueNames(const std::vector<QString>& names) {
    QStringList problems;
    QSet<QString> seen;
    for (const QString& name : names) {
        const QString key = name.toLower();
        // Every repeat after the first is reported under its own spelling: "A", "a", "A" gives two
        // lines, one for the second name and one for the third.
        if (seen.contains(key))
            problems << QStringLiteral("%1: name used twice (case ignored)").arg(name);
        seen.insert(key);
    }
    return problems;
}

} // namespace skinart

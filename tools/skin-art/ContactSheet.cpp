// gm-contact-sheet OUT.png [folder]
//
// Tiles every picture of the skin folder (default: the source tree's resources/pictures) with
// its name and size into one PNG, to look the set over in one go. Small pictures are shown
// enlarged, transparent ones over a checkerboard. Three tiles show the pictures in use: the
// window background with its colour key cut out, the mouse picture with the twelve key frames
// and sample captions at their label rectangles, and the busy animation's frames over the
// window colour with black cut out as the popup does.

#include "MouseKeys.h"
#include "Theme.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdio>
#include <gif_lib.h>
#include <vector>

namespace {

using namespace skinart;

// The sheet width is fixed; tiles flow into rows within it, and the height grows to fit them.
constexpr int kSheetWidth = 2200;
constexpr int kGap = 16;
// This is the band of height reserved under each tile for its caption.
constexpr int kCaption = 18;

struct Tile {
    QString caption;
    QImage image;
};

QImage checkerboard(QSize size) {
    QImage board(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&board);
    // The 8-pixel squares alternate by ((x + y) / 8) % 2. The square at (0, 0) is the darker
    // colour, while (8, 0) and (0, 8) are the lighter one.
    for (int y = 0; y < size.height(); y += 8)
        for (int x = 0; x < size.width(); x += 8)
            painter.fillRect(x, y, 8, 8,
                             ((x + y) / 8) % 2 ? QColor(70, 70, 76) : QColor(52, 52, 58));
    return board;
}

QImage onCheckerboard(const QImage& picture, int scale) {
    // FastTransformation enlarges each source pixel into a hard-edged block, so single pixels stay
    // visible.
    const QImage scaled = scale == 1 ? picture
                                     : picture.scaled(picture.size() * scale, Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation);
    // The board matches the scaled size and the picture is blended over it, so the transparent
    // parts show the checks.
    QImage tile = checkerboard(scaled.size());
    QPainter painter(&tile);
    painter.drawImage(0, 0, scaled);
    return tile;
}

int scaleFor(const QImage& picture) {
    const int longest = std::max(picture.width(), picture.height());
    // A 22 x 22 window button is shown at 4x (88 x 88) and a 44 x 27 small button at 2x. A 102 x
    // 30 button stays at 1x because its longest side is 102.
    if (longest <= 30)
        return 4;
    if (longest <= 70)
        return 2;
    return 1;
}

QImage withoutKeyColour(const QImage& picture) {
    // Non-premultiplied ARGB32 lets each row be written as QRgb words, and a value of 0 there is
    // fully transparent.
    QImage cut = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = theme::keyColour.rgb();
    for (int y = 0; y < cut.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(cut.scanLine(y));
        for (int x = 0; x < cut.width(); ++x)
            if ((row[x] & 0xFFFFFFu) == (key & 0xFFFFFFu))
                row[x] = 0;
    }
    return cut;
}

// The mouse picture as the profile page shows it: key frames and captions at the labels.
QImage mouseWithLabels(const QImage& mouse, const QImage& frame) {
    QImage tile = mouse.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tile);
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(13);
    painter.setFont(font);
    // One frame and one caption are drawn for each entry of mousekeys::kKeys, at that key's label
    // rectangle. The caption joins the key number and its default function.
    for (const mousekeys::KeySpot& spot : mousekeys::kKeys) {
        const QRect rect = mousekeys::labelRect(spot.key);
        painter.drawImage(rect.topLeft(), frame);
        painter.setPen(theme::ink);
        painter.drawText(
            rect, Qt::AlignCenter,
            QStringLiteral("%1  %2").arg(spot.key).arg(QString::fromLatin1(spot.defaultFunction)));
    }
    return tile;
}

// A mock-up of the main window on the profile page: background with its cut-out, a row of
// navigation buttons in their three states, the window buttons, the mouse picture with its key
// frames, and a few push buttons. The positions are only for the preview.
QImage windowPreview(const QDir& dir, const QImage& background, const QImage& mouseTile) {
    // This helper loads a named PNG from the folder; a missing file yields a null image.
    auto load = [&](const char* name) {
        return QImage(dir.filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    };
    // The background, with its key colour made transparent, is laid over the checkerboard at 1x so
    // the cut-out shows.
    QImage tile = onCheckerboard(withoutKeyColour(background), 1);
    QPainter painter(&tile);
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(13);
    painter.setFont(font);
    const char* pages[] = {"Office Mode", "Game Mode", "Third Mode", "Advanced",
                           "Light",       "Macro",     "Support"};
    for (int i = 0; i < 7; ++i) {
        // The first tab uses SetS_03, the second SetS_02 and the rest SetS_01, so one tab of each
        // picture appears. The first tab also gets the brighter ink.
        const QImage button = load(i == 0 ? "SetS_03" : i == 1 ? "SetS_02" : "SetS_01");
        // Steps of 108 pixels leave 6 pixels between the 102-wide tabs.
        const QPoint at(130 + i * 108, 30);
        painter.drawImage(at, button);
        painter.setPen(i == 0 ? theme::inkHi : theme::ink);
        painter.drawText(QRect(at, button.size()), Qt::AlignCenter, QString::fromLatin1(pages[i]));
    }
    painter.drawImage(QPoint(962, 22), load("MiniS_01"));
    painter.drawImage(QPoint(988, 22), load("ExitS_02"));
    painter.drawImage(QPoint(175, 150), mouseTile);
    const char* actions[] = {"Reset", "Save Profile", "Load Profile"};
    for (int i = 0; i < 3; ++i) {
        const QImage button = load(i == 0 ? "BtnS_02" : "BtnS_01");
        const QPoint at(640 + i * 112, 596);
        painter.drawImage(at, button);
        painter.setPen(theme::ink);
        painter.drawText(QRect(at, button.size()), Qt::AlignCenter,
                         QString::fromLatin1(actions[i]));
    }
    return tile;
}

// Every third frame of the animation over the window colour, black cut out.
QImage animationStrip(const QString& path) {
    int error = 0;
    // A null handle ends the function with an empty image, which the caller skips.
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &error);
    if (gif == nullptr)
        return {};
    QImage strip;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        // The count rounds up so that frame 0 and every third frame after it get a slot: 10 frames
        // give 4 slots, for frames 0, 3, 6 and 9.
        const int shown = (gif->ImageCount + 2) / 3;
        // Each slot is the GIF's screen width plus an 8-pixel gap.
        strip = QImage(shown * (gif->SWidth + 8), gif->SHeight, QImage::Format_RGB32);
        strip.fill(theme::panel);
        const ColorMapObject* map = gif->SColorMap;
        for (int i = 0; i < gif->ImageCount; i += 3) {
            const SavedImage& frame = gif->SavedImages[i];
            const ColorMapObject* colours =
                frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : map;
            const int offset = (i / 3) * (gif->SWidth + 8);
            for (int y = 0; y < frame.ImageDesc.Height; ++y) {
                for (int x = 0; x < frame.ImageDesc.Width; ++x) {
                    // RasterBits is row-major over the frame's own width, and each frame is placed
                    // at its Left and Top offset inside its slot.
                    const GifByteType index = frame.RasterBits[y * frame.ImageDesc.Width + x];
                    const GifColorType c = colours->Colors[index];
                    // Pure black pixels are left out so the panel fill shows through, as the popup
                    // cuts out black.
                    if (c.Red == 0 && c.Green == 0 && c.Blue == 0)
                        continue;
                    strip.setPixel(offset + frame.ImageDesc.Left + x, frame.ImageDesc.Top + y,
                                   qRgb(c.Red, c.Green, c.Blue));
                }
            }
        }
    }
    // The file is closed whenever DGifOpenFileName succeeded, including when DGifSlurp failed or
    // there were no frames.
    DGifCloseFile(gif, &error);
    return strip;
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is the default so the tool runs without a display, but a platform
    // already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication must exist before fonts are set up and text is drawn into images.
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: gm-contact-sheet OUT.png [folder]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QDir dir(argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(GM_PICTURES_DIR));

    QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.png"), QStringLiteral("*.gif")}, QDir::Files);
    QCollator collator;
    // Numeric mode sorts GunMode2 before GunMode10, and case is ignored.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(files.begin(), files.end(), [&](const QFileInfo& a, const QFileInfo& b) {
        return collator.compare(a.fileName(), b.fileName()) < 0;
    });

    std::vector<Tile> tiles;
    const QImage mouse(dir.filePath(QStringLiteral("L1_Back1.png")));
    const QImage frame(dir.filePath(QStringLiteral("KeyS_01.png")));
    // The labelled mouse tile goes first; it needs both the mouse picture and the key frame to
    // have loaded.
    if (!mouse.isNull() && !frame.isNull())
        tiles.push_back({QStringLiteral("L1_Back1 with the key frames at the label rectangles"),
                         mouseWithLabels(mouse, frame)});
    const QImage background(dir.filePath(QStringLiteral("L1_BackGround.png")));
    // The mouse and frame checks are repeated here because windowPreview takes tiles.front(). That
    // tile is the labelled mouse tile only when it was pushed above.
    if (!background.isNull() && !mouse.isNull() && !frame.isNull())
        tiles.push_back({QStringLiteral("window preview: L1_BackGround (key colour cut out) with "
                                        "buttons and L1_Back1"),
                         windowPreview(dir, background, tiles.front().image)});
    for (const QFileInfo& file : files) {
        // GIFs become a frame strip and never take the PNG path. A strip that comes back empty is
        // left out with no message.
        if (file.suffix().compare(QStringLiteral("gif"), Qt::CaseInsensitive) == 0) {
            const QImage strip = animationStrip(file.filePath());
            if (!strip.isNull())
                tiles.push_back({file.fileName() + QStringLiteral(" (every third frame)"), strip});
            continue;
        }
        const QImage picture(file.filePath());
        if (picture.isNull()) {
            std::fprintf(stderr, "gm-contact-sheet: cannot read %s\n", qPrintable(file.filePath()));
            continue;
        }
        const int scale = scaleFor(picture);
        QString caption = QStringLiteral("%1  %2x%3")
                              .arg(file.completeBaseName())
                              .arg(picture.width())
                              .arg(picture.height());
        if (scale > 1)
            caption += QStringLiteral("  (x%1)").arg(scale);
        tiles.push_back({caption, onCheckerboard(picture, scale)});
    }

    // Flow the tiles into rows.
    struct Placed {
        const Tile* tile;
        QPoint at;
    };
    std::vector<Placed> placed;
    int x = kGap;
    int y = kGap;
    int rowHeight = 0;
    for (const Tile& tile : tiles) {
        // Each slot is at least 120 wide, so a narrow picture still leaves room for its caption.
        const int width = std::max(tile.image.width(), 120);
        // A new row starts only when the current row already holds a tile (x > kGap). A tile wider
        // than the sheet therefore stays where it is rather than leaving an empty row above it.
        if (x + width + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            // The next row starts below the tallest tile of this row, its caption band and one
            // gap.
            y += rowHeight + kCaption + kGap;
            rowHeight = 0;
        }
        placed.push_back({&tile, QPoint(x, y)});
        x += width + kGap;
        rowHeight = std::max(rowHeight, tile.image.height());
    }
    // The height closes the last row the same way: one row of 88-pixel tiles gives 16 + 88 + 18 +
    // 16 = 138.
    const int height = y + rowHeight + kCaption + kGap;

    QImage sheet(kSheetWidth, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x0e, 0x10, 0x13));
    QPainter painter(&sheet);
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(12);
    painter.setFont(font);
    for (const Placed& place : placed) {
        painter.drawImage(place.at, place.tile->image);
        painter.setPen(QColor(0xb0, 0xb8, 0xc4));
        // Each caption sits 2 pixels below its tile and is as wide as the tile's slot plus the
        // gap.
        painter.drawText(QRect(place.at.x(), place.at.y() + place.tile->image.height() + 2,
                               std::max(place.tile->image.width(), 120) + kGap, kCaption),
                         Qt::AlignLeft | Qt::AlignVCenter, place.tile->caption);
    }
    painter.end();
    if (!sheet.save(out, "PNG")) {
        std::fprintf(stderr, "gm-contact-sheet: cannot write %s\n", qPrintable(out));
        return 1;
    }
    // The count printed is the number of tiles, which includes the composed tiles and one strip
    // per readable GIF.
    std::printf("%s: %zu pictures\n", qPrintable(out), tiles.size());
    return 0;
}

/*
 * Renders a looping spinner animation and encodes it as a GIF with giflib. drawFrame paints frame
 * i of kLoadingFrames on opaque black, and the head turns a full circle over all the frames;
 * loadingFrames collects them in order. writeLoadingGif builds a fixed 256-colour palette from the
 * same colours, maps each pixel to its nearest entry through a per-call cache, and writes a
 * looping extension and then each frame with its delay. It writes into a temporary file that
 * replaces path only when every step has succeeded, and returns an empty string on success or a
 * message naming the first failing step.
 */
#include "LoadingGif.h"

#include "Draw.h"
#include "Theme.h"

#include <QConicalGradient>
#include <QFile>
#include <QPen>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <gif_lib.h>
#include <limits>
#include <map>

namespace skinart {

using namespace theme;

namespace {

constexpr QPointF kCentre(100, 96);
constexpr qreal kRadius = 58;
const QColor kTrack(0x1a, 0x21, 0x29);
const QColor kTick(0x24, 0x2c, 0x36);
constexpr qreal kPi = 3.14159265358979323846;

// Angles count counter-clockwise from three o'clock; sine is negated because image y grows
// downward.
QPointF onCircle(qreal radius, qreal degrees) {
    const qreal radians = degrees * kPi / 180;
    return kCentre + QPointF(std::cos(radians) * radius, -std::sin(radians) * radius);
}

QImage drawFrame(int index) {
    // The frame is opaque RGB32 on black because the GIF has no transparent colour and palette
    // index 0 is black; the encoder also reads these rows as 32-bit pixels.
    QImage image(kLoadingWidth, kLoadingHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter;
    beginPainting(painter, image);

    // The head turns clockwise, starting at twelve o'clock.
    const qreal head = 90.0 - 360.0 * index / kLoadingFrames;

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kTrack, 6));
    painter.drawEllipse(kCentre, kRadius, kRadius);

    // Twelve ticks outside the track; those just behind the head light up.
    for (int tick = 0; tick < 12; ++tick) {
        const qreal angle = 90.0 - 30.0 * tick;
        // Adding 720 keeps fmod's argument positive, since fmod keeps the sign of its input.
        // Example: at frame 0 the head is at 90; tick 11, at -240 degrees, gives 390, so it is 30
        // degrees behind with glow 0.75, while tick 1, at 60, gives 330 and stays dark.
        qreal behind = std::fmod(angle - head + 720.0, 360.0); // degrees behind the head
        // The glow falls linearly from 1 at the head to 0 at 120 degrees behind it, so at most
        // four ticks, 30 degrees apart, light up.
        const qreal glow = behind < 120 ? 1 - behind / 120 : 0;
        QColor colour = kTick;
        if (glow > 0) {
            colour = QColor::fromRgbF(
                static_cast<float>(kTick.redF() + (accent.redF() - kTick.redF()) * glow),
                static_cast<float>(kTick.greenF() + (accent.greenF() - kTick.greenF()) * glow),
                static_cast<float>(kTick.blueF() + (accent.blueF() - kTick.blueF()) * glow));
        }
        QPen pen(colour, 3);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(onCircle(70, angle), onCircle(76, angle));
    }

    // The comet: bright at the head, fading along the tail behind it.
    QConicalGradient tail(kCentre, head);
    // Conical stops run counter-clockwise from the head, which is behind it for a clockwise turn;
    // the tail fades out by stop 0.6, about 216 degrees.
    tail.setColorAt(0, accentHi);
    tail.setColorAt(0.03, accent);
    tail.setColorAt(0.6, withAlpha(accent, 0));
    tail.setColorAt(1, withAlpha(accent, 0));
    QPen comet(QBrush(tail), 6);
    comet.setCapStyle(Qt::FlatCap);
    painter.setPen(comet);
    const QRectF arc(kCentre.x() - kRadius, kCentre.y() - kRadius, 2 * kRadius, 2 * kRadius);
    // A positive span also runs counter-clockwise, so the 220-degree arc trails behind the head
    // and covers the gradient's fade.
    painter.drawArc(arc, static_cast<int>(std::lround(head * 16)), 220 * 16);

    const QPointF tip = onCircle(kRadius, head);
    drawGlow(painter, tip, 14, withAlpha(accent, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(accentHi);
    painter.drawEllipse(tip, 4.2, 4.2);

    // The emblem breathes once per turn.
    const qreal pulse = 0.5 + 0.5 * std::cos(2 * kPi * index / kLoadingFrames);
    // pulse is 1 at frame 0 and 0 halfway round, so the emblem's alpha swings between 220 and 110.
    drawEmblem(painter, QRectF(84, 70, 32, 52),
               withAlpha(accent, 110 + static_cast<int>(std::lround(110 * pulse))), 2.2);
    painter.end();
    return image;
}

// A linear blend per channel, rounded: t = 0 gives a and t = 1 gives b. Alpha is not carried over,
// so the result is opaque.
QColor mix(const QColor& a, const QColor& b, qreal t) {
    auto channel = [t](int from, int to) {
        return static_cast<int>(std::lround(from + (to - from) * t));
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

// A fixed palette of the ramps the spinner is drawn with: black to accent, accent to its
// highlight and white, black to the track, and track to accent. Index 0 is black.
std::vector<QColor> palette() {
    // The ramps give 1 + 120 + 40 + 10 + 16 + 40 + 4 = 231 colours, and black pads the table to
    // the 256 entries an 8-bit GIF colour table holds.
    std::vector<QColor> colours;
    colours.push_back(Qt::black);
    auto ramp = [&](const QColor& from, const QColor& to, int steps) {
        for (int i = 1; i <= steps; ++i)
            colours.push_back(mix(from, to, static_cast<qreal>(i) / steps));
    };
    ramp(Qt::black, accent, 120);
    ramp(accent, accentHi, 40);
    ramp(accentHi, Qt::white, 10);
    ramp(Qt::black, kTrack, 16);
    ramp(kTrack, accent, 40);
    ramp(kTrack, kTick, 4);
    while (colours.size() < 256)
        colours.push_back(Qt::black);
    return colours;
}

std::uint8_t nearest(const std::vector<QColor>& colours, QRgb pixel,
                     std::map<QRgb, std::uint8_t>& cache) {
    // The linear search runs once per distinct colour; repeated pixels, such as the black
    // background, hit the cache.
    const auto found = cache.find(pixel);
    if (found != cache.end())
        return found->second;
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const int dr = qRed(pixel) - colours[i].red();
        const int dg = qGreen(pixel) - colours[i].green();
        const int db = qBlue(pixel) - colours[i].blue();
        const int distance = dr * dr + dg * dg + db * db;
        // Strict less-than keeps the lowest index on a tie, so the black padding entries are never
        // picked over index 0.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    const auto index = static_cast<std::uint8_t>(best);
    cache.emplace(pixel, index);
    return index;
}

QString gifError(int code) {
    return QString::fromUtf8(GifErrorString(code));
}

} // namespace

std::vector<QImage> loadingFrames() {
    std::vector<QImage> frames;
    for (int i = 0; i < kLoadingFrames; ++i)
        frames.push_back(drawFrame(i));
    return frames;
}

QString writeLoadingGif(const QString& path) {
    const std::vector<QColor> colours = palette();
    // The table starts zeroed and is then filled from the 256 palette entries.
    std::array<GifColorType, 256> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].Red = static_cast<GifByteType>(colours[i].red());
        entries[i].Green = static_cast<GifByteType>(colours[i].green());
        entries[i].Blue = static_cast<GifByteType>(colours[i].blue());
    }

    // Writing beside the target and renaming at the end leaves any existing file at path untouched
    // if a step fails.
    const QString temporary = path + QStringLiteral(".tmp");
    const QByteArray temporaryName = QFile::encodeName(temporary);
    int error = 0;
    GifFileType* gif = EGifOpenFileName(temporaryName.constData(), false, &error);
    if (gif == nullptr)
        return QStringLiteral("cannot create %1: %2").arg(temporary, gifError(error));
    // Version 89a is needed for the application and graphics control extensions written below.
    EGifSetGifVersion(gif, true);

    QString failure;
    // Records only the first failure and returns whether none has happened yet, so checks chained
    // with && stop at the first failing call.
    auto check = [&](int result, const char* step) {
        if (result != GIF_OK && failure.isEmpty())
            failure = QStringLiteral("%1: %2").arg(QString::fromLatin1(step), gifError(gif->Error));
        return failure.isEmpty();
    };

    ColorMapObject* map = GifMakeMapObject(256, entries.data());
    // Colour resolution 8, background index 0 (black), with the palette as the global colour
    // table.
    if (check(EGifPutScreenDesc(gif, kLoadingWidth, kLoadingHeight, 8, 0, map), "screen")) {
        // NETSCAPE2.0 application extension: sub-block 1, loop count 0 = forever.
        static const char kApplication[] = "NETSCAPE2.0";
        static const GifByteType kLoop[3] = {1, 0, 0};
        // Writes the leader, the 11-byte identifier block, the 3-byte loop block and the trailer;
        // the && chain skips the remaining steps once one fails.
        check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop") &&
            check(EGifPutExtensionBlock(gif, 11, kApplication), "loop") &&
            check(EGifPutExtensionBlock(gif, 3, kLoop), "loop") &&
            check(EGifPutExtensionTrailer(gif), "loop");
    }

    std::map<QRgb, std::uint8_t> cache;
    // One row of palette indices, reused for every row of every frame.
    std::vector<GifPixelType> line(kLoadingWidth);
    const std::vector<QImage> frames = loadingFrames();
    for (const QImage& frame : frames) {
        if (!failure.isEmpty())
            break;
        GraphicsControlBlock control{};
        // Each frame covers the whole screen from 0, 0, so nothing of the previous frame shows
        // through, whatever the disposal mode.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = kLoadingDelayCs;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        // The control block carries the per-frame delay in hundredths of a second. The image
        // descriptor then places each frame at 0, 0 at full size, not interlaced, with no local
        // map, so the global palette applies.
        if (!check(
                EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
                "frame control") ||
            !check(EGifPutImageDesc(gif, 0, 0, kLoadingWidth, kLoadingHeight, false, nullptr),
                   "frame"))
            break;
        for (int y = 0; y < kLoadingHeight; ++y) {
            // This cast is valid only because drawFrame produces RGB32, with four bytes per pixel.
            const auto* row = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
            for (int x = 0; x < kLoadingWidth; ++x)
                line[static_cast<std::size_t>(x)] = nearest(colours, row[x], cache);
            // This break leaves only the row loop; the failure check at the top of the frame loop
            // then ends the frames.
            if (!check(EGifPutLine(gif, line.data(), kLoadingWidth), "pixels"))
                break;
        }
    }
    // The map is freed on both the success and the failure path, before the encoder is closed.
    GifFreeMapObject(map);
    // Closing can fail on its own; that failure is reported only if no earlier step failed.
    if (EGifCloseFile(gif, &error) != GIF_OK && failure.isEmpty())
        failure = QStringLiteral("closing: %1").arg(gifError(error));
    if (!failure.isEmpty()) {
        // Removes the partial file, so only a complete GIF ever reaches path.
        QFile::remove(temporary);
        return failure;
    }
    std::error_code renameError;
    // Both names go through QFile::encodeName, so they match the name the encoder opened.
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                            QFile::encodeName(path).toStdString(), renameError);
    if (renameError)
        return QStringLiteral("cannot move %1 into place: %2")
            .arg(temporary, QString::fromStdString(renameError.message()));
    return {};
}

} // namespace skinart

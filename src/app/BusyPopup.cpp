#include "app/BusyPopup.h"

#include "skin/GifAnimation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <array>
#include <cstring>
#include <optional>

namespace gm {

namespace {

constexpr const char* kAnimationName = "Loading";

// Players raise tiny delays: a GIF asking for 0 or 10 ms means "as fast as you like", which
// browsers show at 100 ms.
constexpr int kMinFrameDelayMs = 20;
constexpr int kTinyDelayReplacementMs = 100;

// One byte a pixel holds at most this many colours.
constexpr int kIndexedColours = 256;
// zlib's level for the kept frames.
constexpr int kFramePackLevel = 1;

// Black is the spinner's background; the popup shows it as see-through.
constexpr QRgb seeThroughBlack(QRgb colour) {
    return (colour & RGB_MASK) == 0 ? 0 : colour;
}

QImage blackToTransparent(const RgbaImage& rgba) {
    QImage image = QImage(rgba.bytes.data(), rgba.width, rgba.height,
                          static_cast<qsizetype>(rgba.stride), QImage::Format_RGBA8888)
                       .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = seeThroughBlack(row[x]);
    }
    return image;
}

// Stretches a one-byte-a-pixel frame nearest-neighbour, sampling at each pixel's centre and
// taking the pixel before when a centre falls exactly on a boundary: the pixels
// QImage::scaled(Qt::FastTransformation) picks from a 32-bit picture (Qt picks others from an
// 8-bit one). Nearest-neighbour keeps the alpha all or nothing, which the shape mask relies on.
QImage scaledIndexed(const QImage& source, int width, int height) {
    QImage out(width, height, QImage::Format_Indexed8);
    const auto nearest = [](int at, int from, int to) {
        return ((2 * at + 1) * from - 1) / (2 * to);
    };
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[static_cast<std::size_t>(x)] = nearest(x, source.width(), width);
    for (int y = 0; y < height; ++y) {
        const uchar* in = source.constScanLine(nearest(y, source.height(), height));
        uchar* row = out.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = in[columns[static_cast<std::size_t>(x)]];
    }
    return out;
}

// The frames share one colour table while they hold at most 256 colours between them (a GIF's
// frames usually do); otherwise they stay at four bytes a pixel.
class FramePalette {
public:
    // The frame with one byte a pixel, black see-through as blackToTransparent makes it, or a
    // null image once the colours have run out.
    QImage indexed(const RgbaImage& rgba) {
        QImage out(rgba.width, rgba.height, QImage::Format_Indexed8);
        // Most pixels repeat their left neighbour (the transparent surround above all): only a
        // change of colour looks the table up.
        std::optional<QRgb> last;
        uchar lastIndex = 0;
        for (int y = 0; y < rgba.height; ++y) {
            const std::uint8_t* in = rgba.bytes.data() + static_cast<std::size_t>(y) * rgba.stride;
            uchar* indices = out.scanLine(y);
            for (int x = 0; x < rgba.width; ++x, in += RgbaImage::kBytesPerPixel) {
                const QRgb colour = seeThroughBlack(qRgba(in[0], in[1], in[2], in[3]));
                if (colour != last) {
                    const std::optional<uchar> index = indexOf(colour);
                    if (!index)
                        return {};
                    last = colour;
                    lastIndex = *index;
                }
                indices[x] = lastIndex;
            }
        }
        return out;
    }
    [[nodiscard]] const QList<QRgb>& table() const { return m_table; }

private:
    // The colour's index, added when new; nothing when the table is full.
    std::optional<uchar> indexOf(QRgb colour) {
        if (const auto found = m_index.constFind(colour); found != m_index.constEnd())
            return found.value();
        if (m_table.size() == kIndexedColours)
            return std::nullopt;
        const auto index = static_cast<uchar>(m_table.size());
        m_index.insert(colour, index);
        m_table.append(colour);
        return index;
    }

    QHash<QRgb, uchar> m_index;
    QList<QRgb> m_table;
};

// The frames at the popup's size, black see-through: one byte a pixel sharing `table` while they
// hold at most 256 colours between them, else four bytes premultiplied (`table` left empty).
std::vector<QImage> popupFrames(const std::vector<GifFrame>& frames, QList<QRgb>& table) {
    FramePalette palette;
    std::vector<QImage> shown;
    for (const GifFrame& frame : frames) {
        const QImage small = palette.indexed(frame.image);
        if (small.isNull())
            break;
        shown.push_back(scaledIndexed(small, BusyPopup::kWidth, BusyPopup::kHeight));
    }
    if (shown.size() == frames.size()) {
        table = palette.table();
        return shown;
    }
    shown.clear();
    for (const GifFrame& frame : frames)
        shown.push_back(blackToTransparent(frame.image)
                            .scaled(BusyPopup::kWidth, BusyPopup::kHeight, Qt::IgnoreAspectRatio,
                                    Qt::FastTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return shown;
}

// Wayland and the other desktops always composite, so the translucent background is enough
// there; an X11 session may run without a compositor, where only a shape mask cuts the
// black out. The frames' alpha is all or nothing, so the mask looks the same either way.
bool platformMayLackCompositor() {
    return QGuiApplication::platformName() == "xcb";
}

// A row's runs of visible pixels, each as [first, end).
using PixelRuns = std::vector<std::pair<int, int>>;

// Replaces `runs` with row y's runs; `visible` tells which of an indexed frame's colours show.
void findVisibleRuns(const QImage& frame, int y, const std::array<bool, kIndexedColours>& visible,
                     PixelRuns& runs) {
    runs.clear();
    const int width = frame.width();
    const bool indexed = frame.format() == QImage::Format_Indexed8;
    const uchar* indices = frame.constScanLine(y);
    const auto* colours = reinterpret_cast<const QRgb*>(indices);
    int start = -1;
    for (int x = 0; x < width; ++x) {
        const bool shown = indexed ? visible[indices[x]] : qAlpha(colours[x]) != 0;
        if (shown && start < 0) {
            start = x;
        } else if (!shown && start >= 0) {
            runs.emplace_back(start, x);
            start = -1;
        }
    }
    if (start >= 0)
        runs.emplace_back(start, width);
}

// The frame's visible pixels as a region, the shape the popup takes on platforms without a
// compositor. Made straight from the pixels, a tenth of a millisecond where a mask bitmap and
// its region took ten times as long. Rows with the same runs share one band, the form QRegion
// keeps itself.
QRegion visiblePixels(const QImage& frame) {
    std::array<bool, kIndexedColours> seen{};
    const QList<QRgb> table = frame.colorTable();
    for (qsizetype i = 0; i < table.size() && i < kIndexedColours; ++i)
        seen[static_cast<std::size_t>(i)] = qAlpha(table[i]) != 0;
    std::vector<QRect> rects;
    PixelRuns band;
    int bandTop = 0;
    const auto closeBand = [&](int end) {
        for (const auto& [first, last] : band)
            rects.emplace_back(first, bandTop, last - first, end - bandTop);
    };
    PixelRuns runs;
    const int height = frame.height();
    for (int y = 0; y < height; ++y) {
        findVisibleRuns(frame, y, seen, runs);
        if (runs == band)
            continue;
        closeBand(y);
        std::swap(band, runs);
        bandTop = y;
    }
    closeBand(height);
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
}

} // namespace

BusyPopup::BusyPopup(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                              Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      m_mainWindow(mainWindow), m_useMask(platformMayLackCompositor()) {
    setObjectName("TFormLoadingUI");
    // Cut to shape, the window needs no alpha: nothing clears it before each frame is drawn.
    setAttribute(m_useMask ? Qt::WA_OpaquePaintEvent : Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kWidth, kHeight);

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &BusyPopup::nextFrame);

    move(centredPosition() + QPoint(0, kCreationDrop));
}

void BusyPopup::prepareAnimation() {
    if (m_decoding.valid() || m_decoded)
        return;
    m_decoding = std::async(std::launch::async, &BusyPopup::decodeAnimation);
}

void BusyPopup::prepareWindow() {
    create();
}

BusyPopup::Animation BusyPopup::decodeAnimation() {
    Animation animation;
    auto decoded = decodeGifResource(kAnimationName);
    if (!decoded.ok()) {
        qWarning("busy animation: %s", decoded.error().c_str());
        return animation;
    }
    GifAnimation gif = std::move(decoded).value();
    if (!gif.loopsForever())
        animation.plays = gif.loopCount.value_or(0);
    for (const GifFrame& gifFrame : gif.frames) {
        Frame frame;
        frame.delayMs =
            gifFrame.delayMs < kMinFrameDelayMs ? kTinyDelayReplacementMs : gifFrame.delayMs;
        animation.frames.push_back(std::move(frame));
    }
    QList<QRgb> table;
    const std::vector<QImage> shown = popupFrames(gif.frames, table);
    gif.frames.clear();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QImage& image = shown[i];
        // The fastest level: a frame still packs to a tenth of its size.
        animation.frames[i].packed =
            qCompress(image.constBits(), image.sizeInBytes(), kFramePackLevel);
    }
    if (!shown.empty()) {
        // The first frame is the first to show: it waits unpacked, with its shape.
        animation.canvas = shown.front();
        animation.canvas.setColorTable(table);
        animation.firstShape = visiblePixels(animation.canvas);
    }
    return animation;
}

const std::vector<BusyPopup::Frame>& BusyPopup::frames() const {
    if (m_decoded)
        return m_frames;
    Animation animation = m_decoding.valid() ? m_decoding.get() : decodeAnimation();
    m_frames = std::move(animation.frames);
    m_canvas = std::move(animation.canvas);
    m_unpacked = m_canvas.isNull() ? -1 : 0;
    m_shape = std::move(animation.firstShape);
    m_shapeFrame = m_unpacked;
    m_playsLeft = animation.plays;
    m_decoded = true;
    return m_frames;
}

int BusyPopup::frameCount() const {
    return static_cast<int>(frames().size());
}

QPoint BusyPopup::centredPosition() const {
    QRect area;
    if (m_mainWindow) {
        area = m_mainWindow->window()->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    return {area.x() + (area.width() - kWidth) / 2, area.y() + (area.height() - kHeight) / 2};
}

void BusyPopup::show() {
    if (isVisible()) {
        if (m_sincePump.isValid() && m_sincePump.elapsed() < m_pumpIntervalMs)
            return;
    } else {
        move(centredPosition());
        QWidget::show();
        raise();
    }
    // Clicks and keys wait until the transfer is over: a handler run between two frames would
    // start an exchange inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sincePump.start();
}

void BusyPopup::hide() {
    QWidget::hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sincePump.invalidate();
}

QImage BusyPopup::frameImage(int index) const {
    const auto decoded = decodeGifResource(kAnimationName);
    if (!decoded.ok() || index < 0 || index >= static_cast<int>(decoded.value().frames.size()))
        return {};
    return blackToTransparent(decoded.value().frames[static_cast<std::size_t>(index)].image);
}

int BusyPopup::frameDelayMs(int index) const {
    if (index < 0 || index >= frameCount())
        return 0;
    return m_frames[static_cast<std::size_t>(index)].delayMs;
}

void BusyPopup::nextFrame() {
    if (frames().empty())
        return;
    if (m_current + 1 == frameCount()) {
        // A GIF without the loop extension plays once; one with a count repeats that often.
        if (m_playsLeft) {
            if (*m_playsLeft == 0)
                return;
            --*m_playsLeft;
        }
        m_current = 0;
    } else {
        ++m_current;
    }
    applyMask();
    update();
    if (isVisible())
        scheduleNext();
}

void BusyPopup::scheduleNext() {
    if (frames().size() > 1)
        m_timer.start(frameDelayMs(m_current));
}

QRegion BusyPopup::shownShape() {
    if (frames().empty())
        return {};
    // Only the shown frame's is kept: the shapes of all frames would take a quarter of a MiB.
    if (m_shapeFrame != m_current) {
        m_shape = visiblePixels(shownFrame());
        m_shapeFrame = m_current;
    }
    return m_shape;
}

void BusyPopup::applyMask() {
    if (!m_useMask)
        return;
    const QRegion shape = shownShape();
    if (!shape.isEmpty())
        setMask(shape);
}

void BusyPopup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (frames().empty())
        painter.fillRect(rect(), Qt::transparent);
    else
        painter.drawImage(0, 0, shownFrame());
}

const QImage& BusyPopup::shownFrame() {
    if (m_unpacked == m_current)
        return m_canvas;
    const QByteArray bytes = qUncompress(m_frames[static_cast<std::size_t>(m_current)].packed);
    // Packed here from an image of the canvas's layout, so the sizes always agree.
    if (bytes.size() == m_canvas.sizeInBytes())
        std::memcpy(m_canvas.bits(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    m_unpacked = m_current;
    return m_canvas;
}

void BusyPopup::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyMask();
    scheduleNext();
}

void BusyPopup::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer.stop();
}

} // namespace gm

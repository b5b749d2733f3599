#include "app/BusyPopup.h"

#include "skin/GifAnimation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace gm {

namespace {

// Players raise tiny delays: a GIF asking for 0 or 10 ms means "as fast as you like", which
// browsers show at 100 ms.
constexpr int kMinFrameDelayMs = 20;
constexpr int kTinyDelayReplacementMs = 100;

// Black is the spinner's background; the popup shows it as see-through.
QImage blackToTransparent(const RgbaImage& rgba) {
    QImage image = QImage(rgba.bytes.data(), rgba.width, rgba.height,
                          static_cast<qsizetype>(rgba.stride), QImage::Format_RGBA8888)
                       .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & RGB_MASK) == 0)
                row[x] = 0;
        }
    }
    return image;
}

// Wayland and the other desktops always composite, so the translucent background is enough
// there; an X11 session may run without a compositor, where only a shape mask cuts the
// black out. The frames' alpha is all or nothing, so the mask looks the same either way.
bool platformMayLackCompositor() {
    return QGuiApplication::platformName() == "xcb";
}

} // namespace

BusyPopup::BusyPopup(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                              Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      m_mainWindow(mainWindow), m_useMask(platformMayLackCompositor()) {
    setObjectName("TFormLoadingUI");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kWidth, kHeight);

    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &BusyPopup::nextFrame);

    loadAnimation();
    move(centredPosition() + QPoint(0, kCreationDrop));
}

void BusyPopup::loadAnimation() {
    auto decoded = decodeGifResource("Loading");
    if (!decoded.ok()) {
        qWarning("busy animation: %s", decoded.error().c_str());
        return;
    }
    GifAnimation animation = std::move(decoded).value();
    if (!animation.loopsForever())
        m_playsLeft = animation.loopCount.value_or(0);
    m_frames.reserve(animation.frames.size());
    for (const GifFrame& gifFrame : animation.frames) {
        Frame frame;
        frame.image = blackToTransparent(gifFrame.image);
        // Nearest-neighbour keeps the alpha all or nothing, which the shape mask relies on.
        frame.stretched =
            frame.image.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (m_useMask)
            frame.mask = QBitmap::fromImage(frame.stretched.createAlphaMask());
        frame.delayMs =
            gifFrame.delayMs < kMinFrameDelayMs ? kTinyDelayReplacementMs : gifFrame.delayMs;
        m_frames.push_back(std::move(frame));
    }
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
    move(centredPosition());
    QWidget::show();
    raise();
    // Clicks and keys wait until the transfer is over: a handler run between two frames would
    // start an exchange inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void BusyPopup::hide() {
    QWidget::hide();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QImage BusyPopup::frameImage(int index) const {
    if (index < 0 || index >= frameCount())
        return {};
    return m_frames[static_cast<std::size_t>(index)].image;
}

int BusyPopup::frameDelayMs(int index) const {
    if (index < 0 || index >= frameCount())
        return 0;
    return m_frames[static_cast<std::size_t>(index)].delayMs;
}

void BusyPopup::nextFrame() {
    if (m_frames.empty())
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
    if (m_frames.size() > 1)
        m_timer.start(frameDelayMs(m_current));
}

void BusyPopup::applyMask() {
    if (!m_useMask || m_frames.empty())
        return;
    const QBitmap& mask = m_frames[static_cast<std::size_t>(m_current)].mask;
    if (!mask.isNull())
        setMask(mask);
}

void BusyPopup::paintEvent(QPaintEvent*) {
    if (m_frames.empty())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, m_frames[static_cast<std::size_t>(m_current)].stretched);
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

#pragma once

#include "device/Pacer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <future>
#include <optional>
#include <vector>

namespace gm {

// The busy popup: a borderless, stay-on-top spinner over the main window while the program
// talks to the mouse at length. It never takes the focus; show() and hide() let the window
// process pending events other than user input, so the user interface keeps painting during a
// long transfer.
//
// The animation is decoded on a thread of its own once prepareAnimation() asks for it (the main
// window does when it has shown), or else when the popup first needs it. Its frames are made at
// the popup's size with one byte a pixel (the spinner has fewer than 256 colours) and kept
// compressed; the frame on show is unpacked into one image, and where the window is cut to
// shape, the shape is made from it.
class BusyPopup : public QWidget, public BusyIndicator {
    Q_OBJECT

public:
    static constexpr int kWidth = 206;
    static constexpr int kHeight = 196;
    // At creation the popup waits this far below its place over the main window.
    static constexpr int kCreationDrop = 40;

    explicit BusyPopup(QWidget* mainWindow);

    // Starts decoding the animation on its own thread, once.
    void prepareAnimation();
    // Creates the popup's window on the display, unshown, so its first show only maps it.
    void prepareWindow();

    // How often show() processes pending events while the popup stays up: a transfer calls it
    // before every frame, and painting the window 2000 times a second only slows the transfer.
    static constexpr int kPumpIntervalMs = 10;

    // Centres the popup over the main window, shows it and processes pending events. While it
    // is already showing, it processes them at most once every pump interval.
    void show() override;
    // Hides the popup and processes pending events.
    void hide() override;

    // Where show() puts the popup's top-left corner.
    [[nodiscard]] QPoint centredPosition() const;

    [[nodiscard]] int frameCount() const;
    [[nodiscard]] int currentFrame() const { return m_current; }
    // A frame at the animation's own size, black made transparent. It decodes the animation
    // again: for tests, not for the running popup.
    [[nodiscard]] QImage frameImage(int index) const;
    [[nodiscard]] int frameDelayMs(int index) const;
    // The current frame's visible pixels, the window's shape where it is cut to shape.
    [[nodiscard]] QRegion shownShape();
    [[nodiscard]] bool isAnimating() const { return m_timer.isActive(); }
    // Whether the window is cut to the frame's shape (platforms that may lack a compositor).
    [[nodiscard]] bool usesShapeMask() const { return m_useMask; }
    // For tests: the pump interval in place of kPumpIntervalMs.
    void setPumpIntervalMs(int ms) { m_pumpIntervalMs = ms; }

public slots:
    // Moves the animation on by one frame and schedules the next at that frame's delay.
    void nextFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Frame {
        QByteArray packed; // qCompress of the frame's pixel bytes, laid out as Animation::canvas
        int delayMs = 0;
    };
    struct Animation {
        std::vector<Frame> frames;
        // The client area's size, the frames' format and colour table: a frame unpacks into it.
        // It holds the first frame, whose shape comes along.
        QImage canvas;
        QRegion firstShape;
        std::optional<int> plays; // the loop count; nothing: loops forever
    };

    // Runs on the decoding thread: image work only, no pixmaps.
    static Animation decodeAnimation();
    // The decoded animation, waiting for the decoding thread the first time.
    const std::vector<Frame>& frames() const;
    void scheduleNext();
    void applyMask();
    // The current frame, black transparent, unpacked into the canvas.
    const QImage& shownFrame();

    QPointer<QWidget> m_mainWindow;
    // Taken over from the decoding thread on first use, from const accessors too.
    mutable std::future<Animation> m_decoding;
    mutable bool m_decoded = false;
    mutable std::vector<Frame> m_frames;
    mutable std::optional<int> m_playsLeft; // nothing: loops forever
    mutable QImage m_canvas;
    mutable int m_unpacked = -1; // the frame m_canvas holds
    mutable QRegion m_shape;     // the visible pixels of frame m_shapeFrame
    mutable int m_shapeFrame = -1;
    int m_current = 0;
    bool m_useMask = false;
    QTimer m_timer;
    int m_pumpIntervalMs = kPumpIntervalMs;
    QElapsedTimer m_sincePump;
};

} // namespace gm

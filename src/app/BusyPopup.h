#pragma once

#include "device/Pacer.h"

#include <QBitmap>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

namespace gm {

// The busy popup: a borderless, stay-on-top spinner over the main window while the program
// talks to the mouse at length. It never takes the focus; show() and hide() let the window
// process pending events other than user input, so the user interface keeps painting during a
// long transfer.
class BusyPopup : public QWidget, public BusyIndicator {
    Q_OBJECT

public:
    static constexpr int kWidth = 206;
    static constexpr int kHeight = 196;
    // At creation the popup waits this far below its place over the main window.
    static constexpr int kCreationDrop = 40;

    explicit BusyPopup(QWidget* mainWindow);

    // Centres the popup over the main window, shows it and processes pending events.
    void show() override;
    // Hides the popup and processes pending events.
    void hide() override;

    // Where show() puts the popup's top-left corner.
    [[nodiscard]] QPoint centredPosition() const;

    // The animation's frames at their own size, black made transparent.
    [[nodiscard]] int frameCount() const { return static_cast<int>(m_frames.size()); }
    [[nodiscard]] int currentFrame() const { return m_current; }
    [[nodiscard]] QImage frameImage(int index) const;
    [[nodiscard]] int frameDelayMs(int index) const;
    [[nodiscard]] bool isAnimating() const { return m_timer.isActive(); }
    // Whether the window is cut to the frame's shape (platforms that may lack a compositor).
    [[nodiscard]] bool usesShapeMask() const { return m_useMask; }

public slots:
    // Moves the animation on by one frame and schedules the next at that frame's delay.
    void nextFrame();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Frame {
        QImage image;     // the GIF's logical screen, black transparent
        QImage stretched; // the client area's size
        QBitmap mask;     // the opaque pixels of `stretched`
        int delayMs = 0;
    };

    void loadAnimation();
    void scheduleNext();
    void applyMask();

    QPointer<QWidget> m_mainWindow;
    std::vector<Frame> m_frames;
    int m_current = 0;
    std::optional<int> m_playsLeft; // nothing: loops forever
    bool m_useMask = false;
    QTimer m_timer;
};

} // namespace gm

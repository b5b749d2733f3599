#pragma once

#include <QLabel>
#include <QPoint>

namespace gm {

// A label that takes the pointer: the click area of a skinned button (lying over its picture),
// a page background that drags the window, or a page overlay that swallows every click. It
// accepts every mouse event, so nothing reaches the controls under it.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr);

    // Whether the pointer is over the visible label now, asked of the window system (the enter
    // and leave events can trail input read from elsewhere, such as a recording's raw events).
    [[nodiscard]] bool pointerIsOver() const;

signals:
    void pressed();
    void clicked();
    void doubleClicked();
    // The pointer moved the drag distance with the left button held since the press.
    void dragStarted();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace gm

/*
 * Turns raw mouse events into signals. A left press arms m_pressed; moving the drag distance or
 * any release disarms it. So a click fires only for a left release inside the label with no drag
 * between.
 */
#include "widgets/ClickLabel.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

namespace gm {

bool ClickLabel::pointerIsOver() const {
    return isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
}

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    // Accepted before the button test, so right and middle presses also stop here instead of
    // reaching widgets beneath.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_pressAt = event->position().toPoint();
    emit pressed();
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    // Manhattan distance: a move 3 right and 2 down counts as 5 against the start-drag distance.
    if ((event->position().toPoint() - m_pressAt).manhattanLength() >=
        QApplication::startDragDistance()) {
        m_pressed = false;
        emit dragStarted();
    }
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool wasPressed = m_pressed;
    m_pressed = false;
    // A release dragged outside the label, or after a drag began, gives no click.
    if (event->button() == Qt::LeftButton && wasPressed &&
        rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void ClickLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit entered();
}

void ClickLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    emit left();
}

} // namespace gm

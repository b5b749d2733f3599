/*
 * Paints the held tiled picture over just the rectangle Qt asks to repaint, and repaints after
 * each new picture.
 */
#include "widgets/BackgroundLabel.h"

#include <QPaintEvent>
#include <QPainter>

namespace gm {

BackgroundLabel::BackgroundLabel(QWidget* parent) : ClickLabel(parent) {}

void BackgroundLabel::setPicture(const TiledPicture& picture) {
    m_picture = picture;
    update();
}

void BackgroundLabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_picture.paint(painter, event->rect());
}

} // namespace gm

/*
 * Shows one skin picture by name: setPicture sizes the label from the picture's header at once,
 * and load decodes its tiles only when the label is visible to its window, either right then or
 * later in showEvent. m_loaded stops the same name from being decoded again.
 */
#include "widgets/SkinPicture.h"

#include "widgets/SkinImages.h"

#include <QPaintEvent>
#include <QPainter>

namespace gm {

SkinPicture::SkinPicture(QWidget* parent) : QLabel(parent) {}

void SkinPicture::setPicture(const QString& name) {
    if (name == m_name && m_loaded)
        return;
    m_name = name;
    m_loaded = false;
    resize(skinPictureSize(name));
    // Shown, or would show once the window does (a window under construction or offscreen).
    if (isVisibleTo(window()))
        load();
    else
        m_tiles = {};
    update();
}

void SkinPicture::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (!m_loaded)
        load();
}

void SkinPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_tiles.paint(painter, event->rect());
}

void SkinPicture::load() {
    // With an empty name m_loaded stays false, and the null tiles then paint nothing.
    if (m_name.isEmpty())
        return;
    m_tiles = skinTiledPicture(m_name);
    m_loaded = true;
    update();
}

} // namespace gm

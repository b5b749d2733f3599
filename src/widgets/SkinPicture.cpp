#include "widgets/SkinPicture.h"

#include "widgets/SkinImages.h"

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
        clear();
}

void SkinPicture::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    if (!m_loaded)
        load();
}

void SkinPicture::load() {
    if (m_name.isEmpty())
        return;
    setPixmap(skinPixmap(m_name));
    m_loaded = true;
}

} // namespace gm

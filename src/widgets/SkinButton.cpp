/*
 * Keeps a skinned button's two page children in step: a picture label whose pixmap follows the
 * state, and a ClickLabel laid over it. The label copies or insets the picture's geometry after
 * each placement.
 */
#include "widgets/SkinButton.h"

#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"

namespace gm {

SkinButton::SkinButton(QWidget* page, const QString& imageName, const QString& labelName,
                       QString pictureSet)
    : m_image(new QLabel(page)), m_label(new ClickLabel(page)),
      m_pictureSet(std::move(pictureSet)) {
    m_image->setObjectName(imageName);
    m_label->setObjectName(labelName);
    m_label->setAlignment(Qt::AlignCenter);
    // m_loaded is still false, so this always loads the Normal picture. It also sizes the image
    // before the label copies its geometry.
    setState(ButtonState::Normal);
    m_label->setGeometry(m_image->geometry());
}

void SkinButton::setState(ButtonState state) {
    // A picture is decoded only when the state really changes; hover and leave run often.
    if (m_loaded && state == m_state)
        return;
    m_state = state;
    m_loaded = true;
    // The name is the set, "0", then the state's number, so set "SetS_" with value 2 gives
    // "SetS_02".
    const QPixmap picture = skinPixmap(m_pictureSet + QString("0%1").arg(static_cast<int>(state)));
    m_image->setPixmap(picture);
    m_image->resize(picture.size());
}

void SkinButton::place(int x, int y) {
    m_image->move(x, y);
    m_label->setGeometry(m_image->geometry());
}

void SkinButton::placeInset(int x, int y, int front, int back) {
    m_image->move(x, y);
    // Example: a picture 100 wide with front 10 and back 5 gives a label at x + 10, 85 wide.
    m_label->setGeometry(x + front, y, m_image->width() - front - back, m_image->height());
}

void SkinButton::setVisible(bool visible) {
    m_image->setVisible(visible);
    m_label->setVisible(visible);
}

bool SkinButton::isVisible() const {
    // Asked relative to the page, so a hidden page still reports the button's own shown or hidden
    // state.
    return m_label->isVisibleTo(m_label->parentWidget());
}

void SkinButton::raise() {
    m_image->raise();
    m_label->raise();
}

} // namespace gm

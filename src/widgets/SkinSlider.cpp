/*
 * Draws a horizontal slider from two skin pictures and handles the pointer itself. A left press
 * arms a drag only when it lands on the thumb, moves with the left button held set the value, and
 * each left release emits released(x). thumbLeft and valueAt map between value and pixel over the
 * width less one thumb.
 */
#include "widgets/SkinSlider.h"

#include "widgets/SkinImages.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace gm {

namespace {

constexpr int kThumbSize = 25; // Slider_Thumb and Slider_Ruler are 25 x 25

} // namespace

SkinSlider::SkinSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::NoFocus);
}

void SkinSlider::setBackground(const QColor& colour) {
    m_background = colour;
    update();
}

int SkinSlider::thumbLeft() const {
    // The span is clamped at 0, so a slider narrower than the thumb draws the thumb at x 0.
    return QStyle::sliderPositionFromValue(minimum(), maximum(), value(),
                                           std::max(0, width() - kThumbSize));
}

int SkinSlider::valueAt(int x) const {
    // The pointer stands for the thumb's centre. For example, width 125, range 0 to 100 and x 62
    // give position 50 on a span of 100, which is value 50. The span is kept at least 1.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), x - kThumbSize / 2,
                                           std::max(1, width() - kThumbSize));
}

void SkinSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_background.isValid())
        painter.fillRect(rect(), m_background);
    const QPixmap ruler = skinPixmap("Slider_Ruler");
    if (!ruler.isNull())
        painter.drawTiledPixmap(QRect(0, (height() - ruler.height()) / 2, width(), ruler.height()),
                                ruler);
    const QPixmap thumb = skinPixmap("Slider_Thumb");
    painter.drawPixmap(thumbLeft(), (height() - thumb.height()) / 2, thumb);
}

void SkinSlider::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const int x = event->position().toPoint().x();
    m_dragging = x >= thumbLeft() && x < thumbLeft() + kThumbSize;
}

void SkinSlider::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        setValue(valueAt(event->position().toPoint().x()));
}

void SkinSlider::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    emit released(event->position().toPoint().x());
}

} // namespace gm

#pragma once

#include <QColor>
#include <QSlider>

namespace gm {

// A value slider drawn from the skin: the track picture "Slider_Ruler" repeated across, the
// thumb "Slider_Thumb" on it, over the layout's slider background. Dragging the thumb sets the
// value as the pointer moves (valueChanged); every release reports where the pointer left the
// track, so the page decides between a drag and a click (SliderGesture).
class SkinSlider : public QSlider {
    Q_OBJECT

public:
    explicit SkinSlider(QWidget* parent);

    void setBackground(const QColor& colour);

signals:
    // The left button went up over the slider at x (0 at its left edge).
    void released(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] int thumbLeft() const;
    [[nodiscard]] int valueAt(int x) const;

    QColor m_background;
    bool m_dragging = false;
};

} // namespace gm

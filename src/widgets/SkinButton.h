#pragma once

#include "shell/NavigationFamilies.h"

#include <QString>

class QLabel;
class QWidget;

namespace gm {

class ClickLabel;

// A skinned button: a picture Img_<X> showing the state, under a transparent label Btn_<X>
// that takes the pointer and carries the caption. Both are children of one page.
class SkinButton {
public:
    SkinButton(QWidget* page, const QString& imageName, const QString& labelName,
               QString pictureSet);

    [[nodiscard]] QLabel* image() const { return m_image; }
    [[nodiscard]] ClickLabel* label() const { return m_label; }

    // Shows the state's picture ("SetS_" + "02" for Hover).
    void setState(ButtonState state);
    [[nodiscard]] ButtonState state() const { return m_state; }

    // Button rule: the picture at (x, y), the label on it in the picture's size.
    void place(int x, int y);
    // The navigation bar's variant: the label starts `front` pixels into the picture and ends
    // `back` pixels before its right edge.
    void placeInset(int x, int y, int front, int back);
    void setVisible(bool visible);
    [[nodiscard]] bool isVisible() const;
    // Above everything else on the page (the page overlays included).
    void raise();

private:
    QLabel* m_image;
    ClickLabel* m_label;
    QString m_pictureSet;
    ButtonState m_state = ButtonState::Normal;
    bool m_loaded = false;
};

} // namespace gm

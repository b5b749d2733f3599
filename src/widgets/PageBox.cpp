#include "widgets/PageBox.h"

#include <QGuiApplication>
#include <QPalette>

namespace gm {

PageBox::PageBox(QWidget* parent) : QGroupBox(parent) {
    setFlat(true);
    // The main window paints itself in its colour key, which the window's mask cuts out. The
    // page's controls must not inherit that colour as their window colour: a disabled picture
    // is drawn in shades between black and the window colour, and would turn red.
    QPalette own = palette();
    own.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Window));
    setPalette(own);
}

void PageBox::paintEvent(QPaintEvent*) {}

} // namespace gm

#include "widgets/PageBox.h"

namespace gm {

PageBox::PageBox(QWidget* parent) : QGroupBox(parent) {
    setFlat(true);
}

void PageBox::paintEvent(QPaintEvent*) {}

} // namespace gm

#pragma once

#include <QGroupBox>

namespace gm {

// A page's group box gbPage<n>: a plain container that draws neither frame nor title. A style
// sheet on the box would hide the frame too, but it would put every control of the page under
// the style-sheet machinery, which polishes each control with rule caches of its own: megabytes
// of memory and a slower start for nothing.
class PageBox : public QGroupBox {
    Q_OBJECT

public:
    explicit PageBox(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace gm

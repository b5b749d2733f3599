#pragma once

#include "widgets/ClickLabel.h"
#include "widgets/TiledPicture.h"

namespace gm {

// A page's background: a click label (it drags the window) showing a picture kept as tiles.
class BackgroundLabel final : public ClickLabel {
    Q_OBJECT

public:
    explicit BackgroundLabel(QWidget* parent = nullptr);

    void setPicture(const TiledPicture& picture);
    [[nodiscard]] const TiledPicture& picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TiledPicture m_picture;
};

} // namespace gm

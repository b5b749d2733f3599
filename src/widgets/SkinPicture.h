#pragma once

#include "widgets/TiledPicture.h"

#include <QLabel>
#include <QString>

namespace gm {

// A label showing one skin picture by name, kept as tiles. It takes the picture's size at once
// (from the PNG header) but decodes the picture only once the label can be seen: the pictures of
// pages that are never opened are never decoded, and a language switch decodes only the
// pictures that show.
class SkinPicture : public QLabel {
    Q_OBJECT

public:
    explicit SkinPicture(QWidget* parent = nullptr);

    // Shows the named picture and takes its size; a hidden label lets go of the picture it had.
    void setPicture(const QString& name);
    [[nodiscard]] const QString& picture() const { return m_name; }
    // Whether the picture has been decoded into the label.
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    // The decoded picture; null until loaded.
    [[nodiscard]] const TiledPicture& tiles() const { return m_tiles; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void load();

    QString m_name;
    TiledPicture m_tiles;
    bool m_loaded = false;
};

} // namespace gm

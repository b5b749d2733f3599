#pragma once

#include "config/SectionField.h"
#include "pages/PageContext.h"

#include <QColor>
#include <QObject>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QWidget;

namespace gm {

class ClickLabel;
class LanguageTexts;
class LightingWriter;
class PageLayoutValues;

// The ten basic LED colours Col1..Col10 as swatches: the frame Img_Col<n>, the colour cs_Col<n>
// under it and the click area lbl_Col<n> over both. A click opens the colour dialog preset to
// the swatch; OK sends the colour.
class LightingColourGroup : public QObject {
    Q_OBJECT

public:
    static constexpr int kColours = 10;
    // The colour dialog: the colour chosen, or none when it was cancelled.
    using ColourChooser = std::function<std::optional<QColor>(QWidget* parent, QColor initial)>;

    LightingColourGroup(QWidget* page, PageContext context, LightingWriter& writer);
    ~LightingColourGroup() override;

    void applyLayout(const PageLayoutValues& values);
    void applyTexts(const LanguageTexts& texts);
    // Paints every swatch from the working copy and shows or hides the group.
    void refresh(bool shown);

    void setColourChooser(ColourChooser chooser) { m_chooser = std::move(chooser); }

signals:
    void changed();

private:
    // lbl_Col<n>Click.
    void swatchClicked(int n);
    void paint(int n, ColourTriple colour);

    PageContext m_context;
    LightingWriter& m_writer;
    ColourChooser m_chooser;
    QWidget* m_page = nullptr;
    QLabel* m_heading = nullptr; // lbl_LED_Color
    std::array<QLabel*, kColours> m_frames{};
    std::array<QWidget*, kColours> m_swatches{};
    std::array<ClickLabel*, kColours> m_clicks{};
};

} // namespace gm

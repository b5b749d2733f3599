#pragma once

#include "config/LightingModel.h"
#include "operations/Lighting.h"
#include "pages/Page.h"
#include "pages/PageContext.h"

#include <QObject>
#include <array>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QWidget;

namespace gm {

class BusyIndicator;
class ClickLabel;
class LightingColourGroup;
class LightingSpeedGroup;

// The Light page gbPage3: the mode radios Img_LED1..7 with their captions lbl_LED1..7 (and hidden
// radios rb_LED1..7) for the current LED type, the modes the mask enables, the speed row (or the
// MCU strip's speed row and light modes), and the ten colour swatches. Every click sends its
// setting at once; RefreshUI rebuilds the page from the working copies after every read.
class LightingPage : public QObject, public Page {
    Q_OBJECT

public:
    // The busy popup covers the MCU strip's block write from its first frame to its last.
    LightingPage(QWidget* page, PageContext context, BusyIndicator& busy);
    ~LightingPage() override;

    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) override;
    void applyTexts(const LanguageTexts& texts) override;
    void RefreshUI() override;

    [[nodiscard]] LightingColourGroup& colours() { return *m_colours; }
    // The radio Img_LED<k> that shows the stored mode; 0 when none does.
    [[nodiscard]] int shownRadio() const { return m_shownRadio; }

signals:
    // A click changed a lighting setting in the working copy (the engineer page mirrors it).
    void settingsChanged();

private:
    // RGBMode_Image_OnClick / RGBMode_OnClick.
    void modeClicked(int radio);
    void showModeRadio(int radio);
    void captionModes(LedType type);

    PageContext m_context;
    LightingWriter m_writer;
    LedType m_shownType = LedType::Unknown;
    int m_shownRadio = 0;
    std::array<ClickLabel*, kModeRadios> m_modeImages{};
    std::array<ClickLabel*, kModeRadios> m_modeCaptions{};
    std::array<QRadioButton*, kModeRadios> m_modeRadios{};
    QButtonGroup* m_radioGroup = nullptr;
    QLabel* m_modeHeading = nullptr; // lbl_LED_Mode
    LightingSpeedGroup* m_speed = nullptr;
    LightingColourGroup* m_colours = nullptr;
};

} // namespace gm

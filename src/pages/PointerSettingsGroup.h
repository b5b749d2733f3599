#pragma once

#include "pages/PageContext.h"
#include "platform/PointerSettings.h"

#include <QObject>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QWidget;

namespace gm {

class ClickLabel;
class LanguageTexts;
class PageLayoutValues;
class SkinSlider;

// The desktop's pointer settings on the advanced page (gbPage2): three rows of eleven steps
// (Img_Spd1..11, Img_DbSpd1..11, Img_ScrSpd1..11 with their numbers lbl_Spd1..11, ...) or the
// sliders slider_Spd, slider_DbSpd, slider_SrcSpd (Bar_Config_Type picks one), and the checks
// "Enhance pointer precision" (Img_IsControl, lbl_IsControl, hidden cb_IsControl) and "Scroll
// one screen at a time" (Img_IsScreen, lbl_IsScreen, hidden cb_IsScreen). The values live in the
// desktop's own store (PointerSettings); every change is applied to it at once. A setting the
// store cannot hold is shown disabled, and lbl_PointerHint says why in one line.
class PointerSettingsGroup : public QObject {
    Q_OBJECT

public:
    // Without a store, the desktop's own store is looked up when the page first shows: finding
    // and reading it (a connection to the desktop's settings) cost more than building the rest
    // of the window, and most runs never open this page.
    PointerSettingsGroup(QWidget* page, PageContext context,
                         std::unique_ptr<PointerSettings> store);
    ~PointerSettingsGroup() override;

    void applyLayout(const PageLayoutValues& values);
    void applyTexts(const LanguageTexts& texts);

    // RefreshMouseSystemParameterA/B: the store is read and every control shows it.
    void readStore();
    // Another store (the tests' own); it is read at once.
    void setStore(std::unique_ptr<PointerSettings> store);
    [[nodiscard]] const PointerLevels& levels() const { return m_levels; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // lbl_IsControlClick, lbl_IsScreenClick (also from their captions).
    void precisionClicked();
    void oneScreenClicked();

private:
    enum Row : std::size_t { SpeedRow, DoubleClickRow, WheelRow, RowCount };
    struct BarRow {
        std::array<ClickLabel*, kPointerLevelCount> steps{};
        std::array<QLabel*, kPointerLevelCount> numbers{};
        SkinSlider* slider = nullptr;
        bool writable = false;
    };
    struct Check {
        QLabel* image = nullptr;
        ClickLabel* label = nullptr;
        QCheckBox* box = nullptr;
        bool writable = false;
    };

    void createRow(QWidget* page, Row row, const char* stem, const char* sliderName);
    Check createCheck(QWidget* page, const char* stem);
    void placeRow(const PageLayoutValues& values, Row row, const char* stem);

    // MseSpd_OnClick, MseDbSpd_OnClick, MseScrSpd_OnClick and the sliders' mouse-up.
    void barClicked(Row row, int level);
    void sliderReleased(Row row, int x);
    void choose(Row row, int level);
    // ChangedMouseSystemParameterA/B: the changed settings go to the store.
    void apply();

    [[nodiscard]] int levelOf(Row row) const;
    void drawBar(Row row);
    void moveSlider(Row row);
    void drawChecks();
    void enableControls();
    void showHint(const std::string& text);

    PageContext m_context;
    std::unique_ptr<PointerSettings> m_store;
    PointerLevels m_levels;
    std::array<BarRow, RowCount> m_rows;
    Check m_precision;
    Check m_oneScreen;
    QLabel* m_hint = nullptr;
    std::string m_readHint;
};

} // namespace gm

#pragma once

#include "pages/Page.h"
#include "pages/PageContext.h"

#include <QObject>
#include <array>
#include <cstdint>

class QLabel;
class QRadioButton;
class QWidget;

namespace gm {

class AimKeyGroup;

// The advanced page gbPage2: the current CPI level marks Img_DPI1..8 (with their hidden radios
// rb_DPI1..8) and the AIM row.
class AdvancedPage : public QObject, public Page {
    Q_OBJECT

public:
    static constexpr std::size_t kCpiLevels = 8;

    AdvancedPage(QWidget* page, PageContext context);
    ~AdvancedPage() override;

    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) override;
    void applyTexts(const LanguageTexts& texts) override;
    void RefreshUI() override;

    // The current-level marks: 0..7 selects that level, any other value none.
    void showCpiLevel(std::uint8_t level);
    [[nodiscard]] int currentCpiLevel() const { return m_currentCpiLevel; }

    [[nodiscard]] AimKeyGroup& aim() { return *m_aim; }

private:
    PageContext m_context;
    AimKeyGroup* m_aim = nullptr;
    std::array<QLabel*, kCpiLevels> m_cpiImages{};
    std::array<QRadioButton*, kCpiLevels> m_cpiRadios{};
    int m_currentCpiLevel = 0xFF;
};

} // namespace gm

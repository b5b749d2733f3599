#pragma once

#include "pages/Page.h"
#include "pages/PageContext.h"
#include "platform/PointerSettings.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QWidget;

namespace gm {

class AimKeyGroup;
class CpiLevelsGroup;
class FireKeysGroup;
class PointerSettingsGroup;

// The advanced page gbPage2: the desktop's pointer settings on the left, the CPI levels with
// their values, colours and current-level marks and the AIM level on the right, the report
// rate and the fire keys along the bottom, each group under its caption.
class AdvancedPage : public QObject, public Page {
    Q_OBJECT

public:
    // The pointer settings come from `pointerStore`; without one, from the desktop's own store,
    // looked up when the page first shows.
    AdvancedPage(QWidget* page, PageContext context,
                 std::unique_ptr<PointerSettings> pointerStore = nullptr);
    ~AdvancedPage() override;

    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) override;
    void applyTexts(const LanguageTexts& texts) override;
    void RefreshUI() override;

    // The current-level marks: 0..7 selects that level, any other value none.
    void showCpiLevel(std::uint8_t level);
    [[nodiscard]] int currentCpiLevel() const;

    [[nodiscard]] AimKeyGroup& aim() { return *m_aim; }
    [[nodiscard]] CpiLevelsGroup& cpiLevels() { return *m_cpi; }
    [[nodiscard]] FireKeysGroup& fireKeys() { return *m_fire; }
    [[nodiscard]] PointerSettingsGroup& pointer() { return *m_pointer; }

private:
    // A caption placed by the label rule from the layout keys `stem`_X/_Y/_R/_G/_B/_Size/_Width,
    // its text the language text `textKey`.
    struct Caption {
        QLabel* label = nullptr;
        const char* stem = nullptr;
        const char* textKey = nullptr;
    };
    void createCaptions(QWidget* page);
    void addCaption(QWidget* page, const char* name, const char* stem, const char* textKey);
    void addClickCaption(QWidget* page, const char* name, const char* stem, const char* textKey,
                         std::function<void()> clicked);

    PageContext m_context;
    PointerSettingsGroup* m_pointer = nullptr;
    CpiLevelsGroup* m_cpi = nullptr;
    AimKeyGroup* m_aim = nullptr;
    FireKeysGroup* m_fire = nullptr;
    std::vector<Caption> m_captions;
};

} // namespace gm

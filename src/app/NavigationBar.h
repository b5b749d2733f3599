#pragma once

#include "shell/NavigationFamilies.h"
#include "shell/PageLayoutPass.h"
#include "shell/TextRoll.h"
#include "skin/LayoutKeys.h"
#include "widgets/SkinButton.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QLabel;
class QRadioButton;
class QTimer;
class QWidget;

namespace gm {

class LanguageTexts;

// The five copies of the navigation bar (one on each of gbPage1..gbPage5) with their picture
// states, hover rules and rolling captions, and the radios that remember the current page
// (rb_1..rb_8) and language (rb_Lang1..rb_Lang3). Clicks are the window's business: the bar
// only reports them.
class NavigationBar : public QObject {
    Q_OBJECT

public:
    static constexpr int kCopies = 5;
    static constexpr int kLabelRunIntervalMs = 200;

    // `window` parents the radios and the LabelRun timer; `pages` are gbPage1..gbPage5. The
    // first `copiesNow` copies are built at once, the others by buildCopy().
    NavigationBar(QWidget* window, const std::array<QWidget*, kCopies>& pages,
                  int copiesNow = kCopies);
    ~NavigationBar() override;

    // Copy `copy` (1..5) on its page, once, with the states, places and captions of the first
    // copy: a page the window does not show first needs its copy only when it opens.
    void buildCopy(int copy);

    // --- picture states ----------------------------------------------------------------------
    void setState(std::size_t family, ButtonState state); // all five copies
    // ButtonTypeB_1IconInit's pictures: every navigation image to normal.
    void setAllNormal();
    // The current page's (per rb_1..rb_8) or language's (per rb_Lang1..3) images to selected.
    void selectCurrentPage();
    void selectCurrentLanguage();

    // --- radios ------------------------------------------------------------------------------
    void checkPage(int radio);
    [[nodiscard]] int checkedPage() const;
    void checkLanguage(int language);
    [[nodiscard]] int checkedLanguage() const;

    // --- layout and language -----------------------------------------------------------------
    // Groups A and B of a page-layout pass; the web buttons at the [org] place.
    void applyLayout(const PageLayoutValues& values, int webX, int webY);
    // The captions of the current language and its font face.
    void applyTexts(const LanguageTexts& texts);
    // TR_Enable: captions roll while hovered.
    void setTextRolling(bool enabled) { m_textRolling = enabled; }
    // Every copy above whatever else its page holds (the page overlays included).
    void raiseAll();
    // Whether `widget` is a picture or a click label of one of the bar's copies.
    [[nodiscard]] bool owns(const QWidget* widget) const;

signals:
    void clicked(int family, int copy);

private:
    void entered(std::size_t family, int copy);
    void left(std::size_t family, int copy);
    void rollTick();
    // The last layout pass's values with the web buttons' place, for copies built later.
    struct PlacedLayout {
        PageLayoutValues values;
        int webX = 0;
        int webY = 0;
    };

    [[nodiscard]] bool hasCopy(int copy) const;
    // A built copy.
    [[nodiscard]] SkinButton& button(std::size_t family, int copy);
    static void placeButton(std::size_t family, SkinButton& button, const PlacedLayout& layout);
    void applyCaptionStyle(std::size_t family);

    std::array<QWidget*, kCopies> m_pages;
    // Each family's built copies, in the order they were built.
    std::array<std::vector<std::unique_ptr<SkinButton>>, kNavFamilies.size()> m_buttons;
    // The same buttons by copy; null until the copy is built.
    std::array<std::array<SkinButton*, kCopies>, kNavFamilies.size()> m_byCopy{};
    std::optional<PlacedLayout> m_layout;
    std::array<QString, kNavFamilies.size()> m_captions; // null: the language has none
    std::array<QRadioButton*, kPageRadioCount> m_pageRadios{};
    std::array<QRadioButton*, 3> m_languageRadios{};
    QButtonGroup* m_pageGroup;
    QButtonGroup* m_languageGroup;

    QTimer* m_labelRun;
    bool m_textRolling = false;
    TextRoll m_roll;
    QPointer<QLabel> m_rolling; // the hovered label whose caption rolls
    QString m_rememberedCaption;

    // Caption fonts and colours of the reset family (group A) and the page family (group B).
    QString m_fontFamily;
    int m_sizeA = 0;
    int m_sizeB = 0;
    std::optional<LayoutColour> m_colourA;
    std::optional<LayoutColour> m_colourB;
};

} // namespace gm

#pragma once

#include "config/FunctionCode.h"
#include "pages/PageContext.h"

#include <QObject>
#include <array>

class QLabel;
class QLineEdit;
class QWidget;

namespace gm {

class ClickLabel;
class LanguageTexts;
class PageLayoutValues;

// The fire keys on the advanced page (gbPage2): per fire key k = 1..3 the repeat count
// Edt_Repeat<k>, the interval Edt_DelayTime<k> (digits only) and the continuous check
// Img_Fire<k>Continue with its click label lbl_Fire<k>Continue. Each change stores the block at
// 484 and re-codes every key assigned that fire key (SettingFireKey).
class FireKeysGroup : public QObject {
    Q_OBJECT

public:
    FireKeysGroup(QWidget* page, PageContext context);
    ~FireKeysGroup() override;

    void applyLayout(const PageLayoutValues& values);
    void applyTexts(const LanguageTexts& texts);
    // The editors from the block at 484, then RefreshFireKey from the current profile's keys.
    void RefreshUI();

    // The engineer page changed the fire keys (TLSettingFireKey): shown without writing.
    void showFireKeys(const FireKeySettings& settings);
    [[nodiscard]] const FireKeySettings& settings() const { return m_settings; }

signals:
    // After a change made here, for the engineer page's mirror controls.
    void fireKeysShown(const FireKeySettings& settings);

private:
    // Edt_Repeat1Change, Edt_Repeat1Exit, Edt_DelayTime1Change (and the field being left),
    // lbl_Fire<k>ContinueClick.
    void repeatEdited(std::size_t k);
    void repeatLeft(std::size_t k);
    void intervalEdited(std::size_t k);
    void intervalLeft(std::size_t k);
    void continuousClicked(std::size_t k);
    void SettingFireKey();

    void draw(std::size_t k);
    void drawContinuous(std::size_t k);

    PageContext m_context;
    FireKeySettings m_settings{};
    std::array<QLineEdit*, kFireKeyCount> m_repeat{};
    std::array<QLineEdit*, kFireKeyCount> m_interval{};
    std::array<QLabel*, kFireKeyCount> m_continuousImages{};
    std::array<ClickLabel*, kFireKeyCount> m_continuousLabels{};
};

} // namespace gm

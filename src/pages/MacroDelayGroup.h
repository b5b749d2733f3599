#pragma once

#include "macros/MacroCodec.h"
#include "macros/MacroRecorder.h"
#include "pages/MacroStyle.h"

#include <QObject>
#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace gm {

class ClickLabel;
class LanguageTexts;
class PageLayoutValues;

// Three delay modes (recorded, fixed, none) as radio pictures "RdS_E"/"RdS_D" over hidden radio
// buttons, each chosen by a click on its picture or its caption.
class DelayChoice : public QObject {
    Q_OBJECT

public:
    // Names by mode, in the order recorded, fixed, none.
    struct Names {
        std::array<const char*, 3> pictures;
        std::array<const char*, 3> radios;
        std::array<const char*, 3> captions;
    };
    DelayChoice(QWidget* parent, const Names& names);

    void choose(DelayMode mode);
    [[nodiscard]] DelayMode mode() const { return m_mode; }
    [[nodiscard]] ClickLabel* picture(std::size_t i) const { return m_pictures[i]; }
    [[nodiscard]] ClickLabel* caption(std::size_t i) const { return m_captions[i]; }

signals:
    void chosen(gm::DelayMode mode);

private:
    std::array<ClickLabel*, 3> m_pictures{};
    std::array<QRadioButton*, 3> m_radios{};
    std::array<ClickLabel*, 3> m_captions{};
    DelayMode m_mode = DelayMode::Recorded;
};

// Gb_Delay: the delay mode of a new recording with its fixed delay Edt_Delay, and the stop mode
// of the open library macro (until the macro key is released, or a number of cycles in
// Edt_StopCount). The page applies a changed stop mode to the selected library macro.
class MacroDelayGroup : public QObject {
    Q_OBJECT

public:
    explicit MacroDelayGroup(QWidget* page);

    [[nodiscard]] QGroupBox* box() const { return m_box; }

    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept);
    void applyTexts(const LanguageTexts& texts);

    [[nodiscard]] DelaySetting delaySetting() const;
    [[nodiscard]] StopSetting stopSetting() const;

    // IB_RecDelayClick, IB_DelayTimeClick, IB_NoDelayClick.
    void chooseDelayMode(DelayMode mode);
    // What decoding a macro chose: the header's delay mode (and fixed delay), the stop mode.
    void showDecoded(const DecodeResult& decoded);
    // lbl_ReleaseStopEnterClick / lbl_ReleaseStopCountClick without applying them; PlayOnce
    // clears both choices.
    void showStopMode(StopMode mode);
    // While a new recording runs: the group disabled and Edt_Delay grey.
    void setRecording(bool recording);

signals:
    // The user chose a stop mode or changed the number of cycles.
    void stopModeChanged();

private:
    void stopChoiceClicked(StopMode mode);
    void stopCountEdited();
    void delayEdited();
    void paintFields();

    QGroupBox* m_box;
    DelayChoice* m_delay;
    QLineEdit* m_fixedDelay;
    QLabel* m_ms;
    std::array<ClickLabel*, 2> m_stopPictures{};
    std::array<ClickLabel*, 2> m_stopCaptions{};
    std::array<QRadioButton*, 2> m_stopRadios{};
    QButtonGroup* m_stopGroup;
    QLineEdit* m_stopCount;
    macrostyle::EditColours m_editColours;
    bool m_recording = false;
};

} // namespace gm

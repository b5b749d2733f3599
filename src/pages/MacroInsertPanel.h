#pragma once

#include "macros/MacroRecorder.h"
#include "pages/MacroStyle.h"

#include <QObject>
#include <QString>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace gm {

class DelayChoice;
class LanguageTexts;
class PageLayoutValues;
class SkinButton;

// The insert panel Gb_Insert over its picture Img_InsertBase: the insert choice CB_Insert (a
// delay, recorded keys or a pointer move, before or after the selected line), the field each
// choice needs, the insert recording's own delay modes and its start button, and OK / Cancel.
// The page runs what the buttons ask for.
class MacroInsertPanel : public QObject {
    Q_OBJECT

public:
    // CB_Insert's items: delay front/back, keys front/back, X/Y front/back.
    enum Item { DelayFront, DelayBack, KeyFront, KeyBack, MoveFront, MoveBack };

    explicit MacroInsertPanel(QWidget* page);
    ~MacroInsertPanel() override;

    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept);
    void applyTexts(const LanguageTexts& texts);

    // Shows the panel with item 0 chosen (Btn_InsertClick), or hides it.
    void open();
    void close();
    // Shows or hides it as it is (the page entered again, a language change).
    void setShown(bool shown);
    [[nodiscard]] bool isOpen() const;

    [[nodiscard]] int item() const;
    // The insert recording's delay mode and Edt_InsertDelay.
    [[nodiscard]] DelaySetting insertDelay() const;
    [[nodiscard]] std::string delayText() const;
    [[nodiscard]] std::string xText() const;
    [[nodiscard]] std::string yText() const;

    // While an insert recording runs: CB_Insert disabled, GB_Dis over the delay choices, their
    // labels and Edt_InsertDelay grey, OK and Cancel disabled, the start button says `caption`.
    void setRecording(bool recording, const QString& caption);
    [[nodiscard]] SkinButton& startButton() const { return *m_start; }

signals:
    void okClicked();
    void cancelClicked();
    void startClicked();

private:
    // CB_InsertChange.
    void configure();
    void paintColours();
    void keepInRange(QLineEdit* edit);

    QWidget* m_page;
    QLabel* m_base;
    QGroupBox* m_box;
    QComboBox* m_items;
    DelayChoice* m_delay;
    QWidget* m_cover;
    QLineEdit* m_delayEdit;
    QLabel* m_delayLabel;
    QLabel* m_msLabel;
    QLineEdit* m_x;
    QLabel* m_xLabel;
    QLineEdit* m_y;
    QLabel* m_yLabel;
    QLineEdit* m_repeat;
    QLabel* m_repeatLabel;
    std::unique_ptr<SkinButton> m_start;
    std::unique_ptr<SkinButton> m_ok;
    std::unique_ptr<SkinButton> m_cancel;
    QString m_okInsert; // Str420 "Insert"
    QString m_okDone;   // Str421 "OK"
    QColor m_font{230, 230, 230};
    QColor m_selected{0, 104, 140};
    macrostyle::EditColours m_editColours;
    bool m_recording = false;
};

} // namespace gm

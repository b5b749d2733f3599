#pragma once

#include "macros/MacroEditing.h"

#include <QColor>
#include <QObject>
#include <array>
#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace gm {

class ClickLabel;
class LanguageTexts;

// The fire-macro editor's insert panel Gb_InsertFire over its picture Img_FireInsert: the
// choice CB_InsertFire (delay before / after, X/Y before / after, start repeat before, stop
// repeat after), the fields of the choice and the buttons Btn_FireOK and Btn_FireCancel. OK
// inserts the chosen line beside the selected row of the working list; what follows (encoding,
// closing) is the editor's.
class FireInsertPanel : public QObject {
    Q_OBJECT

public:
    enum Item { DelayFront, DelayBack, AxisFront, AxisBack, RepeatStart, RepeatStop, kItems };

    FireInsertPanel(QWidget* page, MacroWorkingList& list);

    // The panel and its picture at (x, y) of the page.
    void place(int x, int y);
    // Shown with the first choice, or hidden.
    void open();
    void close();
    [[nodiscard]] bool isOpen() const;

    // CB_InsertFireChange: the panel's picture, fields and OK caption for the choice.
    void choose(int item);
    [[nodiscard]] int item() const;

    void applyTexts(const LanguageTexts& texts);
    void applyFont(int pointSize, const QColor& font, const QColor& fieldBack);

    // The line OK inserts for the current choice and fields; nothing when a field it needs is
    // empty.
    [[nodiscard]] std::optional<std::string> line() const;

signals:
    // OK inserted a line (the working list holds it, selected).
    void inserted();
    void cancelled();

private:
    void createFields(QWidget* panel);
    void okClicked();
    void limit(QLineEdit* edit, std::string (*rule)(std::string_view));

    MacroWorkingList& m_list;
    QLabel* m_picture = nullptr;
    QWidget* m_panel = nullptr;
    QComboBox* m_choice = nullptr;
    QLabel* m_delayLabel = nullptr;
    QLineEdit* m_delay = nullptr;
    QLabel* m_msLabel = nullptr;
    QLabel* m_xLabel = nullptr;
    QLineEdit* m_x = nullptr;
    QLabel* m_yLabel = nullptr;
    QLineEdit* m_y = nullptr;
    QLabel* m_repeatLabel = nullptr;
    QLineEdit* m_repeat = nullptr;
    QLabel* m_okImage = nullptr;
    ClickLabel* m_ok = nullptr;
    QLabel* m_cancelImage = nullptr;
    ClickLabel* m_cancel = nullptr;
    std::array<std::string, 2> m_okCaptions; // Str420 "Insert", Str421 "OK"
};

} // namespace gm

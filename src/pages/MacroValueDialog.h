#pragma once

#include "macros/KeyCombination.h"
#include "shell/PageLayoutPass.h"
#include "widgets/SkinButton.h"

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace gm {

class LanguageTexts;

// The small input dialogs of the macro page, borderless over the picture "Msg":
//   Name   TForm3  lbl_MacroName / Edt_MacroName  a macro name, at most 8 characters
//   Key    TForm4  lbl_EditKey / Edt_EditKey      the last key pressed (read-only)
//   Delay  TForm5  lbl_EditTime / Edt_EditTime    1..65535 ms, digits only
//   Move   TForm6  lbl_EditX, lbl_EditY / Edt_EditX, Edt_EditY  -128..127 each
// The first three are laid out by the layout's L keys, the move dialog by its M keys. Each field
// is empty when the dialog opens and is kept inside its range as it is typed. IB_Confirm reports
// the fields and closes, IB_Cancel ("Clear") empties them, IB_Close closes without a result.
class MacroValueDialog : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Name, Key, Delay, Move };

    // `values`: the L keys (Move: the M keys) of the layout in force (readDialogLayout).
    MacroValueDialog(QWidget* parent, Kind kind, const PageLayoutValues& values,
                     const LanguageTexts& texts);
    ~MacroValueDialog() override;

    // Shows the dialog application-modal, centred on the window that opened it.
    void open() override;

    [[nodiscard]] Kind kind() const { return m_kind; }
    // The text of field 0 (1: the move dialog's Y).
    [[nodiscard]] QString text(int field = 0) const;
    // The key dialog's captured key.
    [[nodiscard]] const std::optional<CapturedKey>& key() const { return m_key; }

signals:
    // Confirm: the fields hold the result (they may be empty).
    void confirmed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void createFields(const PageLayoutValues& values, const LanguageTexts& texts);
    void keepInRange(QLineEdit* edit);
    void keyPressed(const QKeyEvent& event);
    void confirm();
    void clearFields();

    Kind m_kind;
    QPixmap m_background;
    std::array<QLabel*, 2> m_titles{};
    std::array<QLineEdit*, 2> m_edits{};
    std::optional<CapturedKey> m_key;
    std::unique_ptr<SkinButton> m_confirm;
    std::unique_ptr<SkinButton> m_cancel;
    std::unique_ptr<SkinButton> m_close;
};

} // namespace gm

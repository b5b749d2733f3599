#pragma once

#include "macros/KeyCombination.h"
#include "shell/PageLayoutPass.h"
#include "widgets/SkinButton.h"

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace gm {

class LanguageTexts;

// TForm2, the key-combination dialog of the button page: the modifiers come from its four
// check boxes, up to two further keys from the keyboard (KeyCombination). Confirm hands the
// shown text and the keyboard code to the page; Clear starts over; the close button leaves
// without a result. Borderless over the picture "Msg", laid out by the layout's K keys.
class KeyCombinationDialog : public QDialog {
    Q_OBJECT

public:
    // `values`: the K keys of the layout in force (readDialogLayout).
    KeyCombinationDialog(QWidget* parent, const PageLayoutValues& values,
                         const LanguageTexts& texts);
    ~KeyCombinationDialog() override;

    // Shows the dialog application-modal, centred on the window that opened it.
    void open() override;

    [[nodiscard]] const KeyCombination& combination() const { return m_combination; }

signals:
    // Confirm with a combination: its text ("Ctrl+Shift+A+B") and its code ("02030405").
    void confirmed(const QString& text, const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void keyPressed(const QKeyEvent& event);
    void modifierToggled(ComboModifier modifier, bool checked);
    void showText();
    void confirm();
    void clearAll();
    void connectHover(SkinButton& button);

    KeyCombination m_combination;
    QPixmap m_background;
    QLabel* m_title = nullptr;
    QLineEdit* m_edit = nullptr;
    std::array<QCheckBox*, 4> m_boxes{};
    std::unique_ptr<SkinButton> m_confirm;
    std::unique_ptr<SkinButton> m_cancel;
    std::unique_ptr<SkinButton> m_close;
};

} // namespace gm

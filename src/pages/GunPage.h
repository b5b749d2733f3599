#pragma once

#include "macros/FireMacroAreaRecord.h"
#include "macros/GunModes.h"
#include "pages/Page.h"
#include "pages/PageContext.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QColor;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace gm {

class ButtonPage;
class ClickLabel;
class FireMacroEditor;
class SkinButton;

// The gun page gbPage6, opened from the key menu of the profile 2 page: seven guns
// Btn_Fire1..7, the one to three record columns of the selected gun (shot count, X, Y, their
// offsets, delay and the record's LED colour), the mode pictures of guns 6 and 7, keep-left,
// and Confirm / Cancel. Column edits patch the program's copy of the records and offsets at
// once; Confirm assigns the gun to the key the menu was opened for and writes everything to the
// mouse (ConfirmGun); Cancel leaves the edits in the program's copy for the next Confirm. The
// fire-macro editor lies on the same page, behind the access code.
class GunPage : public QObject, public Page {
    Q_OBJECT

public:
    static constexpr int kColumns = static_cast<int>(gun::kMaxColumns);

    // `showText` shows a fixed, untranslated text in the window's message box.
    GunPage(QWidget* window, QWidget* page, PageContext context, ButtonPage& buttons,
            std::function<void(const QString&)> showText);
    ~GunPage() override;

    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) override;
    void applyTexts(const LanguageTexts& texts) override;
    // After a whole-image read: the selected gun's columns and the editor from the new copy.
    void RefreshUI() override;

    // Key_FireMacroClick, once the window shows this page: the user section read back from the
    // mouse (the offsets live there), then gun 1.
    void open();
    // The fire-macro editor's controls, shown exactly while the access code is entered.
    void setEditorUnlocked(bool unlocked);

    // Btn_Fire<g>Click.
    void selectGun(int gun);
    [[nodiscard]] int selectedGun() const { return m_gun; }
    [[nodiscard]] bool keepLeft() const;

signals:
    // Confirm or Cancel: the window shows the assignment page again.
    void closed();

private:
    struct Column {
        QLineEdit* count = nullptr;
        QLineEdit* x = nullptr;
        QLineEdit* y = nullptr;
        QLineEdit* xOffset = nullptr;
        QLineEdit* yOffset = nullptr;
        QLineEdit* time = nullptr;
        QLabel* swatchFrame = nullptr;
        QLabel* swatch = nullptr;
        ClickLabel* swatchClick = nullptr;
        std::optional<GunColumn> data;
    };

    void createGuns(QWidget* page);
    void createColumns(QWidget* page);
    void createKeepLeft(QWidget* page);
    void createButtons(QWidget* page);
    void createLabels(QWidget* page);
    [[nodiscard]] QLineEdit* makeEdit(QWidget* page, const QString& name, bool signedValue);
    [[nodiscard]] std::array<QLineEdit*, 6> edits(const Column& column) const;

    // Shows the selected gun's records without patching anything.
    void showColumns();
    void showColumn(Column& column, std::optional<std::size_t> record);
    void setSwatch(Column& column, const QColor& colour);
    // Edt_FireCnt<c>Change .. Edt_FireTime<c>Change.
    void columnEdited(int column, GunField field, QLineEdit* edit);
    // IB_FireColor<c>Click.
    void chooseColour(int column);
    void colourChosen(int column, const QColor& colour);
    void gunEntered(int gun);
    void gunLeft(int gun);
    // lbl_FireSelLeftClick.
    void toggleKeepLeft();
    // Btn_FireConfirmClick / Btn_FireExitClick.
    void confirm();
    void cancel();

    QWidget* m_window;
    PageContext m_context;
    ButtonPage& m_buttons;
    std::function<void(const QString&)> m_showText;
    FireMacroEditor* m_editor = nullptr;

    int m_gun = 1;
    bool m_selecting = false;
    std::array<QRadioButton*, gun::kGunCount> m_gunRadios{};
    std::array<QLabel*, gun::kGunCount> m_gunImages{};
    std::array<ClickLabel*, gun::kGunCount> m_gunButtons{};
    std::array<QLabel*, gun::kModeImageCount> m_modeImages{};
    std::array<Column, gun::kMaxColumns> m_columns{};
    QCheckBox* m_keepLeft = nullptr;
    QLabel* m_keepLeftImage = nullptr;
    ClickLabel* m_keepLeftLabel = nullptr;
    std::unique_ptr<SkinButton> m_confirm;
    std::unique_ptr<SkinButton> m_exit;
};

} // namespace gm

/*
 * Tests askPassword and PasswordDialog. A test hook can answer in place of the dialog. Otherwise
 * askPassword shows the dialog and waits, so askWith schedules the answer on a zero-delay timer,
 * with a five-second reject as a bound. The checks cover the widgets found by object name, the
 * masked edit, centring on the owner, and what OK and Cancel return.
 */
#include "app/PasswordDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace gm {
namespace {

// Returns null when no visible top-level widget is named dlgPass or the match is not a
// PasswordDialog.
PasswordDialog* openDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == "dlgPass")
            return qobject_cast<PasswordDialog*>(widget);
    }
    return nullptr;
}

// Runs askPassword while `answer` works the dialog once it is open.
std::optional<QString> askWith(QWidget* owner, const std::function<void(PasswordDialog&)>& answer) {
    // Fires from the event loop askPassword runs while its dialog is open; when no dialog is
    // found, nothing answers and only the timed reject closes it.
    QTimer::singleShot(0, [&] {
        if (PasswordDialog* dialog = openDialog())
            answer(*dialog);
    });
    // Bounds the test should the dialog not be found.
    QTimer::singleShot(5000, [] {
        if (PasswordDialog* dialog = openDialog())
            dialog->reject();
    });
    return askPassword(owner);
}

TEST(PasswordDialogTest, HookAnswersInsteadOfTheDialog) {
    // The hook's result is returned unchanged: a string here, an empty optional next.
    setPasswordPromptForTests([] { return std::optional<QString>("RurevorIR"); });
    EXPECT_EQ(askPassword(nullptr), std::optional<QString>("RurevorIR"));
    setPasswordPromptForTests([] { return std::optional<QString>(); });
    EXPECT_EQ(askPassword(nullptr), std::nullopt);
    // An empty hook brings back the real dialog for later tests.
    setPasswordPromptForTests({});
}

TEST(PasswordDialogTest, HasCaptionPromptMaskedEditAndTwoButtons) {
    // The owner's style sheet must not bring back the style's own bullet.
    QWidget owner;
    owner.setStyleSheet("QWidget { background: #16191E; }");
    PasswordDialog dialog(&owner);
    EXPECT_EQ(dialog.objectName(), "dlgPass");
    EXPECT_EQ(dialog.windowTitle(), "Password");
    const auto* prompt = dialog.findChild<QLabel*>("Prompt");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(), "PASSWORD:");
    auto* edit = dialog.findChild<QLineEdit*>("Edit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    edit->setText("abc");
    // Password echo shows one asterisk per character: three for "abc".
    EXPECT_EQ(edit->displayText(), "***");
    // text() gives the unmasked contents, not the asterisks.
    EXPECT_EQ(dialog.text(), "abc");
    EXPECT_EQ(dialog.findChild<QPushButton*>("OKBtn")->text(), "OK");
    EXPECT_EQ(dialog.findChild<QPushButton*>("CancelBtn")->text(), "Cancel");
}

TEST(PasswordDialogTest, OkReturnsTheTextOfADialogCentredOnItsOwner) {
    QWidget owner;
    owner.setGeometry(40, 30, 1030, 662);
    owner.show();

    QPoint dialogCentre;
    const auto answer = askWith(&owner, [&](PasswordDialog& dialog) {
        dialogCentre = dialog.frameGeometry().center();
        dialog.findChild<QLineEdit*>("Edit")->setText("MnpvnyfNAARH");
        dialog.findChild<QPushButton*>("OKBtn")->click();
    });
    EXPECT_EQ(answer, std::optional<QString>("MnpvnyfNAARH"));
    const QPoint ownerCentre = owner.frameGeometry().center();
    // A tolerance of one pixel allows for integer halving when centres are computed.
    EXPECT_LE((dialogCentre - ownerCentre).manhattanLength(), 1);
}

TEST(PasswordDialogTest, CancelReturnsNothing) {
    QWidget owner;
    owner.show();
    const auto answer = askWith(&owner, [](PasswordDialog& dialog) {
        dialog.findChild<QLineEdit*>("Edit")->setText("RurevorIR");
        // Text was typed, yet Cancel still yields an empty optional.
        dialog.findChild<QPushButton*>("CancelBtn")->click();
    });
    EXPECT_EQ(answer, std::nullopt);
}

} // namespace
} // namespace gm

/*
 * Tests the message helper in its two modes. With a sink installed, RefreshFormMessagDialog hands
 * the text to the sink and opens no box. Without one, it opens a modal box and does not return
 * until the box closes. The checks therefore run from a zero-delay timer inside the box's event
 * loop, and a five-second timer rejects any box still left open.
 */
#include "app/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace gm {
namespace {

// Returns null when no visible top-level widget has the name, or when the match is not a QDialog.
QDialog* openDialog(const QString& objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == objectName)
            return qobject_cast<QDialog*>(widget);
    }
    return nullptr;
}

TEST(MessageBoxTest, SinkTakesTheTextInsteadOfABox) {
    QStringList seen;
    setMessageSinkForTests([&](const QString& text) { seen << text; });
    RefreshFormMessagDialog(nullptr, "Not find the specified device", "Roboto");
    // Clears the sink so that later tests get real boxes.
    setMessageSinkForTests({});
    EXPECT_EQ(seen, QStringList{"Not find the specified device"});
}

TEST(MessageBoxTest, ShowsAModalBoxWithOneOkButtonInTheLanguageFont) {
    QWidget owner;
    owner.setGeometry(50, 50, 1030, 662);
    owner.show();

    bool inspected = false;
    QString text;
    QString family;
    QStringList buttons;
    QTimer::singleShot(0, [&] {
        QDialog* dialog = openDialog("MessageDialog");
        // A failed ASSERT returns only from the lambda, so the check on inspected after the call
        // reports it.
        ASSERT_NE(dialog, nullptr);
        inspected = true;
        EXPECT_TRUE(dialog->isModal());
        EXPECT_GE(dialog->width(), 530);
        EXPECT_GE(dialog->height(), 200);
        EXPECT_EQ(dialog->geometry().center(), owner.geometry().center());
        const auto* label = dialog->findChild<QLabel*>("lbl_Message");
        ASSERT_NE(label, nullptr);
        text = label->text();
        family = label->font().family();
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            buttons << button->text();
        // Clicking OK ends the modal loop and lets the call below return.
        dialog->findChild<QPushButton*>("Btn_MsgOK")->click();
    });
    // A box still open after a few seconds would mean the click never came.
    QTimer::singleShot(5000, [] {
        if (QDialog* dialog = openDialog("MessageDialog"))
            dialog->reject();
    });
    // The "\r" in this text is expected back as "\n" in the label.
    RefreshFormMessagDialog(&owner, "Wait for reloading\rPlease check", "Roboto");

    EXPECT_TRUE(inspected);
    EXPECT_EQ(text, "Wait for reloading\nPlease check");
    EXPECT_EQ(family, "Roboto");
    EXPECT_EQ(buttons, QStringList{"OK"});
    EXPECT_EQ(openDialog("MessageDialog"), nullptr);
}

} // namespace
} // namespace gm

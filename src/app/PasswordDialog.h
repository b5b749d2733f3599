#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace gm {

// The access-code prompt "dlgPass": caption "Password", prompt "PASSWORD:", a masked edit
// showing '*' for every character, buttons "OK" and "Cancel"; centred on its owner.
class PasswordDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr QChar kMaskCharacter = u'*';

    explicit PasswordDialog(QWidget* owner);

    [[nodiscard]] QString text() const;
    // Puts the dialog's centre on the owner's window centre (the screen's without an owner).
    void centreOnOwner();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_owner;
    QLineEdit* m_edit;
};

// Runs the dialog modally: the text on OK, nothing on Cancel.
[[nodiscard]] std::optional<QString> askPassword(QWidget* parent);

// While set, askPassword asks this instead of opening the dialog. An empty function restores
// the dialog.
using PasswordPrompt = std::function<std::optional<QString>()>;
void setPasswordPromptForTests(PasswordPrompt prompt);

} // namespace gm

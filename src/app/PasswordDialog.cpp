/*
 * Builds the access-code dialog and runs it modally through askPassword, unless a test prompt has
 * been set, in which case that function answers instead. The constructor wires OK to accept and
 * Cancel to reject, masks the edit through a proxy style and fixes the dialog's size. showEvent
 * then centres it on its owner's window, or on the primary screen when there is no owner, each
 * time it is shown.
 */
#include "app/PasswordDialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace gm {

namespace {

// A function-local static, so the prompt exists on first use; while it holds an empty function,
// askPassword opens the real dialog.
PasswordPrompt& passwordPrompt() {
    static PasswordPrompt prompt;
    return prompt;
}

constexpr int kEditWidth = 220;

// Masks with '*'. A style sheet property would do the same, but a style sheet set on the
// owner's window overrides it.
class StarMaskStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // Only the password-character hint is answered here; every other hint goes to the base
        // style, so the edit keeps the rest of its look.
        if (hint == SH_LineEdit_PasswordCharacter)
            return PasswordDialog::kMaskCharacter.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

PasswordDialog::PasswordDialog(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_owner(owner),
      m_edit(new QLineEdit(this)) {
    setObjectName("dlgPass");
    setWindowTitle("Password");

    auto* prompt = new QLabel("PASSWORD:", this);
    prompt->setObjectName("Prompt");
    prompt->setBuddy(m_edit);

    m_edit->setObjectName("Edit");
    m_edit->setEchoMode(QLineEdit::Password);
    // The code is typed blind against stars, not the style's own bullet.
    auto* maskStyle = new StarMaskStyle;
    // Parented to the edit so the style is deleted with it, since setStyle does not take
    // ownership.
    maskStyle->setParent(m_edit);
    m_edit->setStyle(maskStyle);
    m_edit->setMinimumWidth(kEditWidth);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CancelBtn");
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    // SetFixedSize pins the dialog to its layout's size hint, so the user cannot resize it and
    // adjustSize in centreOnOwner yields the final size.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_edit->setFocus();
}

QString PasswordDialog::text() const {
    return m_edit->text();
}

void PasswordDialog::centreOnOwner() {
    adjustSize();
    QRect area;
    if (m_owner) {
        area = m_owner->window()->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // The frame counts once the window exists; move() places the frame's corner.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Example: a 300×120 dialog with frame margins 1, 30, 1, 1 grows to 302×151; in an area at x
    // 100 and 1000 wide it lands at x 100 + (1000 − 302) / 2 = 449.
    const QSize outer = size().grownBy(frame);
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
}

void PasswordDialog::showEvent(QShowEvent* event) {
    // Runs on every show, so a dialog opened again after its owner moved is centred again.
    centreOnOwner();
    QDialog::showEvent(event);
}

void setPasswordPromptForTests(PasswordPrompt prompt) {
    passwordPrompt() = std::move(prompt);
}

std::optional<QString> askPassword(QWidget* parent) {
    // A set test prompt short-circuits the dialog, and its answer is returned as is, nullopt
    // included.
    if (const PasswordPrompt& prompt = passwordPrompt())
        return prompt();
    PasswordDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.text();
}

} // namespace gm

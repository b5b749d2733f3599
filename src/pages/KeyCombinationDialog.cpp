/*
 * Frameless, always-on-top dialog that captures one key combination. Key presses in a read-only
 * edit and the four modifier check boxes feed m_combination, and its text is shown in the edit
 * after every change. The window is the skin's Msg picture shaped by the colour key, and every
 * control is placed and sized from the layout's K values and captioned from LanguageTexts. Confirm
 * emits confirmed with the combination's text and code when it yields a result and then accepts;
 * Clear empties the combination and the boxes; Close rejects.
 */
#include "pages/KeyCombinationDialog.h"

#include "pages/QtVirtualKey.h"
#include "pages/SkinDialogStyle.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"

#include <QBitmap>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

namespace gm {

using dialogstyle::pointOf;
using dialogstyle::styleText;

namespace {

// Font sizes of the controls relative to Size_K.
constexpr int kTitleSizeStep = 5;
constexpr int kEditSizeStep = 3;
// With a Size_K of 9, the title gets 14 pt, the edit 12 pt, the buttons 10 pt and the check boxes
// 9 pt.
constexpr int kButtonSizeStep = 1;
// Only the edit's height is fixed; its width comes from AKC_W.
constexpr int kEditHeight = 28;
// The skin's colour key: painted in it, a dialog is cut out.
constexpr QRgb kColourKey = 0xFF800000;
// The edit's field: the layout gives it dark text, so it is a light field in the skin's outline.
constexpr const char* kEditStyle = "QLineEdit { background: #E6EAF0; border: 1px solid #1FC8FF;"
                                   " color: %1; }";

struct ModifierBox {
    ComboModifier modifier;
    const char* name;
    const char* caption;
    const char* key; // layout stem
};
// Index i matches m_boxes, which clearAll walks.
constexpr std::array<ModifierBox, 4> kModifierBoxes{{
    {ComboModifier::Ctrl, "CB_Ctrl", "Ctrl", "MK_C"},
    {ComboModifier::Shift, "CB_Shift", "Shift", "MK_S"},
    {ComboModifier::Alt, "CB_Alt", "Alt", "MK_A"},
    {ComboModifier::Win, "CB_Win", "Win", "MK_W"},
}};

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

KeyCombinationDialog::KeyCombinationDialog(QWidget* parent, const PageLayoutValues& values,
                                           const LanguageTexts& texts)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_background(skinPixmap("Msg")) {
    setObjectName("TForm2");
    setAttribute(Qt::WA_DeleteOnClose);
    // The background pixmap fixes the dialog's size and is painted whole by paintEvent.
    setFixedSize(m_background.size());
    const QImage shape = m_background.toImage().convertToFormat(QImage::Format_ARGB32);
    // The mask is built from the pixels in the colour key; when it comes out null, the dialog
    // stays rectangular.
    const QBitmap mask = QBitmap::fromImage(shape.createMaskFromColor(kColourKey, Qt::MaskInColor));
    if (!mask.isNull())
        setMask(mask);

    const QString face = qs(texts.fontName());
    const int size = values.value("Size_K");
    // May be absent; it is passed on to styleText as given.
    const std::optional<LayoutColour> colour = values.colour("Color_K");

    m_title = new QLabel(this);
    m_title->setObjectName("lbl_Assembly");
    m_title->setText(qs(texts.text("Str500")));
    styleText(m_title, face, size + kTitleSizeStep, colour);
    m_title->move(pointOf(values, "AKT"));
    // Sized after its text and font are set, so the label fits the caption.
    m_title->adjustSize();

    m_edit = new QLineEdit(this);
    m_edit->setObjectName("Edt_Assembly");
    // Read-only so that typing inserts nothing; every key goes through eventFilter to the
    // combination instead.
    m_edit->setReadOnly(true);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    styleText(m_edit, face, size + kEditSizeStep, std::nullopt);
    const std::optional<LayoutColour> editColour = values.colour("Color_K_AK");
    // When Color_K_AK is missing, a fixed fallback text colour is used.
    m_edit->setStyleSheet(QString(kEditStyle)
                              .arg(editColour
                                       ? QColor(editColour->r, editColour->g, editColour->b).name()
                                       : "#141414"));
    const QPoint editAt = pointOf(values, "AKC");
    m_edit->setGeometry(editAt.x(), editAt.y(), values.value("AKC_W"), kEditHeight);
    // The filter sees the edit's key events before QLineEdit handles them.
    m_edit->installEventFilter(this);

    for (std::size_t i = 0; i < kModifierBoxes.size(); ++i) {
        const ModifierBox& definition = kModifierBoxes[i];
        auto* box = new QCheckBox(definition.caption, this);
        box->setObjectName(definition.name);
        // No focus, so clicking a box leaves the focus on the edit and key presses keep reaching
        // the capture.
        box->setFocusPolicy(Qt::NoFocus);
        styleText(box, face, size, colour);
        box->move(pointOf(values, definition.key));
        box->adjustSize();
        connect(box, &QCheckBox::toggled, this,
                [this, modifier = definition.modifier](bool checked) {
                    modifierToggled(modifier, checked);
                });
        m_boxes[i] = box;
    }

    m_confirm = std::make_unique<SkinButton>(this, "Img_Confirm", "IB_Confirm", "BtnS_");
    m_cancel = std::make_unique<SkinButton>(this, "Img_Cancel", "IB_Cancel", "BtnS_");
    // The close button uses the ExitS_ skin prefix, the other two use BtnS_.
    m_close = std::make_unique<SkinButton>(this, "Img_Close", "IB_Close", "ExitS_");
    m_confirm->label()->setText(qs(texts.text("Str501")));
    m_cancel->label()->setText(qs(texts.text("Str502")));
    for (SkinButton* button : {m_confirm.get(), m_cancel.get()})
        styleText(button->label(), face, size + kButtonSizeStep, colour);
    const QPoint confirmAt = pointOf(values, "AK_Cfm");
    const QPoint clearAt = pointOf(values, "AK_Clear");
    const QPoint closeAt = pointOf(values, "AK_Close");
    m_confirm->place(confirmAt.x(), confirmAt.y());
    m_cancel->place(clearAt.x(), clearAt.y());
    m_close->place(closeAt.x(), closeAt.y());
    for (SkinButton* button : {m_confirm.get(), m_cancel.get(), m_close.get()})
        connectHover(*button);
    connect(m_confirm->label(), &ClickLabel::clicked, this, &KeyCombinationDialog::confirm);
    // The second button clears the combination rather than closing the dialog.
    connect(m_cancel->label(), &ClickLabel::clicked, this, &KeyCombinationDialog::clearAll);
    connect(m_close->label(), &ClickLabel::clicked, this, &QDialog::reject);
}

KeyCombinationDialog::~KeyCombinationDialog() = default;

void KeyCombinationDialog::connectHover(SkinButton& button) {
    SkinButton* target = &button;
    connect(button.label(), &ClickLabel::entered, this,
            [target] { target->setState(ButtonState::Hover); });
    connect(button.label(), &ClickLabel::left, this,
            [target] { target->setState(ButtonState::Normal); });
    // Only the skin state changes here; the clicks are connected separately in the constructor.
    connect(button.label(), &ClickLabel::pressed, this,
            [target] { target->setState(ButtonState::Selected); });
}

void KeyCombinationDialog::open() {
    setWindowModality(Qt::ApplicationModal);
    if (QWidget* owner = parentWidget()) {
        const QRect around = owner->window()->frameGeometry();
        // Centred on the owner's top-level frame: a frame of 800 x 600 at (100, 100) has its
        // centre at (499, 399), so a 300 x 200 dialog moves to (350, 300).
        move(around.center() - rect().center());
    }
    show();
    // Focus goes to the edit after show, so the first key is captured.
    m_edit->setFocus();
}

void KeyCombinationDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

// --- keys and boxes --------------------------------------------------------------------------

bool KeyCombinationDialog::eventFilter(QObject* watched, QEvent* event) {
    // Every key goes to the capture, Tab, Enter and Esc included: none of them moves the focus
    // or closes the dialog.
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        keyPressed(*static_cast<QKeyEvent*>(event));
        return true;
    }
    // Accepting the shortcut override keeps application shortcuts from taking keys meant for the
    // capture.
    if (watched == m_edit && event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Keys that reach the dialog itself are captured and accepted as well, so QDialog's own handling,
// Esc closing the dialog among it, never runs.
void KeyCombinationDialog::keyPressEvent(QKeyEvent* event) {
    keyPressed(*event);
    event->accept();
}

void KeyCombinationDialog::keyPressed(const QKeyEvent& event) {
    // Auto-repeat is ignored, so holding a key counts once.
    if (event.isAutoRepeat())
        return;
    const Qt::KeyboardModifiers held = event.modifiers();
    // Only Ctrl, Shift and Alt are read from the key event; Win is set only through its check box.
    const HeldModifiers modifiers{(held & Qt::ControlModifier) != 0,
                                  (held & Qt::ShiftModifier) != 0, (held & Qt::AltModifier) != 0};
    const int virtualKey = virtualKeyOfQtKey(event.key(), (held & Qt::KeypadModifier) != 0);
    // The edit is rewritten only when the combination reports a change.
    if (m_combination.keyPressed(virtualKey, modifiers))
        showText();
}

void KeyCombinationDialog::modifierToggled(ComboModifier modifier, bool checked) {
    m_combination.setModifier(modifier, checked);
    showText();
}

void KeyCombinationDialog::showText() {
    m_edit->setText(qs(m_combination.text()));
}

void KeyCombinationDialog::confirm() {
    m_confirm->setState(ButtonState::Selected);
    const std::optional<KeyCombinationResult> result = m_combination.confirm();
    // confirmed is emitted only when the combination yields a result, but the dialog is accepted
    // either way.
    if (result)
        emit confirmed(qs(result->text), qs(result->code));
    accept();
}

void KeyCombinationDialog::clearAll() {
    m_combination.clear();
    // Signals are blocked so that modifierToggled does not run for each box; the combination was
    // already cleared, and the text is shown once afterwards.
    for (QCheckBox* box : m_boxes) {
        const QSignalBlocker blocker(box);
        box->setChecked(false);
    }
    showText();
}

} // namespace gm

/*
 * Builds the macro page's small borderless value dialogs over the "Msg" picture. One kDialogs row
 * per Kind supplies the object names, caption keys and layout stems. createFields turns that row
 * into one or two caption and edit pairs, plus the confirm, clear and close buttons. Each edit is
 * held to its kind as it is typed, by length, validator and keepInRange. The key dialog's
 * read-only edit receives key presses through eventFilter and stores the captured key. confirm
 * emits confirmed before accept closes the dialog, which then deletes itself, so callers read
 * text() and key() in their confirmed handler.
 */
#include "pages/MacroValueDialog.h"

#include "macros/MacroEditing.h"
#include "pages/SkinDialogStyle.h"
#include "pages/WindowInputCapture.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace gm {

using dialogstyle::pointOf;
using dialogstyle::styleText;

namespace {

// Font sizes of the controls relative to Size_L / Size_M.
constexpr int kTitleSizeStep = 5;
// With a size value of 9, titles get 14 points, edits 12, and the confirm and clear labels 10.
constexpr int kEditSizeStep = 3;
constexpr int kButtonSizeStep = 1;
// Fixed edit height in pixels; the edit's width comes from the layout key <editStem>_W.
constexpr int kEditHeight = 28;
constexpr int kNameLength = 8;     // characters of a macro name
constexpr int kDelayDigits = 5;    // 65535
// Four characters fit a minus sign and three digits.
constexpr int kAxisCharacters = 4; // -128
// The skin's colour key: painted in it, a dialog is cut out.
constexpr QRgb kColourKey = 0xFF800000;
// %1 is filled with the layout's edit colour, or with #141414 when the layout has none.
constexpr const char* kEditStyle = "QLineEdit { background: #E6EAF0; border: 1px solid #1FC8FF;"
                                   " color: %1; }";

// What differs between the dialogs: names, caption keys and layout stems.
struct DialogNames {
    const char* dialog;
    // The second entry of each pair is null except in the move dialog; createFields stops at the
    // first null title.
    std::array<const char*, 2> titles;
    std::array<const char*, 2> edits;
    std::array<const char*, 2> titleKeys;
    // Layout keys of the base font size and the caption colour; editColour colours the edit text.
    const char* size;
    const char* colour;
    const char* editColour;
    std::array<const char*, 2> titleStems;
    std::array<const char*, 2> editStems;
    const char* confirmStem;
    const char* clearStem;
    const char* closeStem;
};

// By Kind: Name, Key, Delay, Move.
constexpr std::array<DialogNames, 4> kDialogs{{
    {"TForm3",
     {"lbl_MacroName", nullptr},
     {"Edt_MacroName", nullptr},
     {"Str510", nullptr},
     "Size_L",
     "Color_L",
     "Color_L_MN",
     {"MNT", nullptr},
     {"MNC", nullptr},
     "MN_Cfm",
     "MN_Clear",
     "MN_Close"},
    {"TForm4",
     {"lbl_EditKey", nullptr},
     {"Edt_EditKey", nullptr},
     {"Str520", nullptr},
     "Size_L",
     "Color_L",
     "Color_L_MN",
     {"MNT", nullptr},
     {"MNC", nullptr},
     "MN_Cfm",
     "MN_Clear",
     "MN_Close"},
    {"TForm5",
     {"lbl_EditTime", nullptr},
     {"Edt_EditTime", nullptr},
     {"Str521", nullptr},
     "Size_L",
     "Color_L",
     "Color_L_MN",
     {"MNT", nullptr},
     {"MNC", nullptr},
     "MN_Cfm",
     "MN_Clear",
     "MN_Close"},
    {"TForm6",
     {"lbl_EditX", "lbl_EditY"},
     {"Edt_EditX", "Edt_EditY"},
     {"Str524", "Str525"},
     "Size_M",
     "Color_M",
     "Color_M_MN",
     {"NewX", "NewY"},
     {"NewXVal", "NewYVal"},
     "NewXY_Cfm",
     "NewXY_Clear",
     "NewXY_Close"},
}};

// Indexes kDialogs by the enum's value, so the table rows must stay in Kind order: Name, Key,
// Delay, Move.
const DialogNames& namesOf(MacroValueDialog::Kind kind) {
    return kDialogs[static_cast<std::size_t>(kind)];
}

// The connections belong to `owner` and end when it is destroyed. The buttons are members of the
// dialog, so the captured pointer stays valid for as long as the lambdas can run.
void connectHover(QObject* owner, SkinButton& button) {
    SkinButton* target = &button;
    QObject::connect(button.label(), &ClickLabel::entered, owner,
                     [target] { target->setState(ButtonState::Hover); });
    QObject::connect(button.label(), &ClickLabel::left, owner,
                     [target] { target->setState(ButtonState::Normal); });
    QObject::connect(button.label(), &ClickLabel::pressed, owner,
                     [target] { target->setState(ButtonState::Selected); });
}

} // namespace

MacroValueDialog::MacroValueDialog(QWidget* parent, Kind kind, const PageLayoutValues& values,
                                   const LanguageTexts& texts)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_kind(kind), m_background(skinPixmap("Msg")) {
    setObjectName(namesOf(kind).dialog);
    // The dialog deletes itself once closed, so no caller may keep a pointer to it past accept or
    // reject.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(m_background.size());
    const QImage shape = m_background.toImage().convertToFormat(QImage::Format_ARGB32);
    // The mask comes from the pixels in the colour key; a null mask leaves the window rectangular.
    const QBitmap mask = QBitmap::fromImage(shape.createMaskFromColor(kColourKey, Qt::MaskInColor));
    if (!mask.isNull())
        setMask(mask);
    createFields(values, texts);
}

MacroValueDialog::~MacroValueDialog() = default;

void MacroValueDialog::createFields(const PageLayoutValues& values, const LanguageTexts& texts) {
    const DialogNames& names = namesOf(m_kind);
    const QString face = QString::fromStdString(texts.fontName());
    const int size = values.value(names.size);
    const std::optional<LayoutColour> colour = values.colour(names.colour);
    const std::optional<LayoutColour> editColour = values.colour(names.editColour);
    // The edit's text colour falls back to #141414 when the layout has no edit colour key.
    const QString editText =
        editColour ? QColor(editColour->r, editColour->g, editColour->b).name() : "#141414";

    // The Name, Key and Delay dialogs get one pair and the move dialog two. For the others,
    // m_titles[1] and m_edits[1] stay null.
    for (std::size_t i = 0; i < 2 && names.titles[i]; ++i) {
        auto* title = new QLabel(this);
        title->setObjectName(names.titles[i]);
        title->setText(QString::fromStdString(texts.text(names.titleKeys[i])));
        styleText(title, face, size + kTitleSizeStep, colour);
        title->move(pointOf(values, names.titleStems[i]));
        title->adjustSize();
        m_titles[i] = title;

        auto* edit = new QLineEdit(this);
        edit->setObjectName(names.edits[i]);
        edit->setAlignment(Qt::AlignCenter);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        styleText(edit, face, size + kEditSizeStep, std::nullopt);
        // Every edit gets the same background and border; only the text colour comes from the
        // layout.
        edit->setStyleSheet(QString(kEditStyle).arg(editText));
        const QPoint at = pointOf(values, names.editStems[i]);
        edit->setGeometry(at.x(), at.y(), values.value(std::string(names.editStems[i]) + "_W"),
                          kEditHeight);
        m_edits[i] = edit;
        switch (m_kind) {
        case Kind::Name:
            edit->setMaxLength(kNameLength);
            break;
        case Kind::Key:
            // Typing cannot change the key field. The event filter sends its key presses to
            // keyPressed instead.
            edit->setReadOnly(true);
            edit->installEventFilter(this);
            break;
        case Kind::Delay:
            edit->setMaxLength(kDelayDigits);
            // The validator accepts only digits, including the empty text. Any further limit is
            // applied by limitDelayText in keepInRange.
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
            break;
        case Kind::Move:
            edit->setMaxLength(kAxisCharacters);
            // A lone "-" is accepted, so a negative number can be typed starting with its sign.
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression("-?[0-9]*"), edit));
            break;
        }
        // textEdited fires only on user edits, not on setText, so the rewrite inside keepInRange
        // does not call it again.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { keepInRange(edit); });
    }

    m_confirm = std::make_unique<SkinButton>(this, "Img_Confirm", "IB_Confirm", "BtnS_");
    m_cancel = std::make_unique<SkinButton>(this, "Img_Cancel", "IB_Cancel", "BtnS_");
    m_close = std::make_unique<SkinButton>(this, "Img_Close", "IB_Close", "ExitS_");
    m_confirm->label()->setText(QString::fromStdString(texts.text("Str511")));
    m_cancel->label()->setText(QString::fromStdString(texts.text("Str512")));
    for (SkinButton* button : {m_confirm.get(), m_cancel.get()})
        styleText(button->label(), face, size + kButtonSizeStep, colour);
    const QPoint confirmAt = pointOf(values, names.confirmStem);
    const QPoint clearAt = pointOf(values, names.clearStem);
    const QPoint closeAt = pointOf(values, names.closeStem);
    m_confirm->place(confirmAt.x(), confirmAt.y());
    // The Cancel button sits at the clear stem and empties the fields instead of closing the
    // dialog.
    m_cancel->place(clearAt.x(), clearAt.y());
    m_close->place(closeAt.x(), closeAt.y());
    for (SkinButton* button : {m_confirm.get(), m_cancel.get(), m_close.get()})
        connectHover(this, *button);
    connect(m_confirm->label(), &ClickLabel::clicked, this, &MacroValueDialog::confirm);
    connect(m_cancel->label(), &ClickLabel::clicked, this, &MacroValueDialog::clearFields);
    connect(m_close->label(), &ClickLabel::clicked, this, &QDialog::reject);
}

void MacroValueDialog::open() {
    setWindowModality(Qt::ApplicationModal);
    if (QWidget* owner = parentWidget()) {
        const QRect around = owner->window()->frameGeometry();
        // This puts the dialog's centre on the owner window's centre. For example, a frame centred
        // at (500, 400) and a 300×200 dialog, whose rect centre is (149, 99), place it at (351,
        // 301).
        move(around.center() - rect().center());
    }
    show();
    // For the key dialog, this focus is what routes key presses to the filter.
    m_edits[0]->setFocus();
}

void MacroValueDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_background);
}

QString MacroValueDialog::text(int field) const {
    const QLineEdit* edit =
        field == 0 || field == 1 ? m_edits[static_cast<std::size_t>(field)] : nullptr;
    return edit ? edit->text() : QString();
}

void MacroValueDialog::keepInRange(QLineEdit* edit) {
    const std::string typed = edit->text().toStdString();
    std::string kept = typed;
    if (m_kind == Kind::Delay)
        kept = limitDelayText(typed);
    else if (m_kind == Kind::Move)
        kept = limitAxisText(typed);
    // The text is rewritten only when the limiter changed it. Name and Key text passes through
    // untouched.
    if (kept != typed)
        edit->setText(QString::fromStdString(kept));
}

bool MacroValueDialog::eventFilter(QObject* watched, QEvent* event) {
    // The key dialog takes every key, Tab, Enter and Esc included.
    if (m_kind == Kind::Key && watched == m_edits[0]) {
        // Consuming KeyPress keeps Enter and Esc from reaching QDialog, where they would accept or
        // reject the dialog.
        if (event->type() == QEvent::KeyPress) {
            keyPressed(*static_cast<QKeyEvent*>(event));
            return true;
        }
        // Accepting ShortcutOverride stops window shortcuts from taking the key before the edit
        // receives it.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void MacroValueDialog::keyPressed(const QKeyEvent& event) {
    // Auto-repeat is ignored, so a held key is captured once.
    if (event.isAutoRepeat())
        return;
    // When captureKey gives nothing, the field and m_key keep the previous key.
    if (const std::optional<CapturedKey> key = captureKey(virtualKeyOfKeyEvent(event))) {
        m_key = key;
        m_edits[0]->setText(QString::fromStdString(key->name));
    }
}

void MacroValueDialog::confirm() {
    m_confirm->setState(ButtonState::Selected);
    // confirmed is emitted before accept closes the dialog, so handlers can still read the fields.
    emit confirmed();
    accept();
}

void MacroValueDialog::clearFields() {
    for (QLineEdit* edit : m_edits) {
        // The null check skips the second edit, which only the move dialog has.
        if (edit)
            edit->clear();
    }
    // Clearing also drops the captured key, so confirming afterwards reports no key.
    m_key.reset();
}

} // namespace gm

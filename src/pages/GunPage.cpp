/*
 * Builds and runs the gun page: gun::kGunCount gun pictures, each with a hidden radio button and a
 * click label on top, the record columns of the selected gun (six edits and a colour swatch each),
 * the mode pictures, a keep-left check drawn as a picture, and Confirm and Exit skin buttons.
 * Creation only names the widgets and gives them pixmaps; applyLayout later places them by layout
 * stems and applyTexts captions them. selectGun and showColumns load each column from the
 * program's copy in m_context.config.copies while m_selecting mutes the edit handlers.
 * columnEdited and colourChosen then patch that copy directly, and confirm passes a
 * GunConfirmRequest to ConfirmGun.
 */
#include "pages/GunPage.h"

#include "config/SectionField.h"
#include "config/VendorSectionFields.h"
#include "operations/ComboKeys.h"
#include "operations/FireMacroWrites.h"
#include "operations/KeyAssignment.h"
#include "operations/ProfileCommit.h"
#include "pages/ButtonPage.h"
#include "pages/FireMacroEditor.h"
#include "shell/PageLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinButton.h"
#include "widgets/SkinImages.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace gm {

namespace {

// Fixed size of every column edit; applyLayout only moves the edits and never resizes them.
constexpr QSize kEditSize{70, 24};
// Limit of setMaxLength, minus sign included, so a signed edit holds at most "-99999".
constexpr int kEditCharacters = 6;
constexpr int kCheckLabelInset = 2; // check rule: the label 2 px left, 4 px wider and higher

// The page labels of the gun page (label rule): layout key stem, control, text.
struct PageLabel {
    // Prefix of the layout keys _X, _Y, _Width and _Size, and the key of the label's own colour,
    // all read in applyLayout.
    const char* stem;
    // Object name; applyLayout and applyTexts find the label again through the window by this
    // name.
    const char* name;
    // Key looked up in LanguageTexts by applyTexts.
    const char* textKey;
};
// createLabels, applyLayout and applyTexts all walk this table, so a label added here needs no
// further code.
constexpr PageLabel kPageLabels[] = {
    {"Gun_Marco_Fire_Count_Lable", "lbl_Fire_Marco_Count", "Str841"},
    {"Gun_Marco_Fire_X_Lable", "lbl_Fire_Marco_X", "Str842"},
    {"Gun_Marco_X_Offset_Lable", "lbl_Fire_Marco_X_Offset", "Str843"},
    {"Gun_Marco_Fire_Y_Lable", "lbl_Fire_Marco_Y", "Str844"},
    {"Gun_Marco_Y_Offset_Lable", "lbl_Fire_Marco_Y_Offset", "Str845"},
    {"Gun_Marco_Fire_Delay_Lable", "lbl_Fire_Marco_Delay", "Str846"},
    {"Gun_Marco_Keep_Left_Lable", "lbl_Fire_Keep_Left", "Str847"},
    {"Gun_Marco_Color_Lable", "lbl_Fire_Marco_Color", "Str869"},
};

// Layout key stems of a column's six edits, in the order of GunPage::edits.
constexpr const char* kEditStems[] = {"FireCnt",       "FireX",         "FireY",
                                      "FireX#_Offset", "FireY#_Offset", "FireTime"};
// Index f here, in kEditStems and in edits() names the same edit; reordering one of them alone
// wires an edit to the wrong field or layout position.
constexpr GunField kEditFields[] = {GunField::ShotCount, GunField::X,       GunField::Y,
                                    GunField::XOffset,   GunField::YOffset, GunField::Delay};

// Converts the std::string results of LanguageTexts and editGunField for Qt widgets.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Builds a column's layout key. The column number replaces the first '#' in the stem or, without
// one, is appended: for column 2, "FireCnt" gives "FireCnt2" and "FireX#_Offset" gives
// "FireX2_Offset".
std::string editKey(const char* stem, int column) {
    std::string key = stem;
    const std::size_t hash = key.find('#');
    if (hash == std::string::npos)
        return key + std::to_string(column);
    return key.replace(hash, 1, std::to_string(column));
}

// The two overloads turn the vendor section's ColourTriple and the layout's LayoutColour into an
// opaque QColor.
QColor qcolour(ColourTriple colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

QColor qcolour(const LayoutColour& colour) {
    return QColor(colour.r, colour.g, colour.b);
}

} // namespace

// The create steps fill the arrays that applyLayout, selectGun and showColumns index later. Every
// widget is parented to the page, so Qt deletes it with the page; only the two SkinButtons are
// owned here, through unique_ptr.
GunPage::GunPage(QWidget* window, QWidget* page, PageContext context, ButtonPage& buttons,
                 std::function<void(const QString&)> showText)
    : QObject(page), m_window(window), m_context(std::move(context)), m_buttons(buttons),
      m_showText(std::move(showText)) {
    createLabels(page);
    createGuns(page);
    createColumns(page);
    createKeepLeft(page);
    createButtons(page);
    m_editor = new FireMacroEditor(window, page, m_context, m_showText);
    // When the editor reports a changed record, the columns are shown again from the program's
    // copy so that they match it.
    connect(m_editor, &FireMacroEditor::recordChanged, this, [this] { showColumns(); });
}

// Defined here, where SkinButton is a complete type, because the unique_ptr members need it when
// they are destroyed.
GunPage::~GunPage() = default;

// The labels are not stored. applyLayout and applyTexts find them by object name through m_window,
// so they must stay descendants of the window.
void GunPage::createLabels(QWidget* page) {
    for (const PageLabel& label : kPageLabels) {
        auto* widget = new QLabel(page);
        widget->setObjectName(label.name);
        widget->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void GunPage::createGuns(QWidget* page) {
    // For gun g (1-based) the array slot is g - 1. The radio stays hidden and only holds the
    // selection, the picture shows the Gun<g>_01 state, and a ClickLabel with the picture's
    // geometry takes its clicks and hovers.
    for (int g = 1; g <= gun::kGunCount; ++g) {
        const auto i = static_cast<std::size_t>(g - 1);
        m_gunRadios[i] = new QRadioButton(page);
        m_gunRadios[i]->setObjectName(QString("rb_Fire%1").arg(g));
        m_gunRadios[i]->hide();
        m_gunImages[i] = new QLabel(page);
        m_gunImages[i]->setObjectName(QString("Img_Fire%1").arg(g));
        m_gunImages[i]->setPixmap(skinPixmap(QString("Gun%1_01").arg(g)));
        m_gunImages[i]->resize(m_gunImages[i]->pixmap().size());
        m_gunButtons[i] = new ClickLabel(page);
        m_gunButtons[i]->setObjectName(QString("Btn_Fire%1").arg(g));
        // This geometry is provisional; applyLayout moves the picture and copies its geometry
        // again.
        m_gunButtons[i]->setGeometry(m_gunImages[i]->geometry());
        connect(m_gunButtons[i], &ClickLabel::clicked, this, [this, g] { selectGun(g); });
        connect(m_gunButtons[i], &ClickLabel::entered, this, [this, g] { gunEntered(g); });
        connect(m_gunButtons[i], &ClickLabel::left, this, [this, g] { gunLeft(g); });
    }
    for (int m = 1; m <= gun::kModeImageCount; ++m) {
        auto* image = new QLabel(page);
        image->setObjectName(QString("Img_GunMode%1").arg(m));
        image->setPixmap(skinPixmap(QString("GunMode%1").arg(m)));
        image->resize(image->pixmap().size());
        // Hidden until selectGun shows the range of pictures that belongs to the chosen gun.
        image->hide();
        m_modeImages[static_cast<std::size_t>(m - 1)] = image;
    }
}

QLineEdit* GunPage::makeEdit(QWidget* page, const QString& name, bool signedValue) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    edit->resize(kEditSize);
    edit->setAlignment(Qt::AlignCenter);
    edit->setMaxLength(kEditCharacters);
    // Digits, and a leading minus where the value is signed; every other check is the field's
    // clamp, so a typed value out of range is corrected, never refused.
    const QString pattern = signedValue ? "-?[0-9]*" : "[0-9]*";
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    // Starts at "0", the same text showColumn writes before it loads a record.
    edit->setText("0");
    return edit;
}

std::array<QLineEdit*, 6> GunPage::edits(const Column& column) const {
    // Fixed order count, x, y, xOffset, yOffset, time, matching kEditStems and kEditFields index
    // by index.
    return {column.count, column.x, column.y, column.xOffset, column.yOffset, column.time};
}

void GunPage::createColumns(QWidget* page) {
    for (int c = 1; c <= kColumns; ++c) {
        Column& column = m_columns[static_cast<std::size_t>(c - 1)];
        column.count = makeEdit(page, QString("Edt_FireCnt%1").arg(c), false);
        column.x = makeEdit(page, QString("Edt_FireX%1").arg(c), true);
        column.y = makeEdit(page, QString("Edt_FireY%1").arg(c), true);
        column.xOffset = makeEdit(page, QString("Edt_FireX%1Offset").arg(c), true);
        column.yOffset = makeEdit(page, QString("Edt_FireY%1Offset").arg(c), true);
        column.time = makeEdit(page, QString("Edt_FireTime%1").arg(c), false);
        const std::array<QLineEdit*, 6> fields = edits(column);
        for (std::size_t f = 0; f < fields.size(); ++f) {
            QLineEdit* edit = fields[f];
            const GunField field = kEditFields[f];
            // Every setText fires textChanged, including the ones showColumn makes; columnEdited
            // tells them apart through m_selecting.
            connect(edit, &QLineEdit::textChanged, this,
                    [this, c, field, edit] { columnEdited(c, field, edit); });
        }
        column.swatch = new QLabel(page);
        column.swatch->setObjectName(QString("cs_FireColor%1").arg(c));
        // Without auto-fill, the palette colour set by setSwatch would not be painted.
        column.swatch->setAutoFillBackground(true);
        column.swatchFrame = new QLabel(page);
        column.swatchFrame->setObjectName(QString("Img_FireColor%1").arg(c));
        column.swatchFrame->setPixmap(skinPixmap("Col_F"));
        column.swatchFrame->resize(column.swatchFrame->pixmap().size());
        // The frame pixmap sets the size of all three parts: the filled swatch, the frame drawn
        // over it and the click label on top.
        column.swatch->resize(column.swatchFrame->size());
        column.swatchClick = new ClickLabel(page);
        column.swatchClick->setObjectName(QString("IB_FireColor%1").arg(c));
        column.swatchClick->resize(column.swatchFrame->size());
        connect(column.swatchClick, &ClickLabel::clicked, this, [this, c] { chooseColour(c); });
    }
}

void GunPage::createKeepLeft(QWidget* page) {
    // The hidden check box only holds the state; the picture shows it and the label toggles it.
    m_keepLeft = new QCheckBox(page);
    m_keepLeft->setObjectName("cb_FireSelLeft");
    m_keepLeft->hide();
    m_keepLeftImage = new QLabel(page);
    m_keepLeftImage->setObjectName("Img_FireSelLeft");
    m_keepLeftImage->setPixmap(skinPixmap("CbS_D"));
    m_keepLeftImage->resize(m_keepLeftImage->pixmap().size());
    m_keepLeftLabel = new ClickLabel(page);
    m_keepLeftLabel->setObjectName("lbl_FireSelLeft");
    connect(m_keepLeftLabel, &ClickLabel::clicked, this, &GunPage::toggleKeepLeft);
}

void GunPage::createButtons(QWidget* page) {
    m_confirm = std::make_unique<SkinButton>(page, "Img_FireConfirm", "Btn_FireConfirm", "BtnS_");
    m_exit = std::make_unique<SkinButton>(page, "Img_FireExit", "Btn_FireExit", "BtnS_");
    // Hover, leave and press only change the skin state of a button; clicked runs confirm or
    // cancel.
    for (SkinButton* button : {m_confirm.get(), m_exit.get()}) {
        connect(button->label(), &ClickLabel::entered, this,
                [button] { button->setState(ButtonState::Hover); });
        connect(button->label(), &ClickLabel::left, this,
                [button] { button->setState(ButtonState::Normal); });
        connect(button->label(), &ClickLabel::pressed, this,
                [button] { button->setState(ButtonState::Selected); });
    }
    connect(m_confirm->label(), &ClickLabel::clicked, this, &GunPage::confirm);
    connect(m_exit->label(), &ClickLabel::clicked, this, &GunPage::cancel);
}

// --- layout and language ---------------------------------------------------------------------

void GunPage::applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) {
    // The editor gets the layout first, even when this page's own values are absent.
    m_editor->applyLayout(values, kept);
    if (!values.has("Size_J"))
        return; // the pass stopped before this page
    const int size = values.value("Size_J");
    const auto colour = [&values](const char* stem) {
        // A missing colour falls back to a default-constructed LayoutColour rather than failing.
        return qcolour(values.colour(stem).value_or(LayoutColour{}));
    };
    // One style sheet, built once, is shared by every column edit.
    const QString style = QString("QLineEdit { color: %1; background: %2; border: 1px solid %3; }")
                              .arg(colour("Color_J_Font").name(), colour("Color_J_Back").name(),
                                   colour("Color_J_Border").name());
    const auto at = [&values](const std::string& stem) {
        // Reads stem + "_X" and stem + "_Y": at("Fire3") gives the point (Fire3_X, Fire3_Y).
        return QPoint(values.value(stem + "_X"), values.value(stem + "_Y"));
    };
    for (int g = 1; g <= gun::kGunCount; ++g) {
        const auto i = static_cast<std::size_t>(g - 1);
        m_gunImages[i]->move(at("Fire" + std::to_string(g)));
        // Copies the geometry again so that the click area follows the moved picture.
        m_gunButtons[i]->setGeometry(m_gunImages[i]->geometry());
    }
    for (int m = 1; m <= gun::kModeImageCount; ++m)
        m_modeImages[static_cast<std::size_t>(m - 1)]->move(at("GunMode" + std::to_string(m)));
    const QPoint keepLeft = at("IsHasLK");
    m_keepLeftImage->move(keepLeft);
    // With the picture at (100, 50) and 16 x 16 px, the label covers (98, 50) with a size of 20 x
    // 20.
    m_keepLeftLabel->setGeometry(
        QRect(keepLeft - QPoint(kCheckLabelInset, 0), m_keepLeftImage->size() + QSize(4, 4)));
    for (int c = 1; c <= kColumns; ++c) {
        Column& column = m_columns[static_cast<std::size_t>(c - 1)];
        const std::array<QLineEdit*, 6> fields = edits(column);
        for (std::size_t f = 0; f < fields.size(); ++f) {
            // For column 2 the count edit moves to (FireCnt2_X, FireCnt2_Y).
            fields[f]->move(at(editKey(kEditStems[f], c)));
            QFont font = fields[f]->font();
            // Keeps the point size at least 1, so a zero or negative Size_J still gives a valid
            // font.
            font.setPointSize(std::max(1, size));
            fields[f]->setFont(font);
            fields[f]->setStyleSheet(style);
        }
        const QPoint swatch = at("FireColor" + std::to_string(c));
        for (QWidget* part :
             {static_cast<QWidget*>(column.swatch), static_cast<QWidget*>(column.swatchFrame),
              static_cast<QWidget*>(column.swatchClick)})
            part->move(swatch);
        // Stacks the swatch at the bottom, the frame above it and the click label on top, so the
        // frame outlines the fill and clicks reach the ClickLabel.
        column.swatchFrame->raise();
        column.swatchClick->raise();
    }
    m_confirm->place(at("FireConfirm").x(), at("FireConfirm").y());
    m_exit->place(at("FireCancel").x(), at("FireCancel").y());
    // The two buttons' captions take the edits' font colour: the layout has none of their own.
    for (SkinButton* button : {m_confirm.get(), m_exit.get()}) {
        QFont font = button->label()->font();
        font.setPointSize(std::max(1, size));
        button->label()->setFont(font);
        button->label()->setStyleSheet(QString("color: %1;").arg(colour("Color_J_Font").name()));
    }
    for (const PageLabel& label : kPageLabels) {
        auto* widget = m_window->findChild<QLabel*>(label.name);
        const std::string stem = label.stem;
        // A label missing from the window, or one without a _Size value, keeps its previous font
        // and place.
        if (!widget || !values.has(stem + "_Size"))
            continue;
        const int labelSize = values.value(stem + "_Size");
        QFont font = widget->font();
        font.setPointSize(std::max(1, labelSize));
        widget->setFont(font);
        widget->setStyleSheet(QString("color: %1;").arg(colour(label.stem).name()));
        // The height is twice the point size: a _Size of 9 gives an 18 px high label.
        widget->setGeometry(values.value(stem + "_X"), values.value(stem + "_Y"),
                            values.value(stem + "_Width"), 2 * labelSize);
    }
}

void GunPage::applyTexts(const LanguageTexts& texts) {
    const QString face = qs(texts.fontName());
    for (const PageLabel& label : kPageLabels) {
        if (auto* widget = m_window->findChild<QLabel*>(label.name)) {
            widget->setText(qs(texts.text(label.textKey)));
            // An empty font name keeps each label's current family.
            if (!face.isEmpty()) {
                QFont font = widget->font();
                font.setFamily(face);
                widget->setFont(font);
            }
        }
    }
    m_confirm->label()->setText(qs(texts.text("Str620")));
    m_exit->label()->setText(qs(texts.text("Str621")));
    m_editor->applyTexts(texts);
}

void GunPage::RefreshUI() {
    // The editor is refreshed before the columns, which are reloaded from the new copy.
    m_editor->RefreshUI();
    showColumns();
}

// --- opening and choosing a gun --------------------------------------------------------------

void GunPage::open() {
    // Without a mouse nothing is read and the program's copy stays.
    (void)RefreshProfileParameter(m_context.link, m_context.config.copies);
    selectGun(1);
}

void GunPage::setEditorUnlocked(bool unlocked) {
    m_editor->setUnlocked(unlocked);
}

void GunPage::selectGun(int gun) {
    const std::optional<GunDefinition> definition = gunDefinition(gun);
    // An unknown gun changes nothing, so m_gun only ever holds a gun that gunDefinition accepts
    // and the arrays can be indexed with it.
    if (!definition)
        return;
    m_gun = gun;
    m_gunRadios[static_cast<std::size_t>(gun - 1)]->setChecked(true);
    for (int g = 1; g <= gun::kGunCount; ++g)
        m_gunImages[static_cast<std::size_t>(g - 1)]->setPixmap(
            skinPixmap(QString("Gun%1_%2").arg(g).arg(g == gun ? "02" : "01")));
    for (int m = 1; m <= gun::kModeImageCount; ++m)
        m_modeImages[static_cast<std::size_t>(m - 1)]->setVisible(m >= definition->firstModeImage &&
                                                                  m < definition->firstModeImage +
                                                                          definition->modeImages);
    showColumns();
}

void GunPage::showColumns() {
    // Bracketing the loads with m_selecting makes columnEdited ignore the textChanged signals that
    // showColumn's setText calls cause.
    m_selecting = true;
    for (int c = 1; c <= kColumns; ++c) {
        Column& column = m_columns[static_cast<std::size_t>(c - 1)];
        // Column numbers are 1-based; gunColumnRecord yields the record of column c, or nothing
        // when the gun has fewer columns.
        showColumn(column, gunColumnRecord(m_gun, static_cast<std::size_t>(c)));
    }
    m_selecting = false;
}

// Every value "0" first; then the record's items, its offsets and its colour.
void GunPage::showColumn(Column& column, std::optional<std::size_t> record) {
    for (QLineEdit* edit : edits(column)) {
        edit->setText("0");
        // A column without a record is hidden entirely, swatch included.
        edit->setVisible(record.has_value());
    }
    for (QWidget* part :
         {static_cast<QWidget*>(column.swatch), static_cast<QWidget*>(column.swatchFrame),
          static_cast<QWidget*>(column.swatchClick)})
        part->setVisible(record.has_value());
    // data is cleared when there is no record or the load yields nothing; columnEdited and
    // chooseColour then ignore the column. In the second case the column stays visible, showing
    // zeros.
    column.data = record ? loadGunColumn(m_context.config.copies, *record) : std::nullopt;
    if (!column.data)
        return;
    const GunColumn& data = *column.data;
    column.count->setText(QString::number(data.items.shotCount));
    column.x->setText(QString::number(data.items.x));
    column.y->setText(QString::number(data.items.y));
    column.xOffset->setText(QString::number(data.xOffset));
    column.yOffset->setText(QString::number(data.yOffset));
    column.time->setText(QString::number(data.items.delay));
    // The colour comes from the vendor section's kCol entry for the record, not from GunColumn.
    setSwatch(column, qcolour(fieldValue(m_context.config.copies.vendor, vendor::kCol[*record])));
}

void GunPage::setSwatch(Column& column, const QColor& colour) {
    QPalette palette = column.swatch->palette();
    palette.setColor(QPalette::Window, colour);
    column.swatch->setPalette(palette);
}

void GunPage::gunEntered(int gun) {
    // Hovering shows the _02 picture; gunLeft restores _01 except on the selected gun, which keeps
    // _02.
    m_gunImages[static_cast<std::size_t>(gun - 1)]->setPixmap(
        skinPixmap(QString("Gun%1_02").arg(gun)));
}

void GunPage::gunLeft(int gun) {
    if (gun != m_gun)
        m_gunImages[static_cast<std::size_t>(gun - 1)]->setPixmap(
            skinPixmap(QString("Gun%1_01").arg(gun)));
}

// --- editing ---------------------------------------------------------------------------------

void GunPage::columnEdited(int column, GunField field, QLineEdit* edit) {
    Column& target = m_columns[static_cast<std::size_t>(column - 1)];
    // Ignores changes made while showColumns loads a column, and any change in a column without a
    // loaded record.
    if (m_selecting || !target.data)
        return;
    const GunFieldEdit result =
        editGunField(m_context.config.copies, *target.data, field, edit->text().toStdString());
    const QString shown = qs(result.shown);
    if (shown != edit->text()) {
        // The edit is rewritten only when the text differs, with its signals blocked, so the
        // correction does not call this handler again.
        const QSignalBlocker blocker(edit);
        edit->setText(shown);
    }
}

void GunPage::chooseColour(int column) {
    const Column& target = m_columns[static_cast<std::size_t>(column - 1)];
    // No dialog opens while a bulk transfer runs or for an empty column.
    if (m_context.bulkTransfer || !target.data)
        return;
    auto* dialog = new QColorDialog(target.swatch->palette().color(QPalette::Window), m_window);
    dialog->setObjectName("ColorDialog1");
    // The dialog deletes itself on closing; open() leaves it non-modal, and the colour is used
    // only when colorSelected arrives, starting from the swatch's current colour.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QColorDialog::colorSelected, this,
            [this, column](const QColor& colour) { colourChosen(column, colour); });
    dialog->open();
}

// The record's colour is LED colour r + 1 of the vendor section: the engineer page's fields of
// that colour show the choice as well. Nothing is sent before Confirm.
void GunPage::colourChosen(int column, const QColor& colour) {
    Column& target = m_columns[static_cast<std::size_t>(column - 1)];
    // Checked again because a transfer may start, or the column may change, while the dialog is
    // open; an invalid colour is ignored.
    if (m_context.bulkTransfer || !target.data || !colour.isValid())
        return;
    const std::size_t record = target.data->record;
    // QColor channels are 0..255, so the casts to std::uint8_t keep them whole.
    const ColourTriple triple{static_cast<std::uint8_t>(colour.red()),
                              static_cast<std::uint8_t>(colour.green()),
                              static_cast<std::uint8_t>(colour.blue())};
    storeField(m_context.config.copies.vendor, vendor::kCol[record], triple);
    setSwatch(target, colour);
    // Record 0 updates edt_Col1R, edt_Col1G and edt_Col1B on the engineer page.
    const QString stem = QString("edt_Col%1").arg(record + 1);
    const std::array<std::pair<const char*, int>, 3> channels{
        {{"R", colour.red()}, {"G", colour.green()}, {"B", colour.blue()}}};
    for (const auto& [suffix, value] : channels) {
        if (QWidget* field = m_window->findChild<QWidget*>(stem + suffix)) {
            // Signals are blocked so that the engineer page's own handlers do not run for this
            // update.
            const QSignalBlocker blocker(field);
            field->setProperty("text", QString::number(value));
        }
    }
    if (auto* swatch = m_window->findChild<QWidget*>(QString("cs_Col%1").arg(record + 1))) {
        QPalette palette = swatch->palette();
        palette.setColor(QPalette::Window, colour);
        swatch->setPalette(palette);
    }
}

bool GunPage::keepLeft() const {
    return m_keepLeft->isChecked();
}

void GunPage::toggleKeepLeft() {
    // CbS_E shows the checked state and CbS_D the unchecked one.
    m_keepLeft->setChecked(!m_keepLeft->isChecked());
    m_keepLeftImage->setPixmap(skinPixmap(m_keepLeft->isChecked() ? "CbS_E" : "CbS_D"));
}

// --- leaving the page ------------------------------------------------------------------------

void GunPage::confirm() {
    // closed() is emitted before anything is written, and the shown profile is read before it;
    // that value is what goes into the request.
    m_context.hideAllMenus();
    m_editor->closeForExit(false);
    const int shownProfile = m_context.shownProfile();
    emit closed();

    GunConfirmRequest request;
    request.code.gun = m_gun;
    request.code.keepLeft = keepLeft();
    request.code.gun6Num = m_context.switches.gun6Num;
    request.code.gun7Num = m_context.switches.gun7Num;
    // The combo mask comes from the button page's combination texts, and the key is the one the
    // button page has selected.
    request.code.mask = gunMaskOf(m_buttons.comboMaskTexts());
    request.shownProfile = shownProfile;
    request.key = m_buttons.selectedKey();
    const GunConfirmOutcome outcome =
        ConfirmGun(m_context.link, m_context.config, m_context.bulkTransfer, request);
    // A slot comes back only when a key was assigned; its main-menu caption then shows the gun's
    // translated name.
    if (outcome.slot) {
        const QString name = qs(m_context.texts().text(gunNameKey(m_gun)));
        m_buttons.showCaption(AssignTarget{MenuPage::Main, *outcome.slot}, name);
    }
}

void GunPage::cancel() {
    // Nothing is written to the mouse, and the column edits already patched into the program's
    // copy stay there.
    m_context.hideAllMenus();
    m_editor->closeForExit(true);
    emit closed();
}

} // namespace gm

/*
 * Shows the macro page's insert panel: a base picture with a transparent group box laid over it.
 * The box holds the six-item CB_Insert list, the delay choices, number edits for delay, X and Y,
 * and Start, OK and Cancel buttons. configure runs on each item change and, from the item, picks
 * the base picture and which fields are visible. paintColours then greys fields by item, delay
 * mode and recording state. open resets to DelayFront and shows the panel. The page reads values
 * through item, insertDelay, delayText, xText and yText and reacts to okClicked, cancelClicked and
 * the Start click.
 */
#include "pages/MacroInsertPanel.h"

#include "macros/MacroEditing.h"
#include "pages/MacroDelayGroup.h"
#include "shell/PageLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinButton.h"
#include "widgets/SkinImages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <array>

namespace gm {

namespace {

using namespace macrostyle;

// kEditWidth also fixes where applyLayout puts lbl_s_A: 44 pixels right of the delay edit's left
// side, leaving a 4-pixel gap after the 40-pixel edit.
constexpr int kEditWidth = 40;
constexpr int kAxisWidth = 44;
constexpr int kEditHeight = 22;
constexpr int kComboWidth = 187;
constexpr int kComboHeight = 24;
// Width of each delay caption; applyLayout also adds it into the width of the GB_Dis cover.
constexpr int kCaptionWidth = 150;
// applyLayout places lbl_Delay 74 pixels left of the delay edit, so the label's right edge meets
// the edit.
constexpr int kLabelWidth = 74;
constexpr int kDelayDigits = 5;
constexpr int kAxisCharacters = 4;
// The axis limit counts a leading minus, so "-999" fills it.
constexpr int kRepeatDigits = 3;
constexpr const char* kDefaultInsertDelay = "10";

// CB_Insert's items and the panel picture of each pair.
constexpr std::array<const char*, 6> kItemKeys = {"Str410", "Str411", "Str412",
                                                  "Str413", "Str450", "Str451"};
// One picture per pair of items: configure uses index item / 2, so items 0 and 1 use index 0,
// items 2 and 3 use index 1, and items 4 and 5 use index 2.
constexpr std::array<const char*, 3> kBases = {"InsertDelayBase", "InsertKeyBase", "InsertXYBase"};
constexpr std::array<const char*, 3> kDelayCaptionKeys = {"Str414", "Str415", "Str416"};
// Prefixed to each delay caption's text.
constexpr const char* kCaptionIndent = "    ";

QLabel* textLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->resize(kLabelWidth, kEditHeight);
    return label;
}

// The pattern validator blocks other characters but still allows an empty text, and with
// "-?[0-9]*" a lone minus. keepInRange and the readers deal with the range.
QLineEdit* field(QWidget* parent, const char* name, int characters, const char* pattern,
                 int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(characters);
    edit->setAlignment(Qt::AlignCenter);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    edit->resize(width, kEditHeight);
    return edit;
}

// The button picture follows the pointer: entering shows hover and leaving goes back to normal, so
// a Selected state set by a click is replaced on the next leave.
void hoverPictures(QObject* owner, SkinButton& button) {
    SkinButton* target = &button;
    QObject::connect(button.label(), &ClickLabel::entered, owner,
                     [target] { target->setState(ButtonState::Hover); });
    QObject::connect(button.label(), &ClickLabel::left, owner,
                     [target] { target->setState(ButtonState::Normal); });
}

} // namespace

MacroInsertPanel::MacroInsertPanel(QWidget* page)
    : QObject(page), m_page(page), m_base(new QLabel(page)), m_box(new QGroupBox(page)) {
    m_base->setObjectName("Img_InsertBase");
    // The base starts on the first pair's picture and sizes itself to it; the box then takes that
    // size so it lies exactly over the picture.
    m_base->setPixmap(skinPixmap(kBases[0]));
    m_base->adjustSize();
    m_box->setObjectName("Gb_Insert");
    m_box->setFlat(true);
    m_box->setStyleSheet("QGroupBox#Gb_Insert { border: none; margin: 0; background: "
                         "transparent; }");
    m_box->resize(m_base->size());

    m_items = new QComboBox(m_box);
    m_items->setObjectName("CB_Insert");
    m_items->resize(kComboWidth, kComboHeight);
    // Items start empty and get their texts in applyTexts. The signal is connected after filling,
    // so the index change from adding the first item cannot call configure before the other
    // widgets exist.
    for (std::size_t i = 0; i < kItemKeys.size(); ++i)
        m_items->addItem(QString());
    connect(m_items, &QComboBox::currentIndexChanged, this, &MacroInsertPanel::configure);

    m_delay =
        new DelayChoice(m_box, {{"LED_InsertRecDelay", "LED_InsertDelayTime", "LED_InsertNoDelay"},
                                {"rb_InsertRecDelay", "rb_InsertDelayTime", "rb_InsertNoDelay"},
                                {"IB_InsertRecDelay", "IB_InsertDelayTime", "IB_InsertNoDelay"}});
    // Captions get a fixed size so the whole caption width takes clicks.
    for (std::size_t i = 0; i < 3; ++i)
        m_delay->caption(i)->resize(kCaptionWidth, kEditHeight);
    // A user's delay-mode click repaints the fields, since in the key items the delay edit is
    // greyed unless the mode is fixed.
    connect(m_delay, &DelayChoice::chosen, this, &MacroInsertPanel::paintColours);
    // GB_Dis lies over the delay choices while an insert recording runs and takes their clicks.
    m_cover = new ClickLabel(m_box);
    m_cover->setObjectName("GB_Dis");
    m_cover->hide();

    m_delayEdit = field(m_box, "Edt_InsertDelay", kDelayDigits, "[0-9]*", kEditWidth);
    m_delayEdit->setText(kDefaultInsertDelay);
    m_delayLabel = textLabel(m_box, "lbl_Delay");
    m_msLabel = textLabel(m_box, "lbl_s_A");
    m_x = field(m_box, "edt_XAxisValue", kAxisCharacters, "-?[0-9]*", kAxisWidth);
    m_xLabel = textLabel(m_box, "lbl_XAxisValue");
    m_y = field(m_box, "edt_YAxisValue", kAxisCharacters, "-?[0-9]*", kAxisWidth);
    m_yLabel = textLabel(m_box, "lbl_YAxisValue");
    m_repeat = field(m_box, "edt_Repeat", kRepeatDigits, "[0-9]*", kAxisWidth);
    m_repeatLabel = textLabel(m_box, "lbl_Repeat");
    // Each edit is checked after every user edit against its own limit.
    for (QLineEdit* edit : {m_delayEdit, m_x, m_y, m_repeat})
        connect(edit, &QLineEdit::textEdited, this, [this, edit] { keepInRange(edit); });
    m_x->setText("0");
    m_y->setText("0");

    m_start = std::make_unique<SkinButton>(m_box, "Img_InsertStart", "Btn_InsertStart", "MacroS_");
    m_ok = std::make_unique<SkinButton>(m_box, "Img_OK", "Btn_OK", "MacroBtnS_");
    m_cancel = std::make_unique<SkinButton>(m_box, "Img_Cancel", "Btn_Cancel", "MacroBtnS_");
    for (SkinButton* button : {m_start.get(), m_ok.get(), m_cancel.get()})
        hoverPictures(this, *button);
    connect(m_start->label(), &ClickLabel::clicked, this, &MacroInsertPanel::startClicked);
    // OK and Cancel show their selected picture, then emit; open resets them to normal.
    connect(m_ok->label(), &ClickLabel::clicked, this, [this] {
        m_ok->setState(ButtonState::Selected);
        emit okClicked();
    });
    connect(m_cancel->label(), &ClickLabel::clicked, this, [this] {
        m_cancel->setState(ButtonState::Selected);
        emit cancelClicked();
    });
    // The panel starts hidden.
    close();
}

MacroInsertPanel::~MacroInsertPanel() = default;

void MacroInsertPanel::applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) {
    // Layout values without the panel's keys leave it unchanged.
    if (!values.has("InsertBtnCancel_Y"))
        return;
    m_font = colourOf(kept.insertPanelFont);
    m_selected = colourOf(kept.selectedLineBack);
    m_editColours.text = colourOf(kept.macroFont);
    m_editColours.back = colourOf(kept.macroButtonBack);
    if (const auto border = values.colour("Color_F_LBorder"))
        m_editColours.border = colourOf(*border);
    const int size = values.value("Size_F");
    // Every child of the box gets the same point size: combo, edits and button labels alike.
    for (QWidget* control : m_box->findChildren<QWidget*>())
        setPointSize(control, size);

    const QPoint at(values.value("Insert_X"), values.value("Insert_Y"));
    m_base->move(at);
    // The box sits at the base's position with its size, so child positions are measured from the
    // picture's corner.
    m_box->setGeometry(QRect(at, m_base->size()));
    m_items->move(values.value("InsertList_X"), values.value("InsertList_Y"));
    const int x = values.value("InsertRecDelay_X");
    const int y = values.value("InsertRecDelay_Y");
    const int pitch = values.value("InsertRecDelay_H");
    const int gap = values.value("InsertRecDelay_D");
    // The choices stack by pitch: with y 10 and pitch 20 they sit at 10, 30 and 50, each caption
    // gap pixels right of its picture.
    for (int i = 0; i < 3; ++i) {
        m_delay->picture(static_cast<std::size_t>(i))->move(x, y + i * pitch);
        m_delay->caption(static_cast<std::size_t>(i))->move(x + gap, y + i * pitch);
    }
    // The cover spans all three rows and their captions, so it catches every click on the choices.
    m_cover->setGeometry(x, y, gap + kCaptionWidth, 3 * pitch);
    const int dx = values.value("InsertDelayEdit_X");
    const int dy = values.value("InsertDelayEdit_Y");
    m_delayEdit->move(dx, dy);
    m_delayLabel->move(dx - 74, dy + 2);
    m_msLabel->move(dx + 44, dy + 2);
    const int ax = values.value("InsertAxisEdit_X");
    const int ay = values.value("InsertAxisEdit_Y");
    // X's edit starts 80 pixels left of ax and, 44 wide, ends at ax - 36, just before the Y
    // caption at ax - 32.
    m_x->move(ax - 80, ay);
    m_xLabel->move(ax - 120, ay + 2);
    m_y->move(ax, ay);
    m_yLabel->move(ax - 32, ay + 2);
    // The repeat edit shares the Y edit's place; configure keeps it hidden.
    m_repeat->move(ax, ay);
    m_repeatLabel->move(ax - 64, ay + 2);
    m_start->place(values.value("InsertBtnStart_X"), values.value("InsertBtnStart_Y"));
    m_ok->place(values.value("InsertBtnOK_X"), values.value("InsertBtnOK_Y"));
    m_cancel->place(values.value("InsertBtnCancel_X"), values.value("InsertBtnCancel_Y"));
    paintColours();
}

void MacroInsertPanel::applyTexts(const LanguageTexts& texts) {
    const auto text = [&texts](const char* key) { return QString::fromStdString(texts.text(key)); };
    const QString face = QString::fromStdString(texts.fontName());
    // Only the face is set here; colours come from paintColours.
    for (QWidget* control : m_box->findChildren<QWidget*>())
        setFace(control, face);
    {
        // The chosen item stays across a language change.
        const QSignalBlocker blocker(m_items);
        for (std::size_t i = 0; i < kItemKeys.size(); ++i)
            m_items->setItemText(static_cast<int>(i), text(kItemKeys[i]));
    }
    for (std::size_t i = 0; i < 3; ++i)
        m_delay->caption(i)->setText(kCaptionIndent + text(kDelayCaptionKeys[i]));
    m_delayLabel->setText(text("Str417"));
    m_msLabel->setText(text("Str418"));
    m_xLabel->setText(text("Str454"));
    m_yLabel->setText(text("Str455"));
    m_repeatLabel->setText(text("Str458"));
    m_start->label()->setText(text("Str400"));
    // Both OK captions are stored; configure shows the first for the delay items and the second
    // for the rest.
    m_okInsert = text("Str420");
    m_okDone = text("Str421");
    m_cancel->label()->setText(text("Str422"));
    // Applies the stored OK caption for the current item.
    configure();
}

void MacroInsertPanel::open() {
    {
        // The blocker keeps the index change from calling configure. configure then runs once
        // below, also when the index was already DelayFront and no signal would fire.
        const QSignalBlocker blocker(m_items);
        m_items->setCurrentIndex(DelayFront);
    }
    configure();
    // Clears a Selected state left by the last OK or Cancel click.
    m_ok->setState(ButtonState::Normal);
    m_cancel->setState(ButtonState::Normal);
    setShown(true);
}

void MacroInsertPanel::close() {
    setShown(false);
}

void MacroInsertPanel::setShown(bool shown) {
    m_base->setVisible(shown);
    m_box->setVisible(shown);
    if (shown) {
        m_base->raise();
        m_box->raise();
    }
}

bool MacroInsertPanel::isOpen() const {
    // Checks visibility relative to the page, so the panel counts as open even while the page
    // itself is hidden.
    return m_box->isVisibleTo(m_page);
}

int MacroInsertPanel::item() const {
    return m_items->currentIndex();
}

DelaySetting MacroInsertPanel::insertDelay() const {
    // The delay text passes through limitDelayText before conversion.
    return {m_delay->mode(), static_cast<unsigned>(std::stoul(delayText()))};
}

std::string MacroInsertPanel::delayText() const {
    return limitDelayText(m_delayEdit->text().toStdString());
}

std::string MacroInsertPanel::xText() const {
    // Returned as typed; keepInRange has already limited it on each edit.
    return m_x->text().toStdString();
}

std::string MacroInsertPanel::yText() const {
    return m_y->text().toStdString();
}

void MacroInsertPanel::configure() {
    // currentIndex is -1 when there is no current item; clamping to 0 keeps the picture index in
    // range.
    const int item = std::max(0, m_items->currentIndex());
    const QPixmap base = skinPixmap(kBases[static_cast<std::size_t>(item / 2)]);
    m_base->setPixmap(base);
    const bool delay = item == DelayFront || item == DelayBack;
    const bool keys = item == KeyFront || item == KeyBack;
    const bool move = item == MoveFront || item == MoveBack;
    m_ok->label()->setText(delay ? m_okInsert : m_okDone);
    m_delayLabel->setVisible(delay);
    m_delayEdit->setVisible(delay || keys);
    m_msLabel->setVisible(delay || keys);
    for (std::size_t i = 0; i < 3; ++i) {
        m_delay->picture(i)->setVisible(keys);
        m_delay->caption(i)->setVisible(keys);
    }
    // Each time configure runs on a key item, including after a language change, the mode resets
    // to recorded. choose does not emit, so paintColours below does the repaint.
    if (keys)
        m_delay->choose(DelayMode::Recorded);
    m_start->setVisible(keys);
    for (QWidget* control : {static_cast<QWidget*>(m_x), static_cast<QWidget*>(m_xLabel),
                             static_cast<QWidget*>(m_y), static_cast<QWidget*>(m_yLabel)})
        control->setVisible(move);
    // The repeat field and its label stay hidden for every item.
    m_repeat->hide();
    m_repeatLabel->hide();
    paintColours();
}

void MacroInsertPanel::paintColours() {
    const bool keys = item() == KeyFront || item() == KeyBack;
    // In the key items the insert delay applies only to the fixed-delay mode.
    const bool delayGrey = m_recording || (keys && m_delay->mode() != DelayMode::Fixed);
    paintEdit(m_delayEdit, m_editColours, delayGrey);
    // X, Y and repeat are never greyed.
    for (QWidget* edit : {m_x, m_y, m_repeat})
        paintEdit(static_cast<QLineEdit*>(edit), m_editColours, false);
    // The combo's colours come from the layout values through a stylesheet, with the selected-line
    // colour as its drop-down highlight.
    m_items->setStyleSheet(
        QString("QComboBox#CB_Insert { color: %1; background: %2; border: 1px solid %3;"
                " padding-left: 4px; }"
                "QComboBox#CB_Insert QAbstractItemView { color: %1; background: %2;"
                " selection-background-color: %4; }")
            .arg(m_font.name(), m_editColours.back.name(), m_editColours.border.name(),
                 m_selected.name()));
    for (std::size_t i = 0; i < 3; ++i) {
        // Captions turn grey while recording, when the cover also takes their clicks.
        setTextColour(m_delay->caption(i), m_recording ? kReadOnlyGrey : m_font);
    }
    setTextColour(m_delayLabel, m_font);
    setTextColour(m_msLabel, delayGrey ? kReadOnlyGrey : m_font);
    for (QLabel* label : {m_xLabel, m_yLabel, m_repeatLabel})
        setTextColour(label, m_font);
    // A disabled button label is grey; when enabled, Start uses the panel font colour while OK and
    // Cancel use white.
    for (SkinButton* button : {m_start.get(), m_ok.get(), m_cancel.get()}) {
        const bool enabled = button->label()->isEnabled();
        setTextColour(button->label(),
                      enabled ? (button == m_start.get() ? m_font : Qt::white) : kReadOnlyGrey);
    }
}

void MacroInsertPanel::setRecording(bool recording, const QString& caption) {
    m_recording = recording;
    // While recording, the item can't change, OK and Cancel take no clicks, and the raised cover
    // takes the delay choices' clicks; the caller supplies Start's caption for each state.
    m_items->setEnabled(!recording);
    m_cover->setVisible(recording);
    if (recording)
        m_cover->raise();
    m_ok->label()->setEnabled(!recording);
    m_cancel->label()->setEnabled(!recording);
    m_start->label()->setText(caption);
    paintColours();
}

void MacroInsertPanel::keepInRange(QLineEdit* edit) {
    const std::string typed = edit->text().toStdString();
    std::string kept = typed;
    // The delay and repeat edits have their own limits, and X and Y share the axis limit. The text
    // is rewritten only when the limit changed it, and setText does not emit textEdited, so this
    // does not recurse.
    if (edit == m_delayEdit)
        kept = limitDelayText(typed);
    else if (edit == m_repeat)
        kept = limitRepeatText(typed);
    else
        kept = limitAxisText(typed);
    if (kept != typed)
        edit->setText(QString::fromStdString(kept));
}

} // namespace gm

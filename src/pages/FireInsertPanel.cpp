/*
 * Runs the fire-macro editor's insert panel, a QLabel picture with a sibling QWidget of the same
 * size laid over it at the same page position. The constructor builds the choice box, the fields
 * and the two skinned buttons, then closes the panel; open() shows it and resets it to the first
 * choice. choose() decides which fields, which background picture and which OK caption go with a
 * choice, and line() reads those same fields back. On OK, the line is inserted into the shared
 * working list beside its selection, and inserted() is emitted only when that insertion succeeds.
 */
#include "pages/FireInsertPanel.h"

#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace gm {

namespace {

// The panel's picture is 207 x 162; the places inside it follow the macro page's insert panel.
constexpr QSize kPanelSize{207, 162};
constexpr QRect kChoice{10, 8, 187, 22};
constexpr QPoint kDelayEdit{90, 102};
constexpr QPoint kAxisEdit{150, 60};
constexpr QSize kEditSize{44, 22};
constexpr QPoint kOkButton{108, 130};
constexpr QPoint kCancelButton{156, 130};
constexpr int kDelayDigits = 5;
constexpr int kAxisCharacters = 4;
constexpr int kRepeatDigits = 3;

// The order must match the Item enum, because applyTexts() replaces the items by index and
// choose() and line() compare the combo index with Item values. Until applyTexts() runs, the items
// show these keys.
constexpr const char* kItemKeys[FireInsertPanel::kItems] = {"Str410", "Str411", "Str450",
                                                            "Str451", "Str456", "Str457"};
constexpr const char* kPictures[] = {"InsertDelayBase", "InsertXYBase", "InsertKeyBase"};

// Converts the std::string results of the text and rule helpers for Qt widgets.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QLabel* makeLabel(QWidget* parent, const char* name, QPoint at) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->move(at);
    return label;
}

// The validator only stops typing or pasting that breaks the pattern; range rules are added later
// by limit(). The validator is parented to the edit, so it is deleted with it.
QLineEdit* makeEdit(QWidget* parent, const char* name, QPoint at, const char* pattern) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(QRect(at, kEditSize));
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
    return edit;
}

// A small skinned button: its picture under a label that takes the pointer.
ClickLabel* makeButton(QWidget* parent, const char* image, const char* label, QPoint at,
                       QLabel*& picture) {
    // The picture is sized from its pixmap, and the click label then copies that geometry, so the
    // label covers the picture exactly. Hover swaps between the two pixmaps; okClicked() and the
    // cancel handler set the pressed pixmap, and open() resets both.
    picture = new QLabel(parent);
    picture->setObjectName(image);
    picture->setPixmap(skinPixmap("MacroBtnS_01"));
    picture->move(at);
    picture->resize(picture->pixmap().size());
    auto* button = new ClickLabel(parent);
    button->setObjectName(label);
    button->setAlignment(Qt::AlignCenter);
    button->setGeometry(picture->geometry());
    QObject::connect(button, &ClickLabel::entered, picture,
                     [picture] { picture->setPixmap(skinPixmap("MacroBtnS_02")); });
    QObject::connect(button, &ClickLabel::left, picture,
                     [picture] { picture->setPixmap(skinPixmap("MacroBtnS_01")); });
    return button;
}

} // namespace

FireInsertPanel::FireInsertPanel(QWidget* page, MacroWorkingList& list)
    : QObject(page), m_list(list) {
    // The picture is created before the panel, so the panel stacks above it. Both are children of
    // the page, not of each other, which is why place(), open() and close() move, show and hide
    // both.
    m_picture = new QLabel(page);
    m_picture->setObjectName("Img_FireInsert");
    m_picture->resize(kPanelSize);
    m_panel = new QWidget(page);
    m_panel->setObjectName("Gb_InsertFire");
    m_panel->resize(kPanelSize);
    createFields(m_panel);
    m_okCaptions = {"Insert", "OK"};
    // The panel starts hidden, so isOpen() is false until open().
    close();
}

void FireInsertPanel::createFields(QWidget* panel) {
    m_choice = new QComboBox(panel);
    m_choice->setObjectName("CB_InsertFire");
    m_choice->setGeometry(kChoice);
    for (const char* key : kItemKeys)
        m_choice->addItem(key);
    connect(m_choice, &QComboBox::currentIndexChanged, this, &FireInsertPanel::choose);

    // Labels sit relative to their edits. For example, the delay label goes to (90-74, 102+2) =
    // (16, 104), and the unit label goes just right of the 44-wide edit at (138, 104).
    m_delayLabel = makeLabel(panel, "lbl_FireDelay", kDelayEdit + QPoint(-74, 2));
    m_delay = makeEdit(panel, "Edt_InsertFireDelay", kDelayEdit, "[0-9]{0,5}");
    m_delay->setMaxLength(kDelayDigits);
    m_delay->setText("1");
    m_msLabel = makeLabel(panel, "lbl_Fires_A", kDelayEdit + QPoint(kEditSize.width() + 4, 2));
    m_xLabel = makeLabel(panel, "lbl_FireXAxisValue", kAxisEdit + QPoint(-120, 2));
    m_x = makeEdit(panel, "edt_FireXAxisValue", kAxisEdit + QPoint(-80, 0), "-?[0-9]{0,3}");
    m_x->setMaxLength(kAxisCharacters);
    m_yLabel = makeLabel(panel, "lbl_FireYAxisValue", kAxisEdit + QPoint(-32, 2));
    m_y = makeEdit(panel, "edt_FireYAxisValue", kAxisEdit, "-?[0-9]{0,3}");
    m_y->setMaxLength(kAxisCharacters);
    // The repeat field takes the Y field's place. choose() never shows both together, so they do
    // not overlap on screen.
    m_repeatLabel = makeLabel(panel, "lbl_FireRepeat", kAxisEdit + QPoint(-64, 2));
    m_repeat = makeEdit(panel, "edt_FireRepeat", kAxisEdit, "[0-9]{0,3}");
    m_repeat->setMaxLength(kRepeatDigits);
    for (QLineEdit* axis : {m_x, m_y})
        axis->setText("0");
    m_repeat->setText("0");
    // The validators allow only the pattern's characters; the rules in limit() then adjust the
    // text to each field's range.
    limit(m_delay, limitDelayText);
    limit(m_x, limitAxisText);
    limit(m_y, limitAxisText);
    limit(m_repeat, limitRepeatText);

    m_ok = makeButton(panel, "Img_FireOK", "Btn_FireOK", kOkButton, m_okImage);
    m_cancel = makeButton(panel, "Img_FireCancel", "Btn_FireCancel", kCancelButton, m_cancelImage);
    connect(m_ok, &ClickLabel::clicked, this, &FireInsertPanel::okClicked);
    // Cancel only shows the pressed picture and signals; hiding the panel is left to whoever
    // receives cancelled().
    connect(m_cancel, &ClickLabel::clicked, this, [this] {
        m_cancelImage->setPixmap(skinPixmap("MacroBtnS_03"));
        emit cancelled();
    });
}

// Edt_InsertFireDelayChange, edt_FireXAxisValueChange, edt_FireYAxisValueChange,
// edt_FireRepeatChange: the field shows its value inside the field's range.
void FireInsertPanel::limit(QLineEdit* edit, std::string (*rule)(std::string_view)) {
    // The rule gets the whole new text. When its result differs, the corrected text is written
    // with the edit's signals blocked, so this handler is not re-entered by its own setText.
    connect(edit, &QLineEdit::textChanged, this, [edit, rule](const QString& text) {
        const QString limited = qs(rule(text.toStdString()));
        if (limited != text) {
            const QSignalBlocker blocker(edit);
            edit->setText(limited);
        }
    });
}

void FireInsertPanel::place(int x, int y) {
    m_picture->move(x, y);
    m_panel->move(x, y);
}

void FireInsertPanel::open() {
    m_okImage->setPixmap(skinPixmap("MacroBtnS_01"));
    m_cancelImage->setPixmap(skinPixmap("MacroBtnS_01"));
    m_picture->show();
    m_panel->show();
    m_picture->raise();
    m_panel->raise();
    // With signals blocked, setting the index does not call choose() through the connection.
    // choose() is then called directly, so the fields and picture update even when the index was
    // already DelayFront.
    const QSignalBlocker blocker(m_choice);
    m_choice->setCurrentIndex(DelayFront);
    choose(DelayFront);
}

void FireInsertPanel::close() {
    m_picture->hide();
    m_panel->hide();
}

bool FireInsertPanel::isOpen() const {
    return !m_panel->isHidden();
}

int FireInsertPanel::item() const {
    return m_choice->currentIndex();
}

void FireInsertPanel::choose(int item) {
    const bool delay = item == DelayFront || item == DelayBack;
    const bool axis = item == AxisFront || item == AxisBack;
    const bool repeat = item == RepeatStart;
    // Delay choices use picture 0 and axis choices use picture 1; RepeatStart and RepeatStop both
    // use picture 2. RepeatStop shows no field at all.
    m_picture->setPixmap(skinPixmap(kPictures[delay ? 0 : axis ? 1 : 2]));
    for (QWidget* widget : {static_cast<QWidget*>(m_delayLabel), static_cast<QWidget*>(m_delay),
                            static_cast<QWidget*>(m_msLabel)})
        widget->setVisible(delay);
    for (QWidget* widget : {static_cast<QWidget*>(m_xLabel), static_cast<QWidget*>(m_x),
                            static_cast<QWidget*>(m_yLabel), static_cast<QWidget*>(m_y)})
        widget->setVisible(axis);
    m_repeatLabel->setVisible(repeat);
    m_repeat->setVisible(repeat);
    // Delay choices take the first caption and every other choice takes the second.
    m_ok->setText(qs(m_okCaptions[delay ? 0 : 1]));
}

std::optional<std::string> FireInsertPanel::line() const {
    switch (item()) {
    case DelayFront:
    case DelayBack:
        return delayEditLine(m_delay->text().toStdString());
    case AxisFront:
    case AxisBack:
        return moveEditLine(m_x->text().toStdString(), m_y->text().toStdString());
    case RepeatStart:
        return repeatStartEditLine(m_repeat->text().toStdString());
    case RepeatStop:
        return macroline::repeatEndLine();
    // Reached for an index outside the enum, such as -1 when the box has no current item.
    default:
        return std::nullopt;
    }
}

// Btn_FireOKClick: the chosen line beside the selected row, which then is the new line.
void FireInsertPanel::okClicked() {
    // The pressed picture stays after OK; open() restores the normal one.
    m_okImage->setPixmap(skinPixmap("MacroBtnS_03"));
    const std::optional<std::string> text = line();
    // Nothing is emitted when line() gives nothing or when the insertion fails, so the panel stays
    // as it is.
    if (!text || !insertBesideSelection(m_list, insertSideForItem(item()), *text))
        return;
    emit inserted();
}

void FireInsertPanel::applyTexts(const LanguageTexts& texts) {
    // Blocks the choice box's signals while its item texts are replaced.
    const QSignalBlocker blocker(m_choice);
    for (int i = 0; i < kItems; ++i)
        m_choice->setItemText(i, qs(texts.text(kItemKeys[i])));
    m_okCaptions = {texts.text("Str420"), texts.text("Str421")};
    m_cancel->setText(qs(texts.text("Str422")));
    m_delayLabel->setText(qs(texts.text("Str417")));
    m_msLabel->setText(qs(texts.text("Str418")));
    m_xLabel->setText(qs(texts.text("Str454")));
    m_yLabel->setText(qs(texts.text("Str455")));
    m_repeatLabel->setText(qs(texts.text("Str458")));
    // The labels were created without a size, so they are resized to fit each new text.
    for (QLabel* label : {m_delayLabel, m_msLabel, m_xLabel, m_yLabel, m_repeatLabel})
        label->adjustSize();
    // Reapplies the current choice so the OK button takes the newly loaded caption.
    choose(item());
}

void FireInsertPanel::applyFont(int pointSize, const QColor& font, const QColor& fieldBack) {
    const QString style = QString("color: %1;").arg(font.name());
    const QString field =
        QString("QLineEdit { color: %1; background: %2; }").arg(font.name(), fieldBack.name());
    // findChildren is recursive, so every descendant of the panel is restyled, but the picture is
    // not, since it is not the panel's child. A pointSize of zero or less keeps each widget's
    // current size.
    for (QWidget* widget : m_panel->findChildren<QWidget*>()) {
        QFont f = widget->font();
        if (pointSize > 0)
            f.setPointSize(pointSize);
        widget->setFont(f);
        // Edits get both text and background colours; labels get only the text colour.
        if (qobject_cast<QLineEdit*>(widget))
            widget->setStyleSheet(field);
        else if (qobject_cast<QLabel*>(widget))
            widget->setStyleSheet(style);
    }
}

} // namespace gm

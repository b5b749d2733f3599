/*
 * Drives the advanced page's fire-key editors: for each fire key, a repeat-count edit, an interval
 * edit and a continuous check drawn as a picture under a click label. The values live in
 * m_settings. RefreshUI() fills them from the stored block and from the current profile's key
 * codes, and showFireKeys() fills them from the engineer page. Edits and clicks update m_settings
 * and call SettingFireKey(), which writes through the shared context and emits fireKeysShown()
 * when the write is stored. The edits' text is always set by draw(), and since textEdited is not
 * emitted for programmatic text, drawing never triggers a commit.
 */
#include "pages/FireKeysGroup.h"

#include "config/UserSectionFields.h"
#include "operations/FireKeyEditing.h"
#include "pages/AdvancedPageStyle.h"
#include "shell/PageLayoutPass.h"
#include "shell/PageNaming.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <string>

namespace gm {

namespace {

// Shared by the repeat and interval edits.
constexpr QSize kEditSize{60, 20};
constexpr int kEditFontSize = 9;
// Room for one digit more than the range holds, so an overlong value is seen and clamped.
constexpr int kRepeatLength = 3;
constexpr int kIntervalLength = 5;
constexpr int kCheckLabelMargin = 2; // the check rule: label 2 pixels out on every side
constexpr int kProfileMask = 0x0F;
constexpr const char* kCheckOn = "CbS_E";
constexpr const char* kCheckOff = "CbS_D";

QLineEdit* digitEdit(QWidget* page, const QString& name, int maxLength) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    // Only digits can be typed or pasted in.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    edit->resize(kEditSize);
    edit->setAlignment(Qt::AlignCenter);
    advanced::setPointSize(edit, kEditFontSize);
    return edit;
}

QString rgb(const LayoutColour& colour) {
    return QString("rgb(%1, %2, %3)").arg(colour.r).arg(colour.g).arg(colour.b);
}

} // namespace

FireKeysGroup::FireKeysGroup(QWidget* page, PageContext context)
    : QObject(page), m_context(std::move(context)) {
    for (std::size_t k = 0; k < kFireKeyCount; ++k) {
        // Object names count from 1, so index 0 becomes Edt_Repeat1, Edt_DelayTime1 and
        // Img_Fire1Continue.
        const int key = static_cast<int>(k + 1);
        m_repeat[k] = digitEdit(page, QString("Edt_Repeat%1").arg(key), kRepeatLength);
        // textEdited reports only user typing, while editingFinished comes on Return or focus
        // loss. Each pair calls the matching Edited and Left handler.
        connect(m_repeat[k], &QLineEdit::textEdited, this, [this, k] { repeatEdited(k); });
        connect(m_repeat[k], &QLineEdit::editingFinished, this, [this, k] { repeatLeft(k); });
        m_interval[k] = digitEdit(page, QString("Edt_DelayTime%1").arg(key), kIntervalLength);
        connect(m_interval[k], &QLineEdit::textEdited, this, [this, k] { intervalEdited(k); });
        connect(m_interval[k], &QLineEdit::editingFinished, this, [this, k] { intervalLeft(k); });

        m_continuousImages[k] = new QLabel(page);
        m_continuousImages[k]->setObjectName(QString("Img_Fire%1Continue").arg(key));
        m_continuousLabels[k] = new ClickLabel(page);
        m_continuousLabels[k]->setObjectName(QString("lbl_Fire%1Continue").arg(key));
        connect(m_continuousLabels[k], &ClickLabel::clicked, this,
                [this, k] { continuousClicked(k); });
        // m_settings is still value-initialised here, so each key first shows its zero values and
        // the unchecked picture. This also gives the image a size before applyLayout() needs it.
        draw(k);
    }
}

FireKeysGroup::~FireKeysGroup() = default;

// --- layout and language ---------------------------------------------------------------------

void FireKeysGroup::applyLayout(const PageLayoutValues& values) {
    // A colour missing from the layout is left out of the style. If all three are missing, the
    // style is empty, which clears any earlier one.
    const std::optional<LayoutColour> font = values.colour("Color_D_notSelected");
    const std::optional<LayoutColour> back = values.colour("Color_D_Back");
    const std::optional<LayoutColour> border = values.colour("Color_D_Border");
    for (std::size_t k = 0; k < kFireKeyCount; ++k) {
        for (QLineEdit* edit : {m_repeat[k], m_interval[k]}) {
            QString style;
            if (font)
                style += "color: " + rgb(*font) + ";";
            if (back)
                style += "background: " + rgb(*back) + ";";
            if (border)
                style += "border: 1px solid " + rgb(*border) + ";";
            edit->setStyleSheet(style);
        }
        // Key names are built per fire key; for k = 0 the stem is "FK1", giving "FK1Cnt_Y" and
        // "FK1Cnt_X". Each position is applied only when its _Y key exists.
        const std::string stem = "FK" + std::to_string(k + 1);
        if (values.has(stem + "Cnt_Y"))
            m_repeat[k]->move(values.value(stem + "Cnt_X"), values.value(stem + "Cnt_Y"));
        if (values.has(stem + "Delay_Y"))
            m_interval[k]->move(values.value(stem + "Delay_X"), values.value(stem + "Delay_Y"));
        if (values.has(stem + "Continue_Y")) {
            const QPoint at(values.value(stem + "Continue_X"), values.value(stem + "Continue_Y"));
            m_continuousImages[k]->move(at);
            // The click label is wider and taller than the image by twice the margin. For example,
            // a 13x13 image at (100, 50) gets a label at (98, 50) sized 17x17.
            m_continuousLabels[k]->setGeometry(
                QRect(at - QPoint(kCheckLabelMargin, 0),
                      m_continuousImages[k]->size() +
                          QSize(2 * kCheckLabelMargin, 2 * kCheckLabelMargin)));
        }
    }
}

void FireKeysGroup::applyTexts(const LanguageTexts& texts) {
    // Only the font face changes here; the edits keep the point size set in digitEdit().
    const QString face = QString::fromStdString(texts.fontName());
    for (std::size_t k = 0; k < kFireKeyCount; ++k) {
        advanced::setFontFace(m_repeat[k], face);
        advanced::setFontFace(m_interval[k], face);
    }
}

// --- showing ---------------------------------------------------------------------------------

void FireKeysGroup::RefreshUI() {
    // The block gives the repeat counts and intervals; the continuous flags live in the codes.
    const FireKeySettings block = fireKeySettingsOf(m_context.config.copies.fireKeys);
    for (std::size_t k = 0; k < kFireKeyCount; ++k) {
        // The block read has no continuous flag, so each key's current flag is kept across it.
        const bool continuous = m_settings[k].continuous;
        m_settings[k] = heldToFireKeyRange(block[k]);
        m_settings[k].continuous = continuous;
    }
    // RefreshFireKey: the current profile's keys named after a fire key show what they carry.
    const NamingContext naming =
        pageNamingContext(m_context.config, m_context.text(), m_context.libraryCodes());
    const SlotNames names = slotNamesFromCodes(m_context.config.functionCodes, naming);
    // The profile byte from the user section is masked before being passed as a single-profile
    // list.
    const std::array<int, 1> profile{fieldValue(m_context.config.copies.user, user::kProfileByte) &
                                     kProfileMask};
    const FireKeyShown shown =
        fireKeysOfSlots(m_context.config.functionCodes, names, profile, m_context.text());
    for (std::size_t k = 0; k < kFireKeyCount; ++k) {
        // A key the current profile shows replaces the whole setting, its continuous flag
        // included. Keys not shown keep the block's values.
        if (shown[k])
            m_settings[k] = heldToFireKeyRange(*shown[k]);
        draw(k);
    }
}

// Only the stored settings and the drawing change; SettingFireKey() is not called, and setText
// does not emit textEdited.
void FireKeysGroup::showFireKeys(const FireKeySettings& settings) {
    for (std::size_t k = 0; k < kFireKeyCount; ++k) {
        m_settings[k] = heldToFireKeyRange(settings[k]);
        draw(k);
    }
}

void FireKeysGroup::draw(std::size_t k) {
    m_repeat[k]->setText(QString::number(m_settings[k].repeat));
    m_interval[k]->setText(QString::number(m_settings[k].interval));
    drawContinuous(k);
}

void FireKeysGroup::drawContinuous(std::size_t k) {
    const QPixmap picture = skinPixmap(m_settings[k].continuous ? kCheckOn : kCheckOff);
    m_continuousImages[k]->setPixmap(picture);
    m_continuousImages[k]->resize(picture.size());
}

// --- changing --------------------------------------------------------------------------------

namespace {

// Shows the corrected text; true when the edit holds a value to send that differs from `held`
// or that the user typed (`always`).
bool takeEdit(QLineEdit* edit, const EditValue<int>& result, int& held, bool always) {
    // The text is rewritten only when the corrected text differs, so an unchanged edit keeps its
    // cursor.
    if (edit->text().toStdString() != result.text)
        edit->setText(QString::fromStdString(result.text));
    // Typing sends even an unchanged value, while leaving sends only a change. For example, with
    // held 5, typing "5" sends, but leaving with "5" does not. No value means nothing is sent.
    if (!result.value || (!always && *result.value == held))
        return false;
    held = *result.value;
    return true;
}

} // namespace

void FireKeysGroup::repeatEdited(std::size_t k) {
    if (takeEdit(m_repeat[k], repeatEditChanged(m_repeat[k]->text().toStdString()),
                 m_settings[k].repeat, true))
        SettingFireKey();
}

void FireKeysGroup::repeatLeft(std::size_t k) {
    if (takeEdit(m_repeat[k], repeatEditLeft(m_repeat[k]->text().toStdString()),
                 m_settings[k].repeat, false))
        SettingFireKey();
}

void FireKeysGroup::intervalEdited(std::size_t k) {
    if (takeEdit(m_interval[k], intervalEditChanged(m_interval[k]->text().toStdString()),
                 m_settings[k].interval, true))
        SettingFireKey();
}

void FireKeysGroup::intervalLeft(std::size_t k) {
    if (takeEdit(m_interval[k], intervalEditLeft(m_interval[k]->text().toStdString()),
                 m_settings[k].interval, false))
        SettingFireKey();
}

void FireKeysGroup::continuousClicked(std::size_t k) {
    // Every click flips the flag and commits, with no comparison against the stored value.
    m_settings[k].continuous = !m_settings[k].continuous;
    drawContinuous(k);
    SettingFireKey();
}

void FireKeysGroup::SettingFireKey() {
    // The names are taken before anything changes, so the codes are still recognised by the
    // fire keys' old parameters.
    const NamingContext naming =
        pageNamingContext(m_context.config, m_context.text(), m_context.libraryCodes());
    const SlotNames names = slotNamesFromCodes(m_context.config.functionCodes, naming);
    // m_settings is passed whole, so one change writes all fire keys.
    const FireKeyCommit commit =
        gm::SettingFireKey(m_context.config, m_context.link, m_context.bulkTransfer, m_settings,
                           names, m_context.text());
    // The engineer page's mirror is told only when the commit reports the settings as stored.
    if (commit.stored)
        emit fireKeysShown(m_settings);
}

} // namespace gm

/*
 * Builds the engineer tab's widgets: two columns of option-byte groups, then a right-hand column
 * with the sensor-register grid above a row of the single-byte XDATA editor, the LED init rows,
 * the LED-parameter box and the breathing rows. The rows inside each group come from the shared
 * EngineerFieldControls, keyed by the group's object name. This class keeps only the XDATA address
 * and value edits and the two boxes whose titles it sets. Read, Write and Changed XData each hide
 * the page's menus first, then pass the edit texts and the context's device link to the xdata
 * operations. Only Read writes anything back into the widgets.
 */
#include "pages/EngineerOptionsTab.h"

#include "operations/XDataAccess.h"
#include "pages/EngineerFieldControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace gm {

namespace {

// Copies the view's bytes as UTF-8 using its explicit size, so a string_view that is not
// null-terminated still converts correctly.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The option groups carry the XDATA addresses where the firmware keeps the option bytes.
struct OptionGroupCaption {
    const char* name;
    const char* title;
};
// Each caption's name is both the group's object name and the key addRows uses to pick that
// group's rows. The array order is the top-to-bottom order within the column.
constexpr OptionGroupCaption kLeftOptionGroups[] = {
    {"gbOption0", "Option 0 (0x70E0)"},
    {"gbOption4", "Option 4 (0x70E4)"},
    {"gbOption5", "Option 5 (0x70E5)"},
};
constexpr OptionGroupCaption kRightOptionGroups[] = {
    {"gbOption6", "Option 6 (0x70E6)"},
    {"gbOption7", "Option 7 (0x70E7)"},
};

// Only the sensor grid is spread over three columns of rows; every other group uses addRows'
// default.
constexpr int kSensorColumns = 3;
constexpr int kAddressEditWidth = 44;
constexpr int kValueEditWidth = 34;

// The max length and the validator both cap input at digits hex characters. With digits 4, "70e0"
// is accepted but a fifth character or a 'g' is refused, and an empty text stays acceptable. The
// validator is parented to the edit, so it is deleted with it.
QLineEdit* hexEdit(QWidget* parent, const char* name, std::size_t digits, std::string_view text,
                   int width) {
    auto* edit = new QLineEdit(qs(text), parent);
    edit->setObjectName(name);
    edit->setMaxLength(static_cast<int>(digits));
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString("[0-9A-Fa-f]{0,%1}").arg(digits)), edit));
    edit->setFixedWidth(width);
    return edit;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* push = new QPushButton(caption, parent);
    push->setObjectName(name);
    return push;
}

} // namespace

EngineerOptionsTab::EngineerOptionsTab(QWidget* tab, PageContext& context,
                                       EngineerFieldControls& fields)
    : QObject(tab), m_context(context) {
    auto* columns = new QHBoxLayout(tab);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(6);
    // Generic lambda, so the two caption arrays can be passed despite their different lengths. The
    // stretch after the groups keeps them packed at the top of the column.
    const auto optionColumn = [&](const auto& groups) {
        auto* column = new QVBoxLayout;
        for (const OptionGroupCaption& caption : groups) {
            QGroupBox* group = engineerGroup(tab, caption.name, caption.title);
            fields.addRows(group, gridOf(group), caption.name);
            column->addWidget(group);
        }
        column->addStretch();
        columns->addLayout(column);
    };
    optionColumn(kLeftOptionGroups);
    optionColumn(kRightOptionGroups);

    auto* right = new QVBoxLayout;
    // The sensor registers' group is captioned as the firmware tool has always named it.
    QGroupBox* sensors = engineerGroup(tab, "gbSensorLiftOff", "XData");
    fields.addRows(sensors, gridOf(sensors), "gbSensorLiftOff", kSensorColumns);
    right->addWidget(sensors);

    auto* lower = new QHBoxLayout;
    auto* xdataColumn = new QVBoxLayout;
    xdataColumn->addWidget(createXDataGroup(tab));
    // "Changed XData" stands on the tab itself, under the group.
    QPushButton* changed = button(tab, "btn_ChangeXData", "Changed XData");
    connect(changed, &QPushButton::clicked, this, &EngineerOptionsTab::changedXData);
    xdataColumn->addWidget(changed);
    QGroupBox* ledInit = engineerGroup(tab, "gb_LEDInit", "LED Init");
    fields.addRows(ledInit, gridOf(ledInit), "gb_LEDInit");
    xdataColumn->addWidget(ledInit);
    xdataColumn->addStretch();
    lower->addLayout(xdataColumn);

    // Gets no rows here. It is handed out through ledParameters() for the lighting controls to
    // fill, and its title comes from applyCaptions.
    m_ledParameters = engineerGroup(tab, "suiGroupBox1", "");
    auto* ledColumn = new QVBoxLayout;
    ledColumn->addWidget(m_ledParameters);
    ledColumn->addStretch();
    lower->addLayout(ledColumn);

    QGroupBox* breath = engineerGroup(tab, "gbLEDBreath", "");
    m_breath = breath;
    fields.addRows(breath, gridOf(breath), "gbLEDBreath");
    auto* breathColumn = new QVBoxLayout;
    breathColumn->addWidget(breath);
    breathColumn->addStretch();
    lower->addLayout(breathColumn);
    lower->addStretch();
    right->addLayout(lower);
    right->addStretch();
    columns->addLayout(right);
    columns->addStretch();
    // Sets the titles of the two untitled boxes; without this call they stay blank until the page
    // applies a caption column.
    applyCaptions(CaptionColumn::English);
}

void EngineerOptionsTab::applyCaptions(CaptionColumn column) {
    // These two captions were written in Chinese only. A Chinese system shows them as they
    // are; elsewhere (where a Chinese font may well be missing) they read in English, like the
    // caption table's English column.
    const bool chinese = column == CaptionColumn::SimplifiedChinese;
    m_ledParameters->setTitle(chinese ? QString::fromUtf8("LED灯参数") : "LED Parameters");
    m_breath->setTitle(chinese ? QString::fromUtf8("LED灯呼吸效果") : "LED Breathing Effect");
}

// Lays out a two-row grid: the address edit with Read, and the value edit with Write. Both edits
// start from the xdata module's initial texts and are kept as members because the slots read them.
QGroupBox* EngineerOptionsTab::createXDataGroup(QWidget* tab) {
    QGroupBox* group = engineerGroup(tab, "gbXData", "XData");
    QGridLayout* grid = gridOf(group);
    m_address = hexEdit(group, "edt_XDataAddr", xdata::kAddressDigits, xdata::kInitialAddress,
                        kAddressEditWidth);
    m_value = hexEdit(group, "edt_XDataValue", xdata::kValueDigits, xdata::kInitialValue,
                      kValueEditWidth);
    auto* addressLabel = new QLabel("Addr:", group);
    addressLabel->setObjectName("lbl_XDataAddr");
    auto* valueLabel = new QLabel("Value:", group);
    valueLabel->setObjectName("lbl_XDataValue");
    QPushButton* read = button(group, "btn_XDataRead", "Read");
    QPushButton* write = button(group, "btn_XDataWrite", "Write");
    grid->addWidget(addressLabel, 0, 0);
    grid->addWidget(m_address, 0, 1);
    grid->addWidget(read, 0, 2);
    grid->addWidget(valueLabel, 1, 0);
    grid->addWidget(m_value, 1, 1);
    grid->addWidget(write, 1, 2);
    connect(read, &QPushButton::clicked, this, &EngineerOptionsTab::readXData);
    connect(write, &QPushButton::clicked, this, &EngineerOptionsTab::writeXData);
    return group;
}

// The address goes out exactly as typed. The value edit is overwritten only when the operation
// returns a value, so a failed read leaves the old text in place.
void EngineerOptionsTab::readXData() {
    m_context.hideAllMenus();
    if (const std::optional<std::string> value =
            btn_XDataReadClick(m_context.link, m_address->text().toStdString()))
        m_value->setText(QString::fromStdString(*value));
}

// The write's result is discarded, so nothing on the tab changes after a write.
void EngineerOptionsTab::writeXData() {
    m_context.hideAllMenus();
    (void)btn_XDataWriteClick(m_context.link, m_address->text().toStdString(),
                              m_value->text().toStdString());
}

// Takes nothing from the edits; the operation is given only the device link.
void EngineerOptionsTab::changedXData() {
    m_context.hideAllMenus();
    btn_ChangeXDataClick(m_context.link);
}

} // namespace gm

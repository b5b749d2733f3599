/*
 * Assembles the engineer page on a bare group box: a banner that forwards presses, drags and
 * double clicks as signals, a close label, two rows of top buttons, the detection check boxes, and
 * a three-tab widget. The tab contents are built by the operator, options and gun tab classes,
 * which share one EngineerFieldControls. The performance and LED controls are then placed into
 * group boxes those tabs expose, so the tab objects must exist first. The m_filling flag, held by
 * reference by the field, operator, gun, performance and LED parts, is raised for the whole of
 * RefreshUI so their change handlers can ignore programmatic updates. The file operations return
 * early until attach has supplied the services they need.
 */
#include "pages/EngineerPage.h"

#include "config/PatchLedBlockFields.h"
#include "device/DeviceLink.h"
#include "operations/ConfigReset.h"
#include "operations/DeviceSession.h"
#include "operations/EngineerImports.h"
#include "operations/FireMacroWrites.h"
#include "operations/PatchCode.h"
#include "pages/AimKeyGroup.h"
#include "pages/ButtonPage.h"
#include "pages/EngineerFieldControls.h"
#include "pages/EngineerGunTab.h"
#include "pages/EngineerLedControls.h"
#include "pages/EngineerOperatorTab.h"
#include "pages/EngineerOptionsTab.h"
#include "pages/EngineerPerformanceControls.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <iterator>

namespace gm {

namespace {

// The skin's page colour: the engineer page has no picture of its own.
constexpr QRgb kPageColour = 0xFF16191E;
// Text colour for labels that sit directly on the page background.
constexpr const char* kOnPageText = "color: #C4CBD6;";
// The caption table's face is a Windows bitmap font; these stand in for it here, narrow enough
// for the page's dense groups.
const QStringList kCaptionFontStandIns{"Carlito", "Roboto", "DejaVu Sans"};
// Pixel size of the caption font set on every control.
constexpr int kFontPixels = 11;

// Geometry of the page's frame around the tabs.
constexpr int kBannerHeight = 40;
// Banner size. The first row of top buttons starts just to its right, at kBannerWidth + kGap.
constexpr int kBannerWidth = 150;
constexpr int kRowHeight = 24;
constexpr int kFirstRowTop = 8;
constexpr int kSecondRowTop = 44;
constexpr int kGap = 4;
// The tabs start below the second button row (44 + 24 = 68) with a 6-px gap, and fill the rest of
// the page inside kMargin.
constexpr int kTabsTop = 74;
constexpr int kMargin = 4;
constexpr int kChecksumWidth = 48;

// The page's buttons above the tabs: name, caption-table row, radio of a page button (0: none).
struct TopButton {
    const char* name;
    int captionRow;
    // A non-zero value is emitted through navigationRequested; zero leaves the button to be wired
    // by its name in createTopButtons.
    int radio;
    // Picks the row, and so which running x-position the button advances.
    bool firstRow;
};
// The first eight buttons fill the first row and the file and extra buttons fill the second. The
// last four are hidden again in the constructor.
constexpr TopButton kTopButtons[] = {
    {"Btn_Main_6", 0, 1, true},           {"Btn_Switch_6", 1, 2, true},
    {"Btn_Fixed_6", 2, 3, true},          {"Btn_Adv_6", 3, 4, true},
    {"Btn_Breath_6", 4, 5, true},         {"Btn_Macro_6", 5, 6, true},
    {"Btn_Update_6", 6, 7, true},         {"Btn_Engineer_6", 7, 8, true},
    {"Btn_Load_6", 8, 0, false},          {"Btn_Save_6", 9, 0, false},
    {"Btn_Default", 10, 0, false},        {"Btn_ImportBaseMacro", 11, 0, false},
    {"Btn_ImportGunMacro", 12, 0, false}, {"Btn_PatchCode", 13, 0, false},
};
// The extras the engineer code shows.
constexpr const char* kExtraButtons[] = {"Btn_Default", "Btn_ImportBaseMacro", "Btn_ImportGunMacro",
                                         "Btn_PatchCode"};

// The detection check boxes in refresh order of their keys, with their captions: a row of the
// built-in caption table, or a fixed text.
struct DetectionCheck {
    StatusEvent key;
    const char* name;
    int captionRow; // -1: the fixed caption
    const char* fixedCaption;
    // Invisible boxes are still created and kept in m_detectionChecks, so setDetectionCheck can
    // tick them, but they are not placed in the grid.
    bool visible;
};
// Index i here is index i in m_detectionChecks, and a visible entry's grid column is i, so the two
// visible boxes land in columns 0 and 3.
constexpr DetectionCheck kDetectionChecks[] = {
    {StatusEvent::CpiKey, "cb_CPITest", 45, "", true},
    {StatusEvent::CpiUpKey, "cb_CPIITest", -1, "CPI +", false},
    {StatusEvent::CpiDownKey, "cb_CPIDTest", -1, "CPI -", false},
    {StatusEvent::ProfileKey, "cb_ProfileTest", 147, "", true},
};
constexpr int kDetectionGroupCaptionRow = 146;

// The tabs of Pg_Parameter, in the order they stand.
constexpr const char* kOperatorTab = "  Operator  ";
constexpr const char* kEngineerTab = "  Advanced    ";
constexpr const char* kGunTab = "  Gun Confirm  ";

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont captionFont() {
    const QString face = qs(kBuiltInCaptionFont);
    QFont::insertSubstitutions(face, kCaptionFontStandIns);
    QFont font(face);
    font.setPixelSize(kFontPixels);
    return font;
}

} // namespace

EngineerPage::EngineerPage(QGroupBox* page, PageContext context, ButtonPage& buttons,
                           AimKeyGroup& aim)
    : QObject(page), m_page(page), m_context(std::move(context)), m_buttons(buttons) {
    // The window styles its page boxes by style sheet, which keeps palettes and fonts from
    // reaching the children: the page's colour joins that sheet, and every control gets the
    // caption font itself (applyCaptionFont).
    page->setStyleSheet(page->styleSheet() +
                        QString(" QGroupBox#%1 { background-color: %2; }")
                            .arg(page->objectName(), QColor::fromRgb(kPageColour).name()));
    // The page itself is filtered so that a left press on its bare background turns into
    // backgroundPressed and moveRequested (see eventFilter).
    page->installEventFilter(this);

    m_logo = new ClickLabel(page);
    m_logo->setObjectName("Img_Logo4");
    m_logo->setGeometry(0, 0, kBannerWidth, kBannerHeight);
    m_logo->setContentsMargins(12, 0, 0, 0);
    m_logo->setText("Engineer Mode");
    m_logo->setStyleSheet(kOnPageText);
    connect(m_logo, &ClickLabel::pressed, this, &EngineerPage::backgroundPressed);
    connect(m_logo, &ClickLabel::dragStarted, this, &EngineerPage::moveRequested);
    connect(m_logo, &ClickLabel::doubleClicked, this, &EngineerPage::bannerDoubleClicked);

    auto* close = new ClickLabel(page);
    close->setObjectName("Btn_Close");
    close->setPixmap(skinPixmap("ExitS_01"));
    close->adjustSize();
    // Places the close label 12 px in from the top-right corner of the fixed page width. For
    // example, a 30-px pixmap lands at x = 1256 - 30 - 12 = 1214.
    close->move(kSize.width() - close->width() - 12, 12);
    connect(close, &ClickLabel::clicked, this, &EngineerPage::closeRequested);

    // These come before the tabs because the operator tab is given m_test, the detection group
    // built here.
    createTopButtons();
    createDetectionGroup();

    m_tabs = new QTabWidget(page);
    m_tabs->setObjectName("Pg_Parameter");
    // Works out to x 4, y 74, width 1256 - 8 = 1248 and height 680 - 74 - 4 = 602.
    m_tabs->setGeometry(kMargin, kTabsTop, kSize.width() - 2 * kMargin,
                        kSize.height() - kTabsTop - kMargin);
    auto* operatorTab = new QWidget;
    operatorTab->setObjectName("ts_Operator");
    auto* engineerTab = new QWidget;
    engineerTab->setObjectName("ts_Engineer");
    auto* gunTab = new QWidget;
    gunTab->setObjectName("ts_Gun");
    m_tabs->addTab(operatorTab, kOperatorTab);
    m_tabs->addTab(engineerTab, kEngineerTab);
    m_tabs->addTab(gunTab, kGunTab);

    // A single field-controls object serves all three tabs, and it must exist before them because
    // each tab adds its rows through it.
    m_fields = new EngineerFieldControls(m_context, m_filling, this);
    m_operator =
        new EngineerOperatorTab(operatorTab, m_context, *m_fields, buttons, m_filling, m_test);
    m_options = new EngineerOptionsTab(engineerTab, m_context, *m_fields);
    // The gun tab gets a getter rather than the library pointer, so it sees a library that attach
    // supplies later.
    m_gun = new EngineerGunTab(
        gunTab, m_context, *m_fields, buttons, [this] { return m_services.fireLibrary; },
        m_filling);
    m_performance = new EngineerPerformanceControls(
        m_operator->cpiGroup(), m_operator->fireKeyGroup(), m_context, *m_fields, m_filling);
    // The busy-indicator and reset callbacks also read m_services at call time. Until attach
    // provides a session or a reset object, they yield null or do nothing.
    m_lighting = new EngineerLedControls(
        m_options->ledParameters(), m_operator->ledModeGroup(), m_operator->modeEnableGroup(),
        m_context, m_filling,
        [this]() -> BusyIndicator* {
            return m_services.session ? &m_services.session->busy : nullptr;
        },
        [this] {
            if (m_services.reset)
                m_services.reset->TLDefaultParameter();
        });
    // Set once both objects exist; the field controls get the operator tab's profileChange through
    // this callback.
    m_fields->profileChange = [this] { return m_operator->profileChange(); };
    connect(m_fields, &EngineerFieldControls::fieldWritten, this, [this](const QString& control) {
        // The key table's last rows follow the package shown.
        if (control == "cb_Package" || control == "cb_Profile")
            m_operator->refresh();
    });
    connect(&aim, &AimKeyGroup::comboItemShown, m_operator, &EngineerOperatorTab::showAimItem);
    connect(m_gun, &EngineerGunTab::libraryMessage, this,
            [this](const QString& text) { showText(text.toStdString()); });

    // Must run after every tab is built, because it sets the font on the children found under the
    // tab widget at this moment.
    applyCaptionFont();

    // Locked: the engineer tabs and extras hidden, the LED type fixed.
    m_tabs->setTabVisible(m_tabs->indexOf(engineerTab), false);
    m_tabs->setTabVisible(m_tabs->indexOf(gunTab), false);
    // Hidden by object name, so these names must match kTopButtons; a name that is not found is
    // skipped.
    for (const char* name : kExtraButtons)
        if (auto* extra = page->findChild<QWidget*>(name))
            extra->hide();
}

EngineerPage::~EngineerPage() = default;

// Each row keeps its own running x, and a button's width comes from the size hint of its English
// caption. Later caption changes do not move the buttons. Example: the first row starts at 154,
// and a 60-px button places the next one at 154 + 60 + 4 = 218.
void EngineerPage::createTopButtons() {
    int firstX = kBannerWidth + kGap;
    int secondX = kMargin;
    for (const TopButton& top : kTopButtons) {
        auto* button =
            new QPushButton(qs(builtInCaption(top.captionRow, CaptionColumn::English)), m_page);
        button->setObjectName(top.name);
        button->setFont(captionFont());
        const int width = button->sizeHint().width();
        // A reference to the x of the button's own row, so the increment below advances only that
        // row.
        int& x = top.firstRow ? firstX : secondX;
        button->setGeometry(x, top.firstRow ? kFirstRowTop : kSecondRowTop, width, kRowHeight);
        x += width + kGap;
        // Stored with its caption row so applyCaptionTable and setButtonsEnabled can reach every
        // top button.
        m_topButtons.emplace_back(button, top.captionRow);
        const std::string_view name = top.name;
        // Buttons with a radio emit navigationRequested; the others are matched by name, and a
        // name without a branch stays unconnected.
        if (top.radio != 0)
            connect(button, &QPushButton::clicked, this,
                    [this, radio = top.radio] { emit navigationRequested(radio); });
        else if (name == "Btn_Load_6")
            connect(button, &QPushButton::clicked, this, &EngineerPage::loadRequested);
        else if (name == "Btn_Save_6")
            connect(button, &QPushButton::clicked, this, &EngineerPage::saveRequested);
        else if (name == "Btn_Default")
            connect(button, &QPushButton::clicked, this, &EngineerPage::defaultClicked);
        else if (name == "Btn_ImportBaseMacro")
            connect(button, &QPushButton::clicked, this, &EngineerPage::importBaseMacro);
        else if (name == "Btn_ImportGunMacro")
            connect(button, &QPushButton::clicked, this, &EngineerPage::importGunMacro);
        else if (name == "Btn_PatchCode")
            connect(button, &QPushButton::clicked, this, &EngineerPage::loadPatchCode);
    }
    // The checksum label and its edit follow the second row's last button. The label is centred
    // vertically within the row height.
    auto* label = new QLabel("Patch Code CheckSum: ", m_page);
    label->setObjectName("lbl_PatCodeCk");
    label->setStyleSheet(kOnPageText);
    label->setFont(captionFont());
    label->adjustSize();
    label->move(secondX + kGap, kSecondRowTop + (kRowHeight - label->height()) / 2);
    m_patchChecksum = new QLineEdit(m_page);
    m_patchChecksum->setObjectName("edt_PatCodeCk");
    // Display only: RefreshUI fills it from the patch block of the working copies.
    m_patchChecksum->setEnabled(false);
    m_patchChecksum->setGeometry(label->geometry().right() + kGap, kSecondRowTop, kChecksumWidth,
                                 kRowHeight);
}

// No geometry and no captions are given here; applyCaptionTable sets the title and the box texts.
void EngineerPage::createDetectionGroup() {
    m_test = new QGroupBox(m_page);
    m_test->setObjectName("gbTest");
    auto* grid = new QGridLayout(m_test);
    grid->setContentsMargins(6, 4, 6, 4);
    for (std::size_t i = 0; i < std::size(kDetectionChecks); ++i) {
        const DetectionCheck& check = kDetectionChecks[i];
        auto* box = new QCheckBox(m_test);
        box->setObjectName(check.name);
        box->setVisible(check.visible);
        if (check.visible)
            grid->addWidget(box, 0, static_cast<int>(i));
        m_detectionChecks[i] = box;
    }
}

void EngineerPage::applyCaptionFont() {
    const QFont font = captionFont();
    m_logo->setFont(font);
    for (QWidget* child : m_tabs->findChildren<QWidget*>())
        child->setFont(font);
    m_tabs->setFont(font);
}

void EngineerPage::attach(EngineerServices services) {
    m_services = std::move(services);
}

void EngineerPage::applyLayout(const PageLayoutValues&, const LayoutKeptValues&) {
    // The page is laid out by its own code, not by the page layout.
}

void EngineerPage::applyTexts(const LanguageTexts&) {
    // Its captions come from the built-in caption table (applyCaptionTable).
}

// m_filling stays true across every part's refresh. Handlers that hold a reference to it then skip
// the signals raised by these updates.
void EngineerPage::RefreshUI() {
    m_filling = true;
    m_fields->refresh();
    m_lighting->refresh();
    m_performance->refresh();
    m_operator->refresh();
    m_gun->refresh();
    m_patchChecksum->setText(qs(patchChecksumText(m_context.config.copies.patchLed)));
    m_filling = false;
}

void EngineerPage::pageOpened() {
    RefreshUI();
}

// Recaptions the page's own widgets by caption row, keeping the fixed captions for the hidden CPI
// +/- boxes. It then asks each part to recaption its own controls.
void EngineerPage::applyCaptionTable(CaptionColumn column) {
    m_test->setTitle(qs(builtInCaption(kDetectionGroupCaptionRow, column)));
    for (std::size_t i = 0; i < std::size(kDetectionChecks); ++i) {
        const DetectionCheck& check = kDetectionChecks[i];
        m_detectionChecks[i]->setText(check.captionRow < 0
                                          ? QString(check.fixedCaption)
                                          : qs(builtInCaption(check.captionRow, column)));
    }
    for (const auto& [button, row] : m_topButtons)
        button->setText(qs(builtInCaption(row, column)));
    m_fields->applyCaptions(column);
    m_operator->applyCaptions(column);
    m_options->applyCaptions(column);
    m_performance->applyCaptions(column);
    m_lighting->applyCaptions(column);
    m_gun->applyCaptions(column);
}

// Linear search of the four entries. A key not in the table changes nothing, and hidden boxes are
// updated too.
void EngineerPage::setDetectionCheck(StatusEvent key, bool checked) {
    for (std::size_t i = 0; i < std::size(kDetectionChecks); ++i) {
        if (kDetectionChecks[i].key == key)
            m_detectionChecks[i]->setChecked(checked);
    }
}

// Covers every top button, including the hidden extras; the checksum edit and the tabs are not
// touched.
void EngineerPage::setButtonsEnabled(bool enabled) {
    for (const auto& [button, row] : m_topButtons)
        button->setEnabled(enabled);
}

// --- the page's own operations -------------------------------------------------------------------

QString EngineerPage::chosenFile() {
    // Menus are hidden before the dialog opens. Without a chooser the result is an empty string,
    // which every caller treats as Cancel.
    m_context.hideAllMenus();
    return m_services.chooseFile ? m_services.chooseFile() : QString();
}

void EngineerPage::showText(const std::string& text) {
    // An empty message shows no box, so an operation can stay silent by returning empty text.
    if (m_services.showText && !text.empty())
        m_services.showText(QString::fromStdString(text));
}

void EngineerPage::defaultClicked() {
    // Acts only when a reset object is attached and the device link is open; otherwise the click
    // does nothing.
    if (m_services.reset && m_context.link.isOpen())
        m_services.reset->DefaultParameterConfirm(1);
}

// Each import needs a session. The path is passed through QFile::encodeName, so the operation
// receives it in the local 8-bit file-name encoding.
void EngineerPage::importBaseMacro() {
    if (!m_services.session)
        return;
    const QString file = chosenFile();
    if (file.isEmpty())
        return;
    const EngineerImport import =
        Btn_ImportBaseMacroClick(*m_services.session, QFile::encodeName(file).toStdString());
    showText(import.message);
}

void EngineerPage::importGunMacro() {
    if (!m_services.session)
        return;
    const QString file = chosenFile();
    if (file.isEmpty())
        return;
    const GunMacroImport import =
        Btn_ImportGunMacroClick(*m_services.session, QFile::encodeName(file).toStdString());
    // For the gun import only the error text is shown, so an empty error shows nothing.
    showText(import.error);
}

void EngineerPage::loadPatchCode() {
    if (!m_services.session)
        return;
    const QString file = chosenFile();
    if (file.isEmpty())
        return;
    const PatchFileRead read =
        Btn_PatchCodeClick(*m_services.session, QFile::encodeName(file).toStdString());
    showText(read.message);
}

// Consumes only a left press delivered to the page box itself. It emits the same two signals the
// banner forwards for a press and a drag, then returns true so the box does not handle the press
// further.
bool EngineerPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit backgroundPressed();
        emit moveRequested();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace gm

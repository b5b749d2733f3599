#include "app/MainWindow.h"

#include "app/BusyPopup.h"
#include "app/ClickLabel.h"
#include "app/MessageBox.h"
#include "app/NavigationBar.h"
#include "app/PasswordDialog.h"
#include "app/QtScheduler.h"
#include "app/SkinImages.h"
#include "config/BuiltInImages.h"
#include "config/DeviceIds.h"
#include "device/Discovery.h"
#include "device/StatusListener.h"
#include "files/ConfigFile.h"
#include "files/DataFolder.h"
#include "macros/FireMacroLibrary.h"
#include "macros/PcMacroLibrary.h"
#include "operations/ConfigReset.h"
#include "operations/FieldWriter.h"
#include "operations/ProfileCommit.h"
#include "pages/AimKeyGroup.h"
#include "pages/ButtonPage.h"
#include "pages/PageContext.h"
#include "shell/PageLayoutPass.h"
#include "shell/ProfileButtonWrites.h"
#include "skin/CaptionTable.h"
#include "skin/LanguageKeyIndex.h"

#include <QBitmap>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <filesystem>

namespace gm {

namespace {

constexpr int kBasePages = 6; // gbPage1..gbPage6 carry the skin background Img_Base_<n>

// The skin's page colour: the engineer page has no picture of its own.
constexpr QRgb kPageColour = 0xFF16191E;

// The gun page gbPage6, opened from the key menu.
constexpr int kGunPage = 6;

// Every pop-up key menu and list that HideAllMenu closes.
constexpr const char* kMenuNames[] = {
    "Pnl_Main",         "Pnl_MseKey",         "Pnl_Special", "Pnl_Media",    "Pnl_WWW",
    "Pnl_MyPC",         "Pnl_FireKey",        "Pnl_CPIKey",  "Pnl_ACPI",     "Pnl_Profile",
    "LB_Name",          "LB_Script",          "Pnl_PCMacro", "Pnl_DevMacro", "Pnl_DevContent",
    "Pnl_DevFireMacro", "Pnl_DevFireContent", "Pnl_AdjustXY"};

// The fire-macro recorder's controls, shown only while unlocked.
constexpr const char* kFireRecorderNames[] = {"Btn_FireStart", "Img_FireStart", "LB_FireMacroName",
                                              "LB_FireMacro",  "GB_FireDelay",  "Img_FireDelay"};
// The engineer extras the banner gesture shows and hides, and the two it enables.
constexpr const char* kEngineerExtraNames[] = {
    "ts_Gun",       "ts_Engineer", "Btn_Default", "Btn_ImportBaseMacro", "Btn_ImportGunMacro",
    "Btn_PatchCode"};
constexpr const char* kEngineerExtraEnabledNames[] = {"lbl_LEDMode", "cb_LEDMode"};

// The macro lists ShowDisconnected empties.
constexpr const char* kMacroListNames[] = {"LB_MacroName", "LB_Name", "LB_macro"};

// Key-menu sizes of the profile pages, in pixels.
constexpr int kMainMenuHeight = 170;
constexpr int kMainMenuHeightGun = 194;
constexpr int kSpecialMenuHeight = 218;
constexpr int kSpecialMenuHeightEffect = 242;
constexpr int kSpecialMenuHeightGun = 290;
constexpr int kSpecialMenuHeightGunEffect = 314;
constexpr int kProfileMenuHeightTwo = 50;
constexpr int kProfileMenuHeightThree = 98;
constexpr int kItemTopUpper = 217;
constexpr int kItemTopLower = 289;

// The detection check boxes in refresh order of their keys, with their captions: a row of the
// built-in caption table, or a fixed text.
struct DetectionCheck {
    StatusEvent key;
    const char* name;
    int captionRow; // -1: the fixed caption
    const char* fixedCaption;
    bool visible;
};
constexpr DetectionCheck kDetectionChecks[] = {
    {StatusEvent::CpiKey, "cb_CPITest", 45, "", true},
    {StatusEvent::CpiUpKey, "cb_CPIITest", -1, "CPI +", false},
    {StatusEvent::CpiDownKey, "cb_CPIDTest", -1, "CPI -", false},
    {StatusEvent::ProfileKey, "cb_ProfileTest", 147, "", true},
};
constexpr int kDetectionGroupCaptionRow = 146;

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

std::size_t familyIndex(std::string_view name) {
    return navFamilyIndex(name).value_or(0);
}

void fillDefaultOptions(MainWindowOptions& options) {
    if (!options.message)
        options.message = [](QWidget* parent, const QString& text, const QString& font) {
            RefreshFormMessagDialog(parent, text, font);
        };
    if (!options.askPassword)
        options.askPassword = [](QWidget* parent) { return askPassword(parent); };
    if (!options.chooseSaveFile)
        options.chooseSaveFile = [](QWidget* parent) {
            // The final name gets ".bin" appended, so the dialog cannot judge an overwrite.
            return QFileDialog::getSaveFileName(parent, QString(), QString(), "SaveFile(*.bin)",
                                                nullptr, QFileDialog::DontConfirmOverwrite);
        };
    if (!options.chooseLoadFile)
        options.chooseLoadFile = [](QWidget* parent) {
            return QFileDialog::getOpenFileName(parent, QString(), QString(), "LoadFile(*.bin)");
        };
    if (!options.confirmOverwrite)
        options.confirmOverwrite = [](QWidget* parent, const QString& path) {
            return QMessageBox::question(
                       parent, QString(),
                       QString("%1 already exists.\nDo you want to replace it?").arg(path)) ==
                   QMessageBox::Yes;
        };
    if (!options.openUrl)
        options.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    if (!options.errorBox)
        options.errorBox = [](QWidget* parent, const QString& text) {
            QMessageBox::critical(parent, QString(), text);
        };
}

} // namespace

// --- start-up --------------------------------------------------------------------------------

MainWindow::MainWindow(HidBackend& backend, Pacer& pacer, MainWindowOptions options,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_pacer(pacer),
      m_options(std::move(options)), m_link(backend, pacer, m_busy) {
    fillDefaultOptions(m_options);
    setObjectName("TForm1");
    setWindowTitle(qs(kWindowCaption));
    m_writer = std::make_unique<FieldWriter>(m_link, m_config.copies, m_bulkTransfer);
    m_busy.setObserver([this](bool shown) { busyChanged(shown); });
    m_busy.setWorkQueue(&m_link.workQueue());
    m_waitingWork = new QTimer(this);
    m_waitingWork->setSingleShot(true);
    m_waitingWork->setInterval(0);
    connect(m_waitingWork, &QTimer::timeout, this, [this] { m_link.workQueue().runWaiting(); });
    m_link.workQueue().setWakeUp([this] { m_waitingWork->start(); });

    // 1. The tray icon shows the application's icon; it has no menu.
    const QIcon icon(skinPixmap("AppIcon"));
    setWindowIcon(icon);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(icon, this);
        m_tray->setObjectName("CoolTrayIcon1");
        m_tray->show();
    }

    // 2. Both device timers off; the busy popup enables the first.
    m_devTimerFirst = new QTimer(this);
    m_devTimerFirst->setObjectName("DevTimerFirst");
    m_devTimerFirst->setInterval(kDevTimerFirstMs);
    m_devTimer = new QTimer(this);
    m_devTimer->setObjectName("DevTimer");
    m_devTimer->setInterval(kDevTimerMs);
    if (m_options.timersTick) {
        connect(m_devTimerFirst, &QTimer::timeout, this, &MainWindow::devTimerTick);
        connect(m_devTimer, &QTimer::timeout, this, &MainWindow::devTimerTick);
    }

    // 3. The run state starts cleared (members). 4. The background's size is every page's.
    // The colour comparison is on 32-bit ARGB pixels: the decoder's RGBA byte order would match
    // nothing, and an empty mask means no mask at all.
    const QImage shape = skinImage("L1_BackGround").convertToFormat(QImage::Format_ARGB32);
    m_pageSize = shape.isNull() ? QSize(1030, 662) : shape.size();
    if (!shape.isNull())
        m_shape = QBitmap::fromImage(shape.createMaskFromColor(kColourKey, Qt::MaskInColor));
    createPages();

    // 5. Page size, centred on the screen.
    ApplyPageSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    // 6. No system buttons (frameless); the colour key paints the window and is cut out of it
    // (the mask of ApplyPageSize). 7. Qt's backing store double-buffers every widget already.
    QPalette keyed = palette();
    keyed.setColor(QPalette::Window, QColor::fromRgb(kColourKey));
    setPalette(keyed);
    setAutoFillBackground(true);

    // 8. The device link starts with every handle invalid. 9. Nothing to remember: the data
    // folder is found when the libraries open. 10. No page takes clicks before a read.
    ShowDisableAll();

    // 11. The state pictures were loaded in their normal state by createPages; the page
    // pictures of language 1 come with the layout pass.
    // 12. The product switches.
    if (!readProductSwitches())
        return;
    m_discovery = std::make_unique<Discovery>(m_link, m_config, m_pacer, m_busy, *this,
                                              m_switches.icConfigType, IdTable{});
    m_reset = std::make_unique<ConfigReset>(m_link, m_config, *m_discovery, m_busy, *this,
                                            m_switches.icConfigType);
    m_nav->setTextRolling(m_switches.trEnable == 1);

    // 13. The PC macro library and the gun-code library.
    openLibraries();

    // 14. The engineer page's captions by the system locale.
    applyCaptionTable();

    // 15. Layout and language 1.
    m_languageIndex = 1;
    if (!applyLayoutAndLanguage(m_languageIndex))
        return;

    // 16, 17, 21: the macro lists, the pointer settings and the edits come with their pages.
    // 18. The product title.
    const QString title = QString::fromStdString(m_texts.title());
    QGuiApplication::setApplicationDisplayName(title);
    setWindowTitle(title);

    // 19. The default IDs in the first slot.
    m_discovery->setIdTable({IdSlot{kDefaultVendorId, kDefaultProductId}, IdSlot{}});

    // 20. The profile 1 page.
    showPage(1);

    // 22. The current language's button.
    if (!selectLanguage(m_languageIndex))
        return;

    // 23. The built-in images give the second slot.
    m_discovery->setIdTable(makeIdTable(loadBuiltInImage(layoutChip(m_switches.icConfigType), 1)));

    // 24. The status listener, last. Its refreshes run here on the UI thread.
    if (m_options.scheduler == nullptr)
        m_ownScheduler = std::make_unique<QtScheduler>(this);
    m_statusHandler = std::make_unique<StatusEventHandler>(
        m_link, *this, m_options.scheduler ? *m_options.scheduler : *m_ownScheduler);
    if (m_options.startStatusListener) {
        m_listener = std::make_unique<StatusListener>(
            m_link, [this](std::uint8_t code) { deliverStatusEvent(code); });
        m_listener->start();
    }

    // 25. Repaint.
    update();
    m_startupComplete = true;
}

MainWindow::~MainWindow() {
    // The listener hands events to this window: it goes first.
    m_listener.reset();
}

void MainWindow::createPages() {
    const QPixmap background = backgroundPicture();
    for (int page = 1; page <= kPageCount; ++page) {
        auto* box = new QGroupBox(this);
        const QString name = QString("gbPage%1").arg(page);
        box->setObjectName(name);
        box->setFlat(true);
        box->setStyleSheet(
            QString("QGroupBox#%1 { border: none; margin: 0; padding: 0; }").arg(name));
        m_pages[static_cast<std::size_t>(page - 1)] = box;
        if (page > kBasePages)
            continue;
        auto* base = new ClickLabel(box);
        base->setObjectName(QString("Img_Base_%1").arg(page));
        base->setPixmap(background);
        base->setGeometry(QRect(QPoint(0, 0), m_pageSize));
        m_backgrounds[static_cast<std::size_t>(page - 1)] = base;

        auto* picture = new QLabel(box);
        picture->setObjectName(QString("Img_P%1").arg(page));
        m_pagePictures[static_cast<std::size_t>(page - 1)] = picture;
    }
    m_pagePictures[4]->setPixmap(skinPixmap("Update"));
    m_pagePictures[4]->adjustSize();

    createMenuPanels();
    createProfilePages();
    createCpiDisplay();
    createEngineerPage();

    // The overlays lie over each page's content and under its navigation bar.
    for (int n = 1; n <= NavigationBar::kCopies; ++n) {
        auto* overlay = new ClickLabel(m_pages[static_cast<std::size_t>(n - 1)]);
        overlay->setObjectName(QString("Disable_All_%1").arg(n));
        overlay->setGeometry(QRect(QPoint(0, 0), m_pageSize));
        connect(overlay, &ClickLabel::dragStarted, this, &MainWindow::startWindowMove);
        m_disableAll[static_cast<std::size_t>(n - 1)] = overlay;
    }
    m_nav = new NavigationBar(this, {m_pages[0], m_pages[1], m_pages[2], m_pages[3], m_pages[4]});
    connect(m_nav, &NavigationBar::clicked, this, &MainWindow::navigationClicked);
    m_buttonPage->attachLabelRun(findChild<QTimer*>("LabelRun"));
    connectPageGestures();
}

void MainWindow::createMenuPanels() {
    // The PC macro menu pops up on the macro page; its items come with that page. The key menu
    // belongs to the button page.
    auto* panel = new QFrame(m_pages[3]);
    panel->setObjectName("Pnl_PCMacro");
    panel->hide();
}

PageContext MainWindow::pageContext() {
    return PageContext{
        m_config,
        m_link,
        m_bulkTransfer,
        m_switches,
        [this]() -> const LanguageTexts& { return m_texts; },
        [this] { return m_fireMacros ? m_fireMacros->codes() : FireMacroLibraryCodes{}; },
        [this] { return m_fireMacros ? m_fireMacros->entries() : std::vector<GunScriptEntry>{}; },
        [this] { return m_nav ? profileOfRadio(m_nav->checkedPage()) : 1; },
        [this](std::string_view key) { message(text(key)); },
        [this](const QString& error) { m_options.errorBox(this, error); },
        [this] { HideAllMenu(); },
        [this](bool shown) {
            m_disableAll[0]->setVisible(shown);
            if (shown)
                m_disableAll[0]->raise();
        },
        [this] { showGunPage(); },
    };
}

void MainWindow::createProfilePages() {
    // Before the overlays, which lie over every page's content.
    m_aim = new AimKeyGroup(m_pages[1], pageContext());
    m_buttonPage = new ButtonPage(this, m_pages[0], pageContext(), *m_aim);
}

void MainWindow::showGunPage() {
    HideAllMenu();
    showPage(kGunPage);
    (void)RefreshProfileParameter(m_link, m_config.copies); // a failed read keeps the copy
}

void MainWindow::createCpiDisplay() {
    // The current-level marks of the advanced page; the layout pass places them.
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < m_cpiImages.size(); ++i) {
        auto* image = new QLabel(m_pages[1]);
        image->setObjectName(QString("Img_DPI%1").arg(i + 1));
        image->setPixmap(skinPixmap("CbS_D"));
        image->adjustSize();
        m_cpiImages[i] = image;
        auto* radio = new QRadioButton(m_pages[1]);
        radio->setObjectName(QString("rb_DPI%1").arg(i + 1));
        radio->hide();
        group->addButton(radio, static_cast<int>(i));
        m_cpiRadios[i] = radio;
    }
}

void MainWindow::createEngineerPage() {
    QGroupBox* page = m_pages[kEngineerPage - 1];
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(kPageColour));
    palette.setColor(QPalette::WindowText, QColor(0xC4, 0xCB, 0xD6));
    page->setPalette(palette);
    page->installEventFilter(this);

    m_logo = new ClickLabel(page);
    m_logo->setObjectName("Img_Logo4");
    m_logo->setGeometry(0, 0, kEngineerPageSize.width() - 40, 48);
    m_logo->setContentsMargins(16, 0, 0, 0);
    m_logo->setText("Engineer Mode");
    connect(m_logo, &ClickLabel::pressed, this, &MainWindow::backgroundPressed);
    connect(m_logo, &ClickLabel::dragStarted, this, &MainWindow::startWindowMove);
    connect(m_logo, &ClickLabel::doubleClicked, this, &MainWindow::engineerBannerDoubleClicked);

    auto* close = new ClickLabel(page);
    close->setObjectName("Btn_Close");
    close->setPixmap(skinPixmap("ExitS_01"));
    close->adjustSize();
    close->move(kEngineerPageSize.width() - close->width() - 12, 12);
    connect(close, &ClickLabel::clicked, this, &QWidget::close);

    auto* test = new QGroupBox(page);
    test->setObjectName("gbTest");
    test->setGeometry(16, 64, 220, 90);
    int top = 24;
    for (std::size_t i = 0; i < std::size(kDetectionChecks); ++i) {
        const DetectionCheck& check = kDetectionChecks[i];
        auto* box = new QCheckBox(test);
        box->setObjectName(check.name);
        box->setGeometry(12, top, 190, 24);
        box->setVisible(check.visible);
        if (check.visible)
            top += 28;
        m_detectionChecks[i] = box;
    }
}

void MainWindow::connectPageGestures() {
    for (ClickLabel* base : m_backgrounds) {
        connect(base, &ClickLabel::pressed, this, &MainWindow::backgroundPressed);
        connect(base, &ClickLabel::dragStarted, this, &MainWindow::startWindowMove);
    }
    // A page picture lies over its background: a click on it closes the menus too (ClearAP).
    for (QLabel* picture : m_pagePictures)
        picture->installEventFilter(this);
    connect(m_backgrounds[5], &ClickLabel::doubleClicked, this,
            &MainWindow::fireMacroBackgroundDoubleClicked);
}

bool MainWindow::readProductSwitches() {
    const ProductSwitchesResult read = readBuiltInProductSwitches();
    m_switches = read.switches;
    if (read.ok())
        return true;
    m_options.errorBox(this, QString::fromStdString(read.error->message()));
    return false;
}

void MainWindow::openLibraries() {
    m_pcMacros = std::make_unique<PcMacroLibrary>();
    m_fireMacros = std::make_unique<FireMacroLibrary>();
    const DataFolder folder(m_options.dataEnvironment.value_or(DataEnvironment::fromProcess()),
                            m_switches.path);
    if (folder.folder().empty())
        return;                  // no data folder: both libraries stay at their built-in state
    (void)folder.ensureFolder(); // a failure shows in the library loads below
    const PcMacroLibraryLoad pc = m_pcMacros->CheckPCMacro(folder.pcMacroLibraryFile());
    if (!pc.message.empty())
        message(QString::fromStdString(pc.message));
    const DataFileRead gun = m_fireMacros->LoadGunScripts(folder.gunScriptLibraryFile());
    if (!gun.message.empty())
        message(QString::fromStdString(gun.message));
}

void MainWindow::applyCaptionTable() {
    // The system locale stands for the thread locale 2052 (Simplified Chinese).
    const CaptionColumn column = builtInCaptionColumn(QLocale::system().name() == "zh_CN");
    const QFont font(qs(kBuiltInCaptionFont));
    if (auto* group = findChild<QGroupBox*>("gbTest")) {
        group->setTitle(qs(builtInCaption(kDetectionGroupCaptionRow, column)));
        group->setFont(font);
    }
    for (std::size_t i = 0; i < std::size(kDetectionChecks); ++i) {
        const DetectionCheck& check = kDetectionChecks[i];
        m_detectionChecks[i]->setText(check.captionRow < 0
                                          ? QString(check.fixedCaption)
                                          : qs(builtInCaption(check.captionRow, column)));
        m_detectionChecks[i]->setFont(font);
    }
}

void MainWindow::createBusyPopup() {
    if (m_busyPopup)
        return;
    m_busyPopup = new BusyPopup(this);
    m_busy.setTarget(m_busyPopup);
    if (m_discovery)
        m_discovery->startWatching();
}

// --- layout and language ---------------------------------------------------------------------

bool MainWindow::applyLayoutAndLanguage(int language) {
    // The pictures of this language.
    const QString lang = QString("L%1_").arg(language);
    const QPixmap background = backgroundPicture();
    for (ClickLabel* base : m_backgrounds)
        base->setPixmap(background);
    for (std::size_t i = 0; i < m_pagePictures.size(); ++i) {
        if (i == 4)
            continue; // the update picture is the same in every language
        // Img_P1..Img_P4 show Back1..Back4, the gun page's Img_P6 shows Back5.
        const QPixmap picture = skinPixmap(lang + QString("Back%1").arg(i == 5 ? 5 : i + 1));
        m_pagePictures[i]->setPixmap(picture);
        m_pagePictures[i]->resize(picture.size());
    }

    // The page layout's keys.
    const IniFile layout = builtInPageLayout(language);
    const std::string section = layoutSectionName(language);
    const PageLayoutRead read = readPageLayout(layout, section, m_switches.icConfigType);
    const PageLayoutValues& values = read.values;
    m_nav->applyLayout(values, m_switches.webX, m_switches.webY);
    for (std::size_t i = 0; i < m_pagePictures.size(); ++i) {
        const std::string stem = "P" + std::to_string(i + 1);
        if (values.has(stem + "_Y"))
            m_pagePictures[i]->move(values.value(stem + "_X"), values.value(stem + "_Y"));
    }
    for (std::size_t i = 0; i < m_cpiImages.size(); ++i) {
        const std::string stem = "DPI" + std::to_string(i + 1) + "_Check";
        if (values.has(stem + "_Y"))
            m_cpiImages[i]->move(values.value(stem + "_X"), values.value(stem + "_Y"));
    }
    m_kept = readLayoutKeptValues(layout, section).values;
    m_buttonPage->applyLayout(values, m_kept);
    m_aim->applyLayout(values);
    if (!read.ok()) {
        m_options.errorBox(this, QString::fromStdString(read.error->message()));
        return false;
    }

    // The language's texts.
    m_texts = LanguageTexts::builtIn(language).value_or(LanguageTexts{});
    m_nav->applyTexts(m_texts);
    m_buttonPage->applyTexts(m_texts, LanguageKeyIndex::builtIn());
    m_aim->applyTexts(m_texts);
    return true;
}

bool MainWindow::selectLanguage(int language) {
    if (const auto family = languageFamilyIndex(language)) {
        for (int other = 1; other <= 3; ++other)
            m_nav->setState(*languageFamilyIndex(other), ButtonState::Normal);
        m_nav->setState(*family, ButtonState::Selected);
    }
    m_nav->checkLanguage(language);
    auto* insertList = findChild<QComboBox*>("CB_Insert");
    const int insertItem = insertList ? insertList->currentIndex() : -1;
    if (auto* delay = findChild<QWidget*>("Gb_Delay"))
        delay->hide();
    m_languageIndex = language;
    if (!applyLayoutAndLanguage(language))
        return false;
    const QString title = QString::fromStdString(m_texts.title());
    QGuiApplication::setApplicationDisplayName(title);
    setWindowTitle(title);
    if (m_tray)
        m_tray->setToolTip(title);
    if (insertList) {
        const QSignalBlocker blocker(insertList);
        insertList->setCurrentIndex(insertItem);
    }
    RefreshAPPage();
    return true;
}

// --- window states ---------------------------------------------------------------------------

QString MainWindow::chipModel() const {
    return QString::fromStdString(m_config.ChipModel());
}

QPixmap MainWindow::backgroundPicture() const {
    // Language 3's pictures are placeholders: a background of another size keeps language 1's.
    const QPixmap picture = skinPixmap(QString("L%1_BackGround").arg(m_languageIndex));
    return picture.size() == m_pageSize ? picture : skinPixmap("L1_BackGround");
}

void MainWindow::applyWindowMask(bool shaped) {
    if (!shaped || m_shape.isNull())
        clearMask();
    else
        setMask(m_shape);
}

void MainWindow::ApplyPageSize() {
    setFixedSize(m_pageSize);
    for (int page = 1; page < kEngineerPage; ++page)
        m_pages[static_cast<std::size_t>(page - 1)]->setGeometry(QRect(QPoint(0, 0), m_pageSize));
    m_pages[kEngineerPage - 1]->setGeometry(QRect(QPoint(0, 0), kEngineerPageSize));
    applyWindowMask(true);
}

void MainWindow::ApplyEngineerSize() {
    setFixedSize(kEngineerPageSize);
    for (int page = 1; page < kEngineerPage; ++page)
        m_pages[static_cast<std::size_t>(page - 1)]->setGeometry(QRect(QPoint(0, 0), m_pageSize));
    m_pages[kEngineerPage - 1]->setGeometry(QRect(QPoint(0, 0), kEngineerPageSize));
    applyWindowMask(false);
}

void MainWindow::showPage(int page) {
    for (int i = 1; i <= kPageCount; ++i)
        m_pages[static_cast<std::size_t>(i - 1)]->setVisible(i == page);
}

void MainWindow::RefreshAPPage() {
    showPage(m_errorState ? 1 : pageOfRadio(m_nav->checkedPage()));
}

void MainWindow::updateUiState() {
    WindowState state = WindowState::Starting;
    if (m_busy.shown())
        state = WindowState::Busy;
    else if (m_ready)
        state = WindowState::Ready;
    else if (m_searched)
        state = WindowState::NoDevice;
    if (state == m_uiState)
        return;
    m_uiState = state;
    emit uiStateChanged(state);
}

void MainWindow::busyChanged(bool) {
    updateUiState();
}

void MainWindow::devTimerTick() {
    if (!m_discovery)
        return;
    m_discovery->tick();
    m_searched = true;
    updateUiState();
}

// --- DeviceView ------------------------------------------------------------------------------

QString MainWindow::text(std::string_view key) const {
    return QString::fromStdString(m_texts.text(key));
}

void MainWindow::message(const QString& text) {
    // The modal box runs its own event loop, often in the middle of a search or a restart.
    LinkWorkQueue::PumpScope pump(m_link.workQueue());
    m_options.message(this, text, QString::fromStdString(m_texts.fontName()));
}

void MainWindow::showMessage(std::string_view languageKey) {
    // The search's own messages (a chip refused, no identity marker) end the start.
    m_searched = true;
    updateUiState();
    message(text(languageKey));
}

void MainWindow::ShowDisconnected() {
    HideAllMenu();
    if (auto* labelRun = findChild<QTimer*>("LabelRun"))
        labelRun->stop();
    m_buttonPage->stopRolling();
    pumpEvents();
    RefreshErrorAP();
    for (const char* name : kMacroListNames) {
        if (auto* list = findChild<QListWidget*>(name))
            list->clear();
    }
    m_config.chip.reset();
    m_config.defaults.ledType = LedType::Unknown;
    ShowDisableAll();
    QString text = this->text(kMsgWaitForReloading) + "\n" + this->text(kMsgCheckDeviceAttached);
    if (m_link.lastOpenError() == HidOpenError::PermissionDenied)
        text += "\n\nThe mouse is connected, but this user may not open it: install the udev "
                "rule (see README) and plug the mouse in again.";
    message(text);
}

void MainWindow::RefreshErrorAP() {
    m_errorState = true;
    m_ready = false;
    m_searched = true;
    m_nav->checkPage(1);
    showPage(1);
    m_buttonPage->RefreshProfileKeys(1);
    ApplyPageSize();
    m_nav->setAllNormal();
    m_nav->setState(familyIndex("Main"), ButtonState::Selected);
    updateUiState();
}

void MainWindow::pumpEvents() {
    // Called in the middle of searches, reads and restarts: no user input, and whatever wants
    // the link waits.
    LinkWorkQueue::PumpScope pump(m_link.workQueue());
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::setBulkTransfer(bool on) {
    m_bulkTransfer = on;
}

void MainWindow::ShowDisableAll() {
    for (ClickLabel* overlay : m_disableAll) {
        overlay->show();
        overlay->raise();
    }
    // The navigation bar stays above the overlays: without a mouse its buttons still answer.
    if (m_nav)
        m_nav->raiseAll();
}

void MainWindow::HideDisableAll() {
    for (ClickLabel* overlay : m_disableAll)
        overlay->hide();
}

void MainWindow::HideAllMenu() {
    for (const char* name : kMenuNames) {
        if (auto* menu = findChild<QWidget*>(name))
            menu->hide();
    }
}

void MainWindow::RefreshUI(const ExtractReport& report) {
    m_lastReport = report;
    showCpiLevel(fieldValue(m_config.copies.user, user::kCurrentCPI));
    if (const int profile = profileOfRadio(m_nav->checkedPage()))
        sizeKeyMenus(profile);
    m_buttonPage->RefreshUI();
    m_aim->RefreshAIMKey();
}

void MainWindow::ShowCurrentProfilePage() {
    m_errorState = false;
    RefreshAPPage();
    m_nav->selectCurrentPage();
    pumpEvents();
    HideDisableAll();
    m_ready = true;
    updateUiState();
}

void MainWindow::timersChanged() {
    if (!m_discovery)
        return;
    const auto mirror = [](QTimer* timer, bool on) {
        if (on && !timer->isActive())
            timer->start();
        else if (!on && timer->isActive())
            timer->stop();
    };
    mirror(m_devTimerFirst, m_discovery->fastTimerEnabled());
    mirror(m_devTimer, m_discovery->slowTimerEnabled());
}

// --- status listener -------------------------------------------------------------------------

void MainWindow::deliverStatusEvent(std::uint8_t eventCode) {
    QMetaObject::invokeMethod(
        this,
        [this, eventCode] {
            if (m_statusHandler)
                m_statusHandler->onStatusEvent(eventCode);
        },
        Qt::QueuedConnection);
}

void MainWindow::setDetectionCheck(StatusEvent key, bool checked) {
    for (std::size_t i = 0; i < std::size(kDetectionChecks); ++i) {
        if (kDetectionChecks[i].key == key)
            m_detectionChecks[i]->setChecked(checked);
    }
}

void MainWindow::showCpiLevel(std::uint8_t level) {
    for (QLabel* image : m_cpiImages)
        image->setPixmap(skinPixmap("CbS_D"));
    if (level < m_cpiImages.size()) {
        m_cpiRadios[level]->setChecked(true);
        m_cpiImages[level]->setPixmap(skinPixmap("CbS_E"));
    }
    m_currentCpiLevel = level;
}

void MainWindow::RefreshCurrentDPIStatus(std::uint8_t level) {
    showCpiLevel(level);
}

void MainWindow::RefreshCurrentProfileStatus(std::uint8_t profile) {
    if (profile <= 2)
        showProfilePage(profile + 1);
}

// --- navigation ------------------------------------------------------------------------------

void MainWindow::navigationClicked(int family, int copy) {
    (void)copy;
    const NavFamily& clicked = kNavFamilies[static_cast<std::size_t>(family)];
    switch (clicked.kind) {
    case NavKind::Page:
        pageButtonClicked(clicked.number);
        break;
    case NavKind::Save:
        saveButtonClicked();
        break;
    case NavKind::Load:
        loadButtonClicked();
        break;
    case NavKind::Language:
        selectLanguage(clicked.number);
        break;
    case NavKind::Reset:
        resetButtonClicked(clicked.number);
        break;
    case NavKind::Exit:
        m_nav->setState(static_cast<std::size_t>(family), ButtonState::Selected);
        close();
        break;
    case NavKind::Minimize:
        m_nav->setState(static_cast<std::size_t>(family), ButtonState::Selected);
        showMinimized();
        break;
    case NavKind::Web:
        webButtonClicked();
        break;
    }
}

void MainWindow::resetNavigationImages() {
    m_nav->setAllNormal();
    m_errorState = false;
}

void MainWindow::loadPagePicture(int radio) {
    const PagePicture picture = pagePictureOfRadio(radio, m_languageIndex);
    if (picture.image.empty())
        return;
    if (auto* image = findChild<QLabel*>(qs(picture.image))) {
        const QPixmap pixmap = skinPixmap(qs(picture.picture));
        image->setPixmap(pixmap);
        image->resize(pixmap.size());
    }
}

void MainWindow::pageButtonClicked(int radio) {
    if (!m_link.isOpen()) {
        showMessage(kMsgNoDevice);
        return;
    }
    const int profile = profileOfRadio(radio);
    if (m_errorState || (profile != 0 && m_bulkTransfer))
        return;
    HideAllMenu();
    resetNavigationImages();
    m_nav->checkPage(radio);
    showPage(pageOfRadio(radio));
    if (radio == kPageRadioCount)
        ApplyEngineerSize();
    else
        ApplyPageSize();

    if (profile != 0) {
        if (auto* combo = findChild<QComboBox*>("cb_Profile")) {
            const QSignalBlocker blocker(combo);
            combo->setCurrentIndex(profile - 1);
        }
        sizeKeyMenus(profile);
        ProfileButtonContext context;
        context.profile = profile;
        const auto* effect = findChild<QComboBox*>("cb_BtnEFT");
        context.buttonEffectItem =
            effect ? effect->currentIndex()
                   : buttonFlashItem(fieldValue(m_config.copies.user, user::kButtonEffect));
        context.beEnable = m_switches.beEnable == 1;
        context.gdEnable = m_switches.gdEnable == 1;
        context.fireMacroRecordLength = m_config.table.fireMacroRecordLength;
        // A failed write leaves the window as it is; the navigation does not report it.
        (void)m_writer->writeProfileSelection(profileButtonSelection(context));
        m_buttonPage->RefreshProfileKeys(profile);
        m_aim->RefreshAIMKey();
    } else if (radio == 6) {
        // The macro editor is not in insert mode when its page is entered from the bar.
        if (auto* delay = findChild<QWidget*>("Gb_Delay"))
            delay->show();
        for (const char* name : {"Gb_Insert", "Img_InsertBase"}) {
            if (auto* insert = findChild<QWidget*>(name))
                insert->hide();
        }
    } else if (radio == 7) {
        if (auto* loaded = findChild<QLabel*>("lbl_LoadBIN"))
            loaded->clear();
    } else if (radio == kPageRadioCount) {
        for (const auto& [name, height] : {std::pair{"Pnl_Main", kMainMenuHeightGun},
                                           std::pair{"Pnl_Special", kSpecialMenuHeightGunEffect},
                                           std::pair{"Pnl_Profile", kProfileMenuHeightThree}}) {
            if (auto* menu = findChild<QWidget*>(name))
                menu->resize(menu->width(), height);
        }
    }

    if (const auto family = pageFamilyIndex(radio))
        m_nav->setState(*family, ButtonState::Selected);
    loadPagePicture(radio);
}

void MainWindow::sizeKeyMenus(int profile) {
    const auto setHeight = [this](const char* name, int height) {
        if (auto* widget = findChild<QWidget*>(name))
            widget->resize(widget->width(), height);
    };
    const auto setTop = [this](const char* name, int top) {
        if (auto* widget = findChild<QWidget*>(name))
            widget->move(widget->x(), top);
    };
    const auto setComboKey8Visible = [this](bool visible) {
        for (const char* name : {"IB_ComboKey8", "Img_ComboKey8"}) {
            if (auto* widget = findChild<QWidget*>(name))
                widget->setVisible(visible);
        }
    };
    const bool buttonEffect = m_switches.beEnable == 1;
    if (profile == 2 && m_switches.gdEnable == 1) {
        setHeight("Pnl_Main", kMainMenuHeightGun);
        setHeight("Pnl_Special",
                  buttonEffect ? kSpecialMenuHeightGunEffect : kSpecialMenuHeightGun);
        setTop("Key_BtnEFT", kItemTopLower);
        setTop("Key_FireMacroKey", kItemTopUpper);
        if (m_kept.comboKey8Enabled)
            setComboKey8Visible(true);
    } else {
        setHeight("Pnl_Main", kMainMenuHeight);
        if (buttonEffect) {
            setHeight("Pnl_Special", kSpecialMenuHeightEffect);
            setTop("Key_BtnEFT", kItemTopUpper);
            setTop("Key_FireMacroKey", kItemTopLower);
        } else {
            setHeight("Pnl_Special", kSpecialMenuHeight);
        }
        setComboKey8Visible(false);
    }
    if (profile != 3) {
        int height = m_kept.profile3ButtonShown ? kProfileMenuHeightThree : kProfileMenuHeightTwo;
        if (profile == 1 && !m_kept.profile2ButtonShown)
            height = 0;
        setHeight("Pnl_Profile", height);
    }
}

void MainWindow::showProfilePage(int profile) {
    loadPagePicture(profile);
    m_nav->setAllNormal();
    if (const auto family = pageFamilyIndex(profile))
        m_nav->setState(*family, ButtonState::Selected);
    m_nav->checkPage(profile);
    sizeKeyMenus(profile);
    showPage(1);
    ApplyPageSize();
    m_buttonPage->RefreshProfileKeys(profile);
    m_aim->RefreshAIMKey();
}

void MainWindow::saveButtonClicked() {
    HideAllMenu();
    m_nav->setState(familyIndex("Save"), ButtonState::Selected);
    if (!m_link.isOpen()) {
        showMessage(kNoDeviceMessageKey);
        return;
    }
    const QString chosen = m_options.chooseSaveFile(this);
    if (chosen.isEmpty())
        return;
    const std::filesystem::path target = savedFileName(toPath(chosen));
    std::error_code error;
    if (std::filesystem::exists(target, error) &&
        !m_options.confirmOverwrite(this, QFile::decodeName(target.c_str())))
        return;
    // The file holds what the mouse holds: read it first. A read that lost frames would save
    // 0xFF bytes in their place, so nothing is saved then.
    if (!m_discovery->Btn_Read()) {
        message(QString::fromUtf8(kReadFailedNothingSaved));
        return;
    }
    runFollowUp(saveConfigFileAs(toPath(chosen), m_config.image).followUp());
}

void MainWindow::loadButtonClicked() {
    HideAllMenu();
    m_nav->setState(familyIndex("Load"), ButtonState::Selected);
    if (!m_link.isOpen()) {
        showMessage(kNoDeviceMessageKey);
        return;
    }
    const QString chosen = m_options.chooseLoadFile(this);
    if (chosen.isEmpty())
        return;
    setBulkTransfer(true);
    runFollowUp(loadConfigFile(toPath(chosen), m_config.image).followUp());
    setBulkTransfer(false);
}

void MainWindow::runFollowUp(const WindowFollowUp& followUp) {
    switch (followUp.step) {
    case WindowFollowUp::Step::Nothing:
        break;
    case WindowFollowUp::Step::ShowText:
        message(QString::fromStdString(followUp.text));
        break;
    case WindowFollowUp::Step::ShowLanguageText:
        showMessage(followUp.text);
        break;
    case WindowFollowUp::Step::ApplyImageAndRestart:
        applyLoadedImage();
        break;
    }
}

void MainWindow::applyLoadedImage() {
    HideAllMenu();
    m_discovery->setTimers(m_discovery->fastTimerEnabled(), false);
    ShowDisableAll();
    const ExtractReport report = ExtractSections(m_config);
    fillFunctionCodeTable(m_config);
    RefreshUI(report);
    // The mouse gets the image as loaded, not the repaired working copies.
    m_busy.show();
    m_link.WriteMemory(0, m_config.image);
    m_busy.hide();
    m_discovery->setTimers(false, true);
    m_discovery->RestartDevice();
}

void MainWindow::resetButtonClicked(int n) {
    if (const auto family = navFamilyIndex("Confirm" + std::to_string(n)))
        m_nav->setState(*family, ButtonState::Selected);
    if (m_reset)
        m_reset->resetButtonClicked(n);
}

void MainWindow::webButtonClicked() {
    m_nav->setState(familyIndex("Web"), ButtonState::Selected);
    if (m_switches.webEnable == 1)
        m_options.openUrl(QUrl::fromUserInput(QString::fromStdString(m_switches.web)));
}

// --- access-code gestures --------------------------------------------------------------------

void MainWindow::fireMacroBackgroundDoubleClicked() {
    if (m_access.doubleClick() == AccessCodes::Knock::AskCode) {
        if (const std::optional<QString> code = m_options.askPassword(this))
            m_access.enterFireMacroCode(code->toStdString());
    }
    for (const char* name : kFireRecorderNames) {
        if (auto* widget = findChild<QWidget*>(name))
            widget->setVisible(m_access.unlocked());
    }
}

void MainWindow::engineerBannerDoubleClicked() {
    switch (m_access.doubleClick()) {
    case AccessCodes::Knock::Relocked:
        setEngineerExtrasVisible(false);
        break;
    case AccessCodes::Knock::AskCode:
        if (const std::optional<QString> code = m_options.askPassword(this)) {
            if (m_access.enterBannerCode(code->toStdString()))
                setEngineerExtrasVisible(true);
        }
        break;
    case AccessCodes::Knock::Counted:
        break;
    }
}

void MainWindow::setEngineerExtrasVisible(bool visible) {
    for (const char* name : kEngineerExtraNames) {
        auto* widget = findChild<QWidget*>(name);
        if (!widget)
            continue;
        // A tab shows and hides through its tab widget.
        auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs)
            tabs->setTabVisible(tabs->indexOf(widget), visible);
        else
            widget->setVisible(visible);
    }
    for (const char* name : kEngineerExtraEnabledNames) {
        if (auto* widget = findChild<QWidget*>(name))
            widget->setEnabled(visible);
    }
}

// --- window moving and the end of the run ----------------------------------------------------

void MainWindow::backgroundPressed() {
    HideAllMenu();
}

void MainWindow::startWindowMove() {
    if (QWindow* handle = windowHandle())
        handle->startSystemMove();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        std::find(m_pagePictures.begin(), m_pagePictures.end(), watched) != m_pagePictures.end())
        backgroundPressed();
    if (watched == m_pages[kEngineerPage - 1] && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        backgroundPressed();
        startWindowMove();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // FormCloseQuery: the handles become invalid and the listener ends; nothing goes to the
    // mouse and nothing is saved.
    m_link.forget();
    if (m_listener)
        m_listener->stop();
    event->accept();
}

} // namespace gm

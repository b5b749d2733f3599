#include "app/MainWindow.h"

#include "app/BusyPopup.h"
#include "app/FontConfigWarmUp.h"
#include "app/MainWindowShared.h"
#include "app/MessageBox.h"
#include "app/NavigationBar.h"
#include "app/PasswordDialog.h"
#include "app/PretiledPictures.h"
#include "app/QtScheduler.h"
#include "config/BuiltInImages.h"
#include "config/DeviceIds.h"
#include "device/Discovery.h"
#include "device/StatusListener.h"
#include "files/DataFolder.h"
#include "macros/FireMacroLibrary.h"
#include "macros/PcMacroLibrary.h"
#include "operations/ConfigReset.h"
#include "operations/DeviceSession.h"
#include "operations/FieldWriter.h"
#include "operations/ProfileCommit.h"
#include "pages/AdvancedPage.h"
#include "pages/AimKeyGroup.h"
#include "pages/ButtonPage.h"
#include "pages/EngineerPage.h"
#include "pages/GunPage.h"
#include "pages/LightingPage.h"
#include "pages/MacroPage.h"
#include "pages/PageContext.h"
#include "pages/UpdatePage.h"
#include "widgets/BackgroundLabel.h"
#include "widgets/ClickLabel.h"
#include "widgets/PageBox.h"
#include "widgets/SkinImages.h"
#include "widgets/SkinPicture.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <future>
#include <thread>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace gm {

using namespace window;

namespace {

constexpr int kBasePages = 6; // gbPage1..gbPage6 carry the skin background Img_Base_<n>
// The boxes of the pages the window does not show first.
constexpr int kAdvancedPage = 2;
constexpr int kLightingPage = 3;
constexpr int kMacroPage = 4;
constexpr int kUpdatePage = 5;

// The gun page gbPage6, opened from the key menu.
constexpr int kGunPage = 6;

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

// What decoding the pictures and building the pages left free goes back to the system: glibc
// keeps freed memory inside the heap until its top comes free, which a running window's seldom
// does.
void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// The window's outline: every pixel of the background but those in the colour key, compared on
// 32-bit words (an opaque picture's RGB32 words read 0xffRRGGBB, as ARGB32's do).
QRegion windowShape(const TiledPicture& background) {
    return QRegion(QBitmap::fromImage(background.maskOfColour(MainWindow::kColourKey)));
}

} // namespace

// --- start-up, pages and the window's shape -------------------------------------------------

MainWindow::MainWindow(HidBackend& backend, Pacer& pacer, MainWindowOptions options,
                       QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_pacer(pacer),
      m_options(std::move(options)), m_link(backend, pacer, m_busy) {
    fillDefaultOptions(m_options);
    // Read on another core while the pages are built, as they need nothing of the window: the
    // product switches and language 1's layout and texts for steps 12 and 15, then the font
    // database the layout pass measures with. One helper: on two cores a second one would only
    // take turns with it and with this thread.
    struct StartUpReads {
        ProductSwitchesResult switches;
        LanguageReads language1;
    };
    std::promise<StartUpReads> readsMade;
    std::future<StartUpReads> readingAhead = readsMade.get_future();
    const std::jthread readAhead([&readsMade, labelFont = QApplication::font()] {
        StartUpReads reads{readBuiltInProductSwitches(), {}};
        reads.language1 = readLanguage(1, reads.switches.switches.icConfigType);
        readsMade.set_value(std::move(reads));
        warmUpFontDatabase(labelFont);
    });
    // The first pictures the window shows (the background, the profile 1 page's, the navigation
    // bar's) come cut into tiles with the program.
    addPretiledPictures();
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

    // 1. The tray icon (showIcons).
    if (!m_options.finishStartUpAfterShow)
        showIcons();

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

    // 3. The run state starts cleared (members). 4. The background's size is every page's
    // (read from the picture's header: the picture itself is still decoding).
    const QSize backgroundSize = skinPictureSize("L1_BackGround");
    m_pageSize = backgroundSize.isEmpty() ? QSize(1030, 662) : backgroundSize;
    createPages();
    // The shape comes from the background the pages show (decoded once), compared on 32-bit
    // ARGB pixels; it is kept as a region, which every ApplyPageSize sets again.
    const TiledPicture background = backgroundPicture();
    for (BackgroundLabel* base : m_backgrounds)
        base->setPicture(background);
    if (!background.isNull())
        m_shape = windowShape(background);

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
    const StartUpReads startUpReads = readingAhead.get();
    if (!readProductSwitches(startUpReads.switches))
        return;
    m_discovery = std::make_unique<Discovery>(m_link, m_config, m_pacer, m_busy, *this,
                                              m_switches.icConfigType, IdTable{});
    m_reset = std::make_unique<ConfigReset>(m_link, m_config, *m_discovery, m_busy, *this,
                                            m_switches.icConfigType);
    m_session = std::make_unique<DeviceSession>(
        DeviceSession{m_link, m_config, *m_discovery, m_busy, *this});
    m_nav->setTextRolling(m_switches.trEnable == 1);

    // 13. The PC macro library and the gun-code library. Their files are read, or made on a
    // first start, after the window's first paint: nothing before it waits for the disk.
    m_pcMacros = std::make_unique<PcMacroLibrary>();
    m_fireMacros = std::make_unique<FireMacroLibrary>();
    if (!m_options.finishStartUpAfterShow)
        loadLibraries();
    attachPageServices();
    // Built here rather than with the first page, they see the product switches as they will
    // when they are built after the window shows.
    if (!m_options.finishStartUpAfterShow)
        buildHiddenPages();

    // 14. The engineer page's captions by the system locale.
    applyCaptionTable();

    // 15. Layout and language 1.
    m_languageIndex = 1;
    if (!applyLanguageReads(m_languageIndex, startUpReads.language1))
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

    // 22. The current language's button; step 15 has just run this language's layout pass.
    if (!selectLanguage(m_languageIndex, false))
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
    for (int page = 1; page <= kPageCount; ++page) {
        auto* box = new PageBox(this);
        box->setObjectName(QString("gbPage%1").arg(page));
        m_pages[static_cast<std::size_t>(page - 1)] = box;
        if (page > kBasePages)
            continue;
        auto* base = new BackgroundLabel(box);
        base->setObjectName(QString("Img_Base_%1").arg(page));
        base->setGeometry(QRect(QPoint(0, 0), m_pageSize));
        m_backgrounds[static_cast<std::size_t>(page - 1)] = base;

        auto* picture = new SkinPicture(box);
        picture->setObjectName(QString("Img_P%1").arg(page));
        m_pagePictures[static_cast<std::size_t>(page - 1)] = picture;
    }
    // Only the profile 1 page shows from the start: the other pages' pictures wait until their
    // page opens.
    showPage(1);
    m_pagePictures[4]->setPicture("Update");

    createPageObjects();

    // The overlays lie over each page's content and under its navigation bar.
    for (int n = 1; n <= NavigationBar::kCopies; ++n) {
        auto* overlay = new ClickLabel(m_pages[static_cast<std::size_t>(n - 1)]);
        overlay->setObjectName(QString("Disable_All_%1").arg(n));
        overlay->setGeometry(QRect(QPoint(0, 0), m_pageSize));
        // It draws nothing: without updates, showing, hiding or raising it leaves the page
        // under it as painted, where every read would otherwise repaint the whole page twice.
        overlay->setUpdatesEnabled(false);
        connect(overlay, &ClickLabel::dragStarted, this, &MainWindow::startWindowMove);
        m_disableAll[static_cast<std::size_t>(n - 1)] = overlay;
    }
    // The bar's copies on the pages the window does not show first come with those pages.
    m_nav = new NavigationBar(this, {m_pages[0], m_pages[1], m_pages[2], m_pages[3], m_pages[4]},
                              m_options.finishStartUpAfterShow ? 1 : NavigationBar::kCopies);
    connect(m_nav, &NavigationBar::clicked, this, &MainWindow::navigationClicked);
    m_buttonPage->attachLabelRun(findChild<QTimer*>("LabelRun"));
    connectPageGestures();
}

void MainWindow::createPageObjects() {
    // The first page's controls go into its box before the overlays, which lie over every
    // page's content; the other pages come later (buildHiddenPages). One line registers a page.
    m_buttonPage = new ButtonPage(this, m_pages[0], pageContext(),
                                  [this]() -> AimKeyGroup& { return advancedPage().aim(); });
    m_pageObjects = {m_buttonPage};
    if (!m_options.finishStartUpAfterShow)
        (void)m_buttonPage->menus();

    // The engineer buttons of the bar stay hidden; this key opens the page instead.
    auto* engineer = new QShortcut(QKeySequence(kEngineerPageShortcut), this);
    engineer->setObjectName("EngineerPageShortcut");
    connect(engineer, &QShortcut::activated, this, [this] { pageButtonClicked(kPageRadioCount); });
}

void MainWindow::buildHiddenPages() {
    // The order the start-up has always built them in.
    for (const int page : {kAdvancedPage, kUpdatePage, kLightingPage, kMacroPage})
        buildPage(page);
}

void MainWindow::buildPage(int page) {
    if (page < kAdvancedPage || page > kUpdatePage || hiddenPage(page))
        return;
    // The page's copy of the bar first: its box stacks the bar above the page's controls.
    m_nav->buildCopy(page);
    QGroupBox* box = m_pages[static_cast<std::size_t>(page - 1)];
    Page* built = nullptr;
    switch (page) {
    case kAdvancedPage:
        built = m_advanced = new AdvancedPage(box, pageContext());
        break;
    case kLightingPage:
        built = m_lighting = new LightingPage(box, pageContext(), m_busy);
        break;
    case kMacroPage:
        built = m_macroPage = new MacroPage(this, box, pageContext(), macroPageHooks());
        break;
    default:
        built = m_update = new UpdatePage(box, pageContext());
        break;
    }
    m_pageObjects.push_back(built);

    // Built after the start-up: what the start-up has given the pages so far, what the window
    // has shown since, and the stacking of ShowDisableAll. Built inside it, the start-up's own
    // steps do this later.
    if (m_session)
        attachPageServices();
    if (m_layoutApplied)
        built->applyLayout(m_layout, m_kept);
    if (m_textsApplied)
        built->applyTexts(m_texts);
    replayOntoLatePage(*built);
    if (ClickLabel* overlay = m_disableAll[static_cast<std::size_t>(page - 1)])
        overlay->raise();
    m_nav->raiseAll();
}

Page* MainWindow::hiddenPage(int page) const {
    switch (page) {
    case kAdvancedPage:
        return m_advanced;
    case kLightingPage:
        return m_lighting;
    case kMacroPage:
        return m_macroPage;
    case kUpdatePage:
        return m_update;
    default:
        return nullptr;
    }
}

MacroPageHooks MainWindow::macroPageHooks() {
    MacroPageHooks macro;
    macro.library = [this] { return m_pcMacros.get(); };
    macro.message = [this](const QString& text) { message(text); };
    macro.chooseSaveFile = [this] { return m_options.chooseSaveFile(this); };
    macro.chooseLoadFile = [this] { return m_options.chooseLoadFile(this); };
    macro.confirmReplace = [this](const QString& path) {
        return m_options.confirmOverwrite(this, path);
    };
    macro.deviceMacrosChanged = [this] {
        m_buttonPage->refreshMacroLists();
        m_buttonPage->TLRefreshProfileKeys();
    };
    macro.hideBusy = [this] { m_busy.hide(); };
    return macro;
}

void MainWindow::replayOntoLatePage(Page& page) {
    // In the order the window gave them, sending nothing to the mouse.
    const bool bulk = m_bulkTransfer;
    setBulkTransfer(true);
    if (m_pagesRefreshed)
        page.RefreshUI();
    if (&page == m_advanced) {
        if (m_missedCpiLevel)
            m_advanced->showCpiLevel(*m_missedCpiLevel);
        m_missedCpiLevel.reset();
    }
    if (&page == m_macroPage && m_missedDeviceGone) {
        m_macroPage->deviceGone();
        m_missedDeviceGone = false;
    }
    setBulkTransfer(bulk);
}

void MainWindow::showIcons() {
    if (m_iconsShown)
        return;
    m_iconsShown = true;
    // The tray icon shows the application's icon; it has no menu.
    const QIcon icon(skinPixmap("AppIcon"));
    setWindowIcon(icon);
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_tray = new QSystemTrayIcon(icon, this);
    m_tray->setObjectName("CoolTrayIcon1");
    m_tray->setToolTip(windowTitle());
    m_tray->show();
}

void MainWindow::finishStartUpAfterExpose() {
    if (m_startUpFinishQueued)
        return;
    m_startUpFinishQueued = true;
    // Queued behind the paint the exposure asks for, so the window shows first. The first
    // search comes some 30 ms later and shows the busy popup at once: its window is made now.
    QTimer::singleShot(0, this, [this] {
        loadLibraries();
        if (m_busyPopup) {
            m_busyPopup->prepareAnimation();
            m_busyPopup->prepareWindow();
        }
        (void)m_buttonPage->menus();
        showIcons();
        returnFreedMemory();
        emit startUpFinished();
    });
}

AdvancedPage& MainWindow::advancedPage() {
    buildPage(kAdvancedPage);
    return *m_advanced;
}

void MainWindow::refreshAimKey() {
    // Built later, the advanced page refreshes it with the rest of the read.
    if (m_advanced)
        m_advanced->aim().RefreshAIMKey();
}

MacroPage& MainWindow::macroPage() {
    buildPage(kMacroPage);
    return *m_macroPage;
}

UpdatePage& MainWindow::updatePage() {
    buildPage(kUpdatePage);
    return *m_update;
}

void MainWindow::attachPageServices() {
    const auto chooseFile = [this] { return m_options.chooseLoadFile(this); };
    const auto showText = [this](const QString& text) { message(text); };
    if (m_engineer)
        m_engineer->attach(EngineerServices{m_session.get(), m_reset.get(), m_fireMacros.get(),
                                            chooseFile, showText});
    if (m_update)
        m_update->attach(UpdateServices{m_session.get(), chooseFile, showText});
}

EngineerPage& MainWindow::engineerPage() {
    if (m_engineer)
        return *m_engineer;
    // Built inside its hidden box, so its controls show with the box.
    m_engineer = new EngineerPage(m_pages[kEngineerPage - 1], pageContext(), *m_buttonPage,
                                  advancedPage().aim());
    connect(m_engineer, &EngineerPage::backgroundPressed, this, &MainWindow::backgroundPressed);
    connect(m_engineer, &EngineerPage::moveRequested, this, &MainWindow::startWindowMove);
    connect(m_engineer, &EngineerPage::bannerDoubleClicked, this,
            &MainWindow::engineerBannerDoubleClicked);
    connect(m_engineer, &EngineerPage::closeRequested, this, &QWidget::close);
    connect(m_engineer, &EngineerPage::navigationRequested, this, &MainWindow::pageButtonClicked);
    connect(m_engineer, &EngineerPage::saveRequested, this, &MainWindow::saveButtonClicked);
    connect(m_engineer, &EngineerPage::loadRequested, this, &MainWindow::loadButtonClicked);
    m_pageObjects.push_back(m_engineer);
    attachPageServices();
    applyCaptionTable();
    // The page lays itself out; its captions come from the caption table, not the language.
    m_engineer->setButtonsEnabled(m_engineerButtonsEnabled);
    for (const auto& [key, checked] : m_detectionChecks)
        m_engineer->setDetectionCheck(key, checked);
    m_buttonPage->engineerButtonsBuilt();
    // It shows the working copies as they are now, sending nothing.
    const bool bulk = m_bulkTransfer;
    setBulkTransfer(true);
    m_engineer->RefreshUI();
    m_buttonPage->TLRefreshProfileKeys();
    setBulkTransfer(bulk);
    return *m_engineer;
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
        [this] {
            if (m_discovery)
                m_discovery->RestartDevice();
        },
    };
}

GunPage& MainWindow::gunPage() {
    if (m_gunPage)
        return *m_gunPage;
    // Built inside its hidden box, so its controls show with the box.
    m_gunPage = new GunPage(this, m_pages[kGunPage - 1], pageContext(), *m_buttonPage,
                            [this](const QString& fixedText) { message(fixedText); });
    connect(m_gunPage, &GunPage::closed, this, [this] { showPage(1); });
    m_pageObjects.push_back(m_gunPage);
    m_gunPage->applyLayout(m_layout, m_kept);
    m_gunPage->applyTexts(m_texts);
    m_gunPage->setEditorUnlocked(m_access.unlocked());
    const bool bulk = m_bulkTransfer;
    setBulkTransfer(true);
    m_gunPage->RefreshUI();
    setBulkTransfer(bulk);
    return *m_gunPage;
}

void MainWindow::showGunPage() {
    HideAllMenu();
    GunPage& page = gunPage();
    showPage(kGunPage);
    page.open();
}

void MainWindow::connectPageGestures() {
    for (BackgroundLabel* base : m_backgrounds) {
        connect(base, &ClickLabel::pressed, this, &MainWindow::backgroundPressed);
        connect(base, &ClickLabel::dragStarted, this, &MainWindow::startWindowMove);
    }
    // A page picture lies over its background: a click on it closes the menus too (ClearAP).
    for (QLabel* picture : m_pagePictures)
        picture->installEventFilter(this);
    connect(m_backgrounds[5], &ClickLabel::doubleClicked, this,
            &MainWindow::fireMacroBackgroundDoubleClicked);
}

bool MainWindow::readProductSwitches(const ProductSwitchesResult& read) {
    m_switches = read.switches;
    if (read.ok())
        return true;
    m_options.errorBox(this, QString::fromStdString(read.error->message()));
    return false;
}

void MainWindow::loadLibraries() {
    if (m_librariesLoaded)
        return;
    m_librariesLoaded = true;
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
    if (!m_engineer)
        return; // it takes its captions when it is built
    // The system locale stands for the thread locale 2052 (Simplified Chinese).
    m_engineer->applyCaptionTable(builtInCaptionColumn(QLocale::system().name() == "zh_CN"));
}

void MainWindow::createBusyPopup() {
    if (m_busyPopup)
        return;
    m_busyPopup = new BusyPopup(this);
    // The first search needs the animation only later: it decodes beside the start-up, or
    // once the window has shown.
    if (!m_options.finishStartUpAfterShow)
        m_busyPopup->prepareAnimation();
    m_busy.setTarget(m_busyPopup);
    if (m_discovery)
        m_discovery->startWatching();
}

QString MainWindow::chipModel() const {
    return QString::fromStdString(m_config.ChipModel());
}

TiledPicture MainWindow::backgroundPicture() const {
    // Language 3's pictures are placeholders: a background of another size keeps language 1's.
    const TiledPicture picture = skinTiledPicture(QString("L%1_BackGround").arg(m_languageIndex));
    return picture.size() == m_pageSize ? picture : skinTiledPicture("L1_BackGround");
}

void MainWindow::applyWindowMask(bool shaped) {
    if (!shaped || m_shape.isEmpty())
        clearMask();
    else
        setMask(m_shape);
}

void MainWindow::ApplyPageSize() {
    setFixedSize(m_pageSize);
    for (int page = 1; page < kEngineerPage; ++page)
        m_pages[static_cast<std::size_t>(page - 1)]->setGeometry(QRect(QPoint(0, 0), m_pageSize));
    m_pages[kEngineerPage - 1]->setGeometry(QRect(QPoint(0, 0), EngineerPage::kSize));
    applyWindowMask(true);
}

void MainWindow::ApplyEngineerSize() {
    setFixedSize(EngineerPage::kSize);
    for (int page = 1; page < kEngineerPage; ++page)
        m_pages[static_cast<std::size_t>(page - 1)]->setGeometry(QRect(QPoint(0, 0), m_pageSize));
    m_pages[kEngineerPage - 1]->setGeometry(QRect(QPoint(0, 0), EngineerPage::kSize));
    applyWindowMask(false);
}

void MainWindow::showPage(int page) {
    buildPage(page); // a page shown must have its controls and its navigation bar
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
    // The first read's and the busy animation's leftovers, once the mouse is first shown.
    if (state == WindowState::Ready && !m_firstReadShown) {
        m_firstReadShown = true;
        returnFreedMemory();
    }
}

void MainWindow::busyChanged(bool) {
    updateUiState();
}

void MainWindow::backgroundPressed() {
    HideAllMenu();
}

void MainWindow::startWindowMove() {
    if (QWindow* handle = windowHandle())
        handle->startSystemMove();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_options.finishStartUpAfterShow && !m_startUpFinishQueued && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() &&
        windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        finishStartUpAfterExpose();
    }
    if (event->type() == QEvent::MouseButtonPress &&
        std::find(m_pagePictures.begin(), m_pagePictures.end(), watched) != m_pagePictures.end())
        backgroundPressed();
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

#pragma once

#include "app/BusyRelay.h"
#include "app/MainWindowOptions.h"
#include "app/StateTrace.h"
#include "config/MouseConfig.h"
#include "device/DeviceLink.h"
#include "device/DeviceView.h"
#include "device/StatusEventHandler.h"
#include "device/hidapi/PermissionAdvice.h"
#include "shell/AccessCodes.h"
#include "shell/PageLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "skin/LayoutKeys.h"
#include "skin/ProductSwitches.h"

#include <QColor>
#include <QRegion>
#include <QSize>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSystemTrayIcon;
class QTimer;

namespace gm {

class AdvancedPage;
class LightingPage;
class BackgroundLabel;
class BusyPopup;
class ButtonPage;
class ClickLabel;
class TiledPicture;
class EngineerPage;
class UpdatePage;
struct DeviceSession;
struct MacroPageHooks;
class Page;
class ConfigReset;
class Discovery;
class FieldWriter;
class FireMacroLibrary;
class GunPage;
class MacroPage;
class HidBackend;
class NavigationBar;
class PcMacroLibrary;
class SkinPicture;
class StatusListener;
struct PageContext;
struct WindowFollowUp;

// The main window TForm1: a frameless window in the shape of its background picture, seven
// pages gbPage1..gbPage7 (gbPage1..gbPage5 with a copy of the navigation bar and an overlay
// Disable_All_<n>), the device search on two timers, the status listener, and the window states
// Starting, No device, Busy and Ready. It is the view of the device search and of the status
// handler.
class MainWindow : public QWidget, public DeviceView, public StatusView {
    Q_OBJECT

public:
    // The caption the window carries before the language's title replaces it.
    static constexpr std::string_view kWindowCaption = "VRKT7721B Gaming Mouse v1.0";
    // Opens the engineer page, whose buttons the navigation bar never shows.
    static constexpr const char* kEngineerPageShortcut = "Ctrl+Shift+E";
    static constexpr int kDevTimerFirstMs = 50;
    static constexpr int kDevTimerMs = 3500;
    // The skin's colour key: painted in it, the window is cut out.
    static constexpr QRgb kColourKey = 0xFF800000;

    // Runs the start-up sequence. The backend and pacer outlive the window.
    MainWindow(HidBackend& backend, Pacer& pacer, MainWindowOptions options = {},
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The busy popup's creation, right after the window's: it enables DevTimerFirst, so the
    // first device search runs 50 ms after the event loop starts.
    void createBusyPopup();

    // Thread-safe: hands one status report's event code to the user-interface thread.
    void deliverStatusEvent(std::uint8_t eventCode);

    // --- what the window is showing ----------------------------------------------------------
    [[nodiscard]] WindowState uiState() const { return m_uiState; }
    [[nodiscard]] bool errorState() const { return m_errorState; }
    [[nodiscard]] bool bulkTransfer() const { return m_bulkTransfer; }
    [[nodiscard]] QString chipModel() const;
    [[nodiscard]] int languageIndex() const { return m_languageIndex; }
    // The CPI level the advanced page marks as current (it builds that page if need be).
    [[nodiscard]] int currentCpiLevel();
    [[nodiscard]] bool startupComplete() const { return m_startupComplete; }
    [[nodiscard]] DeviceLink& link() { return m_link; }
    [[nodiscard]] const MouseConfig& config() const { return m_config; }
    [[nodiscard]] Discovery* discovery() { return m_discovery.get(); }

    // --- DeviceView ---------------------------------------------------------------------------
    void ShowDisconnected() override;
    void showMessage(std::string_view languageKey) override;
    void RefreshErrorAP() override;
    void pumpEvents() override;
    void setBulkTransfer(bool on) override;
    void ShowDisableAll() override;
    void HideDisableAll() override;
    void HideAllMenu() override;
    void RefreshUI(const ExtractReport& report) override;
    void ShowCurrentProfilePage() override;
    void timersChanged() override;
    void setEngineerButtonsEnabled(bool enabled) override;

    // --- StatusView ---------------------------------------------------------------------------
    void setDetectionCheck(StatusEvent key, bool checked) override;
    void RefreshCurrentDPIStatus(std::uint8_t level) override;
    void RefreshCurrentProfileStatus(std::uint8_t profile) override;

    // --- window operations --------------------------------------------------------------------
    // ApplyPageSize / ApplyEngineerSize.
    void ApplyPageSize();
    void ApplyEngineerSize();
    // Shows the page of the checked radio (gbPage1 while ErrorState is set), hides the others.
    void RefreshAPPage();
    // Layout and language L: page pictures, the page layout's keys, the language's texts. False
    // when a layout key stopped the pass (the error box has been shown).
    bool applyLayoutAndLanguage(int language);

    // Whether HID interface events wake the device search (HotplugWake). Then DevTimerFirst
    // runs only the first search and DevTimer's 3.5 s stand guard until the first read too.
    void setHotplugWatched(bool watched);

public slots:
    // DevTimerTimer: one device search.
    void devTimerTick();
    // HID interfaces came or went: a search now, while either timer is switched on.
    void hotplugChanged();

signals:
    void uiStateChanged(gm::WindowState state);
    // The window has painted for the first time and finished its start-up
    // (finishStartUpAfterShow): a good moment for work that should not delay its appearance.
    void startUpFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Start-up, in the order of FormCreate.
    void createPages();
    // The page objects in their boxes; the window knows them through the Page interface.
    void createPageObjects();
    // The advanced, lighting, macro and Update pages, each built once (finishStartUpAfterShow:
    // when it is first shown or needed), with its copy of the navigation bar: with the layout
    // and texts in force, stacked under its page's overlay and bar, showing what the window has
    // shown so far. buildHiddenPages builds the four (the start-up without finishStartUpAfterShow).
    void buildHiddenPages();
    void buildPage(int page);
    // The page object of a hidden page's box, once built.
    [[nodiscard]] Page* hiddenPage(int page) const;
    MacroPageHooks macroPageHooks();
    // What a page built late must show: the last read, and what came after it.
    void replayOntoLatePage(Page& page);
    // The window's and the tray's icon, once.
    void showIcons();
    // The first time the window is exposed: the key menus, the busy animation and the icons,
    // after its paint.
    void finishStartUpAfterExpose();
    AdvancedPage& advancedPage();
    // The AIM key's level on the advanced page, once that page is built.
    void refreshAimKey();
    MacroPage& macroPage();
    UpdatePage& updatePage();
    [[nodiscard]] PageContext pageContext();
    // Key_FireMacroClick: the gun page shown, which reads the user section back and shows gun 1.
    void showGunPage();
    void connectPageGestures();
    bool readProductSwitches(const ProductSwitchesResult& read);
    // What the layout pass reads of a language: its built-in page layout's keys and texts. It
    // needs nothing of the window, so the start-up reads language 1 on another thread.
    struct LanguageReads {
        PageLayoutRead layout;
        LayoutKeptValues kept;
        LanguageTexts texts;
    };
    [[nodiscard]] static LanguageReads readLanguage(int language, IcConfigType icConfigType);
    bool applyLanguageReads(int language, const LanguageReads& reads);
    // Reads the PC macro and gun-code libraries from the data folder, making them on a first
    // start; once.
    void loadLibraries();
    // The session and libraries the engineer and Update pages run their operations with.
    void attachPageServices();
    void applyCaptionTable();
    // The engineer page, built the first time it is needed: most users never open it, and it is
    // the largest page by far.
    EngineerPage& engineerPage();
    // The gun page, built the first time it opens: only products with the gun display offer it.
    GunPage& gunPage();

    // Navigation.
    void navigationClicked(int family, int copy);
    void pageButtonClicked(int radio);
    void profileButtonClicked(int profile);
    void saveButtonClicked();
    void loadButtonClicked();
    // Btn_Lang<N>_0Click; false when the layout pass stopped.
    bool selectLanguage(int language, bool runLayoutPass = true);
    void resetButtonClicked(int n);
    void webButtonClicked();
    // ButtonTypeB_1IconInit.
    void resetNavigationImages();
    void showPage(int page);
    void loadPagePicture(int radio);
    // Shows a profile's page as the profile buttons do, without writing to the mouse.
    void showProfilePage(int profile);
    // The pages that show what the engineer page changes, shown anew from the working copies.
    void refreshPagesAfterEngineer();
    void runFollowUp(const WindowFollowUp& followUp);

    // Access-code gestures.
    void fireMacroBackgroundDoubleClicked();
    void engineerBannerDoubleClicked();
    void setEngineerExtrasVisible(bool visible);

    // Img_BaseMouseDown: menus away, then the window follows the pointer.
    void backgroundPressed();
    void startWindowMove();

    void message(const QString& text);
    [[nodiscard]] QString text(std::string_view key) const;
    void updateUiState();
    void busyChanged(bool shown);
    [[nodiscard]] TiledPicture backgroundPicture() const;
    void applyWindowMask(bool shaped);

    Pacer& m_pacer;
    MainWindowOptions m_options;
    BusyRelay m_busy;
    DeviceLink m_link;
    MouseConfig m_config;
    bool m_bulkTransfer = false;
    bool m_errorState = false;
    std::unique_ptr<FieldWriter> m_writer;
    ProductSwitches m_switches;
    LayoutKeptValues m_kept;
    PageLayoutValues m_layout; // the last layout pass's values, for pages built later
    bool m_layoutApplied = false;
    LanguageTexts m_texts;
    bool m_textsApplied = false;
    int m_languageIndex = 1;
    std::unique_ptr<Discovery> m_discovery;
    std::unique_ptr<ConfigReset> m_reset;
    std::unique_ptr<Scheduler> m_ownScheduler;
    std::unique_ptr<StatusEventHandler> m_statusHandler;
    std::unique_ptr<StatusListener> m_listener;
    std::unique_ptr<PcMacroLibrary> m_pcMacros;
    std::unique_ptr<FireMacroLibrary> m_fireMacros;
    ButtonPage* m_buttonPage = nullptr;
    // What the hidden pages missed while they were not built, for replayOntoLatePage: whether
    // a read has refreshed the pages, the CPI level a status report marked since, whether the
    // mouse has gone since the last read.
    bool m_pagesRefreshed = false;
    std::optional<std::uint8_t> m_missedCpiLevel;
    bool m_missedDeviceGone = false;
    bool m_startUpFinishQueued = false;
    bool m_librariesLoaded = false;
    AdvancedPage* m_advanced = nullptr;
    LightingPage* m_lighting = nullptr;
    EngineerPage* m_engineer = nullptr; // until it is first opened
    // What the engineer page shows once it is built: its buttons' state and the detection boxes
    // the mouse's keys have ticked.
    bool m_engineerButtonsEnabled = true;
    std::vector<std::pair<StatusEvent, bool>> m_detectionChecks;
    GunPage* m_gunPage = nullptr; // until it is first opened
    UpdatePage* m_update = nullptr;
    std::unique_ptr<DeviceSession> m_session;
    MacroPage* m_macroPage = nullptr;
    std::vector<Page*> m_pageObjects;
    AccessCodes m_access;
    PermissionNotice m_permissionNotice;
    ExtractReport m_lastReport;
    bool m_startupComplete = false;
    bool m_firstReadShown = false;

    QSize m_pageSize;
    QRegion m_shape; // the background's shape, the colour key cut out
    std::array<QGroupBox*, 7> m_pages{};
    std::array<BackgroundLabel*, 6> m_backgrounds{};
    std::array<SkinPicture*, 6> m_pagePictures{};
    std::array<ClickLabel*, 5> m_disableAll{};
    NavigationBar* m_nav = nullptr;
    QTimer* m_devTimerFirst = nullptr;
    QTimer* m_devTimer = nullptr;
    // Runs the link's waiting work from the event loop's top level, after a transfer.
    QTimer* m_waitingWork = nullptr;
    QSystemTrayIcon* m_tray = nullptr;
    bool m_iconsShown = false;
    BusyPopup* m_busyPopup = nullptr;

    WindowState m_uiState = WindowState::Starting;
    bool m_ready = false;
    bool m_searched = false;
    bool m_hotplugWatched = false;
    bool m_firstSearchDone = false;
};

} // namespace gm

#include "app/MainWindow.h"
#include "app/MainWindowShared.h"
#include "app/NavigationBar.h"
#include "device/Discovery.h"
#include "pages/AdvancedPage.h"
#include "pages/ButtonPage.h"
#include "pages/EngineerPage.h"
#include "pages/MacroPage.h"
#include "widgets/ClickLabel.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTimer>
#include <algorithm>

namespace gm {

using namespace window;

namespace {

// Every pop-up key menu and list that HideAllMenu closes.
constexpr const char* kMenuNames[] = {
    "Pnl_Main",         "Pnl_MseKey",         "Pnl_Special", "Pnl_Media",    "Pnl_WWW",
    "Pnl_MyPC",         "Pnl_FireKey",        "Pnl_CPIKey",  "Pnl_ACPI",     "Pnl_Profile",
    "LB_Name",          "LB_Script",          "Pnl_PCMacro", "Pnl_DevMacro", "Pnl_DevContent",
    "Pnl_DevFireMacro", "Pnl_DevFireContent", "Pnl_AdjustXY"};

// Whether, on its page, `overlay` lies above everything but the bar, and the bar above it.
bool liesJustUnderTheBar(const QWidget& overlay, const NavigationBar& bar) {
    const QWidget* page = overlay.parentWidget();
    if (!page)
        return false;
    bool aboveOverlay = false;
    for (const QObject* child : page->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        if (!widget)
            continue;
        if (widget == &overlay)
            aboveOverlay = true;
        else if (bar.owns(widget) != aboveOverlay)
            return false; // content over the overlay, or a bar button under it
    }
    return aboveOverlay;
}

} // namespace

// --- the window as the device search and the status handling see it -----------------------

void MainWindow::devTimerTick() {
    if (!m_discovery)
        return;
    // A read shows the PC macros' names: the libraries are there even when the window has not
    // been painted yet.
    loadLibraries();
    m_firstSearchDone = true;
    m_discovery->tick();
    m_searched = true;
    updateUiState();
}

void MainWindow::hotplugChanged() {
    // Like a timer's tick: not while the search is switched off (a restart searches at its end).
    if (m_discovery && (m_discovery->fastTimerEnabled() || m_discovery->slowTimerEnabled()))
        devTimerTick();
}

void MainWindow::setHotplugWatched(bool watched) {
    m_hotplugWatched = watched;
    timersChanged();
}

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
    // The macro lists: the key menus' LB_Name and the macro page's own.
    if (auto* list = findChild<QListWidget*>("LB_Name"))
        list->clear();
    if (m_macroPage)
        m_macroPage->deviceGone();
    else
        m_missedDeviceGone = true;
    m_config.chip.reset();
    m_config.defaults.ledType = LedType::Unknown;
    ShowDisableAll();
    QString text = this->text(kMsgWaitForReloading) + "\n" + this->text(kMsgCheckDeviceAttached);
    // A mouse the user may not open: which node, why and the fix, once per node.
    const std::vector<std::string> advice =
        m_permissionNotice.take(m_link.lastOpenError(), m_link.lastOpenErrorPath());
    if (!advice.empty())
        text += "\n";
    for (const std::string& line : advice)
        text += "\n" + QString::fromStdString(line);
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
    bool restacked = false;
    for (ClickLabel* overlay : m_disableAll) {
        overlay->show();
        // Raising the bar again repaints its buttons: only when the order has changed.
        if (!m_nav || !liesJustUnderTheBar(*overlay, *m_nav)) {
            overlay->raise();
            restacked = true;
        }
    }
    // The navigation bar stays above the overlays: without a mouse its buttons still answer.
    if (m_nav && restacked)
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
    // Pages not built yet show this read when they are.
    m_pagesRefreshed = true;
    m_missedCpiLevel.reset();
    m_missedDeviceGone = false;
    if (const int profile = profileOfRadio(m_nav->checkedPage()))
        m_buttonPage->sizeKeyMenus(profile);
    for (Page* page : m_pageObjects)
        page->RefreshUI();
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
    const bool fast = m_discovery->fastTimerEnabled();
    const bool slow = m_discovery->slowTimerEnabled();
    // Where HID interface events wake the search, the 50 ms count runs once, for the first
    // search; DevTimer then stands guard for an event that never came.
    m_devTimerFirst->setSingleShot(m_hotplugWatched);
    mirror(m_devTimerFirst, fast && !(m_hotplugWatched && m_firstSearchDone));
    mirror(m_devTimer, slow || (fast && m_hotplugWatched));
}

void MainWindow::deliverStatusEvent(std::uint8_t eventCode) {
    QMetaObject::invokeMethod(
        this,
        [this, eventCode] {
            if (m_statusHandler)
                m_statusHandler->onStatusEvent(eventCode);
        },
        Qt::QueuedConnection);
}

void MainWindow::setEngineerButtonsEnabled(bool enabled) {
    m_engineerButtonsEnabled = enabled;
    if (m_engineer)
        m_engineer->setButtonsEnabled(enabled);
}

void MainWindow::setDetectionCheck(StatusEvent key, bool checked) {
    const auto known = std::find_if(m_detectionChecks.begin(), m_detectionChecks.end(),
                                    [key](const auto& entry) { return entry.first == key; });
    if (known != m_detectionChecks.end())
        known->second = checked;
    else
        m_detectionChecks.emplace_back(key, checked);
    if (m_engineer)
        m_engineer->setDetectionCheck(key, checked);
}

int MainWindow::currentCpiLevel() {
    return advancedPage().currentCpiLevel();
}

void MainWindow::RefreshCurrentDPIStatus(std::uint8_t level) {
    if (m_advanced)
        m_advanced->showCpiLevel(level);
    else
        m_missedCpiLevel = level;
}

void MainWindow::RefreshCurrentProfileStatus(std::uint8_t profile) {
    if (profile <= 2)
        showProfilePage(profile + 1);
}

} // namespace gm

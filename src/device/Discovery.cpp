#include "device/Discovery.h"

#include "config/DeviceIds.h"
#include "device/DeviceLink.h"
#include "device/Frames.h"
#include "device/Pacer.h"

namespace gm {

namespace {

constexpr int kCountPasses = 5;
constexpr int kAgreeingPassesNeeded = 2;
// After an arrival the new interface needs a moment before it answers.
constexpr int kArrivalPauseSteps = 21;
constexpr int kArrivalPauseStepMs = 1;
// A restart: a pause before the command, then about five seconds for the mouse to come back.
constexpr int kRestartLeadMs = 500;
constexpr int kRestartWaitSteps = 51;
constexpr int kRestartWaitStepMs = 100;

// Clears a flag when the scope ends, whichever way it ends.
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
};

} // namespace

IdSlot idSlotFromImage(const ConfigImage& image) {
    return {static_cast<std::uint16_t>(image[0] << 8 | image[1]),
            static_cast<std::uint16_t>(image[2] << 8 | image[3])};
}

IdTable makeIdTable(const std::optional<ConfigImage>& layoutImage1) {
    return {IdSlot{kDefaultVendorId, kDefaultProductId},
            layoutImage1 ? idSlotFromImage(*layoutImage1) : IdSlot{}};
}

Discovery::Discovery(DeviceLink& link, MouseConfig& config, Pacer& pacer, BusyIndicator& busy,
                     DeviceView& view, IcConfigType admission, const IdTable& idTable)
    : m_link(link), m_config(config), m_pacer(pacer), m_busy(busy), m_view(view),
      m_admission(admission), m_idTable(idTable) {}

void Discovery::setTimers(bool fast, bool slow) {
    if (fast == m_fastTimer && slow == m_slowTimer)
        return;
    m_fastTimer = fast;
    m_slowTimer = slow;
    m_view.timersChanged();
}

void Discovery::startWatching() {
    setTimers(true, m_slowTimer);
}

int Discovery::stableCount() {
    int agreeing = 0;
    int current = 0;
    for (int pass = 0; pass < kCountPasses; ++pass) {
        const int first = m_link.CountHidDevices();
        const int second = m_link.CountHidDevices();
        if (first == second)
            ++agreeing;
        current = first; // the first count of the last pass
    }
    return agreeing >= kAgreeingPassesNeeded ? current : -1;
}

void Discovery::tick() {
    LinkWorkQueue& queue = m_link.workQueue();
    if (queue.pumping()) {
        // Counting is harmless, but an arrival would open the mouse in the middle of the
        // transfer. One waiting tick is enough.
        if (!m_tickWaiting) {
            m_tickWaiting = true;
            queue.runOrDefer([this] {
                m_tickWaiting = false;
                tick();
            });
        }
        return;
    }
    if (m_searchRunning)
        return;
    FlagGuard running(m_searchRunning);

    const int current = stableCount();
    if (current < 0 || current == m_lastCount)
        return;

    if (current < m_lastCount) {
        // Some interface left. Other devices come and go too: only forget the mouse when its
        // own interface is gone.
        if (!m_link.isOpen() || !m_link.isOpenedInterfacePresent()) {
            m_view.ShowDisconnected();
            forgetMouse();
        }
    } else {
        m_pacer.pauseInSteps(kArrivalPauseSteps, kArrivalPauseStepMs,
                             [this] { m_view.pumpEvents(); });
        if (!searchIdTable())
            m_view.ShowDisconnected();
    }
    m_lastCount = current;
}

void Discovery::forgetMouse() {
    m_link.forget();
}

bool Discovery::searchIdTable() {
    for (const IdSlot& slot : m_idTable) {
        if (!slot.usable())
            continue;
        if (m_link.OpenMouse(slot.vendorId, slot.productId)) {
            ReadDevInfo();
            return true;
        }
    }
    return false;
}

void Discovery::ReFindDev() {
    forgetMouse();
    if (!searchIdTable())
        m_view.ShowDisconnected();
}

void Discovery::ReadDevInfo() {
    const ChipIdAnswer answer = m_link.QueryChipId();
    if (!answer.sent)
        return;
    if (answer.marker != kChipIdMarker) {
        m_view.showMessage(kMsgWaitForReloading);
        m_view.RefreshErrorAP();
        return;
    }
    const ChipVariant chip = chipFromIdentity(answer.identity);
    if (!admitsChip(m_admission, chip)) {
        m_view.showMessage(kMsgWaitForReloading);
        setTimers(false, true);
        return;
    }
    m_config.identify(chip);
    Btn_Read();
}

bool Discovery::Btn_Read() {
    m_view.setBulkTransfer(true);
    setTimers(m_fastTimer, false);
    m_view.ShowDisableAll();
    m_busy.show();
    m_view.refreshPcMacroNames();
    // Failed frames leave 0xFF, which the section checks turn into defaults.
    m_imageReadComplete =
        m_link.ReadMemoryWithPopup(0, m_config.image) && m_link.lastReadComplete();
    const ExtractReport report = ExtractSections(m_config);
    fillFunctionCodeTable(m_config);
    m_view.RefreshUI(report);
    m_view.ShowCurrentProfilePage();
    m_busy.hide();
    m_view.HideDisableAll();
    setTimers(false, true);
    m_view.setBulkTransfer(false);
    return m_imageReadComplete;
}

void Discovery::RestartDevice() {
    setTimers(m_fastTimer, false);
    m_pacer.sleepMilliseconds(kRestartLeadMs);
    m_link.SendCommand(Command::Restart, 0, 0, 0, 0);
    m_view.ShowDisconnected();
    m_view.pumpEvents();
    m_pacer.pauseInSteps(kRestartWaitSteps, kRestartWaitStepMs, [this] { m_view.pumpEvents(); });
    ReFindDev();
    // Without this a mouse that is not back yet would never be searched for again.
    setTimers(false, true);
}

} // namespace gm

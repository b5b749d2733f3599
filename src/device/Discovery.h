#pragma once

#include "config/ChipVariant.h"
#include "config/MouseConfig.h"
#include "device/DeviceView.h"
#include "skin/ProductSwitches.h"

#include <array>
#include <cstdint>
#include <optional>

namespace gm {

class DeviceLink;
class Pacer;
class BusyIndicator;

// One (vendor ID, product ID) slot; a slot with a zero ID is skipped.
struct IdSlot {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    bool usable() const { return vendorId != 0 && productId != 0; }
};
using IdTable = std::array<IdSlot, 2>;

// The IDs a configuration image carries in bytes 0-3, each high byte first.
IdSlot idSlotFromImage(const ConfigImage& image);
// Slot 1 holds the default IDs; slot 2 the IDs of the layout chip's built-in image 1 (empty
// when that image is missing).
IdTable makeIdTable(const std::optional<ConfigImage>& layoutImage1);

// Finds the mouse by watching the number of HID interfaces, identifies its chip and reads
// its image. Driven by tick() from the window's two timers: fast (50 ms) until the first read,
// slow (3500 ms) after it.
class Discovery {
public:
    static constexpr int kFastIntervalMs = 50;
    static constexpr int kSlowIntervalMs = 3500;

    Discovery(DeviceLink& link, MouseConfig& config, Pacer& pacer, BusyIndicator& busy,
              DeviceView& view, IcConfigType admission, const IdTable& idTable);

    // The timer handler of both timers (DevTimerTimer). A tick that comes while a transfer is
    // in progress waits for its end.
    void tick();
    // Forgets the mouse and searches again at once.
    void ReFindDev();
    // Restarts the mouse and finds it again (about 5.6 s of paced waits). The slow timer runs
    // afterwards whatever was found, so a mouse that comes back late is still noticed.
    void RestartDevice();
    // The whole-image read with its screen handling. True when the command and every data
    // frame got through (the window shows the image either way).
    bool Btn_Read();

    // Called when the busy popup exists: the first search runs on the fast timer.
    void startWatching();
    bool fastTimerEnabled() const { return m_fastTimer; }
    bool slowTimerEnabled() const { return m_slowTimer; }
    void setTimers(bool fast, bool slow);

    int lastCount() const { return m_lastCount; }
    // Whether the last whole-image read got every frame through.
    bool imageReadComplete() const { return m_imageReadComplete; }
    const IdTable& idTable() const { return m_idTable; }
    void setIdTable(const IdTable& table) { m_idTable = table; }

private:
    // A count the five passes agreed on, or -1 when the counts were unstable.
    int stableCount();
    bool searchIdTable();
    void ReadDevInfo();
    void forgetMouse();

    DeviceLink& m_link;
    MouseConfig& m_config;
    Pacer& m_pacer;
    BusyIndicator& m_busy;
    DeviceView& m_view;
    IcConfigType m_admission;
    IdTable m_idTable;

    int m_lastCount = 0;
    bool m_searchRunning = false;
    bool m_tickWaiting = false;
    bool m_imageReadComplete = false;
    bool m_fastTimer = false;
    bool m_slowTimer = false;
};

} // namespace gm

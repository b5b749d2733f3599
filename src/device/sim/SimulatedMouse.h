#pragma once

#include "config/ConfigImage.h"
#include "config/DeviceIds.h"
#include "device/Frames.h"
#include "device/HidBackend.h"
#include "device/Pacer.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// The mouse's own keys that send a button event.
enum class MouseKey { Cpi, CpiUp, CpiDown, Profile };

enum class FrameDirection {
    HostToMouse, // a set-feature the mouse received
    MouseToHost, // a get-feature the mouse answered (the answer's bytes)
    Input,       // an input report the mouse sent
};

struct LoggedFrame {
    FrameDirection direction = FrameDirection::HostToMouse;
    Frame bytes{}; // a report shorter than 8 bytes is zero-padded, a longer one cut
    bool accepted = true;

    bool operator==(const LoggedFrame&) const = default;
};

// A firmware model of the mouse as the program sees it over HID: 2048 bytes of configuration
// memory, 64 KiB of XDATA, the chip identity, every command, button events and restarts. It
// also stands for the rest of the machine's HID interfaces, so other devices can come and go.
//
// The host reaches it through SimulatedBackend. A connection belongs to the plug-in it was
// made in: once the mouse is pulled out or restarts, the connection is dead for good.
//
// Thread-safe: every member takes one internal lock, so a UI thread and a listener thread can
// use the mouse at the same time.
class SimulatedMouse {
public:
    // Typical identities of the two chips (7721B answers 0x40 or more).
    static constexpr std::uint8_t kChipIdentity7721B = 0x41;
    static constexpr std::uint8_t kChipIdentity7723B = 0x23;

    static constexpr std::chrono::milliseconds kDefaultRestartDelay{5000};

    // The mouse's two interfaces: a plain pointer (no feature reports) and the configuration
    // interface with 8-byte feature and input reports.
    static constexpr std::string_view kPointerPath = "sim:mouse/0";
    static constexpr std::string_view kConfigPath = "sim:mouse/1";
    static constexpr std::uint16_t kPointerInputLength = 5;

    // Which interface a connection talks to and in which plug-in it was made.
    struct Connection {
        enum class Target { Pointer, Configuration, Other };
        Target target = Target::Configuration;
        std::uint64_t plugIn = 0; // the mouse's interfaces
        int otherId = 0;          // Target::Other
    };

    // The mouse starts plugged in, memory as given, XDATA zeroed.
    SimulatedMouse(const Clock& clock, const ConfigImage& memory, std::uint8_t chipIdentity,
                   std::uint16_t vendorId = kDefaultVendorId,
                   std::uint16_t productId = kDefaultProductId);
    SimulatedMouse(const SimulatedMouse&) = delete;
    SimulatedMouse& operator=(const SimulatedMouse&) = delete;

    // --- plugging ---------------------------------------------------------------------------
    void plugIn();
    void pullOut();
    // False from a restart command until the restart delay has passed on the clock.
    bool isPlugged() const;
    void setRestartDelay(std::chrono::milliseconds delay);

    // --- other HID interfaces of the machine ----------------------------------------------------
    // Returns the interface's id; its path is "sim:other/<id>".
    int addOtherInterface(std::uint16_t vendorId, std::uint16_t productId,
                          std::uint16_t featureReportLength, std::uint16_t inputReportLength);
    void removeOtherInterface(int id);

    // --- the user at the mouse -------------------------------------------------------------------
    // Changes the current CPI level or profile as the firmware does and sends the key's event.
    // False (and nothing happens) while the mouse is not plugged in.
    bool pressKey(MouseKey key);
    // Sends the release event.
    bool releaseKeys();

    // --- looking inside -----------------------------------------------------------------------
    ConfigImage memory() const;
    std::uint8_t xdata(std::uint16_t address) const;

    // --- fault knobs --------------------------------------------------------------------------
    // The frame that gets index logIndex in the frame log fails: a set-feature is rejected
    // without effect; a get-feature's answer is lost on the way, so the transfer still moves
    // on; an input report is lost.
    void failFrame(std::size_t logIndex);
    // The mouse is pulled out just before the frame that would get index logIndex in the
    // frame log: that frame and every later one fail.
    void pullOutAtFrame(std::size_t logIndex);
    // Answers the chip query without the ':' marker.
    void setChipIdMarkerMissing(bool missing);

    // --- frame log ----------------------------------------------------------------------------
    std::vector<LoggedFrame> frameLog() const;
    void clearFrameLog();

    // --- host side (used by SimulatedBackend) -------------------------------------------------
    std::vector<HidInterfaceInfo> interfaces() const;
    // Nothing when no present interface has this path.
    std::optional<Connection> connect(std::string_view path) const;
    bool setFeature(const Connection& connection, std::span<const std::uint8_t> report);
    bool getFeature(const Connection& connection, std::span<std::uint8_t> report);
    // Returns the bytes copied, 0 on timeout, -1 once the connection is dead. Waits for real
    // only when timeoutMs > 0; a negative timeout waits without limit.
    int readInput(const Connection& connection, std::span<std::uint8_t> report, int timeoutMs);

private:
    enum class Pending { None, XDataByte, ChipId, Read, Write };
    struct Transfer {
        Pending kind = Pending::None;
        std::uint32_t address = 0;   // memory address, or XDATA address for XDataByte
        std::uint32_t remaining = 0; // bytes still to read or write
    };

    bool presentLocked() const;
    bool aliveLocked(const Connection& connection) const;
    void leaveLocked();
    bool nextFrameFailsLocked();
    void pullOutIfDueLocked();
    void logLocked(FrameDirection direction, std::span<const std::uint8_t> bytes, bool accepted);
    void handleCommandLocked(const Frame& frame);
    void handleDataOutLocked(const Frame& frame);
    Frame nextAnswerLocked();
    void storeSettingLocked(std::uint32_t offset, std::span<const std::uint8_t> bytes);
    bool sendInputLocked(std::uint8_t eventCode);

    const Clock& m_clock;
    mutable std::mutex m_mutex;
    std::condition_variable m_inputChanged;

    ConfigImage m_memory;
    std::vector<std::uint8_t> m_xdata;
    std::uint8_t m_chipIdentity;
    std::uint16_t m_vendorId;
    std::uint16_t m_productId;
    std::chrono::milliseconds m_restartDelay = kDefaultRestartDelay;

    bool m_plugged = true;
    std::optional<std::chrono::milliseconds> m_backAt; // set while restarting
    std::uint64_t m_plugIn = 0;                        // changes whenever the mouse leaves

    Transfer m_transfer;
    std::deque<Frame> m_input;

    std::map<int, HidInterfaceInfo> m_others;
    int m_nextOtherId = 1;

    std::vector<LoggedFrame> m_log;
    std::set<std::size_t> m_failingFrames;
    std::optional<std::size_t> m_pullOutAt;
    bool m_chipIdMarkerMissing = false;
};

} // namespace gm

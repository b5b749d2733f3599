/*
 * Models the mouse's firmware behind one mutex: the host reaches it through connect, setFeature,
 * getFeature and readInput, while the test side plugs, unplugs, presses keys and sets faults. A
 * command frame in setFeature cancels any pending Transfer and may start a new one; later data
 * frames (writes) or getFeature answers (reads, XDATA byte, chip id) then use it up chunk by
 * chunk. Every feature frame and input report is appended to the frame log, and the log's size is
 * the index that failFrame and pullOutAtFrame refer to. Leaving, by pull-out or restart, bumps
 * m_plugIn and drops the transfer and input queue, so older connections to the mouse stay dead.
 */
#include "device/sim/SimulatedMouse.h"

#include "config/SectionChecksum.h"
#include "config/SectionTable.h"
#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"

#include <algorithm>
#include <array>

namespace gm {

namespace {

// XDATA addresses are built from two bytes, so this size covers every address bigEndian16 can
// produce and every uint16_t that xdata() can be asked for.
constexpr std::size_t kXDataSize = 0x10000;

// Bytes of a command frame after the report ID.
constexpr std::size_t kCommandCodeByte = 1;
constexpr std::size_t kParam2 = 2;
constexpr std::size_t kParam3 = 3;
constexpr std::size_t kParam4 = 4;
constexpr std::size_t kParam5 = 5;
constexpr std::size_t kParam7 = 7;

// WriteSetting: up to three setting bytes from byte 4, their count in byte 7.
// WriteKeySetting: a four-byte function code in bytes 4..7.
constexpr std::size_t kMaxSettingBytes = 3;

// Memory past the end reads as erased flash.
constexpr std::uint8_t kUnmappedByte = 0xFF;

// Fields the firmware changes itself when its keys are pressed.
constexpr std::size_t kCpiStepsOffset = imageOffset(vendor::kCPISteps);
constexpr std::size_t kProfileByteOffset = imageOffset(user::kProfileByte);
constexpr std::size_t kCurrentCpiOffset = imageOffset(user::kCurrentCPI);
// Highest CPI level index; pressKey clamps the stored step count to it, so there are never more
// than eight levels.
constexpr std::uint8_t kMaxCpiLevelIndex = 7;
// Profiles run 0..2; the profile key wraps from 2 back to 0.
constexpr std::uint8_t kLastProfile = 2;
constexpr std::uint8_t kProfileMask = user::kProfile.mask();
constexpr std::uint8_t kProfileColourMask = user::kProfileColour.mask();

// The configuration interface's input reports are as long as its feature reports.
constexpr std::uint16_t kConfigInputLength = static_cast<std::uint16_t>(kFrameLength);

// A host that stops reading loses the oldest reports, as a hidraw queue does.
constexpr std::size_t kInputQueueLimit = 64;

// Paths of added interfaces are this prefix plus their id, which is how connect finds them.
constexpr std::string_view kOtherPathPrefix = "sim:other/";

// Joins a high and a low byte, e.g. 0x01 and 0x20 give 0x0120; used for addresses and lengths in
// command frames.
std::uint32_t bigEndian16(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint32_t>(high) << 8 | low;
}

// Writes a fresh checksum for one section after the firmware itself has changed bytes in it.
void recomputeChecksum(ConfigImage& memory, Region section) {
    updateChecksum(std::span(memory).subspan(section.offset, section.length));
}

// The fallback after the switch is reached only by values outside the enum.
std::uint8_t eventCode(MouseKey key) {
    switch (key) {
    case MouseKey::Cpi:
        return static_cast<std::uint8_t>(StatusEvent::CpiKey);
    case MouseKey::CpiUp:
        return static_cast<std::uint8_t>(StatusEvent::CpiUpKey);
    case MouseKey::CpiDown:
        return static_cast<std::uint8_t>(StatusEvent::CpiDownKey);
    case MouseKey::Profile:
        return static_cast<std::uint8_t>(StatusEvent::ProfileKey);
    }
    return static_cast<std::uint8_t>(StatusEvent::Released);
}

} // namespace

SimulatedMouse::SimulatedMouse(const Clock& clock, const ConfigImage& memory,
                               std::uint8_t chipIdentity, std::uint16_t vendorId,
                               std::uint16_t productId)
    : m_clock(clock), m_memory(memory), m_xdata(kXDataSize, 0), m_chipIdentity(chipIdentity),
      m_vendorId(vendorId), m_productId(productId) {}

// --- plugging --------------------------------------------------------------------------------

bool SimulatedMouse::presentLocked() const {
    // A restarted mouse comes back lazily: m_plugged stays false and presence follows from the
    // clock passing m_backAt.
    return m_plugged || (m_backAt && m_clock.now() >= *m_backAt);
}

// Shared exit for pull-out, restart and a scheduled pull-out. Bumping m_plugIn is what kills
// earlier connections; clearing the transfer and queue gives the next plug-in a fresh start; the
// notify wakes readInput waiters so they return -1.
void SimulatedMouse::leaveLocked() {
    m_plugged = false;
    m_backAt.reset();
    ++m_plugIn;
    m_transfer = {};
    m_input.clear();
    m_inputChanged.notify_all();
}

void SimulatedMouse::plugIn() {
    const std::lock_guard lock(m_mutex);
    // m_plugIn already moved when the mouse left, so connections from before stay dead; plugging
    // in again while plugged changes nothing.
    m_plugged = true;
    m_backAt.reset();
}

void SimulatedMouse::pullOut() {
    const std::lock_guard lock(m_mutex);
    leaveLocked();
}

bool SimulatedMouse::isPlugged() const {
    const std::lock_guard lock(m_mutex);
    return presentLocked();
}

void SimulatedMouse::setRestartDelay(std::chrono::milliseconds delay) {
    const std::lock_guard lock(m_mutex);
    // Read when a Restart command arrives, so only later restarts use the new delay.
    m_restartDelay = delay;
}

// --- other interfaces ----------------------------------------------------------------------

int SimulatedMouse::addOtherInterface(std::uint16_t vendorId, std::uint16_t productId,
                                      std::uint16_t featureReportLength,
                                      std::uint16_t inputReportLength) {
    const std::lock_guard lock(m_mutex);
    // Ids start at 1 and are never reused, so a removed interface cannot come back under an old
    // Other connection.
    const int id = m_nextOtherId++;
    m_others[id] = HidInterfaceInfo{std::string(kOtherPathPrefix) + std::to_string(id), vendorId,
                                    productId, featureReportLength, inputReportLength};
    return id;
}

void SimulatedMouse::removeOtherInterface(int id) {
    const std::lock_guard lock(m_mutex);
    // Wakes a readInput blocked on the removed interface so it sees the connection dead.
    if (m_others.erase(id) > 0)
        m_inputChanged.notify_all();
}

// --- keys ------------------------------------------------------------------------------------

bool SimulatedMouse::pressKey(MouseKey key) {
    const std::lock_guard lock(m_mutex);
    if (!presentLocked())
        return false;

    // A level outside 0..steps (the level count just shrank) counts as the top level.
    const std::uint8_t steps = std::min(m_memory[kCpiStepsOffset], kMaxCpiLevelIndex);
    const std::uint8_t level = std::min(m_memory[kCurrentCpiOffset], steps);
    std::uint8_t& profileByte = m_memory[kProfileByteOffset];
    switch (key) {
    case MouseKey::Cpi:
        m_memory[kCurrentCpiOffset] = level == steps ? 0 : static_cast<std::uint8_t>(level + 1);
        break;
    case MouseKey::CpiUp:
        m_memory[kCurrentCpiOffset] = level == steps ? steps : static_cast<std::uint8_t>(level + 1);
        break;
    case MouseKey::CpiDown:
        m_memory[kCurrentCpiOffset] = level == 0 ? 0 : static_cast<std::uint8_t>(level - 1);
        break;
    case MouseKey::Profile: {
        // Only the profile bits change and the colour bits are kept: 0 goes to 1, 2 wraps to 0,
        // and any value above 2 also wraps to 0.
        const auto profile = static_cast<std::uint8_t>(profileByte & kProfileMask);
        const auto next = profile >= kLastProfile ? 0 : profile + 1;
        profileByte = static_cast<std::uint8_t>((profileByte & kProfileColourMask) | next);
        break;
    }
    }
    // The firmware's own change to its user section keeps the section's checksum valid; what
    // the host sends is stored as sent.
    recomputeChecksum(m_memory, layout::kUserSection);
    // Memory has already changed even if a fault knob then loses the event report; the return
    // value speaks only for the event.
    return sendInputLocked(eventCode(key));
}

bool SimulatedMouse::releaseKeys() {
    const std::lock_guard lock(m_mutex);
    if (!presentLocked())
        return false;
    return sendInputLocked(static_cast<std::uint8_t>(StatusEvent::Released));
}

bool SimulatedMouse::sendInputLocked(std::uint8_t code) {
    // A zeroed frame with only the report ID and the event byte set.
    Frame report{};
    report[0] = kStatusReportId;
    report[kStatusEventByte] = code;
    // The report is logged either way, so even a lost report uses up a log index.
    const bool sent = !nextFrameFailsLocked();
    logLocked(FrameDirection::Input, report, sent);
    if (!sent)
        return false;
    // At the limit of 64 the oldest report is dropped before the new one is queued.
    if (m_input.size() >= kInputQueueLimit)
        m_input.pop_front();
    m_input.push_back(report);
    m_inputChanged.notify_all();
    return true;
}

// --- looking inside ------------------------------------------------------------------------

ConfigImage SimulatedMouse::memory() const {
    const std::lock_guard lock(m_mutex);
    // Returns a copy taken under the lock, a snapshot that later changes do not touch.
    return m_memory;
}

std::uint8_t SimulatedMouse::xdata(std::uint16_t address) const {
    const std::lock_guard lock(m_mutex);
    return m_xdata[address];
}

// --- faults and log ------------------------------------------------------------------------

void SimulatedMouse::failFrame(std::size_t logIndex) {
    const std::lock_guard lock(m_mutex);
    // Several indices may be set; each is erased when its frame is reached, so it fires once.
    m_failingFrames.insert(logIndex);
}

void SimulatedMouse::pullOutAtFrame(std::size_t logIndex) {
    const std::lock_guard lock(m_mutex);
    // Only one pull-out can be scheduled; a later call replaces the earlier index.
    m_pullOutAt = logIndex;
}

void SimulatedMouse::pullOutIfDueLocked() {
    // Checked only at the start of setFeature and getFeature, never by key presses or readInput.
    // Using >= means an index already passed fires at the next feature call; the mouse leaves
    // before that frame, which then finds its connection dead and is not logged.
    if (m_pullOutAt && m_log.size() >= *m_pullOutAt) {
        m_pullOutAt.reset();
        leaveLocked();
    }
}

void SimulatedMouse::setChipIdMarkerMissing(bool missing) {
    const std::lock_guard lock(m_mutex);
    m_chipIdMarkerMissing = missing;
}

std::vector<LoggedFrame> SimulatedMouse::frameLog() const {
    const std::lock_guard lock(m_mutex);
    return m_log;
}

void SimulatedMouse::clearFrameLog() {
    const std::lock_guard lock(m_mutex);
    // Log indices restart at 0, so pending failFrame and pullOutAtFrame indices now count from the
    // cleared log.
    m_log.clear();
}

bool SimulatedMouse::nextFrameFailsLocked() {
    // The next frame's index is the current log size, so this must run before that frame is
    // logged; erasing makes each failure one-shot.
    return m_failingFrames.erase(m_log.size()) > 0;
}

void SimulatedMouse::logLocked(FrameDirection direction, std::span<const std::uint8_t> bytes,
                               bool accepted) {
    LoggedFrame entry{direction, {}, accepted};
    // Copies at most kFrameLength bytes into a zeroed entry.
    std::copy_n(bytes.begin(), std::min(bytes.size(), kFrameLength), entry.bytes.begin());
    m_log.push_back(entry);
}

// --- host side -----------------------------------------------------------------------------

std::vector<HidInterfaceInfo> SimulatedMouse::interfaces() const {
    const std::lock_guard lock(m_mutex);
    std::vector<HidInterfaceInfo> list;
    // The mouse's two interfaces appear only while it is present; other interfaces are listed
    // either way.
    if (presentLocked()) {
        list.push_back(
            {std::string(kPointerPath), m_vendorId, m_productId, 0, kPointerInputLength});
        list.push_back({std::string(kConfigPath), m_vendorId, m_productId,
                        static_cast<std::uint16_t>(kFrameLength), kConfigInputLength});
    }
    for (const auto& [id, info] : m_others)
        list.push_back(info);
    return list;
}

std::optional<SimulatedMouse::Connection> SimulatedMouse::connect(std::string_view path) const {
    const std::lock_guard lock(m_mutex);
    if (presentLocked()) {
        if (path == kPointerPath)
            return Connection{Connection::Target::Pointer, m_plugIn, 0};
        if (path == kConfigPath)
            return Connection{Connection::Target::Configuration, m_plugIn, 0};
    }
    for (const auto& [id, info] : m_others) {
        if (info.path == path)
            return Connection{Connection::Target::Other, 0, id};
    }
    return std::nullopt;
}

bool SimulatedMouse::aliveLocked(const Connection& connection) const {
    // Other connections live as long as their id stays in the map; mouse connections also need the
    // same plug-in and a present mouse.
    if (connection.target == Connection::Target::Other)
        return m_others.contains(connection.otherId);
    return connection.plugIn == m_plugIn && presentLocked();
}

bool SimulatedMouse::setFeature(const Connection& connection,
                                std::span<const std::uint8_t> report) {
    const std::lock_guard lock(m_mutex);
    pullOutIfDueLocked();
    // Only the configuration interface has feature reports worth answering.
    if (connection.target != Connection::Target::Configuration || !aliveLocked(connection))
        return false;

    // A frame of the wrong size or report ID is still logged, marked rejected, and changes
    // nothing.
    const bool wellFormed = report.size() == kFrameLength &&
                            (report[0] == kCommandReportId || report[0] == kDataReportId);
    // nextFrameFailsLocked runs first, so a scheduled failure is used up even by a malformed
    // frame.
    const bool accepted = !nextFrameFailsLocked() && wellFormed;
    logLocked(FrameDirection::HostToMouse, report, accepted);
    if (!accepted)
        return false;

    // The size check above guarantees the copy fills the frame exactly.
    Frame frame{};
    std::copy(report.begin(), report.end(), frame.begin());
    if (frame[0] == kCommandReportId)
        handleCommandLocked(frame);
    else
        handleDataOutLocked(frame);
    return true;
}

bool SimulatedMouse::getFeature(const Connection& connection, std::span<std::uint8_t> report) {
    const std::lock_guard lock(m_mutex);
    pullOutIfDueLocked();
    if (connection.target != Connection::Target::Configuration || !aliveLocked(connection))
        return false;

    // The caller's buffer must be a full frame with the data report ID in byte 0; otherwise the
    // call fails without taking an answer, yet still uses up a log index and any failure set for
    // it.
    if (report.size() != kFrameLength || report[0] != kDataReportId) {
        nextFrameFailsLocked();
        logLocked(FrameDirection::MouseToHost, report, false);
        return false;
    }
    const bool lost = nextFrameFailsLocked();
    // The answer is produced even when lost, so a lost chunk still moves a read transfer on.
    const Frame answer = nextAnswerLocked();
    logLocked(FrameDirection::MouseToHost, answer, !lost);
    if (lost)
        return false;
    std::copy(answer.begin(), answer.end(), report.begin());
    return true;
}

int SimulatedMouse::readInput(const Connection& connection, std::span<std::uint8_t> report,
                              int timeoutMs) {
    std::unique_lock lock(m_mutex);
    // Only the configuration interface ever gets reports; pointer and other connections just wait
    // for the timeout or for death.
    const bool hasReports = connection.target == Connection::Target::Configuration;
    // Ready when there is something to return: a dead connection (-1) or a queued report.
    const auto ready = [&] { return !aliveLocked(connection) || (hasReports && !m_input.empty()); };
    if (!ready()) {
        // Negative waits until ready, zero does not wait, positive waits at most that many
        // milliseconds; sendInputLocked, leaveLocked and removeOtherInterface wake the wait.
        if (timeoutMs < 0)
            m_inputChanged.wait(lock, ready);
        else if (timeoutMs > 0)
            m_inputChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    }
    // A dead connection gives -1 even if reports from a later plug-in are queued.
    if (!aliveLocked(connection))
        return -1;
    if (!hasReports || m_input.empty())
        return 0;

    const Frame next = m_input.front();
    m_input.pop_front();
    // A buffer shorter than a frame gets the frame's first bytes; the rest of that report is
    // dropped with it.
    const std::size_t count = std::min(report.size(), next.size());
    std::copy_n(next.begin(), count, report.begin());
    return static_cast<int>(count);
}

// --- firmware --------------------------------------------------------------------------------

void SimulatedMouse::handleCommandLocked(const Frame& frame) {
    // Any command, even an unknown one, cancels a transfer in progress.
    m_transfer = {};
    // Example: bytes 2..5 of 0x01 0x20 0x00 0x10 give address 0x0120 and length 16; commands
    // without these fields ignore them.
    const std::uint32_t address = bigEndian16(frame[kParam2], frame[kParam3]);
    const std::uint32_t length = bigEndian16(frame[kParam4], frame[kParam5]);

    switch (static_cast<Command>(frame[kCommandCodeByte])) {
    case Command::WriteXData:
        // The value comes from byte 4; the address is at most 0xFFFF, inside XDATA.
        m_xdata[address] = frame[kParam4];
        break;
    case Command::ReadXData:
        // The byte itself is read when the next getFeature asks for its answer.
        m_transfer = {Pending::XDataByte, address, 1};
        break;
    case Command::WriteSetting: {
        // Byte 2 picks the form and byte 3 is the offset, so settings only reach offsets 0..255.
        const std::uint32_t offset = frame[kParam3];
        const auto data = std::span(frame).subspan(kParam4);
        if (frame[kParam2] == kWriteSettingBytes) {
            const std::size_t count = frame[kParam7];
            // A count of 0 or above 3 stores nothing, though the frame is still accepted.
            if (count >= 1 && count <= kMaxSettingBytes)
                storeSettingLocked(offset, data.first(count));
        } else if (frame[kParam2] == kWriteSettingKey) {
            storeSettingLocked(offset, data.first(layout::kFunctionCodeLength));
        }
        break;
    }
    // Both read commands read memory from address, one chunk per later getFeature; a zero length
    // starts nothing.
    case Command::ReadSettingBlock:
    case Command::ReadMemory:
        if (length > 0)
            m_transfer = {Pending::Read, address, length};
        break;
    case Command::WriteMemory:
        // The bytes follow in later data frames; a zero length starts nothing.
        if (length > 0)
            m_transfer = {Pending::Write, address, length};
        break;
    case Command::QueryChipId:
        // Answered by the next getFeature with the identity and the marker byte.
        m_transfer = {Pending::ChipId, 0, 1};
        break;
    case Command::Restart:
        leaveLocked();
        // The mouse is present again once the clock reaches this time; the connection that sent
        // Restart is already dead.
        m_backAt = m_clock.now() + m_restartDelay;
        break;
    default:
        break; // unknown commands are accepted and ignored
    }
}

void SimulatedMouse::handleDataOutLocked(const Frame& frame) {
    // Data frames with no write pending are accepted and dropped.
    if (m_transfer.kind != Pending::Write)
        return;
    // Each data frame carries up to kDataPayloadLength bytes after the report ID; when fewer
    // remain, only those are taken.
    const std::uint32_t count = std::min<std::uint32_t>(
        m_transfer.remaining, static_cast<std::uint32_t>(kDataPayloadLength));
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t address = m_transfer.address + i;
        // Addresses past the image are skipped but still count toward the transfer.
        if (address < kConfigImageSize)
            m_memory[address] = frame[1 + i];
    }
    m_transfer.address += count;
    m_transfer.remaining -= count;
    if (m_transfer.remaining == 0)
        m_transfer = {};
}

Frame SimulatedMouse::nextAnswerLocked() {
    // Unset bytes stay zero, so with nothing pending the answer is the report ID followed by
    // zeros.
    Frame answer{};
    answer[0] = kDataReportId;
    switch (m_transfer.kind) {
    case Pending::XDataByte:
        answer[1] = m_xdata[m_transfer.address];
        m_transfer = {};
        break;
    case Pending::ChipId:
        answer[1] = m_chipIdentity;
        // setChipIdMarkerMissing puts 0 in place of the marker byte.
        answer[2] = m_chipIdMarkerMissing ? 0 : kChipIdMarker;
        m_transfer = {};
        break;
    case Pending::Read: {
        const std::uint32_t count = std::min<std::uint32_t>(
            m_transfer.remaining, static_cast<std::uint32_t>(kDataPayloadLength));
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint32_t address = m_transfer.address + i;
            // Reads past the image give 0xFF per byte, so a read can run off the end without
            // failing.
            answer[1 + i] = address < kConfigImageSize ? m_memory[address] : kUnmappedByte;
        }
        m_transfer.address += count;
        m_transfer.remaining -= count;
        if (m_transfer.remaining == 0)
            m_transfer = {};
        break;
    }
    case Pending::Write:
    // A pending write stays pending; a getFeature in between does not cancel it.
    case Pending::None:
        break; // nothing to say: zeros
    }
    return answer;
}

void SimulatedMouse::storeSettingLocked(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
    // Bytes that would land past the image are dropped one by one.
    const auto end = static_cast<std::uint32_t>(offset + bytes.size());
    for (std::uint32_t address = offset; address < end; ++address) {
        if (address < kConfigImageSize)
            m_memory[address] = bytes[address - offset];
    }
}

} // namespace gm

/*
 * Carries every exchange with the mouse over HID feature reports. OpenMouse picks the interface,
 * opens it twice (one handle for commands and data, one for input reports) and runs a handshake;
 * isOpen requires both the command and the data handle. Each exchange holds the recursive
 * m_exchange lock, stages outgoing frames in m_reportBuffer and leaves fetched payloads in
 * m_dataIn, which reads 0xFF wherever a fetch failed. Memory reads and writes send a command frame
 * with address and length, then move the bytes in payload-sized data frames. A generation counter
 * under m_inputMutex lets the listener thread sleep until the input handle changes.
 */
#include "device/DeviceLink.h"

#include <algorithm>

namespace gm {

namespace {

// Interfaces whose feature report length differs from this are skipped by OpenMouse, whatever
// their IDs.
constexpr std::uint16_t kMouseFeatureReportLength = 8;

// Command frames carry addresses and lengths high byte first: 0x1234 goes out as 0x12, then 0x34.
constexpr std::uint8_t highByte(std::uint16_t value) {
    return static_cast<std::uint8_t>(value >> 8);
}
constexpr std::uint8_t lowByte(std::uint16_t value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

// Byte 0 is the command report ID and byte 1 the command code; p2..p7 fill the rest. Commands with
// four parameters leave the last two bytes 0.
Frame commandFrame(Command command, std::uint8_t p2, std::uint8_t p3, std::uint8_t p4,
                   std::uint8_t p5, std::uint8_t p6 = 0, std::uint8_t p7 = 0) {
    return {kCommandReportId, static_cast<std::uint8_t>(command), p2, p3, p4, p5, p6, p7};
}

} // namespace

DeviceLink::DeviceLink(HidBackend& backend, Pacer& pacer, BusyIndicator& busy)
    : m_backend(backend), m_pacer(pacer), m_busy(busy) {
    // DataIn reads as all 0xFF until the first successful fetch, the same as after a failed one.
    m_dataIn.fill(0xFF);
}

DeviceLink::~DeviceLink() = default;

int DeviceLink::CountHidDevices() {
    return static_cast<int>(m_backend.enumerate().size());
}

bool DeviceLink::OpenMouse(std::uint16_t vendorId, std::uint16_t productId) {
    Lock lock(m_exchange);
    bool found = false;
    // NotFound stands unless a matching interface fails to open; a later successful open resets it
    // to None.
    m_lastOpenError = HidOpenError::NotFound;
    m_lastOpenErrorPath.clear();
    // The walk does not stop at a match: when the mouse shows several matching interfaces the
    // last one listed wins.
    for (const HidInterfaceInfo& info : m_backend.enumerate()) {
        if (info.featureReportLength != kMouseFeatureReportLength || info.vendorId != vendorId ||
            info.productId != productId)
            continue;
        HidOpenResult probe = m_backend.open(info.path);
        if (!probe.handle) {
            // A node the user may not open is what needs telling, whatever else failed.
            if (!found && m_lastOpenError != HidOpenError::PermissionDenied) {
                m_lastOpenError = probe.error;
                m_lastOpenErrorPath = info.path;
            }
            continue;
        }
        // Success outranks every earlier failure, so the error and its path are cleared.
        found = true;
        m_lastOpenError = HidOpenError::None;
        m_lastOpenErrorPath.clear();
        // Handles from an earlier match are dropped here even if this interface's handshake then
        // fails. Closing and reopening bumps the input generation twice, and the listener wakes on
        // either.
        closeHandles();
        std::shared_ptr<HidHandle> handle = std::move(probe.handle);
        // A second, separate open of the same node. If it fails, m_inputHandle is null and
        // readStatusReport returns -1, while commands may still work.
        m_inputHandle = std::shared_ptr<HidHandle>(m_backend.open(info.path).handle);
        inputHandleChanged();
        m_openedPath = info.path;
        m_vendorId = info.vendorId;
        m_productId = info.productId;
        m_featureReportLength = info.featureReportLength;
        m_inputReportLength = info.inputReportLength;

        // Handshake: an identity query proves the command channel, a data fetch the data
        // channel. The fetched bytes are not used.
        if (sendFrame(handle.get(), commandFrame(Command::QueryChipId, 0, 0, 0, 0)))
            m_commandHandle = handle;
        // The fetch goes straight to the handle, not through receiveData, so m_dataIn and the
        // pacer are left alone.
        Frame request{kDataReportId};
        if (handle->getFeature(request))
            m_dataHandle = handle;
    }
    return found;
}

// The generation is bumped only when an input handle existed, so closing twice does not wake the
// listener.
void DeviceLink::closeHandles() {
    m_commandHandle.reset();
    m_dataHandle.reset();
    if (m_inputHandle) {
        m_inputHandle.reset();
        inputHandleChanged();
    }
}

// Lock order is exchange, then input mutex. The notify happens after the input mutex is released.
void DeviceLink::inputHandleChanged() {
    {
        std::lock_guard lock(m_inputMutex);
        ++m_inputGeneration;
    }
    m_inputChanged.notify_all();
}

std::uint64_t DeviceLink::inputHandleGeneration() const {
    std::lock_guard lock(m_inputMutex);
    return m_inputGeneration;
}

void DeviceLink::waitForInputHandleChange(std::uint64_t generation, std::stop_token stop) {
    std::unique_lock lock(m_inputMutex);
    // Returns at once if the generation already moved past `generation`; otherwise it waits for a
    // change or a stop request.
    m_inputChanged.wait(lock, stop, [&] { return m_inputGeneration != generation; });
}

// The last open error and the report lengths are kept; only the handles, path and IDs go.
void DeviceLink::forget() {
    Lock lock(m_exchange);
    closeHandles();
    m_openedPath.clear();
    m_vendorId = 0;
    m_productId = 0;
}

// The path is copied under the lock and the listing runs without it, so a slow enumeration does
// not hold up exchanges.
bool DeviceLink::isOpenedInterfacePresent() {
    std::string path;
    {
        Lock lock(m_exchange);
        if (m_openedPath.empty())
            return false;
        path = m_openedPath;
    }
    const auto interfaces = m_backend.enumerate();
    return std::any_of(interfaces.begin(), interfaces.end(),
                       [&](const HidInterfaceInfo& info) { return info.path == path; });
}

bool DeviceLink::isOpen() const {
    Lock lock(m_exchange);
    return m_commandHandle && m_dataHandle;
}

std::uint16_t DeviceLink::vendorId() const {
    Lock lock(m_exchange);
    return m_vendorId;
}

std::uint16_t DeviceLink::productId() const {
    Lock lock(m_exchange);
    return m_productId;
}

std::uint16_t DeviceLink::featureReportLength() const {
    Lock lock(m_exchange);
    return m_featureReportLength;
}

std::uint16_t DeviceLink::inputReportLength() const {
    Lock lock(m_exchange);
    return m_inputReportLength;
}

HidOpenError DeviceLink::lastOpenError() const {
    Lock lock(m_exchange);
    return m_lastOpenError;
}

std::string DeviceLink::lastOpenErrorPath() const {
    Lock lock(m_exchange);
    return m_lastOpenErrorPath;
}

// The frame passes through the shared m_reportBuffer, so callers must hold the exchange lock. A
// null handle means false.
bool DeviceLink::sendFrame(HidHandle* handle, const Frame& frame) {
    if (!handle)
        return false;
    m_reportBuffer = frame;
    return handle->setFeature(m_reportBuffer);
}

bool DeviceLink::sendCommandFrame(const Frame& frame) {
    return sendFrame(m_commandHandle.get(), frame);
}

bool DeviceLink::SendCommand(Command command, std::uint8_t p2, std::uint8_t p3, std::uint8_t p4,
                             std::uint8_t p5) {
    Lock lock(m_exchange);
    return sendCommandFrame(commandFrame(command, p2, p3, p4, p5));
}

bool DeviceLink::SendData(const DataPayload& payload) {
    Lock lock(m_exchange);
    Frame frame{kDataReportId};
    std::copy(payload.begin(), payload.end(), frame.begin() + 1);
    return sendFrame(m_dataHandle.get(), frame);
}

bool DeviceLink::ReceiveData() {
    return receiveData({});
}

// DataIn is 0xFF-filled before the fetch, so a missing handle or a failed fetch leaves 0xFF. The
// pause, and `meanwhile` with it, runs only after a successful fetch.
bool DeviceLink::receiveData(const std::function<void()>& meanwhile) {
    Lock lock(m_exchange);
    m_dataIn.fill(0xFF);
    if (!m_dataHandle)
        return false;
    m_reportBuffer = Frame{kDataReportId};
    if (!m_dataHandle->getFeature(m_reportBuffer))
        return false;
    std::copy(m_reportBuffer.begin() + 1, m_reportBuffer.end(), m_dataIn.begin());
    m_pacer.waitMicroseconds(kDataFetchPauseUs, meanwhile);
    return true;
}

DeviceLink::DataPayload DeviceLink::DataIn() const {
    Lock lock(m_exchange);
    return m_dataIn;
}

// The pause and the popup happen even when the frame was not sent; the result only says whether it
// was.
bool DeviceLink::WriteSetting(std::uint8_t offset, std::uint8_t d0, std::uint8_t d1,
                              std::uint8_t d2, std::uint8_t count) {
    Lock lock(m_exchange);
    if (!m_commandHandle)
        return false;
    m_busy.show();
    const bool sent = sendCommandFrame(
        commandFrame(Command::WriteSetting, kWriteSettingBytes, offset, d0, d1, d2, count));
    m_pacer.sleepMilliseconds(kSettingWritePauseMs);
    m_busy.hide();
    return sent;
}

bool DeviceLink::WriteKeySetting(std::uint8_t offset, const std::array<std::uint8_t, 4>& code) {
    Lock lock(m_exchange);
    if (!m_commandHandle)
        return false;
    m_busy.show();
    const bool sent = sendCommandFrame(commandFrame(Command::WriteSetting, kWriteSettingKey, offset,
                                                    code[0], code[1], code[2], code[3]));
    m_pacer.sleepMilliseconds(kSettingWritePauseMs);
    m_busy.hide();
    return sent;
}

// Destination and DataIn start as 0xFF, so a failed fetch copies 0xFF into its part of the run.
// The result is false only when the command frame fails; per-frame failures go to
// m_lastReadComplete.
bool DeviceLink::readRun(Command command, std::uint16_t address,
                         std::span<std::uint8_t> destination, bool withPopup) {
    Lock lock(m_exchange);
    std::fill(destination.begin(), destination.end(), std::uint8_t{0xFF});
    m_dataIn.fill(0xFF);
    const auto length = static_cast<std::uint16_t>(destination.size());
    m_lastReadComplete = false;
    // ReadSettingBlock sends its length in one byte, with a zero before it; the other reads send
    // the full 16-bit length.
    const bool sent =
        command == Command::ReadSettingBlock
            ? sendCommandFrame(
                  commandFrame(command, highByte(address), lowByte(address), 0, lowByte(length)))
            : sendCommandFrame(commandFrame(command, highByte(address), lowByte(address),
                                            highByte(length), lowByte(length)));
    if (!sent)
        return false;
    bool everyFrame = true;
    // The popup comes up before every frame. From the second frame on it does so inside the
    // previous frame's fetch pause, so the events it processes take none of the transfer's time.
    bool shownForThisFrame = false;
    // With payload length L, a run of 2L+3 bytes takes three fetches, and the last one copies 3
    // bytes.
    for (std::size_t start = 0; start < destination.size(); start += kDataPayloadLength) {
        if (withPopup && !shownForThisFrame)
            m_busy.show();
        const bool last = start + kDataPayloadLength >= destination.size();
        shownForThisFrame = false;
        // receiveData runs before the && test, so one failed frame does not skip the fetches after
        // it.
        everyFrame = receiveData([&] {
                         if (!withPopup || last)
                             return;
                         m_busy.show();
                         shownForThisFrame = true;
                     }) &&
                     everyFrame;
        const std::size_t count = std::min(kDataPayloadLength, destination.size() - start);
        std::copy_n(m_dataIn.begin(), count, destination.begin() + static_cast<long>(start));
    }
    m_lastReadComplete = everyFrame;
    return true;
}

bool DeviceLink::lastReadComplete() const {
    Lock lock(m_exchange);
    return m_lastReadComplete;
}

bool DeviceLink::ReadSettingBlock(std::uint16_t offset, std::span<std::uint8_t> destination) {
    // The length travels in one byte.
    if (destination.size() > 0xFF)
        destination = destination.first(0xFF);
    return readRun(Command::ReadSettingBlock, offset, destination, false);
}

bool DeviceLink::ReadMemory(std::uint16_t address, std::span<std::uint8_t> destination) {
    return readRun(Command::ReadMemory, address, destination, false);
}

bool DeviceLink::ReadMemoryWithPopup(std::uint16_t address, std::span<std::uint8_t> destination) {
    return readRun(Command::ReadMemory, address, destination, true);
}

// Lengths above 0xFFFF are cut to their low 16 bits in the command frame. A null command handle
// fails at the command frame.
bool DeviceLink::WriteMemory(std::uint16_t address, std::span<const std::uint8_t> source) {
    Lock lock(m_exchange);
    // DataIn doubles as the staging buffer: a short last frame carries the previous frame's
    // bytes (or 0xFF) after its remainder, and the mouse takes only the announced length.
    m_dataIn.fill(0xFF);
    // SendData takes the recursive lock again from inside this exchange.
    const auto length = static_cast<std::uint16_t>(source.size());
    if (!sendCommandFrame(commandFrame(Command::WriteMemory, highByte(address), lowByte(address),
                                       highByte(length), lowByte(length))))
        return false;
    for (std::size_t start = 0; start < source.size(); start += kDataPayloadLength) {
        m_busy.show();
        const std::size_t count = std::min(kDataPayloadLength, source.size() - start);
        std::copy_n(source.begin() + static_cast<long>(start), count, m_dataIn.begin());
        SendData(m_dataIn); // a failed data frame is not reported; the transfer goes on
    }
    return true;
}

// The offset is the low byte of start + first, so a run wraps at 256. For 7 bytes at 0x10 the
// frames go to 0x10, 0x13 and 0x16 with counts 3, 3 and 1. There is no pause between frames, and
// each frame's send result is ignored.
bool DeviceLink::WriteMemoryChunked(std::uint16_t start, std::span<const std::uint8_t> source) {
    Lock lock(m_exchange);
    if (!m_commandHandle)
        return false;
    constexpr std::size_t kChunk = 3;
    for (std::size_t i = 0; i * kChunk < source.size(); ++i) {
        m_busy.show();
        const std::size_t first = i * kChunk;
        const std::size_t count = std::min(kChunk, source.size() - first);
        // A short last chunk leaves stale DataIn bytes after its count in the frame.
        std::copy_n(source.begin() + static_cast<long>(first), count, m_dataIn.begin());
        const auto offset = lowByte(static_cast<std::uint16_t>(start + first));
        sendCommandFrame(commandFrame(Command::WriteSetting, kWriteSettingBytes, offset,
                                      m_dataIn[0], m_dataIn[1], m_dataIn[2],
                                      static_cast<std::uint8_t>(count)));
    }
    return true;
}

bool DeviceLink::WriteXData(std::uint16_t address, std::uint8_t value) {
    return SendCommand(Command::WriteXData, highByte(address), lowByte(address), value, 0);
}

std::uint8_t DeviceLink::ReadXData(std::uint16_t address) {
    Lock lock(m_exchange);
    // p5 = 1 asks for one byte; if the fetch fails, ReceiveData has already 0xFF-filled DataIn.
    if (SendCommand(Command::ReadXData, highByte(address), lowByte(address), 0, 1))
        ReceiveData();
    else
        m_dataIn.fill(0xFF);
    return m_dataIn[0];
}

ChipIdAnswer DeviceLink::QueryChipId() {
    Lock lock(m_exchange);
    ChipIdAnswer answer;
    answer.sent = SendCommand(Command::QueryChipId, 0, 0, 0, 0);
    if (!answer.sent)
        return answer;
    // When the fetch fails, identity and marker read 0xFF, the same as their defaults.
    ReceiveData();
    answer.identity = m_dataIn[0];
    answer.marker = m_dataIn[1];
    return answer;
}

int DeviceLink::readStatusReport(std::span<std::uint8_t> report, int timeoutMs) {
    std::shared_ptr<HidHandle> input;
    {
        Lock lock(m_exchange);
        // The copied shared_ptr keeps the handle alive through the read even if closeHandles
        // resets the member meanwhile.
        input = m_inputHandle;
    }
    // The blocking read runs outside the exchange lock: it may wait for a long time, and it
    // uses its own handle, never the report buffer of the exchanges.
    if (!input)
        return -1;
    return input->readInput(report, timeoutMs);
}

} // namespace gm

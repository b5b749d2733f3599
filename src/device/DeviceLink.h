#pragma once

#include "device/Frames.h"
#include "device/HidBackend.h"
#include "device/LinkWorkQueue.h"
#include "device/Pacer.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>
#include <string>

namespace gm {

// The answer to the chip-identity query.
struct ChipIdAnswer {
    bool sent = false; // the command frame went out
    std::uint8_t identity = 0xFF;
    std::uint8_t marker = 0xFF; // ':' when the answer is valid
};

// The open mouse and every exchange with it: command frames (report 0x40) and data frames
// (report 0x41) as 8-byte feature reports, chunked memory transfers, the pauses the firmware
// needs and the busy popup around writes.
//
// Thread safety: one lock is held for each whole exchange (a command frame with its data
// frames), so no other thread interleaves frames. On the user-interface thread the busy popup
// processes events between frames; work that wants the link from there waits in workQueue()
// until the transfer has ended, so no exchange starts inside another. The lock is recursive
// only because the composite operations call the single-frame ones.
class DeviceLink {
public:
    using DataPayload = std::array<std::uint8_t, kDataPayloadLength>;

    // Pauses the firmware needs after a setting write and after every fetched data frame.
    static constexpr int kSettingWritePauseMs = 100;
    static constexpr int kDataFetchPauseUs = 500;

    DeviceLink(HidBackend& backend, Pacer& pacer, BusyIndicator& busy);
    ~DeviceLink();
    DeviceLink(const DeviceLink&) = delete;
    DeviceLink& operator=(const DeviceLink&) = delete;

    // --- finding the mouse -------------------------------------------------------------------
    // Number of HID interfaces present. Listing needs no open on Linux: every listed interface
    // counts.
    int CountHidDevices();
    // Opens the last listed interface with these IDs and 8-byte feature reports, then does the
    // handshake. True when such an interface was opened.
    bool OpenMouse(std::uint16_t vendorId, std::uint16_t productId);
    // Closes every handle and clears the IDs.
    void forget();
    // Whether the interface we opened is still listed by the backend.
    bool isOpenedInterfacePresent();

    // Both the command and the data handle are valid.
    bool isOpen() const;
    std::uint16_t vendorId() const;
    std::uint16_t productId() const;
    std::uint16_t featureReportLength() const;
    std::uint16_t inputReportLength() const;
    // Why the last OpenMouse found nothing usable (PermissionDenied: a matching node exists but
    // may not be opened).
    HidOpenError lastOpenError() const;
    // The node the last OpenMouse could not open (empty when nothing matched or it opened).
    std::string lastOpenErrorPath() const;

    // --- single frames -----------------------------------------------------------------------
    bool SendCommand(Command command, std::uint8_t p2, std::uint8_t p3, std::uint8_t p4,
                     std::uint8_t p5);
    bool SendData(const DataPayload& payload);
    // Fetches one data frame into DataIn (0xFF-filled on failure); waits 500 us on success.
    bool ReceiveData();
    DataPayload DataIn() const;

    // --- settings ----------------------------------------------------------------------------
    bool WriteSetting(std::uint8_t offset, std::uint8_t d0, std::uint8_t d1, std::uint8_t d2,
                      std::uint8_t count);
    bool WriteSettingByte(std::uint8_t offset, std::uint8_t value) {
        return WriteSetting(offset, value, 0, 0, 1);
    }
    bool WriteSettingWord(std::uint8_t offset, std::uint16_t value) {
        return WriteSetting(offset, static_cast<std::uint8_t>(value >> 8),
                            static_cast<std::uint8_t>(value & 0xFF), 0, 2);
    }
    bool WriteKeySetting(std::uint8_t offset, const std::array<std::uint8_t, 4>& code);

    // --- memory transfers --------------------------------------------------------------------
    // Reads destination.size() (< 256) bytes with command 6. False only if the command failed.
    bool ReadSettingBlock(std::uint16_t offset, std::span<std::uint8_t> destination);
    bool WriteMemory(std::uint16_t address, std::span<const std::uint8_t> source);
    bool ReadMemory(std::uint16_t address, std::span<std::uint8_t> destination);
    bool ReadMemoryWithPopup(std::uint16_t address, std::span<std::uint8_t> destination);
    // Rewrites a run as WriteSetting frames of 3 bytes, back to back.
    bool WriteMemoryChunked(std::uint16_t start, std::span<const std::uint8_t> source);

    // --- XDATA and identity ------------------------------------------------------------------
    bool WriteXData(std::uint16_t address, std::uint8_t value);
    // DataIn byte 0 after the fetch; 0xFF when the command could not be sent.
    std::uint8_t ReadXData(std::uint16_t address);
    ChipIdAnswer QueryChipId();

    // Whether the last ReadMemory / ReadMemoryWithPopup / ReadSettingBlock got its command frame
    // and every data frame through. The pages never ask (failed frames read as 0xFF and the
    // checksums take over); a file saved from the read does.
    bool lastReadComplete() const;

    // Where work that arrives in the middle of a transfer waits (user-interface thread only).
    LinkWorkQueue& workQueue() { return m_workQueue; }

    // --- status reports (listener thread) ----------------------------------------------------
    // Reads one input report on the input handle. Returns bytes read, 0 on timeout, -1 when
    // there is no input handle or the read failed.
    int readStatusReport(std::span<std::uint8_t> report, int timeoutMs);
    // Counts the changes of the input handle: each open, replacement or close adds one.
    std::uint64_t inputHandleGeneration() const;
    // Sleeps until the input handle is no longer the one `generation` counted (the mouse was
    // opened, forgotten or opened again) or a stop is requested. Without this the listener
    // would have to look again and again while no mouse can be read.
    void waitForInputHandleChange(std::uint64_t generation, std::stop_token stop);

private:
    using Lock = std::lock_guard<std::recursive_mutex>;

    bool sendFrame(HidHandle* handle, const Frame& frame);
    bool sendCommandFrame(const Frame& frame);
    bool readRun(Command command, std::uint16_t address, std::span<std::uint8_t> destination,
                 bool withPopup);
    // ReceiveData with `meanwhile` run inside the pause after a fetched frame (not at all when
    // the fetch fails).
    bool receiveData(const std::function<void()>& meanwhile);
    void closeHandles();
    // Called with the exchange lock held, after m_inputHandle changed.
    void inputHandleChanged();

    HidBackend& m_backend;
    Pacer& m_pacer;
    BusyIndicator& m_busy;

    mutable std::recursive_mutex m_exchange;
    std::shared_ptr<HidHandle> m_commandHandle;
    std::shared_ptr<HidHandle> m_dataHandle;
    std::shared_ptr<HidHandle> m_inputHandle;
    std::string m_openedPath;
    std::uint16_t m_vendorId = 0;
    std::uint16_t m_productId = 0;
    std::uint16_t m_featureReportLength = 0;
    std::uint16_t m_inputReportLength = 0;
    HidOpenError m_lastOpenError = HidOpenError::None;
    std::string m_lastOpenErrorPath;

    Frame m_reportBuffer{};
    DataPayload m_dataIn{};
    bool m_lastReadComplete = false;

    LinkWorkQueue m_workQueue;

    // Taken after the exchange lock, never before it.
    mutable std::mutex m_inputMutex;
    std::condition_variable_any m_inputChanged;
    std::uint64_t m_inputGeneration = 0; // guarded by m_inputMutex
};

} // namespace gm

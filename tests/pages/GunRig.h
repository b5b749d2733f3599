#pragma once

// The gun page offscreen against the simulated mouse: reaching it from the profile 2 key menu,
// seeding fire-macro records into the mouse before start-up, and the frames of its Confirm.

#include "PageRig.h"
#include "config/DeviceIds.h"
#include "device/DeviceLink.h"
#include "pages/GunPage.h"
#include "skin/LayoutFile.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace gm::test {

// The 7721B's fire-macro records start here, 24 bytes each.
inline constexpr std::size_t kFireRecords = 1808;
inline constexpr std::size_t kRecordLength = 24;

// Writes bytes into the simulated mouse before the window reads it.
inline void seedMouse(WindowRig& rig, std::size_t address, const std::vector<std::uint8_t>& bytes) {
    NoBusyIndicator busy;
    DeviceLink link(rig.backend, rig.time, busy);
    ASSERT_TRUE(link.OpenMouse(kDefaultVendorId, kDefaultProductId));
    link.WriteMemory(static_cast<std::uint16_t>(address), bytes);
    link.forget();
    rig.mouse->clearFrameLog();
}

// The shipped layout of a product with the gun display, in force while it lives: the Game Mode
// key menu offers the gun page.
struct GunDisplay : ScopedLayoutFile {
    GunDisplay() : ScopedLayoutFile(load()) {}
    static std::optional<LayoutFile> load() {
        LayoutFileRead read = loadLayoutFile(GM_SOURCE_DIR "/docs/layouts/gun-display.ini");
        EXPECT_TRUE(read.ok()) << read.error;
        return read.ok() ? std::move(read.file) : std::nullopt;
    }
};

// Started and read, the profile 2 page shown and the gun page opened from Key<key>'s menu.
inline MainWindow& openGunPage(WindowRig& rig, int key = 3) {
    MainWindow& window = startReady(rig);
    click(rig.find("Btn_Switch_1"));
    click(rig.find(QString("Key%1").arg(key)));
    EXPECT_TRUE(rig.find("Key_FireMacro")->isVisibleTo(rig.find("Pnl_Main")));
    click(rig.find("Key_FireMacro"));
    return window;
}

inline GunPage& gunPage(WindowRig& rig) {
    return *rig.window->findChild<GunPage*>();
}

inline void type(WindowRig& rig, const QString& edit, const QString& text) {
    rig.find<QLineEdit>(edit)->setText(text);
}

inline QString shown(const WindowRig& rig, const QString& edit) {
    return rig.find<QLineEdit>(edit)->text();
}

inline std::vector<std::uint8_t> bytesOf(const ConfigImage& memory, std::size_t offset,
                                         std::size_t count) {
    return {memory.begin() + static_cast<long>(offset),
            memory.begin() + static_cast<long>(offset + count)};
}

inline std::string hexFrame(std::initializer_list<std::uint8_t> bytes) {
    Frame frame{};
    std::copy(bytes.begin(), bytes.end(), frame.begin());
    return WindowRig::hex(frame);
}

// WriteMemory on the wire: the command, then 7-byte data frames; a short last frame carries
// the bytes of the frame before it after its own.
inline std::vector<std::string> writeMemoryFrames(std::size_t address,
                                                  const std::vector<std::uint8_t>& bytes) {
    const auto hi = [](std::size_t v) { return static_cast<std::uint8_t>(v >> 8); };
    const auto lo = [](std::size_t v) { return static_cast<std::uint8_t>(v & 0xFF); };
    std::vector<std::string> frames{
        hexFrame({0x40, 0x07, hi(address), lo(address), hi(bytes.size()), lo(bytes.size()), 0, 0})};
    std::array<std::uint8_t, 7> staging{};
    staging.fill(0xFF);
    for (std::size_t at = 0; at < bytes.size(); at += staging.size()) {
        for (std::size_t i = 0; i < staging.size() && at + i < bytes.size(); ++i)
            staging[i] = bytes[at + i];
        frames.push_back(hexFrame({0x41, staging[0], staging[1], staging[2], staging[3], staging[4],
                                   staging[5], staging[6]}));
    }
    return frames;
}

// The gun page's Confirm on a 7721B as the mouse holds the result: the ten colours and the
// vendor checksum, the user
// section in 3-byte settings, the profiles, the fire-key block, the fire-macro area, the user
// section read back and the reload pair.
inline std::vector<std::string> confirmFrames(const ConfigImage& memory) {
    std::vector<std::string> frames;
    for (std::size_t at = 57; at < 87; at += 3)
        frames.push_back(hexFrame({0x40, 0x05, 0x00, static_cast<std::uint8_t>(at), memory[at],
                                   memory[at + 1], memory[at + 2], 0x03}));
    frames.push_back(hexFrame({0x40, 0x05, 0x00, 0xA3, memory[163], 0x00, 0x00, 0x01}));
    std::array<std::uint8_t, 3> staging{};
    for (std::size_t at = 164; at < 192; at += 3) {
        const std::size_t count = std::min<std::size_t>(3, 192 - at);
        for (std::size_t i = 0; i < count; ++i)
            staging[i] = memory[at + i];
        frames.push_back(hexFrame({0x40, 0x05, 0x00, static_cast<std::uint8_t>(at), staging[0],
                                   staging[1], staging[2], static_cast<std::uint8_t>(count)}));
    }
    for (const auto& [offset, length] :
         {std::pair<std::size_t, std::size_t>{192, 147}, {484, 12}, {kFireRecords, 240}}) {
        const std::vector<std::string> run =
            writeMemoryFrames(offset, bytesOf(memory, offset, length));
        frames.insert(frames.end(), run.begin(), run.end());
    }
    frames.push_back("40 06 00 A4 00 1C 00 00");
    frames.push_back("40 05 00 A4 0F 00 00 01");
    frames.push_back(hexFrame({0x40, 0x05, 0x00, 0xA4, memory[164], 0x00, 0x00, 0x01}));
    return frames;
}

} // namespace gm::test

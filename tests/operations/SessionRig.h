/*
 * Builds a simulated mouse of one chip, lets discovery find and read it, and hands tests a
 * DeviceSession bound to the same link, config, busy relay and a recording view, so that
 * whole-window operations can be run and checked. A test can then inspect the frames the
 * operations send, the calls they make on the view and the memory they leave behind. SessionView
 * turns each view call into a string in `events`, in call order, and keeps a copy of every refresh
 * report. The static helpers pick a block write or the restart command out of captured frame text.
 * memoryBytes copies a range of the simulated memory.
 */
#pragma once

#include "config/MouseConfig.h"
#include "device/Discovery.h"
#include "operations/DeviceSession.h"
#include "support/SimRig.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace gm::test {

// The window as the whole-window operations see it, recorded step by step.
class SessionView final : public DeviceView {
public:
    void ShowDisconnected() override { events.push_back("disconnected"); }
    void showMessage(std::string_view key) override { events.push_back(std::string(key)); }
    void setBulkTransfer(bool on) override { events.push_back(on ? "bulk-on" : "bulk-off"); }
    void ShowDisableAll() override { events.push_back("disable-all"); }
    void HideDisableAll() override { events.push_back("enable-all"); }
    void HideAllMenu() override { events.push_back("menus-away"); }
    void RefreshUI(const ExtractReport& report) override {
        events.push_back("refresh");
        reports.push_back(report);
    }
    std::vector<std::string> events;
    std::vector<ExtractReport> reports;
};

// A mouse of the given chip holding `memory`, found and read, and the session the whole-window
// operations run in.
struct SessionRig {
    // ChipVariant::Chip7721B gets the 7721B identity and any other variant gets the 7723B one. The
    // members are built in declaration order: sim, config and view come before discovery and
    // session. That order matters because the constructors of those two receive references to the
    // earlier members.
    SessionRig(ChipVariant chip, const ConfigImage& memory)
        : sim(chip == ChipVariant::Chip7721B ? SimulatedMouse::kChipIdentity7721B
                                             : SimulatedMouse::kChipIdentity7723B,
              memory),
          discovery(sim.link, config, sim.time, sim.busy, view, IcConfigType::BothChips,
                    makeIdTable(std::nullopt)),
          session{sim.link, config, discovery, sim.busy, view} {
        // startWatching and one tick let discovery find and read the mouse. Discarding those
        // frames and clearing the view afterwards means a test sees only what its own operation
        // produces.
        discovery.startWatching();
        discovery.tick();
        sim.takeFrames();
        view.events.clear();
        view.reports.clear();
    }

    // The bytes a WriteMemory command announced for `address` carried, from the frames that
    // follow it; empty when there was no such command.
    static std::optional<std::vector<std::uint8_t>>
    writtenBytes(const std::vector<std::string>& frames, std::uint16_t address) {
        for (auto command = frames.begin(); command != frames.end(); ++command) {
            // Only 8-byte frames in two-digit, space-separated text (23 characters) that start
            // with 40 07 are considered. For example, "40 07 01 E4 00 0C 00 00" names address
            // 0x01E4 = 484 in bytes 2 and 3, and length 0x000C = 12 in bytes 4 and 5, both
            // big-endian.
            if (command->size() != 23 || command->rfind("40 07 ", 0) != 0)
                continue;
            const auto byte = [&](const std::string& frame, std::size_t i) {
                return static_cast<std::uint8_t>(std::stoi(frame.substr(3 * i, 2), nullptr, 16));
            };
            if ((byte(*command, 2) << 8 | byte(*command, 3)) != address)
                continue;
            const std::size_t length =
                static_cast<std::size_t>(byte(*command, 4) << 8 | byte(*command, 5));
            std::vector<std::uint8_t> bytes;
            // Each following frame contributes its bytes 1 to 7 and its first byte is skipped, so
            // 12 bytes take two frames (7 + 5). If the frames run out first, fewer bytes than
            // announced come back. Only the first matching command is used.
            for (auto data = command + 1; data != frames.end() && bytes.size() < length; ++data)
                for (std::size_t i = 1; i < 8 && bytes.size() < length; ++i)
                    bytes.push_back(byte(*data, i));
            return bytes;
        }
        return std::nullopt;
    }

    // Returns true when this exact eight-byte frame appears anywhere in the list; its position is
    // not checked.
    static bool restarted(const std::vector<std::string>& frames) {
        return std::find(frames.begin(), frames.end(), "40 0E 00 00 00 00 00 00") != frames.end();
    }

    // `from + count` must lie within the image. The memory comes from the simulated mouse itself,
    // not from the session's config copy.
    std::vector<std::uint8_t> memoryBytes(std::size_t from, std::size_t count) const {
        const ConfigImage memory = sim.mouse.memory();
        return {memory.begin() + static_cast<long>(from),
                memory.begin() + static_cast<long>(from + count)};
    }

    SimRig sim;
    MouseConfig config;
    SessionView view;
    Discovery discovery;
    DeviceSession session;
};

} // namespace gm::test

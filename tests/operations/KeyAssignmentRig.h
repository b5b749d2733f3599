#pragma once

#include "config/FunctionCode.h"
#include "config/MouseConfig.h"
#include "config/SectionChecksum.h"
#include "operations/KeyAssignment.h"
#include "skin/LanguageTexts.h"
#include "support/SimRig.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace gm::test {

// The English texts of built-in language 1.
inline LanguageText englishTexts() {
    static const LanguageTexts texts = LanguageTexts::builtIn(1).value_or(LanguageTexts{});
    return [](std::string_view key) { return texts.text(key); };
}

// The coded default image with some slots changed (slot -> code), checksums renewed. Profile
// keys of the defaults, in every profile: 1 left, 2 backward, 3 a fire key, 4 right, 5 forward,
// 6 Desktop, 7 middle, 8 CPI loop, 9 LED on/off, 10-12 off.
inline ConfigImage imageWith(const std::map<int, std::string>& codes) {
    ConfigImage image = buildCodedDefaultImage(DefaultsContext{});
    for (const auto& [slot, code] : codes) {
        const auto bytes = parseFunctionCode(code);
        std::copy(bytes->begin(), bytes->end(),
                  image.begin() + static_cast<long>(*functionCodeSlotOffset(slot)));
    }
    updateChecksum(std::span(image).first(layout::kVendorSection.length));
    for (const Region& profile : layout::kProfileSections)
        updateChecksum(std::span(image).subspan(profile.offset, profile.length));
    return image;
}

using Frames = std::vector<std::string>;
inline constexpr std::size_t kCommitFrameCount = 1 + 21 + 1 + 4 + 2;

// Whether frames[from..] is one CommitProfiles: the 147 profile bytes at 192 in 21 data frames,
// the 28-byte user section read back (four answers), then the profile byte as 15 and as its
// value `profileByte`.
inline ::testing::AssertionResult isCommitAt(const Frames& frames, std::size_t from,
                                             std::uint8_t profileByte) {
    if (frames.size() < from + kCommitFrameCount)
        return ::testing::AssertionFailure() << "only " << frames.size() << " frames";
    Frames expected{"40 07 00 C0 00 93 00 00"};
    for (std::size_t i = 0; i < 21; ++i)
        expected.push_back("41" + frames[from + 1 + i].substr(2));
    expected.push_back("40 06 00 A4 00 1C 00 00");
    for (std::size_t i = 0; i < 4; ++i)
        expected.push_back("<" + frames[from + 23 + i].substr(1));
    expected.push_back("40 05 00 A4 0F 00 00 01");
    expected.push_back("40 05 00 A4 " + hexText(profileByte, 2) + " 00 00 01");
    const Frames actual(frames.begin() + static_cast<long>(from),
                        frames.begin() + static_cast<long>(from + kCommitFrameCount));
    if (actual != expected)
        return ::testing::AssertionFailure() << "not a commit at frame " << from;
    return ::testing::AssertionSuccess();
}

// A simulated mouse whose configuration the program has read, as after start-up.
struct PageRig {
    explicit PageRig(const std::map<int, std::string>& codes = {})
        : sim(SimulatedMouse::kChipIdentity7721B, imageWith(codes)) {
        sim.open();
        load(config);
        naming.text = englishTexts();
        sim.takeFrames();
    }

    // The mouse's configuration as a fresh read would give it.
    void load(MouseConfig& target) const {
        target.identify(ChipVariant::Chip7721B);
        target.image = sim.mouse.memory();
        ExtractSections(target);
        fillFunctionCodeTable(target);
    }

    SlotNames names() const { return slotNamesFromCodes(config.functionCodes, naming); }
    const std::string& code(int slot) const {
        return config.functionCodes[static_cast<std::size_t>(slot - 1)];
    }
    std::vector<std::uint8_t> memory(std::size_t offset, std::size_t count) const {
        const ConfigImage image = sim.mouse.memory();
        return {image.begin() + static_cast<long>(offset),
                image.begin() + static_cast<long>(offset + count)};
    }

    SimRig sim;
    MouseConfig config;
    NamingContext naming;
    bool bulkTransfer = false;
};

} // namespace gm::test

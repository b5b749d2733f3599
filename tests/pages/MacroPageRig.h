#pragma once

#include "PageRig.h"
#include "app/BusyRelay.h"
#include "config/DeviceIds.h"
#include "device/DeviceLink.h"
#include "macros/DeviceMacroDirectory.h"
#include "pages/InputCaptureSession.h"
#include "pages/MacroPage.h"
#include "pages/MacroValueDialog.h"
#include "platform/capture/ScriptedCapture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace gm::test {

// The macro page of a ready window, its recordings fed by a scripted source and its yes/no
// questions answered by the test.
struct MacroRig {
    // `beforeStart` prepares the mouse or the data folder (which exists then) before the window
    // opens its library and reads the mouse.
    explicit MacroRig(const std::function<void(MacroRig&)>& beforeStart = {}) {
        if (beforeStart) {
            std::filesystem::create_directories(libraryFile().parent_path());
            beforeStart(*this);
        }
        startReady(rig);
        page = rig.window->findChild<MacroPage*>();
        page->capture().setFactory(
            [state = input] { return std::make_unique<ScriptedCapture>(state); });
        page->hooks().confirmReplace = [this](const QString&) {
            ++replaceQuestions;
            return replaceAnswer;
        };
        click(rig.find("Btn_Macro_1"));
    }

    // Input arriving while a recording runs.
    void play(std::initializer_list<InputEvent> events) {
        input->waiting.insert(input->waiting.end(), events);
        page->capture().readPending();
    }

    // The open dialog of that name, its fields typed as a user would, then a click on a button.
    void answerDialog(const char* dialog,
                      std::initializer_list<std::pair<const char*, QString>> fields,
                      const char* button = "IB_Confirm") {
        auto* open = rig.window->findChild<MacroValueDialog*>(dialog);
        ASSERT_NE(open, nullptr) << dialog;
        for (const auto& [name, typed] : fields) {
            auto* edit = open->findChild<QLineEdit*>(name);
            ASSERT_NE(edit, nullptr) << name;
            QTest::keyClicks(edit, typed);
        }
        click(open->findChild<QWidget*>(button));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void newMacro(const QString& name) {
        click(rig.find("Btn_New"));
        answerDialog("TForm3", {{"Edt_MacroName", name}});
    }

    // Imports one record (Import One from the PC-macro menu) and opens it.
    void importRecord(const std::vector<std::uint8_t>& bytes, const std::string& fileName);

    [[nodiscard]] std::filesystem::path libraryFile() const {
        return rig.data.path() / "gaming-mouse" / "VRKT7721B-Macro.bin";
    }

    [[nodiscard]] QListWidget* list(const char* name) const { return rig.find<QListWidget>(name); }

    // Row `row` of a list clicked with a button.
    void clickRow(const char* name, int row, Qt::MouseButton button = Qt::LeftButton) {
        QListWidget* target = list(name);
        const QPoint at = target->visualItemRect(target->item(row)).center();
        QTest::mousePress(target->viewport(), button, Qt::NoModifier, at);
        QTest::mouseRelease(target->viewport(), button, Qt::NoModifier, at);
    }

    WindowRig rig;
    MacroPage* page = nullptr;
    std::shared_ptr<ScriptedCapture::State> input = std::make_shared<ScriptedCapture::State>();
    int replaceQuestions = 0;
    bool replaceAnswer = false;
};

inline void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

inline void MacroRig::importRecord(const std::vector<std::uint8_t>& bytes,
                                   const std::string& fileName) {
    const std::filesystem::path file = rig.data.path() / fileName;
    writeFile(file, bytes);
    rig.chosenFile = QString::fromStdString(file.string());
    click(rig.find("Btn_ImportOne"));
}

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// A 272-byte library record: the name's UTF-16 units high byte first, then the script.
inline std::vector<std::uint8_t> record(const std::string& asciiName,
                                        const std::vector<std::uint8_t>& script) {
    std::vector<std::uint8_t> bytes(272, 0);
    for (std::size_t i = 0; i < asciiName.size() && i < 8; ++i)
        bytes[2 * i + 1] = static_cast<std::uint8_t>(asciiName[i]);
    std::copy(script.begin(), script.end(), bytes.begin() + 16);
    return bytes;
}

// Record `slot` of a library file (empty when the file is too short).
inline std::vector<std::uint8_t> slotOf(const std::vector<std::uint8_t>& file, std::size_t slot) {
    if (file.size() < 272 * (slot + 1))
        return {};
    return {file.begin() + static_cast<long>(272 * slot),
            file.begin() + static_cast<long>(272 * (slot + 1))};
}

// The frames of a memory write of `length` bytes at `address` as the mouse holds them afterwards:
// the command frame, then the bytes seven to a data frame.
inline std::vector<std::string> memoryWriteFrames(const ConfigImage& memory, std::size_t address,
                                                  std::size_t length) {
    Frame command{0x40,
                  0x07,
                  static_cast<std::uint8_t>(address >> 8),
                  static_cast<std::uint8_t>(address & 0xFF),
                  static_cast<std::uint8_t>(length >> 8),
                  static_cast<std::uint8_t>(length & 0xFF),
                  0,
                  0};
    std::vector<std::string> frames{WindowRig::hex(command)};
    // A short last frame carries the previous frame's bytes after its own.
    Frame data{0x41, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    for (std::size_t at = address; at < address + length; at += 7) {
        const std::size_t count = std::min<std::size_t>(7, address + length - at);
        std::copy_n(memory.begin() + static_cast<long>(at), count, data.begin() + 1);
        frames.push_back(WindowRig::hex(data));
    }
    return frames;
}

// The macro block's two halves: 256 bytes at 496, 256 at 752.
inline std::vector<std::string> blockFrames(const ConfigImage& memory) {
    std::vector<std::string> frames = memoryWriteFrames(memory, 496, 256);
    const std::vector<std::string> second = memoryWriteFrames(memory, 752, 256);
    frames.insert(frames.end(), second.begin(), second.end());
    return frames;
}

inline std::vector<std::uint8_t> blockOf(const ConfigImage& memory) {
    return {memory.begin() + 496, memory.begin() + 1008};
}

// The mouse holds one macro, "Reload", before the window reads it.
inline void putReload(MacroRig& macro) {
    Macro7790Block block{};
    DeviceMacroDirectory directory;
    ASSERT_EQ(directory.addMacro(MacroNameStrToUnicode("Reload"),
                                 std::vector<std::uint8_t>{0xA1, 0x21, 0x00}, block),
              AddMacroResult::Added);
    BusyRelay busy;
    DeviceLink link(macro.rig.backend, macro.rig.time, busy);
    ASSERT_TRUE(link.OpenMouse(kDefaultVendorId, kDefaultProductId));
    ASSERT_TRUE(link.WriteMemory(496, block));
    link.forget();
}

} // namespace gm::test

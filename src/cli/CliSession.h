#pragma once

#include "config/ChipVariant.h"
#include "config/FunctionCodeName.h"
#include "config/MouseConfig.h"
#include "device/DeviceLink.h"
#include "device/Discovery.h"
#include "device/HidBackend.h"
#include "device/Pacer.h"
#include "device/TracingBackend.h"
#include "device/VirtualTime.h"
#include "device/sim/SimulatedMouse.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gm::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // the mouse is missing, refused or did not answer
inline constexpr int kExitUsage = 2;
inline constexpr int kExitBadFile = 3;

struct Options {
    std::optional<ChipVariant> simulated; // run against the simulated mouse with this chip
    bool trace = false;                   // print every frame on stderr
    // The simulated mouse loses the frame with this index in its log (counted from 0, the
    // handshake included), to try the failure paths without hardware.
    std::optional<std::size_t> simulatedFailFrame;
    // A layout file in place of the built-in layouts' keys (--layout, GAMING_MOUSE_LAYOUT).
    std::optional<std::string> layout;
};

// One run of the tool: finds the mouse the way the window does (one discovery tick), then
// carries out its commands. Messages the window would show in its message box go to stderr.
class CliSession final : public DeviceView {
public:
    explicit CliSession(const Options& options);
    ~CliSession() override;

    int info();
    int read(const std::string& path);
    int write(const std::string& path);
    int restart();

    // Runs the first discovery tick, once per session; on failure prints why and returns false.
    bool findMouse();
    // Restarts the mouse and waits for it to be found and read again.
    bool restartAndFindAgain();

    // What the commands work on once the mouse has been read.
    MouseConfig& config() { return m_config; }
    DeviceLink& link() { return *m_link; }
    Discovery& discovery() { return *m_discovery; }
    const ProductSwitches& switches() const { return m_switches; }
    BusyIndicator& busy() { return m_busy; }
    const ExtractReport& lastReport() const { return m_lastReport; }
    // Function codes named in the first language, as the window names them.
    NamingContext naming() const;
    [[nodiscard]] static LanguageText firstLanguageText();
    // The window's BulkTransfer flag: the tool writes no field during a whole-image transfer.
    const bool& bulkTransfer() const { return m_bulkTransfer; }

private:
    bool mouseReady() const { return m_readFinished && m_link->isOpen(); }

    // DeviceView
    void ShowDisconnected() override;
    void showMessage(std::string_view languageKey) override;
    void RefreshUI(const ExtractReport& report) override { m_lastReport = report; }
    void ShowCurrentProfilePage() override { m_readFinished = true; }

    std::unique_ptr<VirtualTime> m_virtualTime;
    std::unique_ptr<SimulatedMouse> m_mouse;
    std::unique_ptr<HidBackend> m_backend;
    std::unique_ptr<TracingBackend> m_tracing;
    std::unique_ptr<Pacer> m_realPacer;
    NoBusyIndicator m_busy;
    std::unique_ptr<DeviceLink> m_link;
    MouseConfig m_config;
    std::unique_ptr<Discovery> m_discovery;
    ProductSwitches m_switches;
    std::string m_setupError; // why the session cannot talk to a mouse at all

    bool m_bulkTransfer = false;
    bool m_readFinished = false;
    std::optional<bool> m_found; // the result of the first findMouse
    ExtractReport m_lastReport;
    std::vector<std::string> m_messages;
};

} // namespace gm::cli

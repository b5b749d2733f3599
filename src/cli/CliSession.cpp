/*
 * Runs the command-line tool's commands against one mouse. The constructor chooses the simulated
 * mouse on virtual time or the real HID devices on steady time, may wrap the backend to print
 * frames, then builds the link and discovery on top. findMouse runs one discovery tick; the
 * session, as the discovery's view, learns of a finished read and collects messages. info, read,
 * write and restart each go through findMouse first.
 */
#include "cli/CliSession.h"

#include "config/BuiltInImages.h"
#include "config/ConfigSummary.h"
#include "config/DeviceIds.h"
#include "device/hidapi/HidapiBackend.h"
#include "device/hidapi/PermissionAdvice.h"
#include "device/sim/SimulatedBackend.h"
#include "device/sim/SimulatedMouseFactory.h"
#include "files/ConfigFile.h"
#include "shell/PageNaming.h"
#include "skin/LanguageTexts.h"

#include <cstdio>

namespace gm::cli {

namespace {

// The window's texts for the discovery's messages (the first language).
std::string messageText(std::string_view key) {
    // Only the two discovery messages have texts here; any other key is returned as it stands.
    if (key == kMsgWaitForReloading)
        return "Wait for reloading";
    if (key == kMsgCheckDeviceAttached)
        return "Please check your device is attached to USB port";
    return std::string(key);
}

// Prints one prefixed line on stderr and passes the status through, so callers can write return
// fail(...).
int fail(int status, const std::string& message) {
    std::fprintf(stderr, "gaming-mouse-cli: %s\n", message.c_str());
    return status;
}

std::string hex4(std::uint16_t value) {
    char text[8];
    // %04X gives four uppercase hex digits, e.g. 0x1a2b becomes "1A2B"; 8 bytes hold it with its
    // terminator.
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

} // namespace

CliSession::CliSession(const Options& options) {
    const ProductSwitchesResult switches = readBuiltInProductSwitches();
    m_switches = switches.switches;
    // On a bad built-in layout no backend or discovery is built; m_setupError makes findMouse fail
    // before it touches them.
    if (!switches.ok()) {
        m_setupError = "built-in layout: " + switches.error->message();
        return;
    }

    Pacer* pacer = nullptr;
    if (options.simulated) {
        // The simulated mouse runs on virtual time: its restart takes no real seconds.
        m_virtualTime = std::make_unique<VirtualTime>();
        m_mouse = makeSimulatedMouse(*m_virtualTime, *options.simulated);
        if (!m_mouse) {
            m_setupError = "this build has no built-in configuration images";
            return;
        }
        if (options.simulatedFailFrame)
            m_mouse->failFrame(*options.simulatedFailFrame);
        m_backend = std::make_unique<SimulatedBackend>(*m_mouse);
        pacer = m_virtualTime.get();
    } else {
        m_backend = std::make_unique<HidapiBackend>();
        m_realPacer = std::make_unique<SteadyPacer>();
        pacer = m_realPacer.get();
    }

    HidBackend* backend = m_backend.get();
    // The tracing backend only wraps m_backend; both stay owned by the session, and the link talks
    // to whichever is chosen.
    if (options.trace) {
        m_tracing = std::make_unique<TracingBackend>(
            *m_backend, [](TraceDirection direction, std::span<const std::uint8_t> bytes, bool ok) {
                // Each frame is printed at once, without the batching the demo window uses.
                std::fprintf(stderr, "%s\n",
                             formatTraceLine(processUptime(), direction, bytes, ok).c_str());
            });
        backend = m_tracing.get();
    }
    // The link and discovery depend on the backend and pacer chosen above; the ID table comes from
    // the built-in image numbered 1 for the layout's chip.
    m_link = std::make_unique<DeviceLink>(*backend, *pacer, m_busy);
    const IdTable ids = makeIdTable(loadBuiltInImage(layoutChip(m_switches.icConfigType), 1));
    // *this is passed as the view, so discovery reports back through the overrides declared in the
    // header.
    m_discovery = std::make_unique<Discovery>(*m_link, m_config, *pacer, m_busy, *this,
                                              m_switches.icConfigType, ids);
}

CliSession::~CliSession() = default;

void CliSession::ShowDisconnected() {
    m_messages.push_back(messageText(kMsgWaitForReloading) + " - " +
                         messageText(kMsgCheckDeviceAttached));
}

void CliSession::showMessage(std::string_view languageKey) {
    m_messages.push_back(messageText(languageKey));
}

bool CliSession::restartAndFindAgain() {
    m_readFinished = false;
    m_messages.clear();
    // Clearing m_readFinished first means mouseReady turns true again only once discovery reports
    // a new finished read.
    m_discovery->RestartDevice();
    return mouseReady();
}

LanguageText CliSession::firstLanguageText() {
    // Built once per process; if the built-in texts fail to load, an empty set is used instead.
    static const LanguageTexts texts = LanguageTexts::builtIn(1).value_or(LanguageTexts{});
    return [](std::string_view key) { return texts.text(key); };
}

NamingContext CliSession::naming() const {
    return pageNamingContext(m_config, firstLanguageText(), FireMacroLibraryCodes{});
}

bool CliSession::findMouse() {
    // The first outcome is cached: later commands in the same run neither tick discovery again nor
    // repeat the messages.
    if (m_found)
        return *m_found;
    m_found = false;
    if (!m_setupError.empty()) {
        fail(kExitFailure, m_setupError);
        return false;
    }
    // A single tick must open and read the mouse; ShowCurrentProfilePage sets m_readFinished when
    // the read completes.
    m_discovery->tick();
    if (mouseReady()) {
        m_found = true;
        return true;
    }

    // Causes are checked from the earliest step: permission to open, then any open device, then an
    // admitted chip, then the read itself.
    if (m_link->lastOpenError() == HidOpenError::PermissionDenied) {
        const std::vector<std::string> advice = permissionAdviceFor(m_link->lastOpenErrorPath());
        for (std::size_t i = 0; i < advice.size(); ++i)
            std::fprintf(stderr, "%s%s\n", i == 0 ? "gaming-mouse-cli: " : "  ", advice[i].c_str());
    } else if (!m_link->isOpen()) {
        fail(kExitFailure, "no mouse found (vendor " + hex4(kDefaultVendorId) + ", product " +
                               hex4(kDefaultProductId) + ")");
    } else if (!m_config.chip) {
        fail(kExitFailure, "the mouse did not identify an admitted chip");
    } else {
        fail(kExitFailure, "the mouse's configuration could not be read");
    }
    for (const std::string& message : m_messages)
        std::fprintf(stderr, "  message: %s\n", message.c_str());
    return false;
}

int CliSession::info() {
    if (!findMouse())
        return kExitFailure;
    std::printf("Chip:            %s\n", m_config.ChipModel().c_str());
    std::printf("Vendor ID:       %s\n", hex4(m_link->vendorId()).c_str());
    std::printf("Product ID:      %s\n", hex4(m_link->productId()).c_str());
    std::printf("Product string:  %s\n", productString(m_config.copies.vendor).c_str());
    std::fputs(describeConfig(m_config).c_str(), stdout);
    // RefreshUI stored the last extraction report; sections it repaired were filled with their
    // defaults.
    if (m_lastReport.anyRepaired())
        std::printf("Note: sections with a bad checksum are shown with their defaults.\n");
    return kExitOk;
}

int CliSession::read(const std::string& path) {
    if (!findMouse())
        return kExitFailure;
    // A lost frame reads as 0xFF: such an image is no backup, and an existing file is better
    // kept as it is.
    if (!m_discovery->imageReadComplete())
        return fail(kExitFailure, "reading the mouse's configuration failed (frames were lost); " +
                                      path + " was not written");
    const std::string error = saveConfigFile(path, m_config.image);
    if (!error.empty())
        return fail(kExitBadFile, error);
    std::printf("Saved %zu bytes to %s\n", m_config.image.size(), path.c_str());
    return kExitOk;
}

int CliSession::write(const std::string& path) {
    if (!findMouse())
        return kExitFailure;
    // The file is loaded into m_config.image itself; ExtractSections and fillFunctionCodeTable
    // then rebuild the working copies from it.
    const ConfigFileLoad load = loadConfigFile(path, m_config.image);
    if (!load.ok())
        return fail(kExitBadFile, load.message);
    // Written as loaded; only the working copies are repaired.
    ExtractSections(m_config);
    fillFunctionCodeTable(m_config);
    if (!m_link->WriteMemory(0, m_config.image))
        return fail(kExitFailure, "the mouse did not take the configuration");
    m_busy.hide();
    // Success is reported only after the mouse has restarted and been read again.
    if (!restartAndFindAgain())
        return fail(kExitFailure, "the mouse did not come back after its restart");
    std::printf("Loaded %zu bytes from %s; the mouse restarted\n", load.length, path.c_str());
    return kExitOk;
}

int CliSession::restart() {
    if (!findMouse())
        return kExitFailure;
    if (!restartAndFindAgain())
        return fail(kExitFailure, "the mouse did not come back after its restart");
    std::printf("The mouse restarted\n");
    return kExitOk;
}

} // namespace gm::cli

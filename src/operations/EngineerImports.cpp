/*
 * Runs an engineer-page import under a scoped pause. The device poll stops and the busy popup
 * shows for the transfer, and both are undone when the scope ends, on success or failure.
 */
#include "operations/EngineerImports.h"

#include "config/MouseConfig.h"
#include "device/DeviceLink.h"
#include "device/DeviceView.h"
#include "device/Discovery.h"
#include "macros/DeviceMacroFile.h"
#include "operations/DeviceMacroTransfer.h"
#include "operations/DeviceSession.h"

namespace gm {

namespace {

// The poll stops for the transfer and resumes on the slow timer, the first search being long
// done.
class PollPause {
public:
    // Keeps the fast timer as it was, turns the slow timer off and shows the popup.
    explicit PollPause(DeviceSession& session) : m_session(session) {
        Discovery& discovery = session.discovery;
        discovery.setTimers(discovery.fastTimerEnabled(), false);
        session.busy.show();
    }
    // Always resumes on the slow timer with the fast one off.
    ~PollPause() {
        m_session.busy.hide();
        m_session.discovery.setTimers(false, true);
    }
    PollPause(const PollPause&) = delete;
    PollPause& operator=(const PollPause&) = delete;

private:
    DeviceSession& m_session;
};

} // namespace

EngineerImport Btn_ImportBaseMacroClick(DeviceSession& session, const std::filesystem::path& file) {
    session.view.HideAllMenu();
    EngineerImport result;
    {
        const PollPause pause(session);
        const MacroBlockFile block = ImportMacroBlock(file);
        if (!block.ok()) {
            result.message = block.detail;
            return result;
        }
        // A fresh directory is filled from the imported block by `LoadMacroDirectory`.
        DeviceMacroDirectory directory;
        result.sent = ImportMacroBlockToMouse(session.config, directory, block.block, session.link);
    }
    session.view.refreshDeviceMacroList();
    return result;
}

} // namespace gm

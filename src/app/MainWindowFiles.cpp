/*
 * Handles the navigation's Save, Load and Reset buttons. Each one marks its button selected, and
 * Save and Load need an open link before they touch a file. Save and Load pass the result of the
 * file operation to runFollowUp, which turns a WindowFollowUp into a plain message, a language
 * message or a re-apply of the working image.
 */
#include "app/MainWindow.h"
#include "app/MainWindowShared.h"
#include "app/NavigationBar.h"
#include "device/Discovery.h"
#include "files/ConfigFile.h"
#include "operations/ConfigReset.h"
#include "operations/ImageApply.h"

#include <filesystem>

namespace gm {

using namespace window;

// --- configuration files and resets ----------------------------------------------------------

void MainWindow::saveButtonClicked() {
    HideAllMenu();
    m_nav->setState(familyIndex("Save"), ButtonState::Selected);
    if (!m_link.isOpen()) {
        showMessage(kNoDeviceMessageKey);
        return;
    }
    const QString chosen = m_options.chooseSaveFile(this);
    if (chosen.isEmpty())
        return;
    // The overwrite check looks at savedFileName's form of the chosen path, but the save call gets
    // the chosen path itself.
    const std::filesystem::path target = savedFileName(toPath(chosen));
    std::error_code error;
    if (std::filesystem::exists(target, error) &&
        !m_options.confirmOverwrite(this, QFile::decodeName(target.c_str())))
        return;
    // The file holds what the mouse holds: read it first. A read that lost frames would save
    // 0xFF bytes in their place, so nothing is saved then.
    if (!m_discovery->Btn_Read()) {
        message(QString::fromUtf8(kReadFailedNothingSaved));
        return;
    }
    runFollowUp(saveConfigFileAs(toPath(chosen), m_config.image).followUp());
}

void MainWindow::loadButtonClicked() {
    HideAllMenu();
    m_nav->setState(familyIndex("Load"), ButtonState::Selected);
    if (!m_link.isOpen()) {
        showMessage(kNoDeviceMessageKey);
        return;
    }
    const QString chosen = m_options.chooseLoadFile(this);
    if (chosen.isEmpty())
        return;
    // Bulk transfer stays on through the load and its follow-up, so pageButtonClicked ignores
    // profile pages in the meantime.
    setBulkTransfer(true);
    runFollowUp(loadConfigFile(toPath(chosen), m_config.image).followUp());
    setBulkTransfer(false);
}

void MainWindow::runFollowUp(const WindowFollowUp& followUp) {
    switch (followUp.step) {
    case WindowFollowUp::Step::Nothing:
        break;
    case WindowFollowUp::Step::ShowText:
        message(QString::fromStdString(followUp.text));
        break;
    case WindowFollowUp::Step::ShowLanguageText:
        showMessage(followUp.text);
        break;
    case WindowFollowUp::Step::ApplyImageAndRestart:
        (void)MemoToDataBuf_OnClick(*m_session); // the pages show the repairs themselves
        break;
    }
}

void MainWindow::resetButtonClicked(int n) {
    // Only an n that has a Confirm<n> family changes a button. The reset itself runs only once
    // m_reset exists.
    if (const auto family = navFamilyIndex("Confirm" + std::to_string(n)))
        m_nav->setState(*family, ButtonState::Selected);
    if (m_reset)
        m_reset->resetButtonClicked(n);
}

} // namespace gm

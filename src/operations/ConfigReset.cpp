/*
 * Resets the mouse's whole configuration, either from a built-in image picked by chip and number
 * or from the coded defaults for the current LED type and package. Both paths first raise bulk
 * transfer, hide the menus, pause discovery's timers and show the busy popup. They then rebuild
 * the working copies and function-code table, refresh the window, and write the full image from
 * address 0. Last, they lower bulk transfer, set the timers back and restart the mouse.
 */
#include "operations/ConfigReset.h"

#include "config/BuiltInImages.h"
#include "config/CodedDefaults.h"
#include "config/SectionChecksum.h"
#include "device/DeviceLink.h"
#include "device/DeviceView.h"
#include "device/Discovery.h"
#include "device/Pacer.h"

#include <algorithm>

namespace gm {

namespace {

// Copies region.length bytes of a working copy into the image at region.offset, so the copy must
// hold at least that many bytes.
template <typename Copy>
void copyToImage(ConfigImage& image, const Region& region, const Copy& copy) {
    std::copy_n(copy.begin(), region.length, image.begin() + static_cast<long>(region.offset));
}

} // namespace

ConfigReset::ConfigReset(DeviceLink& link, MouseConfig& config, Discovery& discovery,
                         BusyIndicator& busy, DeviceView& view, IcConfigType icConfigType)
    : m_link(link), m_config(config), m_discovery(discovery), m_busy(busy), m_view(view),
      m_icConfigType(icConfigType) {}

// Returns false only when no device is open, after showing kMsgNoDevice.
bool ConfigReset::resetButtonClicked(int n) {
    if (!m_link.isOpen()) {
        m_view.showMessage(kMsgNoDevice);
        return false;
    }
    DefaultParameterConfirm(n);
    return true;
}

void ConfigReset::DefaultParameterConfirm(int n) {
    // The images are reloaded for every reset; they also give the second identity slot.
    const BuiltInImages images = loadBuiltInImages();
    // Every chip other than 7723B takes the 7721B images.
    const ChipVariant chip =
        m_config.chip == ChipVariant::Chip7723B ? ChipVariant::Chip7723B : ChipVariant::Chip7721B;
    const std::optional<ConfigImage>& image = images.image(chip, n);
    if (!image)
        return; // a build without its images: nothing to write

    m_view.setBulkTransfer(true);
    m_view.HideAllMenu();
    m_discovery.setTimers(m_discovery.fastTimerEnabled(), false);
    m_view.ShowDisableAll();
    m_busy.show();

    // The identity table always comes from image 1 of the layout chip given by m_icConfigType,
    // whatever n and the connected chip are.
    m_discovery.setIdTable(makeIdTable(images.image(layoutChip(m_icConfigType), 1)));
    m_config.image = *image;
    m_view.clearMacroLists();
    // Sections are extracted from the new image before the function-code table is filled from
    // them, and the window is refreshed before the image goes to the mouse.
    const ExtractReport report = ExtractSections(m_config);
    m_busy.show();
    fillFunctionCodeTable(m_config);
    m_view.RefreshUI(report);
    m_link.WriteMemory(0, m_config.image);

    // The first reset keeps the busy popup over the window while the mouse restarts; the
    // other two close it first.
    if (n == 1) {
        m_discovery.RestartDevice();
        m_busy.hide();
        m_view.HideDisableAll();
        m_discovery.setTimers(false, true);
        m_view.setBulkTransfer(false);
    } else {
        m_busy.hide();
        m_discovery.setTimers(false, true);
        m_view.setBulkTransfer(false);
        m_discovery.RestartDevice();
    }
}

// Each section is filled with defaults and then gets a fresh checksum before it is copied into the
// image, so the image never carries a stale checksum.
void ConfigReset::TLDefaultParameter() {
    m_discovery.setTimers(m_discovery.fastTimerEnabled(), false);
    m_view.setBulkTransfer(true);
    m_view.HideAllMenu();
    m_view.setEngineerButtonsEnabled(false);
    m_busy.show();

    WorkingCopies& copies = m_config.copies;
    // Every function code is cleared so that fillFunctionCodeTable rebuilds the table only from
    // the defaulted copies.
    for (auto& code : m_config.functionCodes)
        code.clear();
    fillVendorDefaults(copies.vendor, m_config.defaults);
    updateChecksum(copies.vendor);
    fillUserDefaults(copies.user, m_config.defaults);
    updateChecksum(copies.user);
    for (ProfileSection& profile : copies.profiles) {
        fillProfileDefaults(profile, m_config.defaults);
        updateChecksum(profile);
    }
    fillFireKeyDefaults(copies.fireKeys);
    fillFunctionCodeTable(m_config);
    // An empty report is passed because nothing was extracted from an image.
    m_view.RefreshUI(ExtractReport{});

    ConfigImage& image = m_config.image;
    copyToImage(image, layout::kVendorSection, copies.vendor);
    copyToImage(image, layout::kUserSection, copies.user);
    for (std::size_t p = 0; p < layout::kProfileCount; ++p)
        copyToImage(image, layout::kProfileSections[p], copies.profiles[p]);
    // The reserved copy is not refilled, so the image gets whatever it already holds.
    copyToImage(image, layout::kReservedBlock, copies.reserved);
    copyToImage(image, layout::kFireKeyBlock, copies.fireKeys);
    // The macro directory is zeroed before the device macro list is refreshed and before it is
    // copied, so both see it empty.
    copies.macro7790.fill(0); // an empty macro directory
    m_view.refreshDeviceMacroList();
    copyToImage(image, layout::kMacro7790Block, copies.macro7790);
    copyToImage(image, layout::kPatchLedBlock, copies.patchLed);
    clearFireMacroTable(copies.fireMacros);
    // The patch-code and fire-macro areas of the image keep their contents.
    m_link.WriteMemory(0, image);

    m_busy.hide();
    m_view.setEngineerButtonsEnabled(true);
    m_view.setBulkTransfer(false);
    m_discovery.setTimers(false, true);
    // The restart comes after the timers are set back, so the mouse is found and read again.
    m_discovery.RestartDevice();
}

} // namespace gm

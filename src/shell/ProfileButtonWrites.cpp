#include "shell/ProfileButtonWrites.h"

namespace gm {

ProfileSelection profileButtonSelection(const ProfileButtonContext& context) {
    const bool gaming = context.profile - 1 == user::kGamingProfile;
    const int flashItem =
        context.beEnable && context.buttonEffectItem >= 0 && context.buttonEffectItem <= 1
            ? context.buttonEffectItem
            : 0;
    // The engineer page's rule with the button flash already decided here: its BE_Enable gate
    // then only adds the gun-key bit on the gaming profile.
    EngineerProfileChange change;
    change.profile = context.profile - 1;
    change.colourItem = gaming ? user::kSpecifiedColourItem : 0;
    change.buttonFlashItem = flashItem;
    change.beEnable = true;
    change.gdEnable = context.gdEnable;
    change.offSet = static_cast<std::uint16_t>(context.fireMacroRecordLength & 0xFF);
    return engineerProfileSelection(change).value_or(ProfileSelection{});
}

} // namespace gm

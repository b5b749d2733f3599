#pragma once

// A configuration image taken apart for a chip and every key named, as the window does after it
// reads the mouse or loads a file; shared by the image and configuration-file targets.

#include "FuzzSupport.h"
#include "config/ConfigSummary.h"
#include "config/FunctionCodeName.h"
#include "config/MouseConfig.h"
#include "shell/PageNaming.h"
#include "skin/LanguageTexts.h"

#include <optional>
#include <string>
#include <string_view>

namespace gm::fuzz {

inline LanguageText builtInLanguageText() {
    static const std::optional<LanguageTexts> texts = LanguageTexts::builtIn(1);
    return [](std::string_view key) { return texts ? texts->text(key) : std::string(); };
}

inline void takeApartAndName(const ConfigImage& image, ChipVariant chip,
                             const FireMacroLibraryCodes& library = {}) {
    MouseConfig config;
    config.identify(chip);
    config.image = image;
    static_cast<void>(ExtractSections(config));
    check(config.image == image, "taking the image apart keeps its bytes");
    fillFunctionCodeTable(config);
    const NamingContext naming = pageNamingContext(config, builtInLanguageText(), library);
    for (const std::string& code : config.functionCodes) {
        check(code.size() == kFunctionCodeTextLength, "every slot holds eight digits");
        static_cast<void>(FunctionCodeName(code, naming));
    }
    static_cast<void>(menuFireKeySettings(config, naming));
    static_cast<void>(describeConfig(config));
}

} // namespace gm::fuzz

// gm_pretile <picture name> <output file>
//
// Cuts one of the skin's embedded pictures into tiles, as the window keeps it, and writes the
// packed tiles (TiledPicture::pack). The build embeds them, so the window's first pictures need
// no PNG decoding at start-up (cmake/PretiledPictures.cmake).

#include "BuildOutput.h"
#include "widgets/SkinImages.h"
#include "widgets/TiledPicture.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: gm_pretile <picture name> <output file>\n";
        return 2;
    }
    const gm::TiledPicture picture(gm::skinImage(QString::fromUtf8(argv[1])));
    if (picture.isNull()) {
        std::cerr << "gm_pretile: no picture named '" << argv[1] << "' decodes\n";
        return 1;
    }
    const std::vector<std::uint8_t> packed = picture.pack();
    const std::string_view bytes(reinterpret_cast<const char*>(packed.data()), packed.size());
    if (!gm::tools::writeOutputFile(argv[2], bytes)) {
        std::cerr << "gm_pretile: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}

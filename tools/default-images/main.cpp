// gm-default-images <folder>
//
// Writes the six built-in configuration images and the default PC macro library into the
// folder as <name>.bin. The files are committed under resources/images, so the build never
// needs this program; run it after changing DefaultImages.cpp:
//
//   build/tools/default-images/gm-default-images resources/images

#include "default-images/DefaultImages.h"
#include "files/AtomicFile.h"

#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: gm-default-images <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    if (!std::filesystem::is_directory(folder)) {
        std::cerr << "gm-default-images: " << folder.string() << " is not a folder\n";
        return 1;
    }
    for (const gm::defaults::GeneratedFile& file : gm::defaults::buildAllResources()) {
        const std::filesystem::path path = folder / (file.name + ".bin");
        const std::string error = gm::writeFileAtomically(path, file.bytes);
        if (!error.empty()) {
            std::cerr << "gm-default-images: " << error << '\n';
            return 1;
        }
        std::cout << path.string() << " (" << file.bytes.size() << " bytes)\n";
    }
    return 0;
}

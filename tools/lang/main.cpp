// gm-lang-files [--check] <texts.tsv> <folder>
//
// Reads the language master (UTF-8, tab-separated: key, language 1, language 2 and optionally
// language 3, which otherwise takes the language 1 text) and writes <folder>/lang1.lang ..
// lang3.lang: UTF-16LE with a byte-order mark, "[langL]", then one quoted "key=value" a line.
// The output depends on nothing but the master, so the files are reproducible byte for byte.
// With --check nothing is written; the exit status says whether the files are up to date.
//
//   build/tools/lang/gm-lang-files tools/lang/texts.tsv resources/lang

#include "files/AtomicFile.h"
#include "skin/LanguageFile.h"
#include "skin/LanguageTexts.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Languages = std::array<std::vector<gm::LanguageEntry>, gm::kLanguageCount>;

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> columns;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        columns.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return columns;
        start = tab + 1;
    }
}

bool hasOuterBlank(const std::string& text) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    return !text.empty() && (blank(text.front()) || blank(text.back()));
}

// Fills `languages` from the master; returns an error text, empty on success.
std::string readMaster(std::istream& in, Languages& languages) {
    std::set<std::string> keys;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        std::vector<std::string> columns = splitTabs(line);
        if (columns.size() == 3)
            columns.push_back(columns[1]);
        if (columns.size() != 4)
            return where + "expected 3 or 4 tab-separated columns";
        const std::string& key = columns[0];
        if (key.empty() || key.find_first_of(" =\"") != std::string::npos)
            return where + "bad key '" + key + "'";
        if (!keys.insert(key).second)
            return where + "key " + key + " appears twice";
        for (std::size_t language = 0; language < languages.size(); ++language) {
            // Language files trim their values, so outer blanks would not survive.
            if (hasOuterBlank(columns[language + 1]))
                return where + "a text starts or ends with a blank";
            languages[language].push_back({key, columns[language + 1]});
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    const bool check = argc == 4 && std::string(argv[1]) == "--check";
    if (argc != (check ? 4 : 3)) {
        std::cerr << "usage: gm-lang-files [--check] <texts.tsv> <folder>\n";
        return 2;
    }
    const std::filesystem::path master = argv[check ? 2 : 1];
    const std::filesystem::path folder = argv[check ? 3 : 2];

    std::ifstream in(master, std::ios::binary);
    if (!in) {
        std::cerr << "gm-lang-files: cannot read " << master.string() << '\n';
        return 1;
    }
    Languages languages;
    if (const std::string error = readMaster(in, languages); !error.empty()) {
        std::cerr << "gm-lang-files: " << master.string() << ", " << error << '\n';
        return 1;
    }

    bool upToDate = true;
    for (int language = 1; language <= gm::kLanguageCount; ++language) {
        const std::vector<std::uint8_t> bytes =
            gm::writeLanguageFile(language, languages[static_cast<std::size_t>(language - 1)]);
        const std::filesystem::path path = folder / (gm::languageSectionName(language) + ".lang");
        if (check) {
            std::ifstream existing(path, std::ios::binary);
            const std::vector<std::uint8_t> current{std::istreambuf_iterator<char>(existing),
                                                    std::istreambuf_iterator<char>()};
            if (current != bytes) {
                std::cerr << "gm-lang-files: " << path.string() << " is out of date\n";
                upToDate = false;
            }
            continue;
        }
        if (const std::string error = gm::writeFileAtomically(path, bytes); !error.empty()) {
            std::cerr << "gm-lang-files: " << error << '\n';
            return 1;
        }
        std::cout << path.string() << " (" << bytes.size() << " bytes)\n";
    }
    return upToDate ? 0 : 1;
}

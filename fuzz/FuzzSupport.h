#pragma once

// Helpers shared by the fuzz targets. Each target is one LLVMFuzzerTestOneInput over one reader
// of untrusted bytes; ASan and UBSan catch memory and arithmetic faults, and check() turns a
// broken promise of the reader's interface into a finding too.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <system_error>

namespace gm::fuzz {

// Ends the run when a promise of the code under test does not hold; libFuzzer keeps the input.
inline void check(bool holds, const char* promise) {
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

// The fuzz data as a file, for readers that take a path. One folder per process, removed when
// the process ends normally.
class ScratchFile {
public:
    explicit ScratchFile(const std::string& name) : m_path(folder() / name) {}

    const std::filesystem::path& write(std::span<const std::uint8_t> bytes) {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        check(out.good(), "the scratch file can be written");
        return m_path;
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "gm-fuzz-XXXXXX").string();
            check(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
            path = pattern;
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const std::filesystem::path& folder() {
        static const Folder scratch;
        return scratch.path;
    }

    std::filesystem::path m_path;
};

} // namespace gm::fuzz

#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace gm::test {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes. path() is empty when the folder could not be made.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "gm-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

} // namespace gm::test

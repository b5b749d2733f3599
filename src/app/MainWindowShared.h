#pragma once

// Small helpers shared by the main window's source files (MainWindow*.cpp); not for other code.

#include "shell/NavigationFamilies.h"

#include <QFile>
#include <QString>
#include <filesystem>
#include <string_view>

namespace gm::window {

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

inline std::size_t familyIndex(std::string_view name) {
    return navFamilyIndex(name).value_or(0);
}

} // namespace gm::window

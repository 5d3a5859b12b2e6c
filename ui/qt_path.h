// File paths handed to Qt: the path's bytes are UTF-8 on this system.
#pragma once

#include <QString>

#include <filesystem>

inline QString PathToQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

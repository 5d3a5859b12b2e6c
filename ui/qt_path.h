// File paths handed to Qt: the path's bytes are UTF-8 on this system.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <filesystem>

inline QString PathToQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// The file address of a path, made from its bytes: a name that is not UTF-8 (GBK) keeps them,
// where its text form would not.
inline QUrl PathToFileUrl(const std::filesystem::path& path) {
  return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path.string()).toPercentEncoding("/"),
                           QUrl::StrictMode);
}

// Interface texts as Qt strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

inline QString QStr(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
inline std::u16string U16(const QString& text) { return text.toStdU16String(); }

// The text of section and key; before "||" only, for texts that carry a tip after it.
QString LangText(std::u16string_view section, std::u16string_view key);
// The text of the main frame's section "Mainframe".
QString FrameText(std::u16string_view key);
// GBK bytes of the game data as a Qt string, and back.
QString GbkToQString(std::string_view gbk);
std::string QStringToGbk(const QString& text);

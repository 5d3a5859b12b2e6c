/*
 * Hands the language manager's texts and the game data's GBK bytes to Qt as strings, and back,
 * through UTF-16.
 */
#include "lang_text.h"

#include "lang_mng.h"
#include "text_encoding.h"

QString LangText(std::u16string_view section, std::u16string_view key) { return QStr(GetLangText(section, key)); }

QString FrameText(std::u16string_view key) { return QStr(GetFrameText(key)); }

QString GbkToQString(std::string_view gbk) { return QStr(ToCString(gbk)); }

std::string QStringToGbk(const QString& text) { return ToStdString(U16(text)); }

// The stored font record and colour value as Qt's font and colour, and back.
#pragma once

#include <QColor>
#include <QFont>

#include <cstdint>

#include "logfont.h"

// A height of 0 keeps the form font's size.
QFont QFontFromLogFont(const LOGFONTW& font);
// Starts from base, so the fields Qt has no word for (character set, precisions, quality,
// pitch) keep their stored values.
LOGFONTW LogFontFromQFont(const QFont& font, const LOGFONTW& base);

// colour is 0x00BBGGRR.
QColor QColorFromColorRef(std::uint32_t colour);
std::uint32_t ColorRefFromQColor(const QColor& colour);

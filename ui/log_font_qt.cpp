/*
 * Converts the stored font record to QFont and back, and 0x00BBGGRR colour values to QColor and
 * back. Reading starts from the form font and changes only what the record sets; writing starts
 * from a base record and changes only what QFont holds.
 */
#include "log_font_qt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "dialog_units.h"
#include "lang_text.h"

namespace {
// Font records count pixels of a 96 dpi screen.
constexpr double kPixelsPerPoint = 96.0 / 72.0;
}  // namespace

QFont QFontFromLogFont(const LOGFONTW& record) {
  QFont font = FormFont();
  // The face name ends at its first NUL, or fills the whole array when it has none.
  const auto faceEnd = std::find(record.lfFaceName.begin(), record.lfFaceName.end(), u'\0');
  const std::u16string_view face(record.lfFaceName.data(),
                                 static_cast<std::size_t>(faceEnd - record.lfFaceName.begin()));
  if (!face.empty()) font.setFamily(QStr(face));
  // Both signs count as pixels: -16 and 16 both give 16.
  if (record.lfHeight != 0) font.setPixelSize(std::abs(record.lfHeight));
  if (record.lfWeight > 0) font.setWeight(QFont::Weight(std::clamp(record.lfWeight, 1, 1000)));
  font.setItalic(record.lfItalic != 0);
  font.setUnderline(record.lfUnderline != 0);
  font.setStrikeOut(record.lfStrikeOut != 0);
  return font;
}

LOGFONTW LogFontFromQFont(const QFont& font, const LOGFONTW& base) {
  LOGFONTW record = base;
  // A font set in points has no pixel size: 12 points gives round(12 × 96/72) = 16 pixels.
  const int pixels =
      font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(std::lround(font.pointSizeF() * kPixelsPerPoint));
  record.lfHeight = -pixels;
  record.lfWeight = font.weight();
  record.lfItalic = font.italic();
  record.lfUnderline = font.underline();
  record.lfStrikeOut = font.strikeOut();
  record.lfFaceName.fill(u'\0');
  const std::u16string face = U16(font.family());
  // At most size - 1 units are copied, so the name always keeps its ending NUL.
  std::copy_n(face.begin(), std::min(face.size(), record.lfFaceName.size() - 1), record.lfFaceName.begin());
  return record;
}

QColor QColorFromColorRef(std::uint32_t colour) {
  return QColor(static_cast<int>(colour & 0xff), static_cast<int>(colour >> 8 & 0xff),
                static_cast<int>(colour >> 16 & 0xff));
}

std::uint32_t ColorRefFromQColor(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) | static_cast<std::uint32_t>(colour.green()) << 8 |
         static_cast<std::uint32_t>(colour.blue()) << 16;
}

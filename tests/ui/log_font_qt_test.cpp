#include "log_font_qt.h"

#include <gtest/gtest.h>

#include <string>

#include "log_font.h"

namespace {

// A stored height from config.xml reaches the font in pixels, whatever number the file held.
TEST(LogFontQt, StoredHeightsGiveAFontOfAUsableSize) {
  const struct {
    const char* stored;
    int pixels;  // 0: the form font's own size
  } cases[] = {
      {"-2147483648", LOGFONT_MAX_HEIGHT}, {"2147483647", LOGFONT_MAX_HEIGHT}, {"0", 0}, {"-16", 16}, {"20", 20},
  };
  for (const auto& c : cases) {
    LOGFONTW record;
    ASSERT_EQ(LogFontFromString(
                  "22 serialization::archive 13 0 0 " + std::string(c.stored) + " 0 0 0 400 0 0 0 1 7 0 0 0 0", record),
              0)
        << c.stored;
    const QFont font = QFontFromLogFont(record);
    if (c.pixels != 0)
      EXPECT_EQ(font.pixelSize(), c.pixels) << c.stored;
    else
      EXPECT_EQ(font, QFontFromLogFont(LOGFONTW{})) << c.stored;
  }
}

}  // namespace

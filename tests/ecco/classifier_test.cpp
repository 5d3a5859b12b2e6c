#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "board_text.h"
#include "ecco.h"
#include "ecco_wrap.h"
#include "notation.h"
#include "position.h"
#include "text_encoding.h"

namespace {

// The classifier's GBK names read back as UTF-8, to compare with readable expectations;
// bytes that are not GBK drop out, so such a name never compares equal.
std::string GbkToUtf8(const std::string& gbk) {
  std::string utf8;
  ConvertCharset("GBK", "UTF-8", gbk, utf8);
  return utf8;
}

// The letter codes the program hands over for a line of coordinate moves.
std::string LetterLine(const std::string& iccs) {
  CPosition start;
  start.SetFen(kStartFen);
  return IccsMovesToLetterNotation(start, iccs);
}

// The same coordinate moves on the other wing.
std::string MirrorIccs(std::string iccs) {
  for (char& c : iccs)
    if (c >= 'a' && c <= 'i') c = static_cast<char>('a' + 'i' - c);
  return iccs;
}

class RealLibrary : public testing::Test {
 protected:
  CEccoWrap ecco{XQ_PROGRAM_DIR};
};

}  // namespace

TEST_F(RealLibrary, NamesWellKnownLinesOnBothWings) {
  struct Case {
    const char* iccs;
    const char* opening;
    const char* variation;
  } cases[] = {
      {"h2e2", "中炮局", ""},
      {"h2e2 h9g7", "中炮对进左马", ""},
      {"h2e2 h9g7 h0g2 i9h9 i0h0 b9c7", "中炮对屏风马", ""},
      // Both horses first reaches the same opening.
      {"h2e2 h9g7 h0g2 b9c7", "中炮对屏风马", ""},
      {"h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 c3c4 g6g5 h0h6", "中炮对屏风马", "过河车互进七兵"},
      // Between two table lines the shorter one holds.
      {"h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 c3c4 g6g5 h0h6 h7i7", "中炮对屏风马", "过河车互进七兵"},
      {"h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 c3c4 g6g5 h0h6 h7i7 h6g6 i7i8", "中炮对屏风马", "过河车平炮兑车"},
      {"h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 c3c4 g6g5 h0h6 h7i7 h6g6 i7i8 g6f6 a9a8", "中炮对屏风马", "过河车平炮兑车"},
      {"h2e2 h9g7 h0g2 i9h9 i0h0 h7h3", "中炮对左炮封车", ""},
      {"h2e2 b9c7 h0g2 h7f7 b2c2", "中炮对反宫马", "五七炮"},
      {"h2e2 h7e7 h0g2 h9g7 i0h0 i9i8", "顺炮", "直车对横车"},
      {"h2e2 b7e7", "列炮", ""},
      // Red's left cannon against black's right one: the cannons stand on one wing.
      {"b2e2 b7e7", "顺炮", ""},
      {"g0e2 h7e7", "飞相对左中炮", ""},
      {"h0g2 g6g5", "起马对挺卒", ""},
      {"c3c4 b7c7 b2e2", "仙人指路对卒底炮", "转左中炮"},
      {"c3c4 g6g5", "对兵局", ""},
      {"h2c2", "金钩炮局", ""},
      {"h2f2 b7e7", "仕角炮对右中炮", ""},
      {"f0e1", "上仕局", ""},
  };
  ASSERT_TRUE(ecco.IsLoaded());
  for (const Case& c : cases) {
    for (const std::string& iccs : {std::string(c.iccs), MirrorIccs(c.iccs)}) {
      SCOPED_TRACE(iccs);
      std::string line = LetterLine(iccs);
      ASSERT_FALSE(line.empty());
      int index = -1;
      std::string opening, variation;
      EXPECT_EQ(ecco.Classify(line, index, opening, variation), 0);
      EXPECT_GT(index, 0);
      EXPECT_EQ(GbkToUtf8(opening), c.opening);
      EXPECT_EQ(GbkToUtf8(variation), c.variation);
    }
  }
}

TEST_F(RealLibrary, NamesAreGbkBytes) {
  int index = 0;
  std::string opening, variation;
  ecco.Classify("C2.5", index, opening, variation);
  EXPECT_EQ(opening, "\xD6\xD0\xC5\xDA\xBE\xD6");  // 中炮局
}

// Lines the table does not know, and text that is no line at all, show nothing.
TEST_F(RealLibrary, UnknownEmptyAndGarbageLinesGiveNoName) {
  const std::string cases[] = {
      LetterLine("i0i1 i9i8"),
      "",
      "xyz",
      "C2.",
      "c2.5",
      " C2.5",
      "\xD6\xD0\xC5\xDA",
      std::string("\0C2.5", 5),
      std::string(5000, 'A'),
      std::string(5000, '\xFF'),
  };
  for (const std::string& line : cases) {
    int index = -1;
    std::string opening = "old", variation = "old";
    EXPECT_EQ(ecco.Classify(line, index, opening, variation), 0);
    EXPECT_EQ(index, 0) << line;
    EXPECT_EQ(opening, "") << line;
    EXPECT_EQ(variation, "") << line;
  }
}

// A known line followed by what is no move keeps the name of the known part.
TEST_F(RealLibrary, GarbageAfterAKnownLineKeepsItsName) {
  for (const char* line : {"C2.5zzzz", "C2.5N8+", "C2.5\xFF\xFF\xFF\xFF"}) {
    int index = 0;
    std::string opening, variation;
    ecco.Classify(line, index, opening, variation);
    EXPECT_EQ(GbkToUtf8(opening), "中炮局") << line;
  }
}

// What the wrapper never passes: no line at all, and indexes the library never gave.
TEST(EccoLibrary, EntryPointsRefuseWhatTheyNeverGave) {
  void* module = dlopen(XQ_ECCO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  auto init = reinterpret_cast<decltype(&EccoInitOpenVar)>(dlsym(module, "EccoInitOpenVar"));
  auto index = reinterpret_cast<decltype(&EccoIndex)>(dlsym(module, "EccoIndex"));
  auto opening = reinterpret_cast<decltype(&EccoOpening)>(dlsym(module, "EccoOpening"));
  auto variation = reinterpret_cast<decltype(&EccoVariation)>(dlsym(module, "EccoVariation"));
  ASSERT_TRUE(init && index && opening && variation && dlsym(module, "EccoVersion"));
  EXPECT_EQ(init(0), 0);
  EXPECT_EQ(index(nullptr), 0);
  for (std::int32_t i : {0, -1, 100000, INT32_MIN, INT32_MAX}) {
    EXPECT_STREQ(opening(i), "") << i;
    EXPECT_STREQ(variation(i), "") << i;
  }
  dlclose(module);
}

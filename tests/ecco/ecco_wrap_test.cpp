#include "ecco_wrap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::filesystem::path StubDir(const char* omitted) { return std::filesystem::path(XQ_ECCO_STUB_DIR) / omitted; }

void ExpectNoName(const CEccoWrap& ecco) {
  int index = -1;
  std::string opening = "old", variation = "old";
  EXPECT_EQ(ecco.Classify("C2.5", index, opening, variation), 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(opening, "");
  EXPECT_EQ(variation, "");
}

}  // namespace

// Only the entry points the wrapper calls are needed; the version is never called.
TEST(EccoWrap, LoadsOnlyWithEveryCalledEntryPoint) {
  struct Case {
    const char* omitted;
    bool loaded;
  } cases[] = {
      {"none", true},       {"EccoVersion", true},  {"EccoInitOpenVar", false},
      {"EccoIndex", false}, {"EccoOpening", false}, {"EccoVariation", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.omitted);
    ASSERT_TRUE(std::filesystem::exists(StubDir(c.omitted)));
    CEccoWrap ecco(StubDir(c.omitted));
    EXPECT_EQ(ecco.IsLoaded(), c.loaded);
    if (!c.loaded) ExpectNoName(ecco);
  }
}

// The library is prepared with 0, gets the line as it is, and its index goes to both names;
// a name it does not give reads "".
TEST(EccoWrap, HandsTheLineAndIndexThrough) {
  CEccoWrap ecco(StubDir("none"));
  ASSERT_TRUE(ecco.IsLoaded());
  int index = 0;
  std::string opening, variation = "old";
  EXPECT_EQ(ecco.Classify("C2.5N8+7", index, opening, variation), 0);
  EXPECT_EQ(index, 8);
  EXPECT_EQ(opening, "opening 8");
  EXPECT_EQ(variation, "");
}

TEST(EccoWrap, AbsentWithoutTheLibrary) {
  std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "ecco_wrap_no_library";
  std::filesystem::create_directories(empty);
  for (const std::filesystem::path& dir : {empty, empty / "missing", std::filesystem::path()}) {
    SCOPED_TRACE(dir);
    CEccoWrap ecco(dir);
    EXPECT_FALSE(ecco.IsLoaded());
    ExpectNoName(ecco);
  }
}

/*
 * CLineAssembler turns pipe reads into whole lines. Feed returns the lines the given bytes
 * complete, each ended by LF or CR LF, and keeps the unfinished tail for the next call. Clear
 * drops that tail, and a run without line ends is cut every MAX_LINE characters.
 */
#include "line_assembler.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(LineAssembler, JoinsLinesSplitAcrossReads) {
  CLineAssembler assembler;
  EXPECT_EQ(assembler.Feed("info depth 8\r\nbest"), Lines{"info depth 8"});
  EXPECT_EQ(assembler.Feed("move h2e2 po"), Lines{});
  // The doubled LF yields an empty line between the two others.
  EXPECT_EQ(assembler.Feed("nder h9g7\n\nreadyok\n"), (Lines{"bestmove h2e2 ponder h9g7", "", "readyok"}));
  // A lone CR completes nothing; it waits for the next read.
  EXPECT_EQ(assembler.Feed("\r"), Lines{});
  EXPECT_EQ(assembler.Feed("\n"), Lines{""}) << "a CR LF split across reads still ends one line";
}

TEST(LineAssembler, ClearDropsThePartialLine) {
  CLineAssembler assembler;
  assembler.Feed("bestmo");
  assembler.Clear();
  EXPECT_EQ(assembler.Feed("ve h2e2\n"), Lines{"ve h2e2"});
}

TEST(LineAssembler, OutputWithoutLineEndsIsCutIntoLongLines) {
  CLineAssembler assembler;
  // 2 × MAX_LINE + 5 characters give two full lines, and the last 5 stay pending until a line end
  // comes.
  const std::string flood(CLineAssembler::MAX_LINE * 2 + 5, 'x');
  const Lines lines = assembler.Feed(flood);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), CLineAssembler::MAX_LINE);
  EXPECT_EQ(assembler.Feed("\n"), Lines{std::string(5, 'x')});
}

}  // namespace

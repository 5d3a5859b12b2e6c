/*
 * Feeds byte streams to CConnMessageFramer and checks where it cuts them into messages. A message
 * starts at a kind, READY or A00 followed by a digit, and the stream is cut just before the next
 * kind. A move (A003 and four characters) and a complete result end on their own. A position, or a
 * result still short of its byte, is held until TakeHeld once the link has gone quiet. Feed
 * returns only the messages that a read completes, which may be none.
 */
#include "conn_message_framer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A position has no length of its own, so in these cases it ends only at the next kind or stays
// held.
const std::string kPosition = "A002rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1";

struct FrameCase {
  const char* name;
  std::vector<std::string> reads;
  std::vector<std::string> whole;  // the messages the reads complete
  std::string held;                // what waits for the link to go quiet
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class FramerTest : public testing::TestWithParam<FrameCase> {};

TEST_P(FramerTest, CutsTheStreamBeforeEachKind) {
  const FrameCase& c = GetParam();
  CConnMessageFramer framer;
  std::vector<std::string> whole;
  for (const std::string& read : c.reads)
    for (std::string& m : framer.Feed(read)) whole.push_back(std::move(m));
  EXPECT_EQ(whole, c.whole);
  EXPECT_EQ(framer.Holding(), !c.held.empty());
  EXPECT_EQ(framer.TakeHeld(), c.held);
  // TakeHeld hands over the held text and leaves the framer holding nothing.
  EXPECT_FALSE(framer.Holding());
}

// In EndlessTextIsCut, MAX_MESSAGE + 10 bytes give one message of MAX_MESSAGE bytes, and the last
// 10 are held. In A00WithoutADigitIsNoKind, the A00 split from its x stays part of the position.
INSTANTIATE_TEST_SUITE_P(
    Streams, FramerTest,
    testing::Values(
        FrameCase{"MoveAndResultInOneRead", {std::string("A003h2e2A006\x01", 13)}, {"A003h2e2", "A006\x01"}, ""},
        FrameCase{"HandshakeAndPositionInOneRead", {"READY" + kPosition}, {"READY"}, kPosition},
        FrameCase{"MoveInThreeReads", {"A0", "03h2", "e2"}, {"A003h2e2"}, ""},
        FrameCase{"HandshakeInTwoReads", {"REA", "DY"}, {"READY"}, ""},
        FrameCase{"KindAcrossReadsClosesThePosition", {kPosition + "A0", "03h2e2"}, {kPosition, "A003h2e2"}, ""},
        FrameCase{"PositionWaitsForItsEnd", {kPosition.substr(0, 30), kPosition.substr(30)}, {}, kPosition},
        FrameCase{"ResultWithoutItsByteWaits", {"A006"}, {}, "A006"},
        FrameCase{"HandshakeWithLineEndStaysOneMessage", {"READY\r\n"}, {"READY\r\n"}, ""},
        FrameCase{"TextBeforeAKindIsAMessageOfItsOwn", {"junkA003h2e2"}, {"junk", "A003h2e2"}, ""},
        FrameCase{"A00WithoutADigitIsNoKind", {kPosition + "A00", "x"}, {}, kPosition + "A00x"},
        FrameCase{"EndlessTextIsCut",
                  {std::string(CConnMessageFramer::MAX_MESSAGE + 10, 'x')},
                  {std::string(CConnMessageFramer::MAX_MESSAGE, 'x')},
                  std::string(10, 'x')}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Checks that ParseConnMessage takes the kind from the first four characters, or from an exact
 * READY, and reads the payload that kind carries. The text after A002 is a position, four
 * characters after A003 are an ICCS move, and the byte after A006 is a result. Text beyond a move
 * or result is ignored. A kind whose payload is short or bad keeps its kind but has no payload.
 */
#include "conn_message.h"

#include <gtest/gtest.h>

#include "notation.h"

namespace {

const std::string kFen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

struct ParseCase {
  const char* name;
  std::string text;
  ConnMessageKind kind;
  // These defaults are what a message without that payload parses to.
  std::string position = {};
  Move move = MOVE_NONE;
  GameResult result = RESULT_NONE;
};

// Lets gtest print a case by its name.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseConnMessageTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseConnMessageTest, ReadsKindAndPayload) {
  const ParseCase& c = GetParam();
  const ConnMessage m = ParseConnMessage(c.text);
  EXPECT_EQ(m.kind, c.kind);
  EXPECT_EQ(m.position, c.position);
  EXPECT_EQ(m.move, c.move);
  EXPECT_EQ(m.result, c.result);
}

using K = ConnMessageKind;
// Result bytes 0 to 3 mean red wins, black wins, draw and no result, and a missing byte counts as
// 0. The bytes 4 and 0xff and the character '2' give no result. A004, the kind this side sends, is
// Other, and so is READY followed by a line end.
INSTANTIATE_TEST_SUITE_P(
    Messages, ParseConnMessageTest,
    testing::Values(ParseCase{"Handshake", "READY", K::Ready},
                    ParseCase{"HandshakeWithLineEndIsNoHandshake", "READY\r\n", K::Other},
                    ParseCase{"Position", "A002" + kFen + " moves h2e2", K::Position, kFen + " moves h2e2"},
                    ParseCase{"PositionWithoutText", "A002", K::Position},
                    ParseCase{"Move", "A003h2e2", K::Move, {}, MoveFromIccs("h2e2")},
                    ParseCase{"MoveWithTextAfterIt", "A003h2e2xyz", K::Move, {}, MoveFromIccs("h2e2")},
                    ParseCase{"MoveTooShort", "A003h2e", K::Move}, ParseCase{"MoveThatIsNoMove", "A003z9z9", K::Move},
                    ParseCase{"ResultWithoutByteIsRedWin", "A006", K::Result, {}, MOVE_NONE, RESULT_RED_WINS},
                    ParseCase{"BlackWinsWithTextAfterIt", "A006\x01tail", K::Result, {}, MOVE_NONE, RESULT_BLACK_WINS},
                    ParseCase{"Draw", std::string("A006\x02"), K::Result, {}, MOVE_NONE, RESULT_DRAW},
                    ParseCase{"NoResult", std::string("A006\x03"), K::Result, {}, MOVE_NONE, RESULT_NONE},
                    ParseCase{"ByteBeyondTheResultsIsNoResult", std::string("A006\x04"), K::Result},
                    ParseCase{"NegativeByteIsNoResult", std::string("A006\xff"), K::Result},
                    ParseCase{"DigitCharacterIsNoResult", "A0062", K::Result},
                    ParseCase{"OurOwnMoveKindIsIgnored", "A004h2e2", K::Other}, ParseCase{"Empty", "", K::Other},
                    ParseCase{"ShorterThanAKind", "A00", K::Other}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

}  // namespace

#include "cbl_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "cbl_game.h"
#include "cbl_writer.h"
#include "noise_bytes.h"
#include "temp_program_dir.h"

namespace {

CblGameFixture Game(const char* title, const char* moves) {
  CblGameFixture game;
  game.title = title;
  game.moves = CblMainLine(moves);
  return game;
}

// A record of `size` bytes that holds only its length.
std::string Bare(std::uint32_t size) {
  std::string record(std::max<std::uint32_t>(size, 4), '\0');
  StoreUInt32(record, 0, size);
  return record;
}

// The texts of a library and these records after them.
std::string Body(const std::string& records) {
  CblLibraryFixture library;
  library.name = "name";
  library.libraryNote = "note";
  library.trailing = records;
  return CblBody(library);
}

std::vector<std::string> RecordsOf(const CCblRecords& records) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < records.Count(); ++i) kept.emplace_back(records.Record(i));
  return kept;
}

const std::string kFirst = CblGameRecord(Game("first", "h2e2 h9g7"));
const std::string kSecond = CblGameRecord(Game("second", "b2e2"));

}  // namespace

// Only records that can hold a game are kept. A shorter one is stepped over by its own
// length, and the records after it are read as before; a length that cannot hold itself
// ends the records; a record the body cuts short is none.
TEST(CblRecords, KeepTheGamesAndStepOverWhatHoldsNone) {
  std::string unreadable = kSecond;
  StoreUInt32(unreadable, 48, static_cast<std::uint32_t>(unreadable.size()));  // the title runs past the record
  const struct {
    const char* name;
    std::string records;
    std::vector<std::string> kept;
    std::size_t readable;
  } cases[] = {
      {"games only", kFirst + kSecond, {kFirst, kSecond}, 2},
      {"records of their length alone among them",
       Bare(4) + kFirst + Bare(4) + Bare(4) + kSecond,
       {kFirst, kSecond},
       2},
      {"a record one byte short of the smallest game",
       kFirst + Bare(CBL_MIN_RECORD_SIZE - 1) + kSecond,
       {kFirst, kSecond},
       2},
      {"a record of the smallest game's size",
       kFirst + Bare(CBL_MIN_RECORD_SIZE) + kSecond,
       {kFirst, Bare(CBL_MIN_RECORD_SIZE), kSecond},
       3},
      {"a length of 3 ends the records", kFirst + Bare(3) + kSecond, {kFirst}, 1},
      {"a length of 0 ends the records", kFirst + Bare(0) + kSecond, {kFirst}, 1},
      {"the last record cut short", kFirst + kSecond.substr(0, kSecond.size() - 1), {kFirst}, 1},
      {"a length cut short", kFirst + kSecond.substr(0, 3), {kFirst}, 1},
      {"a short record that runs past the body", kFirst + Bare(100).substr(0, 50), {kFirst}, 1},
      {"a head that runs past its record", kFirst + unreadable + kSecond, {kFirst, unreadable, kSecond}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string body = Body(c.records);
    const CCblRecords records = CblRecordsOf(body);
    ASSERT_TRUE(records.HasTexts());
    EXPECT_EQ(records.Texts(), Body(""));
    EXPECT_EQ(records.BodySize(), body.size());
    EXPECT_EQ(RecordsOf(records), c.kept);
    EXPECT_EQ(records.Readable(), c.readable);
  }
}

// However the unpacking cuts the body into pieces, the same records are taken in.
TEST(CblRecords, PiecesOfAnySizeTakeInTheSameRecords) {
  const std::string body = Body(Bare(4) + kFirst + Bare(40) + kSecond + Bare(4) + kFirst + kSecond.substr(0, 9));
  const CCblRecords whole = CblRecordsOf(body);
  ASSERT_EQ(whole.Count(), 3u);
  for (std::size_t piece : {1, 2, 3, 4, 5, 7, 64, 151, 1000}) {
    SCOPED_TRACE(piece);
    CCblRecords records;
    for (std::size_t at = 0; at < body.size(); at += piece) records.Append(std::string_view(body).substr(at, piece));
    records.Finish();
    EXPECT_EQ(records.Texts(), whole.Texts());
    EXPECT_EQ(records.BodySize(), whole.BodySize());
    EXPECT_EQ(RecordsOf(records), RecordsOf(whole));
    EXPECT_EQ(records.Readable(), whole.Readable());
  }
}

// Texts that run past the body: every byte is what there is of them, and no record.
TEST(CblRecords, TextsThatRunPastTheBodyAreAllThereIs) {
  const std::string body = Body(kFirst);
  for (std::size_t size : {std::size_t(0), std::size_t(3), Body("").size() - 1}) {
    const CCblRecords records = CblRecordsOf(std::string_view(body).substr(0, size));
    EXPECT_FALSE(records.HasTexts()) << size;
    EXPECT_EQ(records.Texts(), body.substr(0, size)) << size;
    EXPECT_EQ(records.Count(), 0u) << size;
  }
}

// Reading a file tells how far it has got, in shares that grow to the whole, and stops when
// asked to.
TEST(CblRecords, ReadingTellsItsProgressAndStopsWhenAsked) {
  CblLibraryFixture library;
  library.libraryNote = NoiseBytes(300 * 1024, 5);  // several pieces, plain or packed
  library.games = {Game("first", "h2e2")};
  TempProgramDir dir;
  for (bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "packed" : "plain");
    const std::filesystem::path path = dir.Write("library.cbl", CblFile(library, compressed));
    std::vector<double> shares;
    CCblRecords records;
    ASSERT_EQ(ReadCblRecords(path, records,
                             [&](double done) {
                               shares.push_back(done);
                               return true;
                             }),
              0);
    EXPECT_EQ(records.Count(), 1u);
    ASSERT_GT(shares.size(), 2u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GT(shares.front(), 0.0);
    EXPECT_DOUBLE_EQ(shares.back(), 1.0);

    int calls = 0;
    CCblRecords stopped;
    EXPECT_EQ(ReadCblRecords(path, stopped, [&](double) { return ++calls < 2; }), -1);
    EXPECT_EQ(calls, 2);
  }
}

/*
 * Tests reading a CBL library body into a game list. ReadCblListHeader fills the library info and
 * returns the first record's offset or CBL_HEADER_UNREADABLE. CblListLength counts the records
 * from that offset, and ReadCblGameRow reads each record into a row. List runs these three in that
 * order, and the tests damage, extend or cut bodies built from the three-game fixture. They check
 * that only whole, readable records are listed.
 */
#include "cbl_game_list.h"

#include <gtest/gtest.h>

#include <string>

#include "byte_writer.h"
#include "cbl_game.h"
#include "cbl_library_fixture.h"

namespace {

struct Listing {
  std::int64_t first;
  CLibGameInfo info;
  CCblRecords records;
  std::vector<CblGameRow> rows;
};

// Every counted record must read as a row; a count that takes in a record ReadCblGameRow rejects
// fails the test.
Listing List(std::string_view body) {
  Listing listing{0, {}, CblRecordsOf(body), {}};
  listing.first = ReadCblListHeader(listing.records, listing.info);
  listing.rows.resize(CblListLength(listing.records, listing.first));
  for (std::size_t i = 0; i < listing.rows.size(); ++i)
    EXPECT_TRUE(ReadCblGameRow(listing.records.Record(i), listing.rows[i])) << "row " << i;
  return listing;
}

// The offset of each record of the library's body.
std::vector<std::size_t> RecordOffsets(const CblLibraryFixture& library) {
  // A copy with no games gives the header's size, which is the first record's offset; each game's
  // record size is then added in turn. For three games this pushes four values, and the last, the
  // end of the body, is popped.
  CblLibraryFixture empty = library;
  empty.games.clear();
  std::vector<std::size_t> offsets{CblBody(empty).size()};
  for (const CblGameFixture& game : library.games) offsets.push_back(offsets.back() + CblGameRecord(game).size());
  offsets.pop_back();
  return offsets;
}

TEST(CblGameList, ListsTitlesPlayersAndMappedResults) {
  const std::string body = CblBody(ThreeGameLibrary());
  const Listing listing = List(body);
  EXPECT_EQ(listing.first, static_cast<std::int64_t>(RecordOffsets(ThreeGameLibrary())[0]));
  EXPECT_EQ(listing.info.libraryName, "Library");
  EXPECT_EQ(listing.info.gameCount, 3);
  ASSERT_EQ(listing.rows.size(), 3u);
  const struct {
    const char* title;
    const char* red;
    const char* black;
    GameResult result;
  } expected[] = {{"Game one", "Red1", "Black1", RESULT_DRAW},
                  {"Game two", "Red2", "Black2", RESULT_RED_WINS},
                  {"Game three", "Red3", "Black3", RESULT_BLACK_WINS}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(listing.rows[i].title, expected[i].title);
    EXPECT_EQ(listing.rows[i].red, expected[i].red);
    EXPECT_EQ(listing.rows[i].black, expected[i].black);
    EXPECT_EQ(listing.rows[i].result, expected[i].result);
    EXPECT_EQ(listing.records.Record(i), CblGameRecord(ThreeGameLibrary().games[i]));
  }
}

TEST(CblGameList, UnreadableHeadersListNothing) {
  CblLibraryFixture library = ThreeGameLibrary();
  library.gameCount = 1 << 30;  // more games than the body has bytes
  Listing listing = List(CblBody(library));
  EXPECT_EQ(listing.first, CBL_HEADER_UNREADABLE);
  EXPECT_TRUE(listing.rows.empty());

  // The author's length runs past the body: the name read before it stays.
  std::string body = CblBody(ThreeGameLibrary());
  // The author's length is found by adding up the lengths and texts that come before it in the
  // header.
  const std::size_t authorLength = 4 + library.name.size() + 4 + library.secondText.size() + 4;
  StoreUInt32(body, authorLength, static_cast<std::uint32_t>(body.size() + 1));
  listing = List(body);
  EXPECT_EQ(listing.first, CBL_HEADER_UNREADABLE);
  EXPECT_EQ(listing.info.libraryName, "Library");
  EXPECT_TRUE(listing.info.author.empty());
  EXPECT_TRUE(listing.rows.empty());
}

TEST(CblGameList, ADamagedRecordEndsTheListBeforeIt) {
  const CblLibraryFixture library = ThreeGameLibrary();
  const std::size_t second = RecordOffsets(library)[1];
  // The title's length field lies 48 bytes into the second record, past that game's padding.
  const std::size_t titleLength = second + 48 + library.games[1].padding.size();
  const struct {
    const char* name;
    std::size_t offset;
    std::uint32_t value;
  } damages[] = {
      {"size 0", second, 0},
      {"negative size", second, 0xFFFFFFFF},
      {"size beyond the body", second, 1 << 20},
      // The title would end inside the next record: the body has the bytes, the record not.
      {"title longer than its record", titleLength, static_cast<std::uint32_t>(CblGameRecord(library.games[1]).size())},
  };
  // Each damage is stored into a fresh body at the second record, so only the first game is
  // listed.
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    std::string body = CblBody(library);
    StoreUInt32(body, damage.offset, damage.value);
    EXPECT_EQ(List(body).rows.size(), 1u);
  }
  // A damaged record shorter than any game is no game: it is stepped over by its own length
  // and the games after it are listed. One of the smallest game's size is a game's record.
  for (const std::size_t size : {std::size_t(4), std::size_t(48), CBL_MIN_RECORD_SIZE - 1, CBL_MIN_RECORD_SIZE}) {
    std::string record(size, '\0');
    StoreUInt32(record, 0, static_cast<std::uint32_t>(size));
    std::string body = CblBody(library);
    body.insert(second, record);
    const Listing listing = List(body);
    ASSERT_EQ(listing.rows.size(), size < CBL_MIN_RECORD_SIZE ? 3u : 4u) << size << " bytes";
    EXPECT_EQ(listing.rows.back().title, "Game three") << size << " bytes";
  }
}

TEST(CblGameList, EveryTruncatedBodyListsOnlyWholeRecords) {
  const CblLibraryFixture library = ThreeGameLibrary();
  const std::string body = CblBody(library);
  const std::vector<std::size_t> offsets = RecordOffsets(library);
  // Every cut from 0 bytes to the whole body is tried; whole counts the records ending at or
  // before the cut, so a body one byte short lists two games.
  for (std::size_t size = 0; size <= body.size(); ++size) {
    const Listing listing = List(std::string_view(body).substr(0, size));
    std::size_t whole = 0;
    for (std::size_t i = 0; i < offsets.size(); ++i)
      if (offsets[i] + CblGameRecord(library.games[i]).size() <= size) whole = i + 1;
    EXPECT_EQ(listing.rows.size(), whole) << "body cut to " << size << " bytes";
  }
}

}  // namespace

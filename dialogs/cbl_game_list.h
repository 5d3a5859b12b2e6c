// The list of a CBL library's games as its information dialog shows it: the library texts,
// then each record's title, players and result, read from a record when the list shows it.
#pragma once

#include <cstdint>
#include <string_view>

#include "cbl_library.h"
#include "cbl_records.h"
#include "game_result.h"

// One game of the list. The texts are GBK bytes inside the record, which must outlive the row.
struct CblGameRow {
  std::string_view title;
  std::string_view red;
  std::string_view black;
  GameResult result = RESULT_NONE;
};

inline constexpr std::int64_t CBL_HEADER_UNREADABLE = -1000;

// The offset of the first game record, or CBL_HEADER_UNREADABLE when the texts run past the
// body or the game count is larger than the body; `info` keeps the texts read before that.
std::int64_t ReadCblListHeader(const CCblRecords& records, CLibGameInfo& info);
// How many rows the list has: none after an unreadable header, else the records from the
// first up to the first whose leading fields run past it.
std::size_t CblListLength(const CCblRecords& records, std::int64_t first);
// The leading fields of one record; false when they run past it.
bool ReadCblGameRow(std::string_view record, CblGameRow& row);

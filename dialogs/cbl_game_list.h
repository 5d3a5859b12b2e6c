// The list of a CBL library's games as its information dialog shows it, read from the
// unpacked body: the library texts, then each record's title, players and result.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "cbl_library.h"
#include "game_result.h"

// One game of the list. The texts are GBK bytes inside the body, which must outlive the row.
struct CblGameRow {
  std::string_view record;
  std::string_view title;
  std::string_view red;
  std::string_view black;
  GameResult result;
};

inline constexpr std::int64_t CBL_HEADER_UNREADABLE = -1000;

// The offset of the first game record, or CBL_HEADER_UNREADABLE when the texts run past the
// body or the game count is larger than the body; `info` keeps the texts read before that.
std::int64_t ReadCblListHeader(std::string_view body, CLibGameInfo& info);
// The records from `first` on, each stepped over by its own size. The list ends before a
// record whose size is not positive or whose size or leading fields run past the body.
std::vector<CblGameRow> ListCblGames(std::string_view body, std::int64_t first);

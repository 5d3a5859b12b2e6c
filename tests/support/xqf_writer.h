// Writes XQF files for tests, with every key byte 0: the piece squares and records are
// then stored plainly (rotated by one place from version 12 on) and comment lengths carry
// the fixed comment key of such files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board_text.h"

struct XqfRecord {
  std::uint8_t from = 0;  // square codes file * 10 + rank
  std::uint8_t to = 0;
  bool child = false;    // the next record is this one's first child
  bool sibling = false;  // a next sibling follows this one's subtree
  std::string comment;   // GBK
};

struct XqfFixture {
  std::uint8_t version = 18;
  std::string fen{kStartFen};
  // Header texts, each written with its length byte in front.
  std::string event, date, site, red, black, annotator;
  std::vector<XqfRecord> records;  // depth first, the root first
};

XqfRecord XqfRoot(bool child, std::string comment = {});
// A record for a coordinate move such as "h2e2".
XqfRecord XqfMove(std::string_view move, bool child = false, bool sibling = false, std::string comment = {});
// A record of raw square codes.
XqfRecord XqfCodes(std::uint8_t from, std::uint8_t to, bool child, bool sibling = false);
// The root record followed by one line of moves.
std::vector<XqfRecord> XqfLine(const std::vector<std::string>& moves);

std::string XqfFile(const XqfFixture& fixture);

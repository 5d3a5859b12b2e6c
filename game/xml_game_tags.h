// Names shared by the game file's writer and reader.
#pragma once

#include <string>

#include "game_header.h"

struct XmlHeaderField {
  const char* tag;
  std::string CGameHeader::*text;
};

// The header elements in the order of the file.
inline constexpr XmlHeaderField kXmlHeaderFields[] = {
    {"event", &CGameHeader::event},
    {"site", &CGameHeader::site},
    {"date", &CGameHeader::date},
    {"round", &CGameHeader::round},
    {"red", &CGameHeader::red},
    {"black", &CGameHeader::black},
    {"redteam", &CGameHeader::redteam},
    {"blackteam", &CGameHeader::blackteam},
    {"opening", &CGameHeader::opening},
    {"ecco", &CGameHeader::ecco},
    {"annotator", &CGameHeader::annotator},
};

inline constexpr char kChineseChessId[] = "Chinese Chess";

// The header texts of a game, GBK bytes exactly as they came in.
#pragma once

#include <string>

#include "game_result.h"

struct CGameHeader {
  void Clear() { *this = CGameHeader(); }

  std::string event;
  std::string site;
  std::string date;
  std::string round;
  std::string red;
  std::string black;
  std::string redteam;
  std::string blackteam;
  std::string opening;
  std::string ecco;
  std::string annotator;
  GameResult result = RESULT_NONE;
};

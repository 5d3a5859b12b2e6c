// Every fuzz target loads into a game that already holds one: a load that fails must leave
// it exactly as it was.
#pragma once

#include <cstdlib>

#include "game_chess.h"
#include "notation.h"

template <typename Load>
void LoadOverEarlierGame(Load&& load) {
  CGameChess game;
  game.SetEventName("earlier");
  CMoveNode* move = game.AddMove(game.root, MoveFromIccs("h2e2"));
  if (load(game) < 0 && (game.header.event != "earlier" || game.Current() != move || game.root.children.size() != 1))
    std::abort();
}

// The window's title as the game's events set it; the window puts the base title (program
// name and version) around it.
#pragma once

#include <string>

struct WindowTitle {
  enum class Kind {
    NewGame,   // "app_title_newgame - <base>"
    Base,      // "<base>"
    Leading,   // "<text> - <base>"
    Trailing,  // "<base><text>"
  };
  Kind kind = Kind::NewGame;
  std::u16string text;

  bool operator==(const WindowTitle&) const = default;
};

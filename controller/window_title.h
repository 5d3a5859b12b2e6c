// The window's title as the game's events set it; the window puts the base title (program
// name and version) around it.
#pragma once

#include <string>

struct WindowTitle {
  enum class Kind {
    NewGame,  // "app_title_newgame - <base>"
    Base,     // "<base>"
    Leading,  // "<text> - <base>"
  };
  Kind kind = Kind::NewGame;
  std::u16string text;
  // Said after the base title, as " - <status>": what the connection mode reports.
  std::u16string status;

  // "<text> - <base>".
  static WindowTitle Named(std::u16string text) { return {Kind::Leading, std::move(text), {}}; }
  // "<base>" alone.
  static WindowTitle Base() { return {Kind::Base, {}, {}}; }

  bool operator==(const WindowTitle&) const = default;
};

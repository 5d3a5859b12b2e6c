// A small CBL library for the list and dialog tests: three games with their titles,
// players and result codes.
#pragma once

#include "cbl_writer.h"

inline CblLibraryFixture ThreeGameLibrary() {
  CblLibraryFixture library;
  library.name = "Library";
  library.author = "Author";
  library.libraryNote = "A note";
  CblGameFixture first;
  first.title = "Game one";
  first.red = "Red1";
  first.black = "Black1";
  first.result = 3;  // draw
  first.padding = "pad";
  first.moves = CblMainLine("h2e2 h9g7");
  CblGameFixture second = first;
  second.title = "Game two";
  second.red = "Red2";
  second.black = "Black2";
  second.result = 7;  // any other code: red wins
  second.moves = CblMainLine("b2e2 b9c7 h0g2");
  CblGameFixture third = first;
  third.title = "Game three";
  third.red = "Red3";
  third.black = "Black3";
  third.result = 2;  // black wins
  library.games = {first, second, third};
  return library;
}

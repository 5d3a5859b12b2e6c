// Writes the starting inputs of the fuzz targets that have no real files to start from:
// CBL libraries from the fixture writer. Usage: make_seeds <folder>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cbl_writer.h"

namespace {

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

CblLibraryFixture Library() {
  CblGameFixture opening;
  opening.title = "opening";
  opening.red = "red";
  opening.black = "black";
  opening.moves = CblMainLine("h2e2 h9g7 h0g2 i9h9");
  opening.moves.push_back({2, "b9c7"});
  opening.moves.push_back({3, "b0c2"});
  opening.moves.push_back({4, "b2d2"});
  opening.comments = {"first", "", "a||b", "", "variation"};
  CblGameFixture endgame;
  endgame.fen = "3k5/9/9/9/9/9/9/9/3p5/4K4 b - - 0 1";
  endgame.result = 2;
  endgame.moves = CblMainLine("d1c1 e0e1");
  CblLibraryFixture library;
  library.name = "library";
  library.author = "author";
  library.libraryNote = "note";
  library.games = {opening, endgame, CblGameFixture()};
  return library;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_seeds <folder>\n";
    return 2;
  }
  std::filesystem::path folder = argv[1];
  WriteFile(folder / "cbl" / "plain.cbl", CblFile(Library(), false));
  WriteFile(folder / "cbl" / "compressed.cbl", CblFile(Library(), true));
  WriteFile(folder / "cbl" / "record.bin", CblGameRecord(Library().games[0]));
  return 0;
}

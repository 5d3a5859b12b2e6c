// Writes the starting inputs of the fuzz targets that have no real files to start from: CBL
// libraries from the fixture writer, XML game files from the game writer (one of a few
// hundred KB, one nested as deep as the XML limit allows) and config.xml.
// Usage: make_seeds <folder>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "cbl_writer.h"
#include "config_xml.h"
#include "hostile_xml.h"
#include "notation.h"
#include "xml_game_file.h"
#include "xml_shape.h"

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

// Plays coordinate moves from a node; returns the last node added.
CMoveNode* Play(CGameChess& game, CMoveNode* node, const std::string& moves) {
  std::istringstream in(moves);
  for (std::string move; node && in >> move;) node = game.AddMove(*node, MoveFromIccs(move));
  return node;
}

void WriteXmlSeeds(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  CGameChess game;
  game.SetEventName("event");
  game.SetRedName("red");
  game.header.result = RESULT_RED_WINS;
  game.root.comment = "start";
  CMoveNode* end = Play(game, &game.root, "h2e2 h9g7 h0g2 i9h9");
  game.MarkMainLine();
  end->comment = "main line";
  Play(game, game.root.children[0], "b9c7 b0c2")->comment = "variation";
  SaveXmlGame(game, folder / "variations.xml");
  CGameChess endgame;
  endgame.LoadFen("3k5/9/9/9/9/9/9/9/3p5/4K4 b - - 0 1");
  Play(endgame, &endgame.root, "d1c1 e0e1");
  SaveXmlGame(endgame, folder / "endgame.xml");
  CGameChess sideLine;
  Play(sideLine, &sideLine.root, "h2e2");
  sideLine.MarkMainLine();
  std::string rooks;
  for (int i = 0; i < 100; ++i) rooks += "a0a1 a9a8 a1a0 a8a9 ";
  Play(sideLine, &sideLine.root, rooks)->comment = "  the end  ";
  for (int i = 0; i < 1500; ++i) sideLine.root.comment += "  an indented line of a long comment\r\n";
  SaveXmlGame(sideLine, folder / "long.xml");
  // game, movelist, the side lines and the move at the deepest level allowed
  std::string nested = NestedXml(kXmlMaxDepth - 3, "<move id=\"1\">h2e2</move>", "<var id=\"0\">", "</var>");
  WriteFile(folder / "nested.xml", "<game id=\"Chinese Chess\"><fen>" + endgame.GetRootFen() + "</fen><movelist>" +
                                       nested + "</movelist></game>");
  SaveConfigXml(folder / "config.xml", CSetupManagerEx());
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
  WriteXmlSeeds(folder / "xml");
  return 0;
}

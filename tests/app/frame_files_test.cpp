/*
 * Runs the main frame's file commands against a harness whose engine thinks until it is stopped.
 * The commands covered are new game, open, paste, save, save-as, close and autosave. Commands that
 * replace or save the game first stop the engine, so tests call Settle or wait before checking the
 * document. Open and paste go through the harness's person steps. File names, message-box answers
 * and the boxes shown are fed and collected through the harness seams. Each test checks the game
 * tree, the window title, the files on disk and which boxes were shown.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>

#include "app_harness.h"
#include "command_ids.h"
#include "game_controller.h"
#include "lang_text.h"
#include "main_frame.h"
#include "noise_bytes.h"
#include "notation.h"
#include "person_steps.h"
#include "read_guard.h"
#include "setup_manager.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"
#include "xml_game_file.h"

namespace {

Move M(const char* iccs) { return MoveFromIccs(iccs); }
QString Text(const char16_t* section, const char16_t* key) { return LangText(section, key); }
// XQ_SHARED_DIR is given at build time; the sample games live under its testdata folder.
QString SharedFile(const char* relative) { return QString(XQ_SHARED_DIR) + "/testdata/" + relative; }

class FrameFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // With --infinite the engine keeps thinking after a move, so every command that replaces the
    // game has to stop it first.
    h.AddEngine("vqchess", {"--infinite", "--move", "h9g7"});
    ASSERT_TRUE(h.Start());
    frame = h.app->Frame();
    doc = h.app->Doc();
    ASSERT_TRUE(WaitFor([&] { return h.Received().find("setoption hash") != std::string::npos; }));
  }

  CGameController& C() const { return *h.app->Controller(); }
  const CGameChess& Game() const { return doc->Game(); }
  // Plays h2e2 with the engine on black, so that the engine is thinking.
  void StartThinking() {
    frame->Commands().Run(ID_THINK_BLACK);
    PlayAsPerson(C(), M("h2e2"));
    ASSERT_TRUE(WaitFor([&] { return C().Engine().State() == EngineState::Thinking; }));
  }
  // Waits until the engine has stopped and the frame has run what waited for it.
  void Settle() { ASSERT_TRUE(h.WaitForEngineThread()); }
  void Open(const QString& path) { ASSERT_TRUE(OpenAsPerson(h, path)); }
  void Paste(const QString& text) { ASSERT_TRUE(PasteAsPerson(h, text)); }

  AppHarness h;
  CMainFrame* frame = nullptr;
  const CVqUIDoc* doc = nullptr;
};

TEST_F(FrameFiles, NewGameWhileTheEngineThinksStopsSavesAndResets) {
  GetSetupManager()->var.autosave = true;
  StartThinking();
  frame->Commands().Run(ID_NEW_GAME);
  Settle();
  // After the stop and reset the board is back at ply 0 and the engine plays neither side.
  EXPECT_EQ(Game().Current()->state.plyCount, 0);
  EXPECT_EQ(C().Engine().Side(), NO_COLOR);
  EXPECT_TRUE(frame->windowTitle().startsWith(Text(u"Mainframe", u"app_title_newgame") + " - "));
  // The engine thread writes the line at its next cycle, after the frame has settled.
  EXPECT_TRUE(WaitFor([&] { return h.Received().find("setoption clear_hash") != std::string::npos; }));
  std::vector<std::filesystem::path> saved;
  for (const auto& entry : std::filesystem::directory_iterator(h.dir.Path() / "autosave"))
    saved.push_back(entry.path());
  // Exactly one autosave file must come from the interrupted game.
  ASSERT_EQ(saved.size(), 1u);
  CGameChess loaded;
  // A load result of 0 is read as success, and the saved main line holds only the person's h2e2,
  // since the engine never got to move.
  ASSERT_EQ(LoadXmlGame(loaded, saved[0]), 0);
  EXPECT_EQ(GetMainLineLength(loaded.root), 1);
}

TEST_F(FrameFiles, OpensEachKindThroughTheStopAndShowsIt) {
  struct Case {
    const char* file;
    int plies;  // where the board stands after the load
  };
  // Both show the end of their main line.
  for (const Case& c : {Case{"xqf/game_test.xqf", -1}, Case{"pgn/test.pgn", -1}}) {
    SCOPED_TRACE(c.file);
    Open(SharedFile(c.file));
    EXPECT_TRUE(h.seams.boxes.empty());
    const int length = GetMainLineLength(Game().root);
    EXPECT_GT(length, 0);
    EXPECT_EQ(Game().Current()->state.plyCount, c.plies < 0 ? length : c.plies);
    EXPECT_TRUE(frame->windowTitle().startsWith(QFileInfo(SharedFile(c.file)).fileName()));
    // The move list must hold more rows than the main line has moves, not merely as many.
    EXPECT_GT(frame->View()->MoveList()->count(), length);
  }
}

TEST_F(FrameFiles, ABrokenFileKeepsTheGameAndSaysSo) {
  PlayAsPerson(C(), M("h2e2"));
  h.dir.Write("lib/broken.xqf", std::string(40, 'x'));
  h.dir.Write("lib/broken.xml", "<game><fen>nonsense</fen>");
  h.dir.Write("lib/broken.pgn", "[FEN \"9/9/9/9/9/9/9/9/9/9 w\"]\n1. h2e2");
  h.dir.Write("lib/notes.txt", "no game");
  h.dir.Write("lib/broken.cbl", "CCBridge\x15 and then no library");
  h.dir.Write("lib/noise.pgn", NoiseBytes(4096, 11));
  // Nothing that is no regular file is read: a FIFO would block the reader for good.
  std::vector<std::string> names{"broken.xqf", "broken.xml", "broken.pgn", "broken.cbl", "notes.txt", "noise.pgn"};
  // Each non-regular file gets an .xml name, so the open goes as far as the XML reader unless the
  // file kind is checked first.
  for (const NonRegularFile& file : NonRegularFiles()) {
    names.push_back(std::string(file.kind) + ".xml");
    ASSERT_TRUE(file.make(h.dir.Path() / "lib" / names.back())) << file.kind;
  }
  // The watchdog writes to the FIFO path if a reader blocks on it, which Fired then reports.
  const FifoWatchdog watchdog(h.dir.Path() / "lib" / "fifo.xml");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    h.seams.boxes.clear();
    Open(QString::fromStdString((h.dir.Path() / "lib" / name).string()));
    // Each bad file must give exactly one "open_fail" box and leave the one-move h2e2 game in
    // place.
    EXPECT_EQ(h.seams.BoxTexts(), QStringList{Text(u"App", u"open_fail")});
    EXPECT_EQ(GetMainLineLength(Game().root), 1);
    EXPECT_EQ(Game().Current()->move, M("h2e2"));
  }
  EXPECT_FALSE(watchdog.Fired()) << "a read waited on the FIFO";
}

TEST_F(FrameFiles, TwoOpensBeforeTheEngineHasStoppedLoadTheSecondOnly) {
  // Each Run takes the next queued name, so both opens are requested before the first has
  // finished.
  h.seams.openNames = {SharedFile("pgn/test.pgn"), SharedFile("pgn/endgame_test.pgn")};
  frame->Commands().Run(ID_FILE_OPEN);
  frame->Commands().Run(ID_FILE_OPEN);
  Settle();
  // Only the endgame file's starting position may show; the first file's load must not land after
  // it.
  EXPECT_TRUE(Game().root.position.GetFen().starts_with("3aka3/2c1n4/4bP3/9/4N4/"));
  EXPECT_TRUE(frame->windowTitle().startsWith("endgame_test.pgn"));
}

TEST_F(FrameFiles, PastedPositions) {
  Paste(QString("position fen ") + START_FEN + " moves h2e2 h9g7");
  EXPECT_EQ(Game().Current()->state.plyCount, 2);
  EXPECT_EQ(Game().Current()->move, M("h9g7"));
  // The moves up to the first that cannot be played stay.
  Paste(QString(START_FEN) + " moves h2e2 zz99 h9g7");
  EXPECT_EQ(Game().Current()->state.plyCount, 1);
  // A board without kings, and text GBK cannot hold: refused, the game stays.
  for (const QString& text : {QString("9/9/9/9/9/9/9/9/9/9 w - - 0 1"), QString("rnbakabnr 🙂 w")}) {
    h.seams.boxes.clear();
    Paste(text);
    EXPECT_EQ(h.seams.BoxTexts(), QStringList{Text(u"Mainframe", u"pos_illegal")});
    EXPECT_EQ(Game().Current()->state.plyCount, 1);
  }
}

TEST_F(FrameFiles, SaveAsAndReloadKeepVariationsAndComments) {
  CGameChess game;
  // Each AddMove on Current extends the main line, giving h2e2 h9g7 h0g2.
  for (const char* m : {"h2e2", "h9g7", "h0g2"}) game.AddMove(*game.Current(), M(m));
  // b9c7 becomes a second reply to h2e2, beside h9g7, and carries the comment.
  game.AddMove(*game.root.children[0], M("b9c7"))->SetComment("side line");
  ASSERT_TRUE(OpenAsPerson(h, game));
  // The Chinese name with a space checks that the path survives the trip from a QString to the
  // file system and back.
  const QString path = QString::fromStdString((h.dir.Path() / "lib" / "中文 名.xml").string());
  std::filesystem::create_directories(h.dir.Path() / "lib");
  h.seams.saveNames.push_back(path);
  frame->Commands().Run(ID_FILE_SAVE_AS);
  Open(path);
  ASSERT_EQ(Game().root.children.size(), 1u);
  // After the reload the side line must still be the second child of h2e2, behind the main move.
  ASSERT_EQ(Game().root.children[0]->children.size(), 2u);
  EXPECT_EQ(Game().root.children[0]->children[1]->comment, "side line");
  EXPECT_EQ(GetMainLineLength(Game().root), 3);
}

TEST_F(FrameFiles, SaveAsWritesTheNameWithItsSuffix) {
  PlayAsPerson(C(), M("h2e2"));
  std::filesystem::create_directories(h.dir.Path() / "lib");
  h.seams.saveNames.push_back(QString::fromStdString((h.dir.Path() / "lib" / "game").string()));
  frame->Commands().Run(ID_FILE_SAVE_AS);
  // A name given without a suffix is saved with .xml added, and nothing is written under the bare
  // name.
  EXPECT_TRUE(std::filesystem::exists(h.dir.Path() / "lib" / "game.xml"));
  EXPECT_FALSE(std::filesystem::exists(h.dir.Path() / "lib" / "game"));
}

TEST_F(FrameFiles, SavesOfOneSecondKeepBothFiles) {
  PlayAsPerson(C(), M("h2e2"));
  frame->Commands().Run(ID_FILE_SAVE);
  frame->Commands().Run(ID_FILE_SAVE);
  int saved = 0;
  for (const auto& entry : std::filesystem::directory_iterator(h.dir.Path()))
    saved += entry.path().filename().string().starts_with("VqChess_");
  // Two quick saves both get names starting with "VqChess_", and they must not overwrite each
  // other.
  EXPECT_EQ(saved, 2);
  EXPECT_TRUE(h.seams.boxes.empty());
}

TEST_F(FrameFiles, ClosingAsksAndSavesTheGame) {
  GetSetupManager()->var.autosave = true;
  PlayAsPerson(C(), M("h2e2"));
  // The one scripted "No" answers the first quit question, so that close is refused and nothing is
  // autosaved.
  h.seams.answers = {MessageAnswer::No};
  EXPECT_FALSE(frame->close());
  EXPECT_FALSE(std::filesystem::exists(h.dir.Path() / "autosave"));
  // With no scripted answer left, the second close goes ahead and writes one autosave file.
  EXPECT_TRUE(frame->close());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(h.dir.Path() / "autosave"),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(h.seams.BoxTexts(), (QStringList{Text(u"Mainframe", u"really_quit"), Text(u"Mainframe", u"really_quit")}));
}

TEST_F(FrameFiles, AnAutosaveThatCannotBeWrittenIsReportedOnce) {
  GetSetupManager()->var.autosave = true;
  // A plain file named "autosave" stands where the folder would be created, so every autosave
  // fails.
  h.dir.Write("autosave", "a file where the folder should be");
  for (int game = 0; game < 2; ++game) {
    PlayAsPerson(C(), M("h2e2"));
    frame->Commands().Run(ID_NEW_GAME);
    Settle();
  }
  // Two failed autosaves still give only one "save_failed" box.
  EXPECT_EQ(h.seams.BoxTexts(), QStringList{Text(u"Mainframe", u"save_failed")});
}

}  // namespace

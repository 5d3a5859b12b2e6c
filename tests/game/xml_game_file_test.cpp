/*
 * Tests saving games as XML with SaveXmlGame and reading them back with LoadXmlGame. Helpers build
 * a sample game with tricky header texts, comments and side lines, list the var and move ids of a
 * saved file, and wrap move lists into whole files. Round trips are compared through DumpGame,
 * saved files against an exact byte layout, and refused files against their error codes, with the
 * previous game left as it was. Other tests cover the renumbering of bad ids, and large or
 * quote-heavy files that must load, save and load again byte for byte.
 */
#include "xml_game_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board_text.h"
#include "game_builder.h"
#include "game_chess.h"
#include "game_lines.h"
#include "hostile_xml.h"
#include "temp_program_dir.h"
#include "xml_readers.h"
#include "xml_shape.h"
#include "xqf_import.h"

namespace {
// A std::string copy of kStartFen, so that it can be joined with + when building files.
const std::string kStart(kStartFen);

// A record that reads back exactly as built: the main line added first and marked, the side
// lines added in the order of their leaves, both cursors at the end of the main line.
void BuildSample(CGameChess& game) {
  // Header texts carry XML specials (<, >, &, quotes), a tab, a backslash and raw non-ASCII bytes,
  // so a round trip shows that each one is escaped and restored byte for byte.
  game.SetEventName("\xB1\xC8\xC8\xFC <1> & \"2\"");  // 比赛
  game.SetSite("\xE4\xBD<\xE4\xBD&\xE4\xBD>");        // lead bytes of longer UTF-8 sequences
  game.SetDate("2024.05.01");
  game.SetRound("3");
  game.SetRedName("\xBA\xEC\xB7\xBD");  // 红方
  game.SetBlackName("\xBA\xDA\xB7\xBD");
  game.SetRedTeam("r\tteam");
  game.SetBlackTeam("b'team");
  game.header.opening = "\xD6\xD0\xC5\xDA";
  game.header.ecco = "B00";
  game.SetAnnotator("an\\not &#x41;");
  game.header.result = RESULT_DRAW;
  // The root comment mixes \r\n and \n, so both kinds of line break must survive.
  game.root.comment = "\xE5\xBC\x80\xE5\xB1\x80\r\nline two\nthree & more";

  // Play returns the node of the last move played; end is the fifth main move, and GoTo returns
  // the cursors to it.
  CMoveNode& end = Play(game, game.root, "h2e2 h9g7 h0g2 i9h9 i0h0");
  // The main line is marked before any side line is added, so the later Play calls from the root
  // and from main nodes add second children.
  game.MarkMainLine();
  // The reader drops angle brackets, so ReadBackOfSample expects "abc" here.
  game.FindMainLineNode(1)->comment = "a<b>c";
  // Stored as plain text, this must be written escaped and read back as the same characters, not
  // as a single ampersand.
  end.comment = "&amp; is text";
  // c3c4 from the root starts the first side line; c6c5 and g6g5 both answer it, and b0c2 leaves
  // from the second main move.
  CMoveNode& c3c4 = Play(game, game.root, "c3c4");
  c3c4.comment = "side\tline";
  Play(game, c3c4, "c6c5");
  Play(game, c3c4, "g6g5");
  Play(game, *game.FindMainLineNode(2), "b0c2");
  game.GoTo(end);
}

// What the sample reads back as: the angle brackets leave the comments.
std::string ReadBackOfSample() {
  CGameChess game;
  BuildSample(game);
  // Only this comment differs from what was built.
  game.FindMainLineNode(1)->comment = "abc";
  return DumpGame(game);
}

// (id of each var, ids of its moves), in file order.
std::vector<std::pair<std::string, std::vector<std::string>>> VarsOf(const std::filesystem::path& path) {
  XmlDocHolder doc;
  EXPECT_TRUE(doc.LoadFile(path));
  std::vector<std::pair<std::string, std::vector<std::string>>> vars;
  // Only the var elements directly under game/movelist are walked, in file order; a var's id names
  // the node its line leaves from.
  const TiXmlElement* list = XmlFindChild(doc, "movelist", XmlFindChild(doc, "game"));
  for (const TiXmlElement* var = XmlFindChild(doc, "var", list); var; var = var->NextSiblingElement("var")) {
    vars.push_back({XmlAttribute(var, "id"), {}});
    for (const TiXmlElement* m = XmlFindChild(doc, "move", var); m; m = m->NextSiblingElement("move"))
      vars.back().second.push_back(XmlAttribute(m, "id"));
  }
  return vars;
}

// A whole file around a move list, with one header text set.
std::string GameFile(const std::string& movelist, const std::string& fen = kStart) {
  // The header holds only red, result, fen and a root comment; the fen argument lets a case give
  // an empty or a bad start position.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<game id=\"Chinese Chess\">\n"
         "<red>r</red><result>1-0</result><fen>" +
         fen + "</fen>\n<comment>c</comment>\n<movelist>" + movelist + "</movelist></game>";
}
}  // namespace

TEST(XmlGameFile, SavesAndReloadsTheWholeTree) {
  TempProgramDir dir;
  CGameChess game;
  BuildSample(game);
  const std::filesystem::path path = dir.Path() / "game.xml";
  ASSERT_EQ(SaveXmlGame(game, path), 0);

  CGameChess loaded;
  // Loaded already holds moves, so the load must replace the whole tree rather than add to it.
  Play(loaded, loaded.root, "b0c2 b9c7");
  ASSERT_EQ(LoadXmlGame(loaded, path), 0);
  EXPECT_EQ(DumpGame(loaded), ReadBackOfSample());
  EXPECT_EQ(loaded.Current(), loaded.FindMainLineNode(5));

  // Side lines name the node they leave from: the root, a side line's node, a main node.
  using Vars = std::vector<std::pair<std::string, std::vector<std::string>>>;
  // Node numbers follow the order in which the moves were added: 1–5 for the main line, 6 c3c4, 7
  // c6c5, 8 g6g5, 9 b0c2. So the root's var holds 6 and 7, g6g5 leaves from 6, and b0c2 leaves
  // from main node 2.
  EXPECT_EQ(VarsOf(path), (Vars{{"0", {"6", "7"}}, {"6", {"8"}}, {"2", {"9"}}}));

  const std::filesystem::path again = dir.Path() / "again.xml";
  ASSERT_EQ(SaveXmlGame(loaded, again), 0);
  // Saving the reloaded game gives the same bytes, so the file does not depend on how the tree was
  // built.
  EXPECT_EQ(dir.Read("again.xml"), dir.Read("game.xml"));
}

TEST(XmlGameFile, KeepsTheFileLayout) {
  TempProgramDir dir;
  CGameChess game;
  game.SetRedName("\xBA\xEC");
  game.header.result = RESULT_RED_WINS;
  Play(game, game.root, "h2e2 h9g7 h0g2");
  // The writer drops both brackets, leaving no text.
  game.FindMainLineNode(2)->comment = "<>";  // still an element, an empty one
  Play(game, game.root, "b2e2");
  // b2e2 leaves from the root (var id 0) and b9c7 from the first main move (var id 1); they get
  // ids 4 and 5, while total shows 3, the count of the main moves.
  Play(game, *game.FindMainLineNode(1), "b9c7").comment = "x";
  const std::filesystem::path path = dir.Path() / "layout.xml";
  ASSERT_EQ(SaveXmlGame(game, path), 0);
  // Expected layout: CRLF line ends, four-space indents, every header element present even when
  // empty (written as <x />), and each comment element placed after the move it belongs to.
  EXPECT_EQ(dir.Read("layout.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
            "<!-- game tag means every game start -->\r\n"
            "<!-- no <  and > char in any text  -->\r\n"
            "<game id=\"Chinese Chess\">\r\n"
            "    <event />\r\n"
            "    <site />\r\n"
            "    <date />\r\n"
            "    <round />\r\n"
            "    <red>\xBA\xEC</red>\r\n"
            "    <black />\r\n"
            "    <redteam />\r\n"
            "    <blackteam />\r\n"
            "    <opening />\r\n"
            "    <ecco />\r\n"
            "    <annotator />\r\n"
            "    <result>1-0</result>\r\n"
            "    <fen>rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1</fen>\r\n"
            "    <comment />\r\n"
            "    <movelist total=\"3\">\r\n"
            "        <main>\r\n"
            "            <move id=\"1\">h2e2</move>\r\n"
            "            <move id=\"2\">h9g7</move>\r\n"
            "            <comment />\r\n"
            "            <move id=\"3\">h0g2</move>\r\n"
            "        </main>\r\n"
            "        <var id=\"0\">\r\n"
            "            <move id=\"4\">b2e2</move>\r\n"
            "        </var>\r\n"
            "        <var id=\"1\">\r\n"
            "            <move id=\"5\">b9c7</move>\r\n"
            "            <comment>x</comment>\r\n"
            "        </var>\r\n"
            "    </movelist>\r\n"
            "</game>\r\n");
}

TEST(XmlGameFile, AGameWithoutMovesHasAnEmptyMoveList) {
  TempProgramDir dir;
  CGameChess game;
  ASSERT_TRUE(game.LoadFen("3k5/9/9/9/9/9/9/9/9/4K4 b - - 0 1"));
  const std::filesystem::path path = dir.Path() / "empty.xml";
  ASSERT_EQ(SaveXmlGame(game, path), 0);
  const std::string file = dir.Read("empty.xml");
  // With no moves, the move list is a self-closing element with total 0, right after the root's
  // empty comment.
  EXPECT_NE(file.find("<comment />\r\n    <movelist total=\"0\" />"), std::string::npos) << file;

  CGameChess loaded;
  // The move played beforehand must be gone, and the root fen, with black to move, must come from
  // the file.
  Play(loaded, loaded.root, "h2e2");
  ASSERT_EQ(LoadXmlGame(loaded, path), 0);
  EXPECT_EQ(loaded.GetRootFen(), "3k5/9/9/9/9/9/9/9/9/4K4 b - - 0 1");
  EXPECT_TRUE(loaded.root.children.empty());
  EXPECT_EQ(loaded.Current(), &loaded.root);
}

TEST(XmlGameFile, SavingFailsWithoutTouchingAnOldFile) {
  TempProgramDir dir;
  CGameChess game;
  EXPECT_EQ(SaveXmlGame(game, ""), -13);
  EXPECT_EQ(SaveXmlGame(game, dir.Path() / "missing/game.xml"), -13);
  EXPECT_EQ(SaveXmlGame(game, dir.Path()), -13);  // a folder

  const std::filesystem::path old = dir.Write("old.xml", "old");
  game.SetRedName(std::string("cut\0off", 7));  // the zero ends the text TinyXML parses
  EXPECT_EQ(SaveXmlGame(game, old), -1000);
  EXPECT_EQ(dir.Read("old.xml"), "old");
}

TEST(XmlGameFile, ReadsFilesOfOtherShapes) {
  // In the angle-bracket case, &lt; and &gt; decode to brackets, which are then dropped, giving
  // "abc".
  struct Case {
    const char* name;
    std::string file;
    std::string mainLine;  // path of `current` after reading
    std::string comment;   // of `current`
  } cases[] = {
      {"moves straight in the move list", GameFile("<move id=\"1\">h2e2</move><move id=\"2\">h9g7</move>"), "h2e2 h9g7",
       ""},
      {"game id in other letter case",
       "<game id=\"chinese CHESS\"><fen>" + kStart + "</fen><movelist><main><move>h2e2</move></main></movelist></game>",
       "h2e2", ""},
      {"root comment only right after the fen",
       "<game id=\"Chinese Chess\"><comment>c</comment><fen>" + kStart +
           "</fen><COMMENT>x</COMMENT><movelist /></game>",
       "", ""},
      {"angle brackets in comments", GameFile("<main><move id=\"1\">h2e2</move><comment>a&lt;b&gt;c</comment></main>"),
       "h2e2", "abc"},
      {"a side line from an unknown node is skipped",
       GameFile("<main><move id=\"1\">h2e2</move></main><var id=\"7\"><move id=\"2\">b9c7</move></var>"
                "<var><move id=\"3\">b9c7</move></var><var id=\"x\"><move id=\"4\">b9c7</move></var>"),
       "h2e2", ""},
      {"other elements among the moves are passed over",
       GameFile("<main><move id=\"1\">h2e2</move><note>n</note><MOVE id=\"2\">h9g7</MOVE></main>"), "h2e2 h9g7", ""},
      {"move texts with blanks around them", GameFile("<main><move id=\"1\">\n  h2e2  \n</move></main>"), "h2e2", ""},
  };
  TempProgramDir dir;
  for (const Case& c : cases) {
    CGameChess game;
    // The same case.xml is rewritten for each case, and each case loads into a fresh game.
    EXPECT_EQ(LoadXmlGame(game, dir.Write("case.xml", c.file)), 0) << c.name;
    EXPECT_EQ(PathOf(*game.Current()), c.mainLine) << c.name;
    // After reading, the current node is also the last one.
    EXPECT_EQ(game.Last(), game.Current()) << c.name;
    EXPECT_EQ(game.Current()->comment, c.comment) << c.name;
  }
}

TEST(XmlGameFile, ABrokenFileLeavesTheGameAsItWas) {
  struct Case {
    // Codes by kind: -10 when the file does not parse or is too large, -700 without a game
    // element, -70 for an empty fen, and -1000 for content the game refuses. For example, h0g2 in
    // the illegal-main-move case is a red move where black is to move.
    const char* name;
    std::string file;
    int code;
  } cases[] = {
      {"not xml", "this is no xml <<", -10},
      {"empty file", "", -10},
      {"no game element", "<?xml version=\"1.0\" ?><match id=\"Chinese Chess\"/>", -700},
      {"wrong game id", "<game id=\"Chess\"><fen>" + kStart + "</fen><movelist/></game>", -1000},
      {"no game id", "<game><fen>" + kStart + "</fen><movelist/></game>", -1000},
      {"no fen", "<game id=\"Chinese Chess\"><movelist/></game>", -1000},
      {"empty fen", GameFile("", ""), -70},
      {"invalid start position", GameFile("", "4k4/9/9/9/9/9/9/9/9/4K4 w"), -1000},
      {"garbage start position", GameFile("", "xyz"), -1000},
      {"no move list", "<game id=\"Chinese Chess\"><fen>" + kStart + "</fen></game>", -1000},
      {"empty move", GameFile("<main><move id=\"1\">h2e2</move><move id=\"2\"></move></main>"), -1000},
      {"move text too long", GameFile("<main><move id=\"1\">h2e2h</move></main>"), -1000},
      {"illegal main move", GameFile("<main><move id=\"1\">h2e2</move><move id=\"2\">h0g2</move></main>"), -1000},
      {"illegal side move",
       GameFile("<main><move id=\"1\">h2e2</move></main><var id=\"1\"><move id=\"2\">b9c7</move></var>"
                "<var id=\"0\"><move id=\"3\">e9e8</move></var>"),
       -1000},
      {"nested 60000 deep", GameFile(NestedXml(60000, "", "<var>", "</var>")), -10},
      {"30000 attributes on one element", GameFile("<main" + XmlAttributes(30000) + "/>"), -10},
      {"larger than any game file", GameFile("<main/><!--" + std::string(kXmlMaxBytes, '-') + "-->"), -10},
  };
  TempProgramDir dir;
  for (const Case& c : cases) {
    CGameChess game;
    game.SetRedName("kept");
    game.root.comment = "kept";
    CMoveNode& end = Play(game, game.root, "c3c4 c6c5");
    // Back(1) puts the cursor on c3c4 while Last stays on c6c5; the checks below show that a
    // refused file changes neither the dump nor the last node.
    game.Back(1);
    const std::string before = DumpGame(game);
    EXPECT_EQ(LoadXmlGame(game, dir.Write("broken.xml", c.file)), c.code) << c.name;
    EXPECT_EQ(DumpGame(game), before) << c.name;
    EXPECT_EQ(game.Last(), &end) << c.name;
  }
  CGameChess game;
  // An empty path gives -70, the same code as an empty fen; a missing file gives -10, like text
  // that does not parse.
  EXPECT_EQ(LoadXmlGame(game, ""), -70);
  EXPECT_EQ(LoadXmlGame(game, dir.Path() / "missing.xml"), -10);
}

TEST(XmlGameFile, BadIdsAreRenumberedSoThatEveryLineSurvives) {
  TempProgramDir dir;
  // No id, not a number, the root's 0, a duplicate, a negative number and one too large to
  // count on from; side lines name nodes by the first node read under an id.
  const std::string file = GameFile(
      "<main><move>h2e2</move><move id=\"x\">h9g7</move><move id=\"0\">h0g2</move><move id=\"3\">i9h9</move>"
      "<move id=\"3\">i0h0</move><move id=\"-4\">b9c7</move><move id=\"2147483647\">b0c2</move></main>"
      "<var id=\"3\"><move id=\"1\">b0c2</move><move id=\"5\">b9c7</move></var>"
      "<var id=\"0\"><move id=\"14\">c3c4</move></var>"
      "<var id=\"0\"><move>h2e2</move><move id=\"12\">b9c7</move></var>"
      "<var id=\"12\"><move id=\"12\">b0c2</move></var>");
  CGameChess game;
  ASSERT_EQ(LoadXmlGame(game, dir.Write("ids.xml", file)), 0);
  // The main line keeps all seven moves, although the ids x, 0, the second 3, -4 and 2147483647
  // cannot be used.
  EXPECT_EQ(PathOf(*game.Current()), "h2e2 h9g7 h0g2 i9h9 i0h0 b9c7 b0c2");

  std::set<int> indexes{0};
  int nodes = 0;
  auto collect = [&](auto& self, const CMoveNode& node) -> void {
    for (const CMoveNode* child : node.children) {
      ++nodes;
      EXPECT_GT(child->index, 0) << PathOf(*child);
      EXPECT_LE(child->index, game.NodeCounter()) << PathOf(*child);
      indexes.insert(child->index);
      self(self, *child);
    }
  };
  collect(collect, game.root);
  // 12 nodes: 7 main moves, 2 from the var on node 3, and c3c4 from the root. The second root
  // var's h2e2 is the main move already there, so only its b9c7 is new, and b0c2 hangs under that
  // b9c7.
  EXPECT_EQ(nodes, 12);
  // Every node carries its own number: 12 distinct numbers plus the root's 0, each within
  // 1..NodeCounter.
  EXPECT_EQ(int(indexes.size()), nodes + 1);
  // Var id 3 names i9h9, the first node read under 3, so this line is the second child of the
  // fourth main move.
  EXPECT_EQ(PathOf(*game.FindMainLineNode(4)->children[1]->children[0]), "h2e2 h9g7 h0g2 i9h9 b0c2 b9c7");
  // Var id 12 names the b9c7 read under 12 in the var before it, not the b0c2 of the same id
  // inside it.
  EXPECT_EQ(PathOf(*game.FindMainLineNode(1)->children[1]->children[0]), "h2e2 b9c7 b0c2");

  // New moves get numbers no node carries, and saving keeps every line.
  const std::string before = DumpGame(game);
  // A move added after loading gets a number no loaded node has; it is taken back before saving.
  EXPECT_FALSE(indexes.contains(Play(game, *game.Current(), "a9a8").index));
  game.GameTakeBackMoves(1);
  const std::filesystem::path path = dir.Path() / "again.xml";
  ASSERT_EQ(SaveXmlGame(game, path), 0);
  CGameChess again;
  ASSERT_EQ(LoadXmlGame(again, path), 0);
  EXPECT_EQ(DumpGame(again).substr(DumpGame(again).find("\nh2e2")), before.substr(before.find("\nh2e2")));
}

TEST(XmlGameFile, LineBreaksInCommentsSurvive) {
  TempProgramDir dir;
  CGameChess game;
  game.root.comment = "one\r\ntwo\nthree";
  Play(game, game.root, "h2e2").comment = "\n\tfour\n";
  const std::filesystem::path path = dir.Path() / "breaks.xml";
  ASSERT_EQ(SaveXmlGame(game, path), 0);
  CGameChess loaded;
  ASSERT_EQ(LoadXmlGame(loaded, path), 0);
  EXPECT_EQ(loaded.root.comment, "one\r\ntwo\nthree");
  // A comment that starts and ends with line breaks and holds a tab comes back exactly.
  EXPECT_EQ(loaded.Current()->comment, "\n\tfour\n");

  // Files whose comments hold plain line breaks read as before: runs of blanks become one.
  ASSERT_EQ(LoadXmlGame(loaded, dir.Write("plain.xml", GameFile("<main><move>h2e2</move><comment>a\r\n  b\n"
                                                                "</comment></main>"))),
            0);
  // Here "a\r\n  b\n" reads as "a b": the break and its blanks become one space, and the trailing
  // break is dropped.
  EXPECT_EQ(loaded.Current()->comment, "a b");
}

namespace {
// Collects the eleven header text fields through member pointers in a fixed order, so two games
// compare with a single vector equality; the result is not among them.
std::vector<std::string> HeaderTextsOf(const CGameChess& game) {
  std::vector<std::string> texts;
  for (std::string CGameHeader::*field :
       {&CGameHeader::event, &CGameHeader::site, &CGameHeader::date, &CGameHeader::round, &CGameHeader::red,
        &CGameHeader::black, &CGameHeader::redteam, &CGameHeader::blackteam, &CGameHeader::opening, &CGameHeader::ecco,
        &CGameHeader::annotator})
    texts.push_back(game.header.*field);
  return texts;
}

// Each node's comment after the moves that lead to it, sorted: the file may give side lines
// in another order.
std::vector<std::string> CommentsOf(const CGameChess& game) {
  std::vector<std::string> comments;
  // Walks the whole tree with an explicit stack, labelling each comment with the moves that lead
  // to it.
  std::vector<const CMoveNode*> due{&game.root};
  while (!due.empty()) {
    const CMoveNode* node = due.back();
    due.pop_back();
    comments.push_back(PathOf(*node) + ": " + node->comment);
    due.insert(due.end(), node->children.begin(), node->children.end());
  }
  // Sorting makes the list independent of child order and of the order of the walk.
  std::sort(comments.begin(), comments.end());
  return comments;
}
}  // namespace

TEST(XmlGameFile, HeaderTextsAndCommentsComeBackByteForByte) {
  // Leading blanks, lone line breaks, a single space, double tabs, trailing blanks, leading empty
  // lines and entity-like text must each come back unchanged from the program's own files, unlike
  // the folded blanks of hand-written ones.
  const std::string texts[] = {
      "\xC2\xC0  \xC7\xD5",  // 吕  钦
      "    indented comment",     "\r\n", "\n", " ", "two\t\ttabs", "ends in blanks  ", "\r\n\r\nafter empty lines\r\n",
      "&#x41; &amp; written out",
  };
  TempProgramDir dir;
  for (const std::string& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    CGameChess game;
    game.SetRedName(text);
    // The suffix and prefix make the texts in different places differ, so a mix-up between them
    // would show.
    game.SetEventName(text + "x");
    game.root.comment = text;
    Play(game, game.root, "h2e2").comment = text;
    // b2e2 is a second root child, so the text also passes through a var element.
    Play(game, game.root, "b2e2").comment = "x" + text;
    const std::filesystem::path path = dir.Path() / "texts.xml";
    ASSERT_EQ(SaveXmlGame(game, path), 0);
    CGameChess loaded;
    ASSERT_EQ(LoadXmlGame(loaded, path), 0);
    EXPECT_EQ(HeaderTextsOf(loaded), HeaderTextsOf(game));
    EXPECT_EQ(CommentsOf(loaded), CommentsOf(game));
  }
}

TEST(XmlGameFile, RealXqfFilesSavedAsXmlGiveBackTheirTexts) {
  TempProgramDir dir;
  int read = 0;
  // Every .xqf file in the shared data that loads is converted; files that fail to load are
  // skipped, and only the count at the end catches them.
  for (const auto& entry : std::filesystem::directory_iterator(SharedFile("xqf"))) {
    if (entry.path().extension() != ".xqf") continue;
    SCOPED_TRACE(entry.path().filename());
    CGameChess game;
    if (LoadXqfGame(entry.path(), game) != 0) continue;
    ++read;
    const std::filesystem::path path = dir.Path() / entry.path().filename().replace_extension(".xml");
    ASSERT_EQ(SaveXmlGame(game, path), 0);
    CGameChess loaded;
    ASSERT_EQ(LoadXmlGame(loaded, path), 0);
    EXPECT_EQ(HeaderTextsOf(loaded), HeaderTextsOf(game));
    std::vector<std::string> comments = CommentsOf(game);
    for (std::string& comment : comments) comment = StripAngleBrackets(comment);  // the file's one change
    EXPECT_EQ(CommentsOf(loaded), comments);
    std::vector<std::string> lines = ChineseLines(game);
    std::vector<std::string> linesRead = ChineseLines(loaded);
    // Both sides are sorted, since the XML may list side lines in another order.
    std::sort(lines.begin(), lines.end());
    std::sort(linesRead.begin(), linesRead.end());
    EXPECT_EQ(linesRead, lines);
  }
  // At least six files must have loaded, so the loop cannot pass by skipping them all.
  EXPECT_GE(read, 6);
}

namespace {
// The red player's name in the file: comments lose their angle brackets, header texts keep
// them.
const std::string kRedInFile = "\"Lu\" > 'Qin' ]]&gt; x";
// What the header holds after reading: the file's &gt; decodes to >, while the quotes, the
// apostrophes and the bare > are taken as they stand.
const std::string kRed = "\"Lu\" > 'Qin' ]]> x";

// A game file laid out as the program writes it, with one comment of `comment`.
std::string FileWithComment(const std::string& comment) {
  // Matches the program's own layout byte for byte, so that saving a game read from it can
  // reproduce the same file.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\r\n"
         "<!-- game tag means every game start -->\r\n"
         "<!-- no <  and > char in any text  -->\r\n"
         "<game id=\"Chinese Chess\">\r\n"
         "    <event />\r\n    <site />\r\n    <date />\r\n    <round />\r\n    <red>" +
         kRedInFile +
         "</red>\r\n    <black />\r\n"
         "    <redteam />\r\n    <blackteam />\r\n    <opening />\r\n    <ecco />\r\n    <annotator />\r\n"
         "    <result>*</result>\r\n"
         "    <fen>" +
         kStart +
         "</fen>\r\n"
         "    <comment />\r\n"
         "    <movelist total=\"1\">\r\n"
         "        <main>\r\n"
         "            <move id=\"1\">h2e2</move>\r\n"
         "            <comment>" +
         comment +
         "</comment>\r\n"
         "        </main>\r\n"
         "    </movelist>\r\n"
         "</game>\r\n";
}

// `unit` repeated, then `end`, so that the file around it has `fileSize` bytes.
std::string CommentFilling(std::size_t fileSize, const std::string& unit, const std::string& end) {
  // room is the number of comment bytes left once the file with only `end` as its comment is
  // counted; fileSize must be at least that size, since the subtraction is unsigned.
  const std::size_t room = fileSize - FileWithComment(end).size();
  std::string comment;
  comment.reserve(room + end.size());
  while (comment.size() + unit.size() <= room) comment += unit;
  comment.append(room - comment.size(), 'x');
  return comment + end;
}
}  // namespace

// Characters that need no entity are written as they are, so a game the program opened
// saves again, and the file it saves reads back as the same game.
TEST(XmlGameFile, WhatOpensSavesAndOpensAgain) {
  // &#32; reads back as a plain space, so the game's comment begins "a  b" with two blanks, and
  // saving writes that space as it is.
  const std::string unit = "\"it's\" 'that' a &#32;b ";
  const struct {
    const char* name;
    std::string comment;  // as written in the file
    std::string start;    // how the game's comment begins
  } cases[] = {
      {"three million quotes", std::string(3'000'000, '"'), std::string(3'000'000, '"')},
      {"a file of 16 MiB less one byte", CommentFilling((std::size_t(16) << 20) - 1, unit, "."),
       "\"it's\" 'that' a  b "},
  };
  TempProgramDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = FileWithComment(c.comment);
    CGameChess game;
    ASSERT_EQ(LoadXmlGame(game, dir.Write("opened.xml", file)), 0);
    // The save is made from the loaded game, not from the file's text, so the writer itself must
    // write the quotes and apostrophes unescaped to match.
    ASSERT_EQ(SaveXmlGame(game, dir.Path() / "saved.xml"), 0);
    CGameChess again;
    ASSERT_EQ(LoadXmlGame(again, dir.Path() / "saved.xml"), 0);
    EXPECT_TRUE(game.Current()->comment.starts_with(c.start));
    EXPECT_EQ(game.header.red, kRed);
    // The second load matches the first, so the save lost nothing.
    EXPECT_EQ(DumpGame(again), DumpGame(game));
    // Written as the program writes it, the file saves as it was.
    EXPECT_TRUE(dir.Read("saved.xml") == file);
  }
}

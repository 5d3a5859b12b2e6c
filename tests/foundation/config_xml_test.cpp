/*
 * Exercises loading and saving a CSetupManagerEx as config.xml inside a fresh temporary program
 * folder. The tests cover output against a golden file, result codes, the global setup object, and
 * per-field fallbacks for missing, out-of-range or folder-escaping values. They also cover GBK and
 * markup text, keeping the old file when a save fails, symbolic links, and XML size and depth
 * limits. Most reading cases start from values set by Mark, so that a field the file leaves alone
 * can be told apart from one it set.
 */
#include "config_xml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "base64.h"
#include "file_size_limit.h"
#include "hostile_xml.h"
#include "log_font.h"
#include "temp_program_dir.h"
#include "xml_shape.h"

namespace {

std::string Golden() {
  // The file is read in binary so that line endings are compared byte for byte. A missing file
  // gives an empty string, which DefaultsGiveTheGoldenFile rejects before comparing.
  std::ifstream in(std::string(XQ_SOURCE_DIR) + "/tests/foundation/golden/config_defaults.xml", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ConfigWith(const std::string& sections, const std::string& root = "<config id=\"config\">") {
  // The default root carries id="config". ResultCodes passes other roots to probe how the id is
  // checked.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n" + root + sections + "</config>";
}

std::string Base64(const std::string& text) {
  std::string encoded;
  // The result is ignored. This lets a test write a book name in the encoded form the loader
  // expects.
  Base64EncodeString(text, encoded);
  return encoded;
}

// Values the file must not disturb unless it says otherwise.
void Mark(CSetupManagerEx& s) {
  // Later checks look for 30, 20, 33, 7, mark.txt and record[2] {4, 5, 6} to show a value was kept
  // rather than read.
  s.timelimit.td = {40, 30};
  s.timelimit.ps = {20, 7};
  s.arena.record[2] = {4, 5, 6};
  s.aifight.depth = 33;
  s.aifight.threads = 7;
  s.aifight.fen = "mark.txt";
}

class ConfigXml : public ::testing::Test {
 protected:
  std::filesystem::path Path() const { return dir_.Path() / "config.xml"; }
  // Each test gets its own TempProgramDir, so files written by one test never reach another.
  TempProgramDir dir_;
};

}  // namespace

TEST_F(ConfigXml, DefaultsGiveTheGoldenFile) {
  CSetupManagerEx defaults;
  ASSERT_EQ(SaveConfigXml(Path(), defaults), 0);
  const std::string golden = Golden();
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(dir_.Read("config.xml"), golden);

  // Reading it back gives the defaults again, and saving them the same bytes.
  CSetupManagerEx read;
  // Every field set here must be overwritten by the load, or the second save would not match the
  // golden bytes.
  read.Reset();
  read.vm = 9;
  read.ui.colorfont = 77;
  read.openbook.name = "x.obk";
  read.arena.nickname = "someone";
  read.aifight.fen = "other.txt";
  ASSERT_EQ(LoadConfigXml(Path(), read), 0);
  ASSERT_EQ(SaveConfigXml(Path(), read), 0);
  EXPECT_EQ(dir_.Read("config.xml"), golden);
}

TEST_F(ConfigXml, ResultCodes) {
  CSetupManagerEx s;
  // An empty path gives -70, and a missing file -10. Malformed XML also gives -10.
  EXPECT_EQ(LoadConfigXml("", s), -70);
  EXPECT_EQ(LoadConfigXml(Path(), s), -10);
  dir_.Write("config.xml", "<config id=\"config\"><ui></config>");
  EXPECT_EQ(LoadConfigXml(Path(), s), -10);
  dir_.Write("config.xml", "<?xml version=\"1.0\" ?>\n<settings id=\"config\"><config id=\"config\" /></settings>");
  // A root that is not config gives -700. A config root without an id gives -1000, and then no
  // section is read at all.
  EXPECT_EQ(LoadConfigXml(Path(), s), -700);
  dir_.Write("config.xml", ConfigWith("<ui><showml>0</showml></ui>", "<config>"));
  EXPECT_EQ(LoadConfigXml(Path(), s), -1000);
  EXPECT_TRUE(s.ui.showml);  // no section is read
  // The id is matched without regard to case, so "CONFIG" loads and showml is read.
  dir_.Write("config.xml", ConfigWith("<ui><showml>0</showml></ui>", "<config id=\"CONFIG\">"));
  EXPECT_EQ(LoadConfigXml(Path(), s), 0);
  EXPECT_FALSE(s.ui.showml);

  // Saving to an empty path, or into a folder that does not exist, gives -13.
  EXPECT_EQ(SaveConfigXml("", s), -13);
  EXPECT_EQ(SaveConfigXml(dir_.Path() / "missing" / "config.xml", s), -13);
}

TEST_F(ConfigXml, TheSettingsOfTheRun) {
  SetSetupManager(nullptr);
  // The overloads without a setup object use the one given to SetSetupManager, and return -110
  // while none is set.
  EXPECT_EQ(LoadConfigXml(Path()), -110);
  EXPECT_EQ(SaveConfigXml(Path()), -110);
  CSetupManagerEx s;
  s.engine.threads = 16;
  SetSetupManager(&s);
  EXPECT_EQ(SaveConfigXml(Path()), 0);
  s.engine.threads = 1;
  EXPECT_EQ(LoadConfigXml(Path()), 0);
  EXPECT_EQ(s.engine.threads, 16);
  // Cleared so the global does not keep pointing at the local s after the test.
  SetSetupManager(nullptr);
}

TEST_F(ConfigXml, ReadingRules) {
  using Check = std::function<void(const CSetupManagerEx&)>;
  LOGFONTW defaultFont;
  InitDefaultLogFont(defaultFont);
  struct Case {
    const char* name;
    std::string sections;
    Check check;
  } cases[] = {
      {"missing sections keep their values", "",
       [](const CSetupManagerEx& s) {
         EXPECT_TRUE(s.ui.showml);
         EXPECT_EQ(s.vm, 0);
         EXPECT_EQ(s.timelimit.td.depth, 30);
         EXPECT_EQ(s.aifight.threads, 7);
       }},
      {"missing elements of ui", "<ui></ui>",
       [&](const CSetupManagerEx& s) {
         // Once ui is present, each element it lacks takes its default: vm becomes 5 here.
         // Out-of-range or unreadable vm gives 0 instead.
         EXPECT_EQ(s.vm, 5);
         EXPECT_FALSE(s.ui.showml);
         EXPECT_EQ(s.ui.colorfont, 0xFFFFFFu);
         EXPECT_EQ(s.ui.windowsize, 1);
         EXPECT_EQ(s.ui.piece, "default.bmp");
         EXPECT_EQ(s.ui.langini, "lang_gb.ini");
         EXPECT_EQ(s.ui.logfont, defaultFont);
       }},
      {"empty elements", "<ui><vm></vm><showtime /><colorfont/></ui>",
       [](const CSetupManagerEx& s) {
         EXPECT_EQ(s.vm, 5);
         EXPECT_FALSE(s.ui.showtime);
         EXPECT_EQ(s.ui.colorfont, 0xFFFFFFu);
       }},
      {"out-of-range numbers give defaults",
       "<ui><vm>13</vm><windowsize>9</windowsize><boardsize>-1</boardsize><colorfont>16777216</colorfont></ui>"
       "<engine><threads>65</threads><hashsize>64</hashsize></engine><openbook><leave>301</leave></openbook>",
       [](const CSetupManagerEx& s) {
         // Bounds shown by these cases: vm 13 gives 0 where 12 is kept, and windowsize 9 gives 1
         // where 5 is kept. colorfont 16777216 gives 0xFFFFFF where 255 is kept. threads 65 gives
         // 2 where 8 is kept, and hashsize 64 gives 256 where 65536 is kept.
         EXPECT_EQ(s.vm, 0);
         EXPECT_EQ(s.ui.windowsize, 1);
         EXPECT_EQ(s.ui.boardsize, 2);
         EXPECT_EQ(s.ui.colorfont, 0xFFFFFFu);
         EXPECT_EQ(s.engine.threads, 2);
         EXPECT_EQ(s.engine.hashsize, 256);
         EXPECT_EQ(s.openbook.leave, 5);
       }},
      {"in-range numbers and flags",
       "<ui><vm>12</vm><alwaystop>yes</alwaystop><showml>000</showml><windowsize>5</windowsize>"
       "<colorfont>255</colorfont></ui><engine><threads>8</threads><hashsize>65536</hashsize></engine>"
       "<var><judgedraw>0</judgedraw><uccilog>1</uccilog><showdot>0</showdot></var>",
       [](const CSetupManagerEx& s) {
         EXPECT_EQ(s.vm, 12);
         // "yes" reads as true and "000" as false. showdot is read from the var section into
         // ui.showdot, and gbmove, which is absent, comes out false.
         EXPECT_TRUE(s.ui.alwaystop);
         EXPECT_FALSE(s.ui.showml);
         EXPECT_EQ(s.ui.windowsize, 5);
         EXPECT_EQ(s.ui.colorfont, 255u);
         EXPECT_EQ(s.engine.threads, 8);
         EXPECT_EQ(s.engine.hashsize, 65536);
         EXPECT_FALSE(s.var.judgedraw);
         EXPECT_TRUE(s.var.uccilog);
         EXPECT_FALSE(s.ui.showdot);
         EXPECT_FALSE(s.var.gbmove);
       }},
      {"unreadable theme", "<ui><vm>x</vm></ui>", [](const CSetupManagerEx& s) { EXPECT_EQ(s.vm, 0); }},
      {"mode 1 reads only its own pair",
       "<timelimit><mode>1</mode><td.depth>50</td.depth><ps.minu>60</ps.minu><ps.plusec>0</ps.plusec></timelimit>",
       [](const CSetupManagerEx& s) {
         // With mode 1, td.depth 50 is skipped while both ps values are read, including ps.plusec
         // 0.
         EXPECT_EQ(s.timelimit.mode, TIME_PER_GAME);
         EXPECT_EQ(s.timelimit.td.depth, 30);
         EXPECT_EQ(s.timelimit.ps.minu, 60);
         EXPECT_EQ(s.timelimit.ps.plusec, 0);
       }},
      {"mode 0 reads depth and seconds",
       "<timelimit><mode>0</mode><td.depth>11</td.depth><td.sec>86400</td.sec></timelimit>",
       [](const CSetupManagerEx& s) {
         EXPECT_EQ(s.timelimit.mode, TIME_PER_MOVE);
         // With mode 0, td.depth 11 comes out as 22 while td.sec 86400 is kept. The ps pair keeps
         // Mark's 20.
         EXPECT_EQ(s.timelimit.td.depth, 22);
         EXPECT_EQ(s.timelimit.td.sec, 86400);
         EXPECT_EQ(s.timelimit.ps.minu, 20);
       }},
      {"another mode reads no pair", "<timelimit><mode>7</mode><td.depth>50</td.depth></timelimit>",
       [](const CSetupManagerEx& s) {
         // An unknown mode 7 falls back to TIME_PER_MOVE, and neither pair is read, so both keep
         // Mark's values.
         EXPECT_EQ(s.timelimit.mode, TIME_PER_MOVE);
         EXPECT_EQ(s.timelimit.td.depth, 30);
         EXPECT_EQ(s.timelimit.ps.minu, 20);
       }},
      {"empty book name", "<openbook><name></name></openbook>",
       [](const CSetupManagerEx& s) {
         // An empty book name turns the book off and restores the default name.
         EXPECT_FALSE(s.openbook.use);
         EXPECT_EQ(s.openbook.name, "default.obk");
       }},
      {"names that would leave their folder",
       "<ui><piece>../../x.bmp</piece><boardbk>..</boardbk><viewbk>sub\\v.png</viewbk>"
       "<langini>/etc/passwd</langini></ui><engine><name>../bin/sh</name></engine>"
       "<openbook><name>" +
           Base64("../book.obk") +
           "</name></openbook>"
           "<aifight><engine name=\"a\" path=\"../a\" /><engine name=\"b\" path=\"C:\\b.exe\" />"
           "<tl depth=\"22\" sec=\"15\" /><fen>../fen.txt</fen></aifight>",
       [](const CSetupManagerEx& s) {
         // A name with a ".." part, a slash or backslash, or an absolute path falls back to its
         // default. The aifight engine name "a" is kept while both paths fall back, and the fen
         // becomes fen.txt. The book name is checked after Base64 decoding.
         EXPECT_EQ(s.ui.piece, "default.bmp");
         EXPECT_EQ(s.ui.boardbk, "default.png");
         EXPECT_EQ(s.ui.viewbk, "default.png");
         EXPECT_EQ(s.ui.langini, "lang_gb.ini");
         EXPECT_EQ(s.engine.name, "vqchess");
         EXPECT_EQ(s.openbook.name, "default.obk");
         EXPECT_EQ(s.aifight.engineName[0], "a");
         EXPECT_EQ(s.aifight.enginePath[0], "vqchess.exe");
         EXPECT_EQ(s.aifight.enginePath[1], "eleeye.exe");
         EXPECT_EQ(s.aifight.fen, "fen.txt");
       }},
      {"plain names", "<ui><piece>..wood.bmp</piece></ui><engine><name>eleeye</name></engine>",
       [](const CSetupManagerEx& s) {
         // Dots inside a file name are allowed, so "..wood.bmp" is kept.
         EXPECT_EQ(s.ui.piece, "..wood.bmp");
         EXPECT_EQ(s.engine.name, "eleeye");
       }},
      {"a font record that is none", "<ui><logfont>22 serialization::archive 14</logfont></ui>",
       [&](const CSetupManagerEx& s) { EXPECT_EQ(s.ui.logfont, defaultFont); }},
      {"a font height at the integer limit",
       "<ui><logfont>22 serialization::archive 13 0 0 -2147483648 0 0 0 700 0 0 0 1 7 0 0 0 0</logfont></ui>",
       [](const CSetupManagerEx& s) {
         // A height of INT_MIN is limited to -LOGFONT_MAX_HEIGHT.
         EXPECT_EQ(s.ui.logfont.lfHeight, -LOGFONT_MAX_HEIGHT);
         EXPECT_EQ(s.ui.logfont.lfWeight, 700);
       }},
      {"arena",
       "<arena><nickname>  a   b  </nickname><grade>10</grade><color>2</color><record>7,8:x,2,5</record></arena>",
       [](const CSetupManagerEx& s) {
         EXPECT_EQ(s.arena.nickname, "a b");  // TinyXML condenses white space
         EXPECT_FALSE(s.arena.gender);
         // grade 10 gives 0 and color 2 gives RED. gender is absent and comes out false. From the
         // malformed record text, record[0] becomes zeros, record[1] becomes {0, 2, 5}, and
         // record[2] keeps Mark's values.
         EXPECT_EQ(s.arena.grade, 0);
         EXPECT_EQ(s.arena.color, RED);
         EXPECT_EQ(s.arena.record[0], (std::array<int, 3>{0, 0, 0}));
         EXPECT_EQ(s.arena.record[1], (std::array<int, 3>{0, 2, 5}));
         EXPECT_EQ(s.arena.record[2], (std::array<int, 3>{4, 5, 6}));
       }},
      {"arena in range", "<arena><gender>1</gender><grade>9</grade><color>1</color></arena>",
       [](const CSetupManagerEx& s) {
         EXPECT_TRUE(s.arena.gender);
         EXPECT_EQ(s.arena.grade, 9);
         EXPECT_EQ(s.arena.color, BLACK);
       }},
      {"aifight with one engine only stops there", "<aifight><engine name=\"x\" path=\"x.exe\" /></aifight>",
       [](const CSetupManagerEx& s) {
         // After a single engine the section's reading stops, so depth, threads and fen keep
         // Mark's values, and the second engine keeps its constructor name.
         EXPECT_EQ(s.aifight.engineName[0], "x");
         EXPECT_EQ(s.aifight.enginePath[0], "x.exe");
         EXPECT_EQ(s.aifight.engineName[1], "eleeye");
         EXPECT_EQ(s.aifight.depth, 33);
         EXPECT_EQ(s.aifight.threads, 7);
         EXPECT_EQ(s.aifight.fen, "mark.txt");
       }},
      {"aifight takes the element after the first engine as the second",
       "<aifight><engine name=\"x\" path=\"x.exe\" /><tl depth=\"40\" /><threads>4</threads></aifight>",
       [](const CSetupManagerEx& s) {
         // The tl element is taken as the second engine, giving an empty name and path, yet it
         // still supplies depth 40. Elements that are absent take defaults, and fen comes out
         // empty.
         EXPECT_EQ(s.aifight.engineName[1], "");
         EXPECT_EQ(s.aifight.enginePath[1], "");
         EXPECT_EQ(s.aifight.depth, 40);
         EXPECT_EQ(s.aifight.sec, 15);
         EXPECT_EQ(s.aifight.threads, 4);
         EXPECT_EQ(s.aifight.hashsize, 256);
         EXPECT_EQ(s.aifight.round, 1);
         EXPECT_EQ(s.aifight.fen, "");
       }},
      {"aifight numbers out of range",
       "<aifight><engine/><engine/><tl depth=\"5\" sec=\"0\" /><threads>0</threads><hashsize>1</hashsize>"
       "<round>101</round></aifight>",
       [](const CSetupManagerEx& s) {
         // The fallbacks are depth 5 to 22, sec 0 to 15, threads 0 to 1, hashsize 1 to 256 and
         // round 101 to 1.
         EXPECT_EQ(s.aifight.depth, 22);
         EXPECT_EQ(s.aifight.sec, 15);
         EXPECT_EQ(s.aifight.threads, 1);
         EXPECT_EQ(s.aifight.hashsize, 256);
         EXPECT_EQ(s.aifight.round, 1);
       }},
  };
  for (const auto& c : cases) {
    // The trace names the failing case. Each case starts from a fresh, marked object.
    SCOPED_TRACE(c.name);
    dir_.Write("config.xml", ConfigWith(c.sections));
    CSetupManagerEx s;
    Mark(s);
    ASSERT_EQ(LoadConfigXml(Path(), s), 0);
    c.check(s);
  }
}

TEST_F(ConfigXml, TextsWithMarkupAndGbkSurviveSaving) {
  // 唷 (E0 A1) and 遐 (E5 DA): in UTF-8 mode their first bytes would swallow the "<".
  CSetupManagerEx s;
  // The markup characters and quotes must be escaped on saving and restored on reading.
  s.arena.nickname = "a<b & \"c\" \xE0\xA1";
  s.ui.piece = "\xE5\xDA.bmp";
  s.aifight.engineName[0] = "R&D\xE5\xDA";
  s.aifight.fen = "\xE0\xA1";
  // The name is 76 bytes, which encode to 104 characters, so a CRLF falls inside the element.
  s.openbook.name = std::string(70, 'b') + "\xE5\xDA.obk";  // Base64 over two lines
  s.timelimit.mode = TIME_PER_GAME;
  ASSERT_EQ(SaveConfigXml(Path(), s), 0);
  std::string text = dir_.Read("config.xml");
  // TIME_PER_GAME writes only the ps pair, so no td element appears.
  EXPECT_NE(text.find("<ps.minu>10</ps.minu>"), std::string::npos);
  EXPECT_EQ(text.find("td.depth"), std::string::npos);
  EXPECT_EQ(text.find("td.sec"), std::string::npos);

  CSetupManagerEx read;
  ASSERT_EQ(LoadConfigXml(Path(), read), 0);
  EXPECT_EQ(read.arena.nickname, s.arena.nickname);
  EXPECT_EQ(read.ui.piece, s.ui.piece);
  EXPECT_EQ(read.aifight.engineName[0], s.aifight.engineName[0]);
  EXPECT_EQ(read.aifight.fen, s.aifight.fen);
  EXPECT_EQ(read.openbook.name, s.openbook.name);
  EXPECT_EQ(read.timelimit.mode, TIME_PER_GAME);
}

TEST_F(ConfigXml, AFailedSaveKeepsTheOldFile) {
  CSetupManagerEx s;
  ASSERT_EQ(SaveConfigXml(Path(), s), 0);
  s.vm = 3;
  {
    FileSizeLimit diskFull(100);
    // With the limit of 100 in place the save fails with -13. The file must still hold the golden
    // bytes of the first save, not part of the new one.
    EXPECT_EQ(SaveConfigXml(Path(), s), -13);
  }
  EXPECT_EQ(dir_.Read("config.xml"), Golden());
}

TEST_F(ConfigXml, TextsKeepEveryBlank) {
  CSetupManagerEx s;
  // Leading, trailing and repeated blanks and a tab must survive a round trip, even though TinyXML
  // condenses white space in plain text.
  s.arena.nickname = "  a   b  ";
  s.ui.piece = "my  wood.bmp";
  s.ui.langini = " lang.ini";
  s.engine.name = "tab\tengine";
  s.aifight.engineName[0] = "  two  ";
  s.aifight.fen = "fen.txt ";
  CSetupManagerEx blanks;
  // A nickname of blanks only must also come back, replacing "other" in the object it is read
  // into.
  blanks.arena.nickname = "   ";
  for (const CSetupManagerEx* saved : {&s, &blanks}) {
    ASSERT_EQ(SaveConfigXml(Path(), *saved), 0);
    CSetupManagerEx read;
    read.arena.nickname = "other";
    ASSERT_EQ(LoadConfigXml(Path(), read), 0);
    EXPECT_EQ(BuildConfigXml(read), BuildConfigXml(*saved));
  }
}

TEST_F(ConfigXml, SavingThroughASymbolicLinkKeepsTheLink) {
  // Settings kept in a folder of their own, linked from the program folder.
  dir_.Write("dotfiles/config.xml", "old");
  // The link is relative, so it resolves inside the temporary folder.
  std::filesystem::create_symlink("dotfiles/config.xml", Path());
  ASSERT_EQ(SaveConfigXml(Path(), CSetupManagerEx()), 0);
  // The new content goes to the target of the link, and the link itself stays a link.
  EXPECT_TRUE(std::filesystem::is_symlink(Path()));
  EXPECT_EQ(dir_.Read("dotfiles/config.xml"), Golden());
}

TEST_F(ConfigXml, FilesBeyondTheXmlLimitsChangeNothing) {
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"nested 60000 deep", ConfigWith("<ui><showml>0</showml>" + NestedXml(60000, "", "<x>", "</x>") + "</ui>")},
      {"30000 attributes",
       ConfigWith("<ui><showml>0</showml></ui><aifight><engine" + XmlAttributes(30000) + "/></aifight>")},
      {"too large", ConfigWith("<ui><showml>0</showml><viewbk>" + std::string(kXmlMaxBytes, 'v') + "</viewbk></ui>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir_.Write("config.xml", c.file);
    CSetupManagerEx s;
    Mark(s);
    const std::string before = BuildConfigXml(s);
    // The load fails with -10 and changes nothing, not even the showml element that comes before
    // the fault.
    EXPECT_EQ(LoadConfigXml(Path(), s), -10);
    EXPECT_EQ(BuildConfigXml(s), before);
  }
}

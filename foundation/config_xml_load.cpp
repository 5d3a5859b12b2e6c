/*
 * Reads an XML config file back into a CSetupManagerEx, checking each value before it is stored.
 * LoadConfigXml checks the root element and its id, then hands each named section, in a fixed
 * table order, to its loader through a SectionReader. That reader turns child element texts into
 * flags, ranged numbers or bare file names. Numbers outside their range and names holding path
 * parts fall back to the value of a freshly constructed settings struct. An absent section or a
 * failing loader does not stop the others.
 */
#include <algorithm>

#include "base64.h"
#include "config_xml.h"
#include "log_font.h"
#include "number_text.h"
#include "path_text.h"
#include "text_case.h"
#include "xml_readers.h"

namespace {

// An empty text, an unreadable one and one outside the range all give the default.
int RangedValue(const std::string& text, SettingRange range, int def) {
  // An absent element reads as empty text, so it takes the default without being parsed.
  if (text.empty()) return def;
  int value = StrToInt(text);
  // For example, text holding a number outside the range gives def rather than a clipped value.
  return range.Contains(value) ? value : def;
}

// The settings of one section element.
class SectionReader {
 public:
  // Only a reference to the holder is kept, so the reader must not outlive it.
  SectionReader(const XmlDocHolder& holder, const TiXmlElement* section) : holder_(holder), section_(section) {}

  std::string Text(const char* name) const { return XmlChildText(holder_, name, section_); }
  bool Flag(const char* name) const {
    std::string text = Text(name);
    // An absent element is false, whatever StrToBool would make of empty text.
    return !text.empty() && StrToBool(text);
  }
  int Ranged(const char* name, SettingRange range, int def) const { return RangedValue(Text(name), range, def); }
  std::string FileName(const char* name, const std::string& def) const {
    std::string text = Text(name);
    // A name holding path parts is refused, so only a bare file name is ever stored.
    return text.empty() || HasPathParts(text) ? def : text;
  }
  const TiXmlElement* Child(const char* name) const { return XmlFindChild(holder_, name, section_); }

 private:
  const XmlDocHolder& holder_;
  const TiXmlElement* section_;
};

// The vm value taken when the element is absent.
constexpr int kThemeWhenMissing = 5;
const char* const kDefaultBook = "default.obk";

int LoadUiSection(const SectionReader& r, CSetupManagerEx& s) {
  // A default-constructed UISettings supplies the fallback for each checked field.
  const UISettings defaults;
  UISettings& ui = s.ui;
  std::string vm = r.Text("vm");
  // An absent vm gives kThemeWhenMissing, while a present but unreadable or out-of-range one gives
  // 0.
  s.vm = vm.empty() ? kThemeWhenMissing : RangedValue(vm, THEME_RANGE, 0);
  ui.alwaystop = r.Flag("alwaystop");
  ui.showml = r.Flag("showml");
  ui.showtime = r.Flag("showtime");
  ui.windowsize = r.Ranged("windowsize", WINDOW_SIZE_RANGE, defaults.windowsize);
  ui.boardsize = r.Ranged("boardsize", BOARD_SIZE_RANGE, defaults.boardsize);
  std::string color = r.Text("colorfont");
  // An absent colour becomes 0xFFFFFF and a larger value is clipped to it, so at most 24 bits are
  // kept; for example 0x1000000 gives 0xFFFFFF.
  ui.colorfont = color.empty() ? 0xFFFFFF : std::min<std::uint32_t>(StrToUInt(color), 0xFFFFFF);
  ui.piece = r.FileName("piece", defaults.piece);
  ui.boardbk = r.FileName("boardbk", defaults.boardbk);
  ui.viewbk = r.FileName("viewbk", defaults.viewbk);
  ui.langini = r.FileName("langini", defaults.langini);
  if (LogFontFromString(r.Text("logfont"), ui.logfont) != RC_OK) ui.logfont = defaults.logfont;
  return RC_OK;
}

int LoadEngineSection(const SectionReader& r, CSetupManagerEx& s) {
  const EngineSettings defaults;
  s.engine.threads = r.Ranged("threads", THREADS_RANGE, defaults.threads);
  s.engine.hashsize = r.Ranged("hashsize", HASH_SIZE_RANGE, defaults.hashsize);
  s.engine.name = r.FileName("name", defaults.name);
  return RC_OK;
}

int LoadTimeLimitSection(const SectionReader& r, CSetupManagerEx& s) {
  const TimeLimitSettings defaults;
  TimeLimitSettings& t = s.timelimit;
  std::string mode = r.Text("mode");
  // An empty mode reads as 0. An unknown mode becomes per move without touching td, so the
  // previous depth and seconds stay; likewise each known mode leaves the other mode's fields as
  // they were.
  switch (mode.empty() ? 0 : StrToInt(mode)) {
    case TIME_PER_MOVE:
      t.mode = TIME_PER_MOVE;
      t.td.depth = r.Ranged("td.depth", DEPTH_RANGE, defaults.td.depth);
      t.td.sec = r.Ranged("td.sec", SECONDS_RANGE, defaults.td.sec);
      break;
    case TIME_PER_GAME:
      t.mode = TIME_PER_GAME;
      t.ps.minu = r.Ranged("ps.minu", GAME_MINUTES_RANGE, defaults.ps.minu);
      t.ps.plusec = r.Ranged("ps.plusec", INCREMENT_RANGE, defaults.ps.plusec);
      break;
    default:
      t.mode = TIME_PER_MOVE;
  }
  return RC_OK;
}

int LoadOpenbookSection(const SectionReader& r, CSetupManagerEx& s) {
  const OpenbookSettings defaults;
  s.openbook.use = r.Flag("use");
  s.openbook.leave = r.Ranged("leave", BOOK_LEAVE_RANGE, defaults.leave);
  std::string name;
  Base64DecodeString(r.Text("name"), name);
  // An absent, empty or path-holding name gives the default book.
  s.openbook.name = name.empty() || HasPathParts(name) ? kDefaultBook : name;
  return RC_OK;
}

int LoadVarSection(const SectionReader& r, CSetupManagerEx& s) {
  VarSettings& v = s.var;
  v.judgedraw = r.Flag("judgedraw");
  v.uccilog = r.Flag("uccilog");
  v.autosave = r.Flag("autosave");
  v.soundmv = r.Flag("soundmv");
  v.soundcap = r.Flag("soundcap");
  v.soundchk = r.Flag("soundchk");
  // These two are UI fields, read here because BuildVarSection writes them in the var section.
  s.ui.showarrow = r.Flag("showarrow");
  s.ui.showdot = r.Flag("showdot");
  v.gbmove = r.Flag("gbmove");
  return RC_OK;
}

int LoadArenaSection(const SectionReader& r, CSetupManagerEx& s) {
  ArenaSettings& a = s.arena;
  // The nickname is taken as it stands, with no check.
  a.nickname = r.Text("nickname");
  a.gender = r.Flag("gender");
  a.grade = r.Ranged("grade", ARENA_GRADE_RANGE, 0);
  // A colour outside the range from RED to BLACK, or an absent one, gives RED.
  a.color = Color(r.Ranged("color", {RED, BLACK}, RED));
  // The record text is the one FormatArenaRecord wrote.
  s.ParseArenaRecord(r.Text("record"));
  return RC_OK;
}

// The name and file of one engine; false when there is no element.
bool LoadAiFightEngine(const TiXmlElement* element, const MatchSettings& defaults, std::size_t i, MatchSettings& m) {
  if (!element) return false;
  m.engineName[i] = XmlAttribute(element, "name");
  std::string path = XmlAttribute(element, "path");
  // The name is taken as is; an empty path is kept too, unlike FileName, and only a path holding
  // parts gets the default.
  m.enginePath[i] = HasPathParts(path) ? defaults.enginePath[i] : path;
  return true;
}

int LoadAiFightSection(const SectionReader& r, CSetupManagerEx& s) {
  const MatchSettings defaults;
  MatchSettings& m = s.aifight;
  const TiXmlElement* first = r.Child("engine");
  // The second engine is whatever element follows the first, whatever its name. If either is
  // missing the section stops with RC_BAD_ELEMENT and leaves tl, threads and the rest unchanged,
  // though the first engine may already be overwritten.
  if (!LoadAiFightEngine(first, defaults, 0, m)) return RC_BAD_ELEMENT;
  if (!LoadAiFightEngine(first->NextSiblingElement(), defaults, 1, m)) return RC_BAD_ELEMENT;
  const TiXmlElement* tl = r.Child("tl");
  if (!tl) return RC_BAD_ELEMENT;
  m.depth = RangedValue(XmlAttribute(tl, "depth"), DEPTH_RANGE, defaults.depth);
  m.sec = RangedValue(XmlAttribute(tl, "sec"), SECONDS_RANGE, defaults.sec);
  m.threads = r.Ranged("threads", THREADS_RANGE, defaults.threads);
  m.hashsize = r.Ranged("hashsize", HASH_SIZE_RANGE, defaults.hashsize);
  m.round = r.Ranged("round", MATCH_ROUNDS_RANGE, defaults.round);
  std::string fen = r.Text("fen");
  // An empty fen is kept.
  m.fen = HasPathParts(fen) ? defaults.fen : fen;
  return RC_OK;
}

using SectionLoader = int (*)(const SectionReader&, CSetupManagerEx&);

int LoadConfigSection(const XmlDocHolder& holder, const TiXmlElement* config, const char* name, SectionLoader load,
                      CSetupManagerEx& setup) {
  const TiXmlElement* section = XmlFindChild(holder, name, config);
  // RC_BAD_ELEMENT when the section element is absent; otherwise the loader's result.
  return section ? load(SectionReader(holder, section), setup) : RC_BAD_ELEMENT;
}

}  // namespace

int LoadConfigXml(const std::filesystem::path& path, CSetupManagerEx& setup) {
  if (path.empty()) return RC_EMPTY_ARGUMENT;
  XmlDocHolder holder;
  if (!holder.LoadFile(path)) return RC_FILE_NOT_READ;
  const TiXmlElement* config = XmlFindChild(holder, "config");
  if (!config) return RC_NO_ROOT_ELEMENT;
  // The id is compared without regard to case.
  if (!EqualsNoCase(XmlAttribute(config, "id"), "config")) return RC_BAD_ELEMENT;
  const std::pair<const char*, SectionLoader> sections[] = {
      {"ui", LoadUiSection},
      {"engine", LoadEngineSection},
      {"timelimit", LoadTimeLimitSection},
      {"openbook", LoadOpenbookSection},
      {"var", LoadVarSection},
      {"arena", LoadArenaSection},
      {"aifight", LoadAiFightSection},
  };
  // A missing or short section leaves the rest of its fields as they are.
  for (const auto& [name, load] : sections) LoadConfigSection(holder, config, name, load, setup);
  // The loaders' results are dropped, so RC_OK means only that the root was found and accepted.
  return RC_OK;
}

int LoadConfigXml(const std::filesystem::path& path) {
  CSetupManagerEx* setup = GetSetupManager();
  // RC_MISSING_OBJECT when there is no setup manager.
  return setup ? LoadConfigXml(path, *setup) : RC_MISSING_OBJECT;
}

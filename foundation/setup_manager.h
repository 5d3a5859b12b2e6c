// The settings object of the program: every setting with its default. The interface
// changes fields in place; config.xml keeps them between runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "logfont.h"
#include "time_limit_mode.h"
#include "types.h"

// Ranges of the numeric settings, both ends included.
struct SettingRange {
  int lo;
  int hi;
  constexpr bool Contains(int value) const { return value >= lo && value <= hi; }
};
inline constexpr SettingRange THEME_RANGE{0, 12};
inline constexpr SettingRange WINDOW_SIZE_RANGE{0, 5};
inline constexpr SettingRange BOARD_SIZE_RANGE{0, 3};
inline constexpr SettingRange THREADS_RANGE{1, 64};
inline constexpr SettingRange HASH_SIZE_RANGE{128, 65536};
inline constexpr SettingRange DEPTH_RANGE{12, 100};
inline constexpr SettingRange SECONDS_RANGE{1, 86400};
inline constexpr SettingRange GAME_MINUTES_RANGE{1, 1440};
inline constexpr SettingRange INCREMENT_RANGE{0, 3600};
inline constexpr SettingRange BOOK_LEAVE_RANGE{1, 300};
inline constexpr SettingRange ARENA_GRADE_RANGE{0, 9};
inline constexpr SettingRange MATCH_ROUNDS_RANGE{1, 100};

class CSetupManager {
 public:
  CSetupManager() = default;
  CSetupManager(const CSetupManager&) = delete;
  CSetupManager& operator=(const CSetupManager&) = delete;
  virtual ~CSetupManager() = default;

  virtual void Reset() { vm = 0; }

  // Number of the visual theme, 0-12.
  std::int32_t vm = 0;
};

// What the board view shows and how it looks.
struct UISettings {
  UISettings() { ResetDefaults(); }
  void ResetDefaults();

  bool alwaystop;
  bool showml;
  bool showtime;
  bool showarrow;
  bool showdot;
  int windowsize;           // 0 800x600, 1 1024x768, 2 1280x1024, 3 1680x1050, 4 1920x1080, 5 maximised
  int boardsize;            // 0 small, 1 middle, 2 big, 3 huge
  std::uint32_t colorfont;  // 0x00BBGGRR
  std::string piece;        // file names in img/piece, img/board and img/view
  std::string boardbk;
  std::string viewbk;
  std::string langini;  // language file in the program folder
  LOGFONTW logfont;
};

struct EngineSettings {
  int threads = 2;
  int hashsize = 256;            // MB
  std::string name = "vqchess";  // program file in the engine folder
};

struct TimeLimitSettings {
  struct DepthAndSeconds {
    int sec = 15;
    int depth = 22;
  };
  struct GameAndIncrement {
    int minu = 10;
    int plusec = 3;
  };
  TimeLimitMode mode = TIME_PER_MOVE;
  DepthAndSeconds td;
  GameAndIncrement ps;
};

struct OpenbookSettings {
  bool use = true;
  int leave = 5;                     // moves after which the book is no longer asked
  std::string name = "vqchess.obk";  // file in the openbook folder
};

struct VarSettings {
  bool judgedraw = true;
  bool uccilog = false;
  bool autosave = false;
  bool soundmv = true;
  bool soundcap = true;
  bool soundchk = true;
  bool gbmove = true;  // moves in Chinese notation
};

inline constexpr int ARENA_LEVELS = ARENA_GRADE_RANGE.hi + 1;

// Game minutes and increment seconds of the arena's first five levels (and of the engine
// page's strength presets).
struct ArenaLevelTime {
  int minutes;
  int increment;
};
inline constexpr std::array<ArenaLevelTime, 5> ArenaLevelTimes{{{1, 0}, {3, 0}, {9, 0}, {18, 5}, {30, 10}}};

struct ArenaSettings {
  std::string nickname;
  bool gender = true;  // 1 male, 0 female
  int grade = 0;       // current level, 0-9
  Color color = RED;
  // Per level: wins, losses and draws.
  std::array<std::array<int, 3>, ARENA_LEVELS> record{};
};

// Settings of a match between two engines.
struct MatchSettings {
  MatchSettings() { ResetDefaults(); }
  void ResetDefaults();

  std::array<std::string, 2> engineName;
  std::array<std::string, 2> enginePath;
  int sec;
  int depth;
  int threads;
  int hashsize;
  int round;
  std::string fen;  // file of start positions in the aifight folder
};

class CSetupManagerEx : public CSetupManager {
 public:
  // Everything but the arena and match groups.
  void Reset() override;
  void SetLogFont(const LOGFONTW& font) { ui.logfont = font; }
  void SetEngineName(std::string name) { engine.name = std::move(name); }

  // The record as ten groups "wins,losses,draws" joined by ":". Reading skips empty
  // groups and parts, uses the first ten groups, gives a group of fewer than three parts
  // the counts 0, 0, 0 and a negative or unreadable count 0; levels beyond the groups
  // keep their counts, and an empty text changes nothing.
  void ParseArenaRecord(std::string_view text);
  std::string FormatArenaRecord() const;

  UISettings ui;
  EngineSettings engine;
  TimeLimitSettings timelimit;
  OpenbookSettings openbook;
  VarSettings var;
  ArenaSettings arena;
  MatchSettings aifight;
};

// The settings of the run, set once by the application right after it makes them.
CSetupManagerEx* GetSetupManager();
void SetSetupManager(CSetupManagerEx* setup);

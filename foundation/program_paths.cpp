/*
 * Builds each path from GetProgramDir on every call, with nothing cached. When the program folder
 * is empty, the results are relative paths such as "img/view".
 */
#include "program_paths.h"

#include <string>

#include "program_dir.h"

std::filesystem::path GetImgDir() { return GetProgramDir() / "img"; }
std::filesystem::path GetViewImgDir() { return GetImgDir() / "view"; }
std::filesystem::path GetBoardImgDir() { return GetImgDir() / "board"; }
std::filesystem::path GetPieceImgDir() { return GetImgDir() / "piece"; }
std::filesystem::path GetMiscImgDir() { return GetImgDir() / "misc"; }
std::filesystem::path GetTimerImgDir() { return GetImgDir() / "timer"; }
std::filesystem::path GetLogoImgDir() { return GetImgDir() / "logo"; }
std::filesystem::path GetArenaImgDir() { return GetImgDir() / "arena"; }
// `n` is written in decimal: 3 gives img/arena/enemy3.jpg, and -2 gives enemy-2.jpg.
std::filesystem::path GetArenaEnemyImagePath(int n) { return GetArenaImgDir() / ("enemy" + std::to_string(n) + ".jpg"); }
std::filesystem::path GetAiFightDir() { return GetProgramDir() / "aifight"; }
std::filesystem::path GetSoundDir() { return GetProgramDir() / "snd"; }
std::filesystem::path GetOpenbookDir() { return GetProgramDir() / "openbook"; }
std::filesystem::path GetAutosaveDir() { return GetProgramDir() / "autosave"; }
std::filesystem::path GetLibDir() { return GetProgramDir() / "lib"; }
std::filesystem::path GetEngineDir() { return GetProgramDir() / "engine"; }
// The settings file sits directly in the program folder, not in a subfolder.
std::filesystem::path GetConfigPath() { return GetProgramDir() / "config.xml"; }
std::filesystem::path GetEngineLogPath() { return GetProgramDir() / "engine_log.html"; }

// The fixed files and folders inside the program folder (GetProgramDir).
#pragma once

#include <filesystem>

// img in the program folder; the image folders declared below it sit inside img.
std::filesystem::path GetImgDir();
std::filesystem::path GetViewImgDir();
std::filesystem::path GetBoardImgDir();
std::filesystem::path GetPieceImgDir();
std::filesystem::path GetMiscImgDir();
std::filesystem::path GetTimerImgDir();
std::filesystem::path GetLogoImgDir();
std::filesystem::path GetArenaImgDir();
// img/arena/enemy<n>.jpg
std::filesystem::path GetArenaEnemyImagePath(int n);
// These sit directly in the program folder.
std::filesystem::path GetAiFightDir();
std::filesystem::path GetSoundDir();
std::filesystem::path GetOpenbookDir();
std::filesystem::path GetAutosaveDir();
std::filesystem::path GetLibDir();
std::filesystem::path GetEngineDir();
std::filesystem::path GetConfigPath();
std::filesystem::path GetEngineLogPath();

// What the program is doing besides normal play.
#pragma once

enum class FrameMode : int { Normal = 0, Connection = 1, Arena = 2 };

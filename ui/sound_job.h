// Playing a sound file in a child of the launcher (release_launcher.h), so that whatever the
// sound library starts for it, a sound server, runs on after the program.
#pragma once

#include <string>

// Plays the file and returns once it has been played, or could not be, or a sound system that
// never says so has had long enough; silent where there is no sound device.
void PlaySoundToItsEnd(const std::string& file);

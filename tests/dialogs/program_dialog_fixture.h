// The dialog fixture with the pictures the build drew: what the board dialogs need to open.
#pragma once

#include <filesystem>

#include "dialog_fixture.h"

class ProgramDialogTest : public DialogTest {
 protected:
  ProgramDialogTest() {
    std::filesystem::create_directory_symlink(std::filesystem::path(XQ_PROGRAM_DIR) / "img", dir_.Path() / "img");
    std::filesystem::create_directory(dir_.Path() / "lib");
  }
};

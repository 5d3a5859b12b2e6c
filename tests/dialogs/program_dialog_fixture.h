// A temporary program folder with the pictures the build drew, default settings, the
// built-in texts and the recording desktop seams: what the board dialogs need to open.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include <filesystem>

#include "fake_ui_seams.h"
#include "lang_mng.h"
#include "lang_text.h"
#include "setup_manager.h"
#include "temp_program_dir.h"

class ProgramDialogTest : public ::testing::Test {
 protected:
  ProgramDialogTest() {
    std::filesystem::create_directory_symlink(std::filesystem::path(XQ_PROGRAM_DIR) / "img", dir_.Path() / "img");
    std::filesystem::create_directory(dir_.Path() / "lib");
    setup_.Reset();
    SetSetupManager(&setup_);
    SetGlobalLangMng(&lang_);
  }
  ~ProgramDialogTest() override {
    SetGlobalLangMng(nullptr);
    SetSetupManager(nullptr);
  }

  // The child of `parent` named after the control id.
  template <class Control>
  static Control* Find(const QWidget& parent, int id) {
    auto* control = parent.findChild<Control*>(QStringLiteral("c%1").arg(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
  }

  TempProgramDir dir_;
  FakeUiSeams seams_;
  CLangMng lang_{dir_.Path() / "lang_gb.ini"};
  CSetupManagerEx setup_;
};

// A temporary program folder, test seams, the built-in texts and fresh settings for the
// dialog tests, and finding a dialog's controls by id.
#pragma once

#include <gtest/gtest.h>

#include <QWidget>

#include "control_helpers.h"
#include "fake_ui_seams.h"
#include "lang_mng.h"
#include "lang_text.h"
#include "setup_manager.h"
#include "temp_program_dir.h"

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() {
    setup_.Reset();
    SetSetupManager(&setup_);
    SetGlobalLangMng(&lang_);
  }
  ~DialogTest() override {
    SetGlobalLangMng(nullptr);
    SetSetupManager(nullptr);
  }

  // The control of a dialog by its id.
  template <class Control>
  static Control* Find(const QWidget& dialog, int id) {
    auto* control = dialog.findChild<Control*>(ControlName(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
  }

  TempProgramDir dir_;
  FakeUiSeams seams_;
  CLangMng lang_{dir_.Path() / "lang_gb.ini"};
  CSetupManagerEx setup_;
};

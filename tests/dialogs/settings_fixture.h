// A settings sheet over a temporary program folder, with a host that records what the sheet
// asks of the running program.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "control_helpers.h"
#include "fake_ui_seams.h"
#include "lang_mng.h"
#include "lang_text.h"
#include "settings_host.h"
#include "setup_manager.h"
#include "setup_prop_sheet.h"
#include "temp_program_dir.h"
#include "vq_property_page.h"

// Records each request of the sheet as one string in calls, in order, so a test can compare the
// whole sequence. SetEngineOptions also writes the shared settings, and SwitchEngine and
// ChangeBook return values the test sets beforehand.
class FakeSettingsHost : public ISettingsHost {
 public:
  explicit FakeSettingsHost(CSetupManagerEx& setup) : setup_(setup) {}

  void ApplyWindowSizeSetting() override { calls.push_back("ApplyWindowSizeSetting"); }
  void RelayoutView() override { calls.push_back("RelayoutView"); }
  // The program's switch stores the engine only once it has answered, after the sheet.
  EngineSwitch SwitchEngine(const std::string& name) override {
    calls.push_back("SwitchEngine " + name);
    return switched;
  }
  // Records the engine of the settings.
  void SelectConfiguredEngine() override { calls.push_back("SelectConfiguredEngine " + setup_.engine.name); }
  // Stores the thread count, as the program's does.
  void SetEngineOptions(int threads) override {
    calls.push_back("SetEngineOptions " + std::to_string(threads));
    // Writes through the reference into the same settings object the sheet edits, so the sheet
    // sees the new count.
    setup_.engine.threads = threads;
  }
  void ShowTimeControlPane() override { calls.push_back("ShowTimeControlPane"); }
  void OpenBookIfEnabled() override { calls.push_back("OpenBookIfEnabled"); }
  int ChangeBook(const std::string& name) override {
    calls.push_back("ChangeBook " + name);
    return bookResult;
  }
  void ShowBookPane() override { calls.push_back("ShowBookPane"); }

  std::vector<std::string> calls;
  // What the switch does: Refused for a busy engine or one that cannot start.
  EngineSwitch switched = EngineSwitch::Starting;
  // Returned as is by ChangeBook; 0 unless a test sets it.
  int bookResult = 0;

 private:
  // A reference: setup_ is declared before host_ in the fixture, so it is built first and
  // destroyed after the host.
  CSetupManagerEx& setup_;
};

class SettingsSheetTest : public ::testing::Test {
 protected:
  SettingsSheetTest() {
    setup_.Reset();
    // Globals are set here and cleared in the destructor in reverse order, so no later test sees
    // this fixture's objects.
    SetSetupManager(&setup_);
    SetGlobalLangMng(&lang_);
    for (const char* engine : {"vqchess", "other"}) AddEngine(engine);
    // Empty files are enough for the book page to list two names.
    for (const char* book : {"vqchess.obk", "second.obk"}) dir_.Write(std::filesystem::path("openbook") / book, "");
  }
  ~SettingsSheetTest() override {
    SetGlobalLangMng(nullptr);
    SetSetupManager(nullptr);
  }

  void AddEngine(const std::string& name) {
    const std::filesystem::path file = dir_.Write(std::filesystem::path("engine") / name, "#!/bin/sh\n");
    // A shell header plus the owner's execute bit make the files look like runnable engines.
    std::filesystem::permissions(file, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  }

  CSetupPropSheet& Open() {
    sheet_ = std::make_unique<CSetupPropSheet>(host_, setup_);
    sheet_->show();
    return *sheet_;
  }

  // The control of page index by its id.
  template <class Control>
  Control* Find(int page, int id) const {
    // EXPECT_NE records a missing control without stopping the test, and the caller then gets
    // null.
    auto* control = sheet_->Page(page)->findChild<Control*>(ControlName(id));
    EXPECT_NE(control, nullptr) << "page " << page << " control " << id;
    return control;
  }
  QLineEdit* Edit(int page, int id) const { return Find<QLineEdit>(page, id); }
  QComboBox* Combo(int page, int id) const { return Find<QComboBox>(page, id); }
  void Select(int page, int id, const QString& text) const {
    QComboBox* combo = Combo(page, id);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // it is emitted here as a user pick would be.
    emit combo->activated(index);
  }
  void Click(int page, int id) const { QTest::mouseClick(Find<QAbstractButton>(page, id), Qt::LeftButton); }
  void Apply() const { QTest::mouseClick(sheet_->ApplyButton(), Qt::LeftButton); }
  void Ok() const { QTest::mouseClick(sheet_->OkButton(), Qt::LeftButton); }

  static QString Text(std::u16string_view section, std::u16string_view key) { return LangText(section, key); }

  // Page indices in the order the sheet holds its pages.
  static constexpr int UI = 0, ENGINE = 1, TIMELIMIT = 2, BOOK = 3, VAR = 4;

  TempProgramDir dir_;
  FakeUiSeams seams_;
  // Built from a file inside dir_, which is why dir_ is declared first.
  CLangMng lang_{dir_.Path() / "lang_gb.ini"};
  CSetupManagerEx setup_;
  FakeSettingsHost host_{setup_};
  // Declared last, so the sheet is destroyed first, before the host and settings it refers to.
  std::unique_ptr<CSetupPropSheet> sheet_;
};

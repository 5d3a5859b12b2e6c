// The language file is a file of the program folder, outside input like a game file: its texts
// land in every window's labels and tips as they are.
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "about_dlg.h"
#include "board_text.h"
#include "builtin_text_table.h"
#include "cbl_library_fixture.h"
#include "dlg_aidetail_board.h"
#include "dlg_arena.h"
#include "dlg_cbl_info.h"
#include "dlg_chart_score.h"
#include "dlg_game_header.h"
#include "dlg_game_lib.h"
#include "dlg_legal_move.h"
#include "dlg_ob_score.h"
#include "dlg_put_game.h"
#include "dlg_start_ai_fight.h"
#include "game_chess.h"
#include "hostile_texts.h"
#include "program_dialog_fixture.h"
#include "settings_fixture.h"
#include "workspace_bar_detail.h"
#include "workspace_bar_ml.h"

namespace {

class LanguageTextsTest : public ProgramDialogTest {
 protected:
  // Every text of the language table becomes text.
  void EveryTextIs(const QString& text) {
    for (const auto& [section, entries] : BuiltinTextTable()) {
      std::map<std::u16string, std::u16string> hostile;
      for (const auto& entry : entries) hostile[entry.first] = U16(text);
      lang_.MergeSection(section, hostile);
    }
  }

  std::vector<std::unique_ptr<QWidget>> Windows() {
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<CAboutDlg>(nullptr, QStringLiteral("https://example.com/")));
    windows.push_back(std::make_unique<CDlgAidetailBoard>(nullptr, nullptr));
    windows.push_back(std::make_unique<CDlgArena>());
    windows.push_back(std::make_unique<CDlgCblInfo>(library_, game_));
    windows.push_back(std::make_unique<CDlgChartScore>());
    windows.push_back(std::make_unique<CDlgGameHeader>(game_.header));
    windows.push_back(std::make_unique<CDlgGameLib>());
    windows.push_back(std::make_unique<CDlgLegalMove>());
    windows.push_back(std::make_unique<CDlgObScore>(0));
    windows.push_back(std::make_unique<CDlgPutGame>(game_, FromFen(kStartFen), BoardOrientation::RedBottom));
    windows.push_back(std::make_unique<CDlgStartAiFight>());
    windows.push_back(std::make_unique<CSetupPropSheet>(host_, setup_));
    windows.push_back(std::make_unique<CWorkSpaceBarDetail>());
    windows.push_back(std::make_unique<CWorkSpaceBarMl>());
    return windows;
  }

  const CCblRecords library_ = CblRecordsOf(CblBody(ThreeGameLibrary()));
  CGameChess game_;
  FakeSettingsHost host_{setup_};
};

TEST_F(LanguageTextsTest, EveryLabelAndTipShowsTheTextAsItIs) {
  OpenedFileProbe picture(dir_.Path() / "picture.png");
  for (const HostileText& hostile : HostileTexts(picture.Path())) {
    const QString text = GbkToQString(hostile.gbk);
    // A line of the language file holds no line break.
    if (text.contains(u'\n')) continue;
    SCOPED_TRACE(hostile.name);
    EveryTextIs(text);
    for (const std::unique_ptr<QWidget>& window : Windows()) {
      SCOPED_TRACE(window->metaObject()->className());
      // Shown, so laid out; not painted, as a text of 200,000 characters on a button makes a
      // window wider than a picture can be.
      window->show();
      ExpectEveryLabelPlain(*window);
      for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->toolTip().isEmpty()) {
          EXPECT_TRUE(ShownToolTip(widget->toolTip()) == text) << widget->objectName().toStdString();
        }
      }
      EXPECT_FALSE(picture.Opened());
    }
  }
}

}  // namespace

// Every dialog of the program on the smallest screen it is made for, 800 by 600 (ctest runs
// this binary on such a screen): each lies wholly on the screen and its buttons are there to
// be clicked.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "about_dlg.h"
#include "board_text.h"
#include "cbl_library_fixture.h"
#include "dlg_aidetail_board.h"
#include "dlg_arena.h"
#include "dlg_cbl_info.h"
#include "dlg_chart_score.h"
#include "dlg_customize_toolbar.h"
#include "dlg_engine_cmd.h"
#include "dlg_game_header.h"
#include "dlg_game_lib.h"
#include "dlg_ob_score.h"
#include "dlg_put_game.h"
#include "dlg_start_ai_fight.h"
#include "game_chess.h"
#include "message_box.h"
#include "program_dialog_fixture.h"
#include "settings_fixture.h"
#include "setup_prop_sheet.h"
#include "toolbar_layout.h"

namespace {

// The opening position, handed to the position set-up dialog.
constexpr const char* kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

// Engine host that reports idle and drops every line, which is all the engine-command dialog needs
// to be built.
class NoEngine : public IEngineCommandHost {
 public:
  bool IsEngineBusy() override { return false; }
  void QueueEngineLines(std::vector<std::string>) override {}
  void StopEngineThenQueue(std::vector<std::string>) override {}
  std::size_t EngineInputLimit() override { return 4096; }
};

// As many commands as the menus hold, with the longest texts they have.
std::vector<ToolbarCommand> ManyCommands() {
  std::vector<ToolbarCommand> commands;
  // Sixty commands with ids counting up from 33100, each with a long label, a shortcut after the
  // tab and its index, so the toolbar dialog's lists are full and wide.
  for (int i = 0; i < 60; ++i)
    commands.push_back({33100 + i, QStringLiteral("粘贴局面FEN串 %1\tCtrl+Shift+V").arg(i), {}});
  return commands;
}

// A button is there to be clicked when the whole of it shows on the screen; one inside a
// scrolled area is reached by scrolling.
bool InScrolledArea(const QWidget* widget, const QWidget* dialog) {
  // Walks up from the button's parent, stopping at the dialog, and reports any scroll area between
  // them.
  for (const QWidget* w = widget->parentWidget(); w && w != dialog; w = w->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(w)) return true;
  return false;
}

class SmallScreenTest : public ProgramDialogTest {
 protected:
  SmallScreenTest() {
    // An event name and one move, h2e2, give the header and move dialogs some content.
    game_.header.event = "event";
    game_.AddMove(game_.root, MoveFromIccs("h2e2"));
  }

  CGameChess game_;
  NoEngine engine_;
  FakeSettingsHost settings_{setup_};
  // A three-game library for the library information dialog.
  const CCblRecords cblLibrary_ = CblRecordsOf(CblBody(ThreeGameLibrary()));
};

TEST_F(SmallScreenTest, EveryDialogLiesOnTheScreenWithItsButtons) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // An assert, because every geometry check below depends on the 800x600 screen.
  ASSERT_EQ(screen.size(), QSize(800, 600)) << "ctest gives this binary an 800x600 screen";
  const std::vector<ToolbarCommand> commands = ManyCommands();
  std::vector<int> layout;
  // Every command's id, given to the toolbar dialog for both of its layouts.
  for (const ToolbarCommand& c : commands) layout.push_back(c.id);
  // Each case builds its dialog fresh, so each is measured alone and deleted when its loop pass
  // ends.
  const struct {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
  } cases[] = {
      {"about", [] { return std::make_unique<CAboutDlg>(nullptr, QStringLiteral("https://example.org/")); }},
      {"arena", [] { return std::make_unique<CDlgArena>(); }},
      {"library information", [&] { return std::make_unique<CDlgCblInfo>(cblLibrary_, game_); }},
      {"score chart", [] { return std::make_unique<CDlgChartScore>(); }},
      {"toolbar", [&] { return std::make_unique<CDlgCustomizeToolbar>(commands, layout, layout); }},
      {"engine commands", [&] { return std::make_unique<CDlgEngineCmd>(engine_); }},
      {"game header", [&] { return std::make_unique<CDlgGameHeader>(game_.header); }},
      {"game library", [] { return std::make_unique<CDlgGameLib>(); }},
      {"book score", [] { return std::make_unique<CDlgObScore>(120); }},
      {"position set-up",
       [&] { return std::make_unique<CDlgPutGame>(game_, FromFen(kStart), BoardOrientation::RedBottom); }},
      {"engine match", [] { return std::make_unique<CDlgStartAiFight>(); }},
      {"variation board",
       [] {
         return std::make_unique<CDlgAidetailBoard>([] { return std::string(); },
                                                    [] { return BoardOrientation::RedBottom; });
       }},
      {"settings", [&] { return std::make_unique<CSetupPropSheet>(settings_, setup_); }},
      {"open file", [] { return MakeOpenFileDialog(nullptr, QDir::tempPath(), QStringLiteral("(*.xml)")); }},
      {"save file", [] { return MakeSaveFileDialog(nullptr, QDir::tempPath(), QStringLiteral("(*.xml)"), "xml"); }},
      {"font", [] { return std::make_unique<QFontDialog>(); }},
      {"colour", [] { return std::make_unique<QColorDialog>(); }},
      {"message box",
       [] { return MakeMessageBox(nullptr, QString(5000, u'长'), QStringLiteral("象棋"), MessageButtons::YesNo); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QDialog> dialog = c.make();
    // Shown before measuring, so frameGeometry includes the window frame.
    dialog->show();
    const QRect frame = dialog->frameGeometry();
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
    // The dialog's inside in screen coordinates, which each button must lie within.
    const QRect inside(dialog->mapToGlobal(QPoint(0, 0)), dialog->size());
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
      // Hidden buttons and ones in scroll areas are skipped. Every other button must show whole
      // inside both the dialog and the screen.
      if (!button->isVisibleTo(dialog.get()) || InScrolledArea(button, dialog.get())) continue;
      const QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
      EXPECT_TRUE(inside.contains(at) && screen.contains(at))
          << button->objectName().toStdString() << " " << button->text().toStdString();
    }
  }
}

}  // namespace

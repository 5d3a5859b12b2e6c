// A shown move pane over a book in a temporary program folder, with the fake desktop seams
// and a record of the pane's signals.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board_text.h"
#include "book_center.h"
#include "book_key.h"
#include "book_rows.h"
#include "control_helpers.h"
#include "dlg_ob_score.h"
#include "fake_ui_seams.h"
#include "lang_mng.h"
#include "list_legal_move.h"
#include "temp_program_dir.h"
#include "workspace_bar_ml.h"

// After h2e2: not symmetric, black to move.
inline constexpr const char* kAfterCentralCannon =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1";
// After h2e2 h7e7: red to move.
inline constexpr const char* kAfterBothCannons =
    "rnbakabnr/9/1c2c4/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w - - 0 1";

struct BookEdit {
  Move move;
  int rowOrScore;
  std::uint64_t bookKey;
};

// The built-in interface texts while it lives.
struct BuiltinTexts {
  explicit BuiltinTexts(const std::filesystem::path& folder) : lang(folder / "lang_gb.ini") { SetGlobalLangMng(&lang); }
  ~BuiltinTexts() { SetGlobalLangMng(nullptr); }
  CLangMng lang;
};

class PaneTest : public testing::Test {
 protected:
  PaneTest() {
    pane.resize(640, 420);
    pane.show();
    QObject::connect(&pane, &CWorkSpaceBarMl::playMove, &pane, [this](Move m) { played.push_back(m); });
    QObject::connect(&pane, &CWorkSpaceBarMl::toggleValid, &pane, [this](Move m, int row, std::uint64_t key) {
      toggles.push_back({m, row, key});
    });
    QObject::connect(&pane, &CWorkSpaceBarMl::setScore, &pane, [this](Move m, int score, std::uint64_t key) {
      scores.push_back({m, score, key});
    });
  }

  std::string BookPath() const { return (dir.Path() / "openbook" / "vqchess.obk").string(); }

  // Looks the position up in the book and fills the pane, as the frame does after each move.
  void ShowPosition(const CPosition& pos) {
    ASSERT_GE(center.QueryPosition(pos), 0);
    current = pos;
    List().FillFromBook(pos, center.MoveMap());
  }

  CListLegalMove& List() const { return *pane.List(); }
  int RowOf(const char* iccs) const {
    for (int row = 0; row < List().rowCount(); ++row)
      if (List().RowMove(row) == MoveFromIccs(iccs)) return row;
    return -1;
  }
  QString Cell(const char* iccs, int column) const { return List().item(RowOf(iccs), column)->text(); }
  bool HasValidMark(const char* iccs) const {
    return !List().item(RowOf(iccs), CListLegalMove::COL_VALID)->icon().isNull();
  }
  QPoint CellCenter(int row, int column) const { return List().visualItemRect(List().item(row, column)).center(); }
  void Click(const char* iccs, int column) {
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, CellCenter(RowOf(iccs), column));
  }
  // The events of a double-click as the desktop delivers them.
  void DoubleClick(const char* iccs, int column) {
    QWidget* viewport = List().viewport();
    const QPoint at = CellCenter(RowOf(iccs), column);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
  }

  // Answers the score dialog: notes what it showed, lets whileOpen run (another position may
  // be shown meanwhile), types text and presses the button ("c1" OK, "c2" Cancel).
  void AnswerScoreDialog(const QString& text, const char* button, std::function<void()> whileOpen = {}) {
    seams.modal = [this, text, button, whileOpen](QDialog& dialog) {
      auto* edit = dialog.findChild<QLineEdit*>(ControlName(CDlgObScore::SCORE_ID));
      shownScore = edit->text();
      shownTitle = dialog.windowTitle();
      if (whileOpen) whileOpen();
      edit->setText(text);
      QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
      return dialog.result();
    };
  }

  TempProgramDir dir;
  const bool folderMade = std::filesystem::create_directory(dir.Path() / "openbook");
  BookFile book{BookPath()};
  COpenbookCenter center{BookPath()};
  FakeUiSeams seams;
  BuiltinTexts texts{dir.Path()};
  CWorkSpaceBarMl pane;
  const CPosition afterCannon = FromFen(kAfterCentralCannon);
  const CPosition afterBoth = FromFen(kAfterBothCannons);
  // The frame's current position.
  CPosition current;
  std::vector<Move> played;
  std::vector<BookEdit> toggles;
  std::vector<BookEdit> scores;
  QString shownScore;
  QString shownTitle;
};

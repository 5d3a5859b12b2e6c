// The board as the user touches it, and how it is painted.
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "command_ids.h"
#include "file_list.h"
#include "game_texts.h"
#include "main_frame.h"
#include "notation.h"
#include "program_paths.h"
#include "setup_manager.h"
#include "split_string_no_case.h"
#include "split_text.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"

namespace {

// A draw is declared after this many plies without a capture.
constexpr int DRAW_RULE_PLIES = 120;

bool IsPieceOf(Piece p, Color side) { return p != EMPTY && TypeOf(p) != NO_PIECE_TYPE && ColorOf(p) == side; }

}  // namespace

void CVqUIView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    OnLButtonDown(event->position().toPoint());
  else if (event->button() == Qt::RightButton)
    OnRButtonDown(event->globalPosition().toPoint());
  QWidget::mousePressEvent(event);
}

void CVqUIView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) OnLButtonDblClk(event->position().toPoint());
  QWidget::mouseDoubleClickEvent(event);
}

void CVqUIView::OnLButtonDown(QPoint point) {
  if (!painter_.IsInBoard(point)) return;
  CGameChess& game = doc_.Game();
  const CSetupManagerEx* setup = GetSetupManager();
  // The draw rule ends only a game that is still open.
  if (setup && setup->var.judgedraw && game.PliesSinceCapture() >= DRAW_RULE_PLIES && !inputLocked &&
      game.header.result == RESULT_NONE) {
    frame_.OnDrawByRule();
    return;
  }
  if (inputLocked) return;
  const Square s = painter_.PointToSquare(point, orientation);
  if (s == SQ_NONE) return;
  const CPosition& pos = game.Current()->position;
  const Piece p = pos.PieceOn(s);
  const Color side = pos.SideToMove();
  if (IsPieceOf(p, side) && (frame_.IsEngineAnalysing() || frame_.EngineSide() != side)) {
    selectedSquare = s;
    originSquare = SQ_NONE;
    RedrawBoard();
    return;
  }
  if (selectedSquare == SQ_NONE || !IsPieceOf(pos.PieceOn(Square(selectedSquare)), side) || IsPieceOf(p, side))
    return;
  if (frame_.RefuseInConnMode()) {
    selectedSquare = SQ_NONE;
    RedrawBoard();
    return;
  }
  frame_.OnUserMove(MakeMove(Square(selectedSquare), s));
}

void CVqUIView::OnLButtonDblClk(QPoint point) {
  CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  if (painter_.IsInBoard(point)) {
    const Square s = painter_.PointToSquare(point, orientation);
    if (s == SQ_NONE || doc_.Game().Current()->position.PieceOn(s) != EMPTY) return;
    std::string next = NextFileByExtension(GetPieceImgDir(), ".bmp", setup->ui.piece);
    if (next.empty()) next = "default.bmp";
    setup->ui.piece = next;
    painter_.LoadPieces(next);
    RedrawBoard();
    return;
  }
  std::string next;
  for (const char* extension : {".bmp", ".jpg", ".png"}) {
    next = NextFileByExtension(GetViewImgDir(), extension, setup->ui.viewbk);
    if (!next.empty()) break;
  }
  if (next.empty()) next = "default.png";
  if (next == setup->ui.viewbk) return;
  setup->ui.viewbk = next;
  LoadBackgroundBrush();
  update();
}

void CVqUIView::OnRButtonDown(QPoint globalPoint) {
  QMenu menu(this);
  for (int id : {ID_MOVE_NOW, ID_SETUP_CURRENT, ID_COPY_FEN, ID_PASTE_FEN, ID_ROTATE_V, ID_ROTATE_H})
    if (QAction* action = frame_.Commands().Action(id)) menu.addAction(action);
  frame_.Commands().Refresh();
  menu.exec(globalPoint);
}

void CVqUIView::ParseArrowMoves(const std::string& line) {
  std::vector<std::string> parts;
  if (SplitStringNoCase(line, " moves ", parts) != 2) return;
  std::vector<std::string> tokens;
  SplitString(parts[1], " ", tokens);
  const CPosition& pos = doc_.Game().Current()->position;
  for (std::size_t i = 0; i < tokens.size() && i < 2; ++i) {
    const Move m = MoveFromIccs(tokens[i]);
    if (m == MOVE_NONE) continue;
    const Piece p = pos.PieceOn(FromSquare(m));
    if (p == EMPTY || TypeOf(p) == NO_PIECE_TYPE) continue;
    arrows[ColorOf(p)] = {FromSquare(m), ToSquare(m)};
  }
}

void CVqUIView::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  if (background_.isNull())
    dc.fillRect(rect(), palette().window());
  else
    dc.fillRect(rect(), QBrush(background_));
  painter_.SetBoard(doc_.Game().Current()->position.Board());
  painter_.Draw(dc, orientation, Square(selectedSquare), Square(originSquare));
  const CSetupManagerEx* setup = GetSetupManager();
  if (setup && setup->ui.showarrow) {
    if (const std::string line = frame_.GetPvLine(); !line.empty()) {
      ParseArrowMoves(line);
      painter_.DrawArrows(dc, arrows, orientation);
    }
  }
  if (selectedSquare >= 0 && selectedSquare < SQ_NONE && (!setup || setup->ui.showdot)) {
    std::set<int> targets;
    if (doc_.GetLegalTargets(selectedSquare, targets) > 0) {
      std::set<Square> squares;
      for (int t : targets) squares.insert(Square(t));
      painter_.DrawDots(dc, squares, orientation);
    }
  }
}

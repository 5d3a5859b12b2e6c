/*
 * Edits a private copy of the start position's board. Clicks on the piece buttons and the board
 * move pieces through a single held piece, and each change redraws the board view. The held piece
 * is also shown as the cursor. Only OK touches the game: it builds a FEN from the copy and the
 * side-to-move box, and the game loads it.
 */
#include "dlg_put_game.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "board_widget.h"
#include "dialog_controls.h"
#include "game_chess.h"
#include "lang_text.h"
#include "position.h"
#include "ui_seams.h"

namespace {

QString PutText(std::u16string_view key) { return LangText(u"DlgPutgame", key); }

// Pairs a control id with the piece type its button hands out; the side is added when the buttons
// are built.
struct PieceButton {
  int id;
  PieceType type;
};

// One row a side, from left to right; black's ids follow red's.
constexpr PieceButton kRedButtons[] = {{1087, PAWN},   {1086, ELEPHANT}, {1085, ADVISOR}, {1084, HORSE},
                                       {1083, CANNON}, {1082, CHARIOT},  {1081, KING}};
// Black's button ids are red's plus 7. The red king's 1081 becomes 1088 and the red pawn's 1087
// becomes 1094.
constexpr int kBlackIdOffset = 7;

// Returns a null pixmap when the painter has no image for the piece, so callers can test isNull().
// Otherwise the image is scaled to a 36 by 36 square, ignoring its aspect ratio.
QPixmap PiecePixmap(const CBoardPainter& painter, Piece piece) {
  const QImage image = painter.PieceImage(piece);
  if (image.isNull()) return {};
  return QPixmap::fromImage(
      image.scaled(CDlgPutGame::PIECE_SIZE, CDlgPutGame::PIECE_SIZE, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

CDlgPutGame::CDlgPutGame(CGameChess& game, const CPosition& start, BoardOrientation orientation, QWidget* parent)
    : CVqSubDlg_abs(TEMPLATE, parent),
      game_(game),
      orientation_(orientation),
      boardView_(new CBoardWidget(PIECE_SIZE, this)),
      blackFirst_(NewControl<QCheckBox>(1097, this)),
      turnBoard_(NewControl<QCheckBox>(1098, this)) {
  // The dialog works on this copy, so Cancel leaves the game as it was.
  std::copy_n(start.Board(), SQUARE_NB, board_.begin());
  setWindowTitle(PutText(u"title"));
  // The piece buttons show the board's pieces before the board is shown.
  boardView_->ReloadPictures();

  auto* red = NewControl<QGroupBox>(1158, this);
  red->setTitle(PutText(u"whitepiece"));
  AddPieceButtons(red, RED);
  auto* black = NewControl<QGroupBox>(1159, this);
  black->setTitle(PutText(u"blackpiece"));
  AddPieceButtons(black, BLACK);
  blackFirst_->setText(PutText(u"blackfirst"));
  // OK without a change keeps the side to move of the position handed in.
  blackFirst_->setChecked(start.SideToMove() == BLACK);
  turnBoard_->setText(PutText(u"vrotate"));

  auto* side = new QVBoxLayout;
  side->addWidget(red);
  side->addWidget(black);
  side->addSpacing(8);
  side->addWidget(blackFirst_);
  side->addWidget(turnBoard_);
  side->addStretch(1);
  side->addWidget(NewOkCancelBox(this, PutText(u"ok"), PutText(u"cancel")));

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(boardView_, 0, Qt::AlignTop);
  layout->addLayout(side);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(boardView_, &CBoardWidget::pressed, this, &CDlgPutGame::OnBoardPressed);
  connect(turnBoard_, &QCheckBox::clicked, this, &CDlgPutGame::OnTurnBoard);
  setCursor(Qt::ArrowCursor);
  Redraw();
}

void CDlgPutGame::AddPieceButtons(QWidget* group, Color side) {
  auto* row = new QHBoxLayout(group);
  row->setSpacing(2);
  // Both rows use the red table; MakePiece gives each button a piece of the group's own side.
  for (const PieceButton& entry : kRedButtons) {
    const Piece piece = MakePiece(side, entry.type);
    auto* button = NewControl<QToolButton>(entry.id + (side == BLACK ? kBlackIdOffset : 0), group);
    button->setIcon(PiecePixmap(boardView_->Painter(), piece));
    button->setIconSize(QSize(PIECE_SIZE, PIECE_SIZE));
    button->setAutoRaise(true);
    // The piece is captured by value, so every button always hands out its own piece.
    connect(button, &QToolButton::clicked, this, [this, piece] { Take(piece); });
    row->addWidget(button);
  }
}

void CDlgPutGame::Take(Piece piece) {
  hand_ = piece;
  const QPixmap picture = PiecePixmap(boardView_->Painter(), piece);
  // Without a picture the cursor stays an arrow, though the piece is still held.
  setCursor(picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture));
}

// A left click puts the held piece on the square and overwrites whatever stood there. With an
// empty hand, it lifts the square's piece into the hand instead. A right click clears an occupied
// square but keeps the held piece. On an empty square or off the board, it drops the hand.
void CDlgPutGame::OnBoardPressed(Qt::MouseButton button, QPoint point) {
  const Square square = HitSquare(point);
  if (button == Qt::LeftButton) {
    // A left click outside the board changes nothing.
    if (square == SQ_NONE) return;
    if (hand_ != EMPTY) {
      board_[square] = hand_;
      DropHand();
    } else if (board_[square] != EMPTY) {
      const Piece lifted = board_[square];
      board_[square] = EMPTY;
      Take(lifted);
    }
  } else if (button == Qt::RightButton) {
    if (square != SQ_NONE && board_[square] != EMPTY) {
      board_[square] = EMPTY;
    } else {
      DropHand();
    }
  }
  Redraw();
}

void CDlgPutGame::DropHand() {
  hand_ = EMPTY;
  setCursor(Qt::ArrowCursor);
}

void CDlgPutGame::mousePressEvent(QMouseEvent* event) {
  // Off the board a right click lets go of the piece held.
  if (event->button() == Qt::RightButton) DropHand();
  CVqSubDlg_abs::mousePressEvent(event);
}

Square CDlgPutGame::HitSquare(QPoint point) const {
  const CBoardPainter& painter = boardView_->Painter();
  // Points outside the board never reach PointToSquare.
  if (!painter.IsInBoard(point)) return SQ_NONE;
  return painter.PointToSquare(point, orientation_);
}

void CDlgPutGame::OnTurnBoard() {
  // Only the dialog's view turns; board_ keeps its squares, and HitSquare maps clicks through the
  // new orientation.
  orientation_ =
      orientation_ == BoardOrientation::RedBottom ? BoardOrientation::BlackBottom : BoardOrientation::RedBottom;
  Redraw();
}

void CDlgPutGame::Redraw() { boardView_->Show(board_.data(), orientation_); }

void CDlgPutGame::OnOK() {
  // The side to move is taken from the check box at OK time.
  const std::string fen = PositionToFen(board_.data(), blackFirst_->isChecked() ? BLACK : RED);
  // The game takes the position only when the rules accept it; otherwise it stays as it was.
  if (!game_.LoadFen(fen)) {
    // The dialog stays open on the same set-up, so the user can correct it.
    ShowAppMessage(this, PutText(u"illegal_pos"));
    return;
  }
  EndOk();
}

void CDlgPutGame::keyPressEvent(QKeyEvent* event) {
  // Escape must not throw away a set-up; Cancel and the close box still do.
  if (event->key() == Qt::Key_Escape) return;
  CVqSubDlg_abs::keyPressEvent(event);
}

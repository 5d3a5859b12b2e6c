/*
 * Shows a principal variation on a private CGameChess. LoadPvLine loads the line and the
 * orientation, and the step methods move the game's current node. Each of these ends in
 * ShowCurrentNode, which draws that node's position with its move framed. OnFresh pulls the newest
 * line through the callback given at construction.
 */
#include "dlg_aidetail_board.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "board_widget.h"
#include "dialog_controls.h"
#include "lang_text.h"

CDlgAidetailBoard::CDlgAidetailBoard(std::function<std::string()> newestLine,
                                     std::function<BoardOrientation()> viewOrientation, QWidget* parent)
    : CVqSubDlg_abs(TEMPLATE, parent),
      newestLine_(std::move(newestLine)),
      viewOrientation_(std::move(viewOrientation)),
      board_(new CBoardWidget(PIECE_SIZE, this)) {
  setWindowFlag(Qt::Tool);
  setWindowTitle(LangText(u"CbDetail", u"viewvar"));

  auto* buttons = new QVBoxLayout;
  // Each button is named after its id and does not become the default when it has focus. It runs
  // its action when clicked, and the buttons stack in the column in the order they are added.
  auto addButton = [&](int id, const char* text, std::function<void()> action) {
    auto* button = NewControl<QPushButton>(id, this);
    button->setText(QString::fromLatin1(text));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(action));
    buttons->addWidget(button);
  };
  addButton(1160, "Fresh", [this] { OnFresh(); });
  buttons->addSpacing(8);
  addButton(1117, "|<", [this] { StepToStart(); });
  addButton(1118, "<", [this] { StepBack(1); });
  addButton(1119, ">", [this] { StepForward(); });
  addButton(1120, ">|", [this] { StepToEnd(); });
  buttons->addStretch(1);
  addButton(1, "OK", [this] { accept(); });

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(board_, 0, Qt::AlignTop);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Draws the game record's current node before any line has been loaded.
  ShowCurrentNode();
}

void CDlgAidetailBoard::LoadPvLine(std::string_view line) {
  loaded_ = game_.LoadUcciLine(line);
  // Without a callback, the board falls back to red at the bottom.
  orientation_ = viewOrientation_ ? viewOrientation_() : BoardOrientation::RedBottom;
  // The pictures may have changed in the settings since the last line.
  board_->ReloadPictures();
  ShowCurrentNode();
}

void CDlgAidetailBoard::OnFresh() {
  if (!newestLine_) return;
  if (const std::string line = newestLine_(); !line.empty()) LoadPvLine(line);
}

void CDlgAidetailBoard::StepBack(int count) {
  if (count <= 0) return;
  game_.Back(count);
  ShowCurrentNode();
}

// Steps back by the current node's ply count, and StepBack keeps that from going past the line's
// first position.
void CDlgAidetailBoard::StepToStart() { StepBack(game_.Current()->state.plyCount); }

void CDlgAidetailBoard::StepForward() {
  game_.Forward(1);
  ShowCurrentNode();
}

void CDlgAidetailBoard::StepToEnd() {
  // Moves forward by GetMainLineLength of the current node; a length of zero moves nothing but
  // still redraws.
  if (const int n = GetMainLineLength(*game_.Current()); n > 0) game_.Forward(n);
  ShowCurrentNode();
}

void CDlgAidetailBoard::ShowCurrentNode() {
  const CMoveNode& node = *game_.Current();
  // The line's first position has no move to frame.
  const bool hasMove = node.parent != nullptr;
  board_->Show(node.position.Board(), orientation_, hasMove ? ToSquare(node.move) : SQ_NONE,
               hasMove ? FromSquare(node.move) : SQ_NONE);
}

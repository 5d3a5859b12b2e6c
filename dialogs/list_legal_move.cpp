/*
 * Fills a table with the legal moves of a position that a book move map holds, one row per move
 * with its score, red wins, draws, black wins, valid mark and comment, and turns clicks on those
 * rows into signals. Each row keeps its move code as text in a one-pixel key column, and RowMove
 * reads it back. Clicks are numbered and wait one double-click interval on a timer. A double-click
 * or a refill raises firstLiveClick_, so the timers of older clicks end without acting. Each
 * refill stores the book key of the position shown, and every book edit signal carries it.
 */
#include "list_legal_move.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <array>

#include "book_key.h"
#include "chinese_notation.h"
#include "dlg_ob_score.h"
#include "lang_text.h"
#include "notation.h"
#include "number_controls.h"
#include "plain_text.h"
#include "program_texts.h"
#include "text_encoding.h"
#include "ui_seams.h"

namespace {

struct ColumnSpec {
  const char16_t* key;  // caption in section "CbLegalMove"; none for the key column
  int width;
};

// The key column is one pixel wide so the move code it holds stays out of sight; its caption is
// never set.
constexpr std::array<ColumnSpec, 8> kColumns{{
    {nullptr, 1},
    {u"move", 80},
    {u"score", 60},
    {u"wwin", 60},
    {u"draw", 60},
    {u"bwin", 60},
    {u"valid", 60},
    {u"comm", 180},
}};

QString MoveText(const CPosition& pos, Move move) {
  // The notation is chosen at each call, so the next refill follows a change of the setting.
  const bool chinese = ShowsChineseMoves();
  return chinese ? GbkToQString(MoveToChinese(pos, move)) : QString::fromStdString(MoveToIccs(move));
}

// Book comments are UTF-8; they are shown as GBK reads them, like every other game text, on
// one line.
QString CommentText(const std::string& utf8) {
  std::string gbk;
  ConvertCharset("UTF-8", "GBK", utf8, gbk);
  return OneLineText(GbkToQString(gbk));
}

}  // namespace

CListLegalMove::CListLegalMove(QWidget* parent) : QTableWidget(parent) {
  setObjectName("c1051");
  // Every click goes through the wait in OnClick before it can act.
  connect(this, &QAbstractItemView::clicked, this, &CListLegalMove::OnClick);
}

void CListLegalMove::InitColumns() {
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setShowGrid(true);
  setWordWrap(false);
  setIconSize(QSize(16, 16));
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Row height is fixed at the font's line height plus 4 pixels.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setColumnCount(static_cast<int>(kColumns.size()));
  for (int column = 0; column < columnCount(); ++column) {
    setHorizontalHeaderItem(column, new QTableWidgetItem);
    setColumnWidth(column, kColumns[static_cast<std::size_t>(column)].width);
  }
}

void CListLegalMove::ApplyColumnTexts() {
  // The loop starts after COL_KEY, which has no caption key.
  for (int column = COL_MOVE; column < columnCount(); ++column)
    horizontalHeaderItem(column)->setText(LangText(u"CbLegalMove", kColumns[static_cast<std::size_t>(column)].key));
}

void CListLegalMove::FillFromBook(const CPosition& pos, const BookMoveMap& map) {
  // Updates stay off until the end, so the emptied list is never painted.
  setUpdatesEnabled(false);
  CancelPendingClicks();
  // Compared before shownKey_ is overwritten: true only when the refill shows the same position
  // again.
  const bool samePosition = BookKey(pos) == shownKey_;
  // The chosen move, column and scroll are read now, because setRowCount(0) clears them.
  const Move chosen = RowMove(currentRow());
  const int column = currentColumn();
  const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
  setRowCount(0);
  shownKey_ = BookKey(pos);
  // Walking the map from its end gives the highest-code-first order; moves illegal in the position
  // are left out.
  for (auto it = map.rbegin(); it != map.rend(); ++it) {
    if (pos.IsLegalMove(it->first)) AppendRow(pos, it->first, it->second);
  }
  if (samePosition) {
    // Rows are matched by move, not by index, since rows may have come or gone; a move no longer
    // listed leaves no cell chosen.
    for (int row = 0; row < rowCount(); ++row)
      if (RowMove(row) == chosen) setCurrentCell(row, column);
    // The scroll is restored after setCurrentCell, which may itself have scrolled.
    horizontalScrollBar()->setValue(scrolled.x());
    verticalScrollBar()->setValue(scrolled.y());
  } else {
    scrollToTop();
  }
  setUpdatesEnabled(true);
}

void CListLegalMove::AppendRow(const CPosition& pos, Move move, const BookEntry& entry) {
  const int row = rowCount();
  insertRow(row);
  // The key column stores the move code in unsigned decimal.
  SetCell(row, COL_KEY, IntToCString(static_cast<std::uint32_t>(move)));
  SetCell(row, COL_MOVE, MoveText(pos, move));
  SetCell(row, COL_SCORE, IntToCString(entry.score));
  SetCell(row, COL_RED_WINS, IntToCString(entry.redWins));
  SetCell(row, COL_DRAWS, IntToCString(entry.draws));
  SetCell(row, COL_BLACK_WINS, IntToCString(entry.blackWins));
  SetCell(row, COL_COMMENT, CommentText(entry.comment));
  SetCell(row, COL_VALID, QString());
  // A NULL mark in the book reads as -1: such a move may be picked, but is not shown as on.
  if (entry.valid > 0) item(row, COL_VALID)->setIcon(validIcon_);
}

void CListLegalMove::SetCell(int row, int column, const QString& text) {
  // An existing item only has its text replaced; a cell without one gets a new item.
  if (QTableWidgetItem* cell = item(row, column)) {
    cell->setText(text);
    return;
  }
  setItem(row, column, new QTableWidgetItem(text));
}

Move CListLegalMove::RowMove(int row) const {
  const QTableWidgetItem* cell = item(row, COL_KEY);
  if (!cell) return MOVE_NONE;
  // Text that is not a number reads as -1 and gives MOVE_NONE.
  const int code = CStringToInt(cell->text());
  return code < 0 ? MOVE_NONE : static_cast<Move>(code);
}

void CListLegalMove::OnClick(const QModelIndex& index) {
  const Move move = RowMove(index.row());
  if (move == MOVE_NONE) return;
  // The move, cell and book key are taken now, since a refill may replace the rows before the
  // timer fires.
  const Click click{++clickSerial_, move, index.row(), index.column(), shownKey_};
  waiting_ = click;
  // Example: a click gets serial 5; a double-click within the interval cancels, firstLiveClick_
  // becomes 6, and when this timer fires it neither clears waiting_ nor calls OnSingleClick.
  Ui().SingleShot(this, Ui().DoubleClickIntervalMs(), [this, click] {
    // waiting_ is cleared only while it still holds this click, so a newer click keeps its place.
    if (waiting_ && waiting_->serial == click.serial) waiting_.reset();
    if (click.serial >= firstLiveClick_) OnSingleClick(click);
  });
}

void CListLegalMove::scrollTo(const QModelIndex& index, ScrollHint hint) {
  // Scrolling to the same row at the leftmost column in view leaves the horizontal scroll as it
  // is; with no column there, the index is used as given.
  const int leftmost = columnAt(0);
  QTableWidget::scrollTo(leftmost < 0 ? index : index.siblingAtColumn(leftmost), hint);
}

void CListLegalMove::mouseDoubleClickEvent(QMouseEvent* event) {
  // Only a left double-click that follows a click still waiting completes it.
  const std::optional<Click> completed = event->button() == Qt::LeftButton ? waiting_ : std::nullopt;
  // The base class first: playing the move refills the list, and the double-click must not
  // then become a click on the new rows.
  QTableWidget::mouseDoubleClickEvent(event);
  if (!completed) return;
  // Cancelling keeps the waiting click's timer from also acting as a single click.
  CancelPendingClicks();
  emit playMove(completed->move);
}

void CListLegalMove::OnSingleClick(const Click& click) {
  // A click on any other column does nothing after its wait.
  if (click.column == COL_VALID) {
    emit toggleValid(click.move, click.row, click.bookKey);
  } else if (click.column == COL_SCORE) {
    const QTableWidgetItem* cell = item(click.row, COL_SCORE);
    // The dialog starts from the score shown in the row, or from 0 when the cell has no item.
    CDlgObScore dialog(cell ? CStringToInt(cell->text()) : 0, this);
    // The key sent is the one taken at the click, not the one shown when the dialog closes.
    if (Ui().RunModal(dialog) == QDialog::Accepted) emit setScore(click.move, dialog.Score(), click.bookKey);
  }
}

void CListLegalMove::CancelPendingClicks() {
  // Every serial handed out so far now falls below firstLiveClick_.
  firstLiveClick_ = clickSerial_ + 1;
  waiting_.reset();
}

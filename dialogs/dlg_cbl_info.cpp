/*
 * Shows a CBL library's texts and its game list, and imports the chosen game on OK. The
 * constructor sets up the note and the table. ParseHeader then reads the header into the labels
 * and stores the first-record offset, and FillGameList builds the lazy model from that offset.
 * Column widths are set only after that, because the header has no sections before a model exists.
 * OnOK passes the selected row's record to ImportCblGame.
 */
#include "dlg_cbl_info.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

#include "cbl_game.h"
#include "cbl_game_list.h"
#include "cbl_game_list_model.h"
#include "dialog_controls.h"
#include "game_chess.h"
#include "lang_text.h"
#include "number_controls.h"
#include "ui_seams.h"

namespace {

// Widths of the number, title, red, black and result columns; their sum, 640, also sets the list's
// minimum width.
constexpr std::array<int, CCblGameListModel::COLUMN_COUNT> kColumnWidths{50, 300, 120, 120, 50};
constexpr int kNoteLines = 3;

QString InfoText(std::u16string_view key) { return LangText(u"DlgCblInfo", key); }

// A text of the body; an empty one leaves the control as it was.
void ShowBytes(const std::string& bytes, QWidget* control) {
  if (!bytes.empty()) SetWindowTextFromBytes(bytes.data(), bytes.size(), control);
}

}  // namespace

CDlgCblInfo::CDlgCblInfo(const CCblRecords& records, CGameChess& game, QWidget* parent)
    : CVqSubDlg_abs(TEMPLATE_ID, parent),
      records_(records),
      game_(game),
      name_(NewControl<CPlainLabel>(NAME_ID, this)),
      author_(NewControl<CPlainLabel>(AUTHOR_ID, this)),
      date_(NewControl<CPlainLabel>(DATE_ID, this)),
      count_(NewControl<CPlainLabel>(COUNT_ID, this)),
      note_(NewControl<QPlainTextEdit>(NOTE_ID, this)),
      list_(NewControl<QTableView>(LIST_ID, this)) {
  setWindowTitle(QStringLiteral("棋库信息"));
  note_->setReadOnly(true);
  // The height fits three lines of the note's font, plus a margin for the frame.
  note_->setFixedHeight(QFontMetrics(note_->font()).lineSpacing() * kNoteLines + 12);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setShowGrid(true);
  list_->setWordWrap(false);
  list_->verticalHeader()->hide();
  // Fixed row heights keep a long list from measuring every row.
  list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list_->verticalHeader()->setDefaultSectionSize(QFontMetrics(list_->font()).height() + 6);
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  ParseHeader();
  FillGameList();
  for (int column = 0; column < CCblGameListModel::COLUMN_COUNT; ++column)
    list_->setColumnWidth(column, kColumnWidths[column]);
  // The minimum width fits every column, both frame edges and a vertical scroll bar: 640 plus
  // those.
  int listWidth = 2 * list_->frameWidth() + list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  for (int width : kColumnWidths) listWidth += width;
  list_->setMinimumSize(listWidth, 240);

  auto* info = new QGridLayout;
  info->addWidget(NewLabel(1170, InfoText(u"lib_name"), this), 0, 0);
  info->addWidget(name_, 0, 1);
  info->addWidget(NewLabel(1171, InfoText(u"author"), this), 0, 2);
  info->addWidget(author_, 0, 3);
  info->addWidget(NewLabel(1173, InfoText(u"modi_date"), this), 1, 0);
  info->addWidget(date_, 1, 1);
  info->addWidget(NewLabel(1172, InfoText(u"game_count"), this), 1, 2);
  info->addWidget(count_, 1, 3);
  info->setColumnStretch(1, 1);
  info->setColumnStretch(3, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(info);
  layout->addWidget(note_);
  layout->addWidget(list_, 1);
  layout->addWidget(NewOkCancelBox(this, QStringLiteral("确定"), QStringLiteral("取消")));

  list_->setFocus();
  // Selecting the first row lets OK import it without a click. An empty list leaves nothing
  // selected, so OK closes as cancelled.
  if (model_->rowCount() > 0) list_->selectRow(0);
}

void CDlgCblInfo::ParseHeader() {
  CLibGameInfo info;
  firstRecord_ = ReadCblListHeader(records_, info);
  // Name, author and date are shown even when the header is unreadable, as far as they were read.
  ShowBytes(info.libraryName, name_);
  ShowBytes(info.author, author_);
  ShowBytes(info.modifiedDate, date_);
  // Count and note are shown only for a positive offset; zero or the unreadable code stops here.
  if (firstRecord_ <= 0) return;
  count_->setText(IntToCString(info.gameCount));
  ShowBytes(info.libraryNote, note_);
}

void CDlgCblInfo::FillGameList() {
  // CblListLength gives zero rows unless the offset is positive.
  model_ = new CCblGameListModel(records_, CblListLength(records_, firstRecord_), this);
  list_->setModel(model_);
}

void CDlgCblInfo::OnOK() {
  const QModelIndexList chosen = list_->selectionModel()->selectedRows();
  if (chosen.isEmpty()) {
    EndCancel();
    return;
  }
  // A non-zero result from ImportCblGame is a failure: the message is shown and the dialog stays
  // open for another choice.
  if (ImportCblGame(model_->Record(chosen.front().row()), game_) != 0) {
    ShowAppMessage(this, LangText(u"App", u"open_fail"));
    return;
  }
  EndOk();
}

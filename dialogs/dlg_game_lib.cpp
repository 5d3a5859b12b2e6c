/*
 * Builds a folder breadcrumb and a file list that follow each other, two groups of read-only
 * values, a game-number list and a preview board. A click on a file picks its kind by extension:
 * CBL libraries go through OpenLibrary, which reads every record with a progress display and keeps
 * them in library_, while other kinds are read straight into preview_. Each read ends in
 * ShowLoadResult, which either sets ready_ and shows the header and start position or empties
 * everything through ShowNoGame. TakeGame hands over preview_ only after OK with ready_ set.
 */
#include "dlg_game_lib.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "board_widget.h"
#include "cbl_game.h"
#include "cbl_library_reading.h"
#include "dialog_controls.h"
#include "folder_breadcrumb.h"
#include "game_chess.h"
#include "game_number_model.h"
#include "gamelib_shell_list.h"
#include "lang_text.h"
#include "number_controls.h"
#include "program_paths.h"
#include "program_texts.h"
#include "qt_path.h"
#include "single_game_file.h"
#include "text_case.h"
#include "ui_seams.h"

namespace {

using FileKind = CDlgGameLib::FileKind;

// Matched case-insensitively against the end of the file name, in this order; the first match
// wins.
constexpr std::pair<std::string_view, FileKind> kKinds[] = {
    {".cbl", FileKind::Cbl}, {".xqf", FileKind::Xqf}, {".xml", FileKind::Xml}, {".pgn", FileKind::Pgn}};
constexpr int kValueWidth = 150;
// The most digits a game number has.
constexpr int kGameNumberDigits = 10;

QString LibText(std::u16string_view key) { return LangText(u"DlgGamelib", key); }

// For example "Game.PGN" gives Pgn, and a name ending in none of the listed extensions gives None.
FileKind KindOf(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  for (const auto& [extension, kind] : kKinds)
    if (EndsWithNoCase(name, extension)) return kind;
  return FileKind::None;
}

// The game numbers open as a list below the box, which measures only the rows it shows; the
// popup a style may choose instead measures every number first, seconds for millions.
class CListBelowStyle : public QProxyStyle {
 public:
  // Wraps a new instance of the application's current style, found by name, so only the popup hint
  // differs from the other widgets.
  CListBelowStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // Zero for SH_ComboBox_Popup asks for the plain list; every other hint goes to the wrapped
    // style.
    return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

QLabel* NewValue(int id, QWidget* parent) {
  auto* value = NewControl<CPlainLabel>(id, parent);
  // Long texts are cut at the column's edge rather than widening the dialog.
  value->setMinimumWidth(kValueWidth);
  value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return value;
}

struct InfoRow {
  int labelId;
  std::u16string_view key;
  QWidget* value;
};

// Each row puts a label from LibText(key) in column 0 and the given value widget, moved into the
// group, in column 1; column 1 takes the spare width.
QGroupBox* NewInfoGroup(int id, std::u16string_view key, std::initializer_list<InfoRow> rows, QWidget* parent) {
  auto* group = NewControl<QGroupBox>(id, parent);
  group->setTitle(LibText(key));
  auto* grid = new QGridLayout(group);
  int row = 0;
  for (const InfoRow& r : rows) {
    grid->addWidget(NewLabel(r.labelId, LibText(r.key), group), row, 0);
    r.value->setParent(group);
    grid->addWidget(r.value, row++, 1);
  }
  grid->setColumnStretch(1, 1);
  return group;
}

}  // namespace

CDlgGameLib::CDlgGameLib(QWidget* parent)
    : CVqSubDlg_abs(TEMPLATE, parent),
      preview_(std::make_unique<CGameChess>()),
      breadcrumb_(new CFolderBreadcrumb(PathToQString(GetLibDir()), this)),
      list_(new CGamelibShellList(this)),
      libraryName_(NewValue(1179, this)),
      author_(NewValue(1165, this)),
      libraryDate_(NewValue(1086, this)),
      gameCount_(NewValue(1182, this)),
      gameNumber_(NewControl<QComboBox>(1176, this)),
      numbers_(new CGameNumberModel(gameNumber_)),
      gameName_(NewValue(1185, this)),
      red_(NewValue(1088, this)),
      black_(NewValue(1089, this)),
      date_(NewValue(1168, this)),
      site_(NewValue(1085, this)),
      annotator_(NewValue(1167, this)),
      result_(NewValue(1111, this)),
      board_(new CBoardWidget(PREVIEW_PIECE_SIZE, this)) {
  setWindowTitle(LibText(u"title"));

  QGroupBox* library = NewInfoGroup(1177, u"lib_info",
                                    {{1178, u"lib_name", libraryName_},
                                     {1171, u"author", author_},
                                     {1180, u"lib_date", libraryDate_},
                                     {1181, u"game_count", gameCount_}},
                                    this);
  gameNumber_->setModel(numbers_);
  // Neither the list's width nor its rows are measured one by one: there may be millions.
  gameNumber_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  gameNumber_->setMinimumContentsLength(kGameNumberDigits);
  if (auto* view = qobject_cast<QListView*>(gameNumber_->view())) view->setUniformItemSizes(true);
  // Qt's setStyle does not take ownership, so the combo is made the style's parent to delete it
  // with the combo.
  auto* listBelow = new CListBelowStyle;
  listBelow->setParent(gameNumber_);
  gameNumber_->setStyle(listBelow);
  gameNumber_->setParent(library);
  // Row 4 is the row after the four rows NewInfoGroup made, with no label of its own.
  static_cast<QGridLayout*>(library->layout())->addWidget(gameNumber_, 4, 1);
  QGroupBox* game = NewInfoGroup(1183, u"game_info",
                                 {{1147, u"game_name", gameName_},
                                  {1158, u"white", red_},
                                  {1159, u"black", black_},
                                  {1149, u"game_date", date_},
                                  {1161, u"site", site_},
                                  {1173, u"annt", annotator_},
                                  {1156, u"result", result_}},
                                 this);

  auto* info = new QVBoxLayout;
  info->addWidget(library);
  info->addWidget(game);
  info->addStretch(1);

  auto* columns = new QHBoxLayout;
  columns->addWidget(list_, 1);
  columns->addLayout(info);
  columns->addWidget(board_, 0, Qt::AlignTop);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(breadcrumb_);
  layout->addLayout(columns, 1);
  layout->addWidget(NewOkCancelBox(this, QStringLiteral("确定"), QStringLiteral("取消")));
  // The size the columns ask for, where a window would open at two thirds of the screen at
  // most; a smaller screen takes the room from the list.
  resize(sizeHint());

  // The two signals link both ways: moving to a folder in either one updates the other.
  connect(list_, &CGamelibShellList::folderChanged, breadcrumb_, &CFolderBreadcrumb::SetFolder);
  connect(breadcrumb_, &CFolderBreadcrumb::folderChosen, list_, &CGamelibShellList::SetFolder);
  connect(list_, &CGamelibShellList::fileClicked, this,
          [this](const QString& path) { OnFileSelected(QFile::encodeName(path).toStdString()); });
  connect(gameNumber_, &QComboBox::activated, this, &CDlgGameLib::OnGameNumberChosen);
  // The library folder may be gone; an empty one is what a fresh program folder has.
  std::error_code ignored;
  // A failure to create the folder is ignored; the list then shows whatever exists.
  std::filesystem::create_directories(GetLibDir(), ignored);
  list_->SetFolder(PathToQString(GetLibDir()));
  ClearInfo();
}

CDlgGameLib::~CDlgGameLib() = default;

void CDlgGameLib::OnFileSelected(const std::filesystem::path& path) {
  const FileKind kind = KindOf(path);
  // An unknown kind returns before anything is reset, so the previous file, kind and preview stay
  // on show.
  if (kind == FileKind::None) return;
  path_ = path;
  kind_ = kind;
  ClearInfo();
  // The previous library is dropped first; OnGameNumberChosen does nothing while library_ is null.
  library_.reset();
  if (kind == FileKind::Cbl)
    OpenLibrary();
  else
    ShowLoadResult(LoadSingleGameFile(path, *preview_));
}

void CDlgGameLib::OpenLibrary() {
  auto library = std::make_unique<CCblRecords>();
  // An empty result means the read was stopped; otherwise it is a result code, 0 for success.
  const std::optional<int> read = ReadCblLibraryShowingProgress(this, path_, *library);
  // Stopped by the person: nothing is shown, and nothing needs saying.
  if (!read) {
    ShowNoGame();
    return;
  }
  info_ = CLibGameInfo();
  int result = *read;
  // Each check runs only while result is still 0, so the first failure's code is the one reported.
  if (result == 0 && ReadCblLibraryInfo(library->Texts(), info_) < 0) result = RC_BAD_LIBRARY;
  const int gamesPresent = result == 0 ? CblGamesPresent(info_, *library) : 0;
  if (result == 0 && gamesPresent == 0) result = RC_BAD_LIBRARY;
  if (result == 0) {
    // The records are kept only on success; on failure the local pointer frees them here.
    library_ = std::move(library);
    ShowLibraryInfo(gamesPresent);
    // Record 0 matches the first entry, which ShowLibraryInfo makes current.
    result = ImportCblGame(library_->Record(0), *preview_);
  }
  ShowLoadResult(result);
}

void CDlgGameLib::OnGameNumberChosen(int number) {
  // Ignores the choice unless a CBL library is still held and the row lies within the model's
  // count.
  if (kind_ != FileKind::Cbl || !library_ || number < 0 || number >= numbers_->rowCount()) return;
  ShowLoadResult(ImportCblGame(library_->Record(static_cast<std::size_t>(number)), *preview_));
}

void CDlgGameLib::ShowLoadResult(int result) {
  if (result != 0) {
    ShowNoGame();
    ShowAppMessage(this, LangText(u"App", u"open_fail"));
    return;
  }
  ready_ = true;
  // Set only on success, so GamePath always names the file of the game that is actually shown.
  gamePath_ = path_;
  ShowGameInfo();
  // The board shows the root position of the game just read, red at the bottom.
  board_->Show(preview_->root.position.Board(), BoardOrientation::RedBottom);
}

void CDlgGameLib::ShowNoGame() {
  // What stays on show is what OK would take: nothing.
  ready_ = false;
  gamePath_.clear();
  // The header is cleared as well, so ShowGameInfo below shows empty texts.
  preview_->header.Clear();
  preview_->Clear();
  ShowGameInfo();
  board_->Show(nullptr, BoardOrientation::RedBottom);
}

void CDlgGameLib::ClearInfo() {
  ready_ = false;
  for (QLabel* label :
       {libraryName_, author_, libraryDate_, gameName_, red_, black_, date_, site_, annotator_, result_})
    label->clear();
  // The count reads 0 rather than blank, and the emptied model leaves the number list with no
  // rows.
  gameCount_->setText(QStringLiteral("0"));
  numbers_->SetCount(0);
  board_->Show(nullptr, BoardOrientation::RedBottom);
}

void CDlgGameLib::ShowLibraryInfo(int gamesPresent) {
  libraryName_->setText(GbkToQString(info_.libraryName));
  author_->setText(GbkToQString(info_.author));
  libraryDate_->setText(GbkToQString(info_.modifiedDate));
  gameCount_->setText(IntToCString(info_.gameCount));
  // Only the games the file really holds: a count claimed by a damaged file may be huge.
  // Numbered from 1, as the library's information dialog numbers them; the row is the game's
  // number in the file.
  numbers_->SetCount(gamesPresent);
  if (gamesPresent > 0) gameNumber_->setCurrentIndex(0);
}

void CDlgGameLib::ShowGameInfo() {
  const CGameHeader& header = preview_->header;
  for (auto [label, text] :
       {std::pair{gameName_, &header.event}, std::pair{red_, &header.red}, std::pair{black_, &header.black},
        std::pair{date_, &header.date}, std::pair{site_, &header.site}, std::pair{annotator_, &header.annotator}})
    label->setText(GbkToQString(*text));
  // With ready_ false the result stays blank, so a cleared header shows no result text.
  result_->setText(ready_ ? QStr(GetResultText(header.result)) : QString());
}

std::unique_ptr<CGameChess> CDlgGameLib::TakeGame() {
  // Clearing ready_ makes any later call return null until another game is read.
  if (result() != Accepted || !ready_) return nullptr;
  ready_ = false;
  // A fresh empty game takes the handed-over one's place, so PreviewGame still has a game to
  // return.
  return std::exchange(preview_, std::make_unique<CGameChess>());
}

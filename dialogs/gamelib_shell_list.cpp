/*
 * Shows one folder's game files and subfolders through a file-system model that has its own column
 * titles and cell texts. SetFolder moves the view's root and reports the change. A click on a file
 * emits its path, and a double click on a folder goes through SetFolder. Sorting is by name, and
 * the kind column is hidden.
 */
#include "gamelib_shell_list.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>

#include "file_columns.h"

namespace {

// The model's columns are name, size, kind and date; the kind is not shown.
constexpr int kKindColumn = 2;

// Changes only the header titles and the display texts, and leaves all else to QFileSystemModel.
class GameFileModel : public QFileSystemModel {
 public:
  using QFileSystemModel::QFileSystemModel;

  // Gives titles to the three shown columns; the hidden kind column keeps the base title.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
      switch (section) {
        case CGamelibShellList::NAME_COLUMN:
          return QStringLiteral("名称");
        case CGamelibShellList::SIZE_COLUMN:
          return QStringLiteral("大小");
        case CGamelibShellList::DATE_COLUMN:
          return QStringLiteral("修改日期");
      }
    }
    return QFileSystemModel::headerData(section, orientation, role);
  }

  // LocalFileCellText wins when it returns a valid value; otherwise the base text is used.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole)
      if (QVariant text = LocalFileCellText(*this, index); text.isValid()) return text;
    return QFileSystemModel::data(index, role);
  }
};

}  // namespace

CGamelibShellList::CGamelibShellList(QWidget* parent) : QTreeView(parent), model_(new GameFileModel(this)) {
  setObjectName(QStringLiteral("c1184"));
  // Folders stay listed without "." and "..", so they can be opened by double click.
  model_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
  model_->setNameFilters(
      {QStringLiteral("*.xml"), QStringLiteral("*.pgn"), QStringLiteral("*.xqf"), QStringLiteral("*.cbl")});
  // Files that do not match are hidden rather than greyed out.
  model_->setNameFilterDisables(false);
  model_->setReadOnly(true);
  setModel(model_);
  setRootIsDecorated(false);
  // The list shows one folder as a flat list; a folder is opened by double click, not expanded in
  // place.
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSortingEnabled(true);
  sortByColumn(NAME_COLUMN, Qt::AscendingOrder);
  setColumnHidden(kKindColumn, true);
  setColumnWidth(NAME_COLUMN, 140);
  setColumnWidth(SIZE_COLUMN, 80);
  setColumnWidth(DATE_COLUMN, 100);
  header()->setStretchLastSection(true);
  setContextMenuPolicy(Qt::NoContextMenu);
  connect(this, &QTreeView::clicked, this, &CGamelibShellList::OnClicked);
  connect(this, &QTreeView::doubleClicked, this, &CGamelibShellList::OnDoubleClicked);
}

QSize CGamelibShellList::sizeHint() const { return {440, QTreeView::sizeHint().height()}; }

void CGamelibShellList::SetFolder(const QString& folder) {
  folder_ = folder;
  // The model stays on the folder it had when asked for one that is not there; the list
  // then shows nothing, through an index of the second column, which has no rows.
  setRootIndex(QFileInfo(folder).isDir() ? model_->setRootPath(folder) : model_->index(QDir::rootPath(), 1));
  emit folderChanged(folder);
}

void CGamelibShellList::OnClicked(const QModelIndex& index) {
  // Folders are ignored here; only files are reported.
  if (index.isValid() && !model_->isDir(index)) emit fileClicked(model_->filePath(index));
}

void CGamelibShellList::OnDoubleClicked(const QModelIndex& index) {
  // Goes through SetFolder, so folderChanged is emitted as well.
  if (index.isValid() && model_->isDir(index)) SetFolder(model_->filePath(index));
}

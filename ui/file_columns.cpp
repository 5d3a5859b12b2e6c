#include "file_columns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QTreeView>

namespace {

// The columns of Qt's file model.
constexpr int NAME_COLUMN = 0;
constexpr int SIZE_COLUMN = 1;
constexpr int KIND_COLUMN = 2;
constexpr int DATE_COLUMN = 3;
// Qt's translations name a file's kind as the desktop does, but leave a folder's in English.
const QString kFolderKind = QStringLiteral("文件夹");
// Room for the folders beside a name, a size, a kind and a date, on a 1024x768 screen.
constexpr QSize FILE_DIALOG_SIZE{880, 560};
// The part of a smaller screen the dialog takes, leaving room for its title bar.
constexpr double SCREEN_SHARE = 0.9;

class LocalFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::DisplayRole)
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel()))
        if (QVariant text = LocalFileCellText(*files, mapToSource(index)); text.isValid()) return text;
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

QVariant LocalFileCellText(const QFileSystemModel& model, const QModelIndex& index) {
  switch (index.column()) {
    case SIZE_COLUMN:
      if (model.isDir(index)) return {};
      return QLocale().formattedDataSize(model.size(index));
    case KIND_COLUMN:
      if (model.isDir(index)) return kFolderKind;
      return {};
    case DATE_COLUMN:
      return QLocale().toString(model.lastModified(index), QLocale::ShortFormat);
    default:
      return {};
  }
}

void FitFileDialog(QFileDialog& dialog) {
  auto* columns = new LocalFileColumns(&dialog);
  dialog.setProxyModel(columns);
  // Qt sizes the details' columns for short English texts: the size, kind and date columns
  // take the width of what they show once a folder is read. Only sizes change, which Qt keeps
  // for its file dialogs as if the person had dragged them.
  auto* details = dialog.findChild<QTreeView*>();
  if (auto* files = qobject_cast<QFileSystemModel*>(columns->sourceModel()); files && details)
    QObject::connect(files, &QFileSystemModel::directoryLoaded, details, [details] {
      for (int column = NAME_COLUMN + 1; column < details->header()->count(); ++column)
        details->resizeColumnToContents(column);
    });
  const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QSize room = screen ? screen->availableGeometry().size() * SCREEN_SHARE : FILE_DIALOG_SIZE;
  dialog.resize(FILE_DIALOG_SIZE.boundedTo(room));
}

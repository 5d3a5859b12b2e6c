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
constexpr int DATE_COLUMN = 3;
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
    case DATE_COLUMN:
      return QLocale().toString(model.lastModified(index), QLocale::ShortFormat);
    default:
      return {};
  }
}

void FitFileDialog(QFileDialog& dialog) {
  dialog.setProxyModel(new LocalFileColumns(&dialog));
  // Qt sizes the details' columns for short English texts; the name takes the room the
  // others leave.
  if (auto* details = dialog.findChild<QTreeView*>()) {
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    for (int column = 0; column < header->count(); ++column)
      header->setSectionResizeMode(column,
                                   column == NAME_COLUMN ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  }
  const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QSize room = screen ? screen->availableGeometry().size() * SCREEN_SHARE : FILE_DIALOG_SIZE;
  dialog.resize(FILE_DIALOG_SIZE.boundedTo(room));
}

// The file list of the game library: the game files and folders of one folder, with name,
// size and date columns. A click on a file reports it; a double click opens a folder.
#pragma once

#include <QString>
#include <QTreeView>

class QFileSystemModel;

class CGamelibShellList : public QTreeView {
  Q_OBJECT

 public:
  static constexpr int NAME_COLUMN = 0;
  static constexpr int SIZE_COLUMN = 1;
  static constexpr int DATE_COLUMN = 3;

  explicit CGamelibShellList(QWidget* parent = nullptr);

  // Room for the three columns with the whole date; on a small screen the list gives up
  // room and scrolls.
  QSize sizeHint() const override;

  // Shows the folder's game files and folders; nothing when it is not there.
  void SetFolder(const QString& folder);
  const QString& Folder() const { return folder_; }
  QFileSystemModel* Model() const { return model_; }

 signals:
  void fileClicked(const QString& path);
  void folderChanged(const QString& folder);

 private:
  void OnClicked(const QModelIndex& index);
  void OnDoubleClicked(const QModelIndex& index);

  QFileSystemModel* model_;
  QString folder_;
};

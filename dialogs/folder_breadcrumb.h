// The path of the folder a list shows, as a row of folder buttons from a root folder down;
// a button takes the list back to its folder. Nothing above the root is offered.
#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;

class CFolderBreadcrumb : public QWidget {
  Q_OBJECT

 public:
  CFolderBreadcrumb(QString root, QWidget* parent = nullptr);

  // The root and each folder below it down to `folder`; the root alone for a folder outside it.
  void SetFolder(const QString& folder);
  // The folders shown, from the root down.
  const QStringList& Folders() const { return folders_; }

 signals:
  void folderChosen(const QString& folder);

 private:
  void AddButton(const QString& folder, const QString& name);

  const QString root_;
  QHBoxLayout* row_;
  QStringList folders_;
};

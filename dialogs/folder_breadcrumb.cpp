/*
 * Rebuilds a row of buttons for the root folder and each folder below it down to the folder shown.
 * Each button emits folderChosen with its own path, and Folders() lists the same paths in the same
 * order. The owner calls SetFolder again to redraw the row.
 */
#include "folder_breadcrumb.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QToolButton>

#include "plain_text.h"

CFolderBreadcrumb::CFolderBreadcrumb(QString root, QWidget* parent)
    : QWidget(parent), root_(QDir::cleanPath(std::move(root))), row_(new QHBoxLayout(this)) {
  setObjectName(QStringLiteral("c1145"));
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);
  SetFolder(root_);
}

void CFolderBreadcrumb::SetFolder(const QString& folder) {
  // Later, because the button that was clicked may be the one asking.
  while (QLayoutItem* item = row_->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  // folders_ is rebuilt with the buttons, so both always hold the same entries.
  folders_.clear();
  AddButton(root_, QFileInfo(root_).fileName());
  // For root /lib, the folder /lib/a/b gives "a/b". The row then shows the buttons lib › a › b,
  // and folders_ holds /lib, /lib/a and /lib/a/b.
  const QString relative = QDir(root_).relativeFilePath(QDir::cleanPath(folder));
  // A result of "." means the root itself. A leading ".." means the folder is outside the root. In
  // both cases only the root button remains.
  if (relative != QStringLiteral(".") && !relative.startsWith(QStringLiteral(".."))) {
    QString path = root_;
    for (const QString& name : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
      path += QLatin1Char('/') + name;
      row_->addWidget(new CPlainLabel(QStringLiteral("›"), this));
      AddButton(path, name);
    }
  }
  // The stretch keeps the buttons packed to the left.
  row_->addStretch(1);
}

void CFolderBreadcrumb::AddButton(const QString& folder, const QString& name) {
  auto* button = new QToolButton(this);
  button->setText(PlainButtonText(name, *button));
  button->setAutoRaise(true);
  connect(button, &QToolButton::clicked, this, [this, folder] { emit folderChosen(folder); });
  row_->addWidget(button);
  folders_.push_back(folder);
}

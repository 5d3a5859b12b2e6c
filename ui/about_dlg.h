// The about box: the logo and a link, both opening the product's web address, and the
// version text.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The product's web address, a setting of the build; empty unless the build names one.
QString ProductUrl();

class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  // With an empty address the link shows nothing and clicks open nothing.
  explicit CAboutDlg(QWidget* parent = nullptr, const QString& productUrl = ProductUrl());

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OpenProductSite();

  QString url_;
  QLabel* logo_;
  QPushButton* link_;
};

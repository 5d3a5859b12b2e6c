// The settings sheet's frame: a list of pages with icons on the left, a painted header over
// the page, and OK, Cancel and Apply; Apply runs the eight apply hooks in order.
#pragma once

#include <QDialog>
#include <QIcon>

#include <vector>

class QDialogButtonBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class CVqPropertyPage;

class CVqPropertySheet : public QDialog {
  Q_OBJECT

 public:
  static constexpr int NAV_WIDTH = 150;
  static constexpr int ICON_SIZE = 48;

  explicit CVqPropertySheet(QWidget* parent = nullptr);

  void AddPage(CVqPropertyPage* page, const QString& title, const QIcon& icon);
  void SetActivePage(int index);
  int ActivePage() const;
  int PageCount() const { return static_cast<int>(pages_.size()); }
  CVqPropertyPage* Page(int index) const { return pages_[static_cast<std::size_t>(index)]; }
  // Loads every page from the settings, as a sheet does once when it opens.
  void InitPages();

  QPushButton* OkButton() const;
  QPushButton* CancelButton() const;
  QPushButton* ApplyButton() const;

  // The Apply button; runs the hooks in order.
  virtual void OnApplyNow();
  // The OK button: applies, then closes the sheet with OK.
  virtual void OnOK();

 protected:
  virtual void ApplyPage1() {}
  virtual void ApplyPage2() {}
  virtual void ApplyPage3() {}
  virtual void ApplyPage4() {}
  virtual void ApplyPage5() {}
  virtual void ApplyPage6() {}
  virtual void ApplyPage7() {}
  virtual void ApplyPage8() {}
  // Draws the header of the page: background, shadow and the page's icon. A derived sheet
  // draws its text over it.
  virtual void OnDrawPageHeader(QPainter& painter, int page, const QRect& header);

 private:
  class Header;

  QListWidget* navigation_;
  Header* header_;
  QStackedWidget* stack_;
  QDialogButtonBox* buttons_;
  std::vector<CVqPropertyPage*> pages_;
  std::vector<QIcon> icons_;
};

// The menu bar, which docks on any side of the window as a toolbar does. Docked at the top or
// the bottom it is the usual menu bar, keys and all; on the left or the right its menus stand
// one under the other and open beside it, and there too Alt alone opens the first one, and
// the left and right keys go from one menu to the next.
#pragma once

#include <QToolBar>
#include <vector>

class QMenu;
class QMenuBar;

class CDockingMenuBar : public QToolBar {
  Q_OBJECT

 public:
  explicit CDockingMenuBar(QWidget* parent);

  // A new menu at the end of the bar.
  QMenu* AddMenu(const QString& title);
  // The menus in order, as the bar lying along the top holds them.
  QMenuBar* Menus() const { return menus_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowAlong(Qt::Orientation orientation);
  // Opens the menu of the column's button, counted round.
  void OpenInColumn(qsizetype index);

  QMenuBar* menus_;
  QAction* menusAction_;
  // The menus' buttons that stand one under the other on a side.
  std::vector<QAction*> column_;
  // Alt is down, and nothing else was pressed since.
  bool altAlone_ = false;
};

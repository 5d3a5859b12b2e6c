// The menu bar, which docks on any side of the window as a toolbar does. Docked at the top or
// the bottom it is the usual menu bar, keys and all; on the left or the right its menus stand
// one under the other and open beside it.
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

 private:
  void ShowAlong(Qt::Orientation orientation);

  QMenuBar* menus_;
  QAction* menusAction_;
  // The menus' buttons that stand one under the other on a side.
  std::vector<QAction*> column_;
};

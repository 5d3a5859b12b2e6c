// Moving and removing a toolbar's buttons with the mouse: with Alt held, a button dragged
// along the toolbar goes where it is dropped, and one dropped off the toolbar is removed. Alt
// may come before the press or during the drag, for desktops that take Alt and a press for
// moving windows. The toolbar's owner makes the change, after the drag has ended.
#pragma once

#include <QObject>
#include <QPoint>

class QFrame;
class QToolBar;
class QWidget;

class CToolbarAltDrag : public QObject {
  Q_OBJECT

 public:
  explicit CToolbarAltDrag(QToolBar& toolbar);

 signals:
  // The button at `from` (an index of the toolbar's actions) goes before the entry at `to`
  // (the number of entries for the end), or with `to` -1 leaves the toolbar.
  void dropped(int from, int to);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The index of the toolbar entry shown by the widget, -1 for none or a separator.
  int ButtonIndex(const QWidget* widget) const;
  // Where a button dropped at the toolbar's point goes: an index as `dropped` takes it.
  int DropIndex(QPoint point) const;
  void StartDrag(QWidget* button, int index);
  void ShowMark(int index);
  void EndDrag();

  QToolBar& toolbar_;
  QFrame* mark_;
  QWidget* pressed_ = nullptr;  // a button pressed without Alt, which Alt may yet drag
  QPoint pressedAt_;
  QWidget* dragged_ = nullptr;
  int from_ = -1;
};

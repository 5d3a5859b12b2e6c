// Panes that fold to the window's edge. Each pane's title bar has a pin: unpinned, the pane and
// the panes in tabs beside it leave their dock and give their room to the board; each becomes a
// tab on the edge where it docked. A click on a tab slides its pane out over the board, and the
// pane folds back when the person works elsewhere. Pinning puts the panes folded on that edge
// back at their dock places and sizes.
#pragma once

#include <QIcon>
#include <QObject>
#include <QRect>
#include <array>
#include <deque>
#include <vector>

class CPaneEdgeTab;
class CSlidePanel;
class QAction;
class QDockWidget;
class QMainWindow;
class QPropertyAnimation;
class QToolBar;
class QWidget;

class CAutoHidePanes : public QObject {
  Q_OBJECT

 public:
  // A folded pane and its width (its height on the top or bottom edge) where it docked.
  struct FoldedPane {
    QDockWidget* dock;
    int size;
  };

  explicit CAutoHidePanes(QMainWindow& frame);
  ~CAutoHidePanes() override;

  // Heads the pane with a title bar that holds the pin; the icon goes on its tab.
  void AddPane(QDockWidget* dock, const QIcon& icon);

  // True for a pane of these that docks in the window, and so has an edge to fold to.
  bool CanFold(const QDockWidget* dock) const;
  // Folds a pane that can fold as the layout file kept it: hidden where it docks, sliding out
  // at `size`.
  void FoldAt(QDockWidget* dock, int size);
  std::vector<FoldedPane> Folded() const;

 signals:
  // A pane came into sight out of its tab.
  void slidOut(QDockWidget* dock);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Pane {
    QDockWidget* dock = nullptr;
    QWidget* content = nullptr;  // in the dock, or on the panel while the pane is out
    QIcon icon;
    CSlidePanel* panel = nullptr;
    bool folded = false;
    int size = 0;
    Qt::Edge edge = Qt::RightEdge;
    QAction* tab = nullptr;  // on the edge's bar while the pane is folded
    CPaneEdgeTab* tabButton = nullptr;  // the tab's widget, which lives as long as it does
  };

  // Folds the pane with those in tabs beside it; a floating or hidden pane stays as it is.
  void Fold(QDockWidget* dock);
  // Puts the panes folded on the pane's edge back at their places, the pane in front.
  void Pin(QDockWidget* dock);
  // Each edge's tab bar is shown while a pane is folded there.
  void ShowTabBars();
  // Slides a folded pane out of its tab; one pane is out at a time.
  void SlideOut(QDockWidget* dock);
  // The pane that is out goes back into its tab.
  void FoldBack();
  // The pane that is out, or none.
  QDockWidget* Out() const;

  Pane* Find(const QDockWidget* dock);
  const Pane* Find(const QDockWidget* dock) const;
  // Marks the pane folded on its dock's edge and gives it its tab; the dock is hidden after.
  void MarkFolded(Pane& pane, int size);
  // The pane was shown at its place: its tab goes.
  void Unfold(Pane& pane);
  // Where the pane stands when it is out, and the line on the edge it slides from.
  QRect OutRect(const Pane& pane) const;
  QRect StartRect(const Pane& pane) const;
  // True for a widget of the pane that is out, or of a window opened from it.
  bool InsideOut(const QWidget* widget) const;
  void OnFocusChanged(QWidget* old, QWidget* now);

  QMainWindow& frame_;
  std::deque<Pane> panes_;  // AddPane keeps the others where they are
  std::array<QToolBar*, 4> edgeBars_{};
  Pane* out_ = nullptr;
  QPropertyAnimation* slide_;
};

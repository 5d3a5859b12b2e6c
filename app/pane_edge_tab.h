// The tab of a folded pane on the window's edge: the pane's small icon and title, written
// along the edge, drawn as the style draws a tab on that side. A click slides the pane out.
#pragma once

#include <QAbstractButton>

class CPaneEdgeTab : public QAbstractButton {
  Q_OBJECT

 public:
  // edge: the side of the window the tab stands on.
  CPaneEdgeTab(const QIcon& icon, const QString& title, Qt::Edge edge, QWidget* parent);

  // Drawn as the chosen tab while its pane is out.
  void SetOut(bool out);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool Vertical() const { return edge_ == Qt::LeftEdge || edge_ == Qt::RightEdge; }

  Qt::Edge edge_;
  bool out_ = false;
};

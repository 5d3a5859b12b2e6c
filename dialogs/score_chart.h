// A line chart of scores over plies, drawn with QPainter: a title, named axes with grid
// lines and interlaced bands, a smooth curve with its shadow and the value at each point.
// The wheel zooms the ply axis and a drag scrolls it.
#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "chart_axis.h"

class CScoreChart : public QWidget {
  Q_OBJECT

 public:
  explicit CScoreChart(QWidget* parent = nullptr);

  void SetTexts(const QString& title, const QString& plyName, const QString& scoreName);

  // The points of the series: point i is at ply i + 1.
  const std::vector<int>& Points() const { return points_; }
  int PointCount() const { return static_cast<int>(points_.size()); }
  void AppendPoint(int score);
  void SetLastPoint(int score);
  void RemoveAllPoints();

  ChartAxis ScoreScale() const { return ScoreAxis(points_); }
  // The plies shown: all of them, or the window the user has zoomed to.
  ChartAxis PlyScale() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Where the axes and the curve go inside the widget.
  QRectF PlotArea() const;
  // Shows plies lo to hi, kept within the game; the whole game ends the zoom.
  void SetWindow(std::int64_t lo, std::int64_t hi);

  std::vector<int> points_;
  QString title_;
  QString plyName_;
  QString scoreName_;
  // The zoomed ply window; none while the whole game is shown.
  std::optional<ChartAxis> window_;
  std::optional<QPointF> dragFrom_;
  ChartAxis dragWindow_{};
};

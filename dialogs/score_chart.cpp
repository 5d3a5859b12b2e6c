/*
 * Draws a series of integer scores as a curve over plies 1 to N, using ChartAxis values for the
 * ply and score axes. Setters store texts or points and ask for a repaint. paintEvent builds one
 * ChartMapping from PlotArea, PlyScale and ScoreScale, and the grid, axis labels, curve and value
 * labels all go through it. The ply axis is the whole series or window_, which the wheel sets and
 * a drag moves. SetWindow clamps each window into the whole axis and drops it once it would cover
 * everything; RemoveAllPoints drops it too.
 */
#include "score_chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr int kPlyIntervals = CHART_MAX_INTERVALS + 2;
// No zoom shows fewer than 4 plies.
constexpr std::int64_t kSmallestWindow = 4;
const QColor kBand(0xEE, 0xF3, 0xFA);
const QColor kGrid(0xD0, 0xD7, 0xE2);
const QColor kAxis(0x60, 0x66, 0x70);
const QColor kCurve(0x1F, 0x5F, 0xBF);
const QColor kShadow(0, 0, 0, 50);

// Maps chart values to pixels of the plot area.
struct ChartMapping {
  QRectF plot;
  ChartAxis ply;
  ChartAxis score;

  // Example: plies 0 to 40 over a plot 400 pixels wide starting at x 50 give X(10) = 50 + 10 * 400
  // / 40 = 150. Y counts up from the bottom edge, since screen y grows downwards.
  double X(double p) const { return plot.left() + (p - ply.lo) * plot.width() / double(ply.hi - ply.lo); }
  double Y(double s) const { return plot.bottom() - (s - score.lo) * plot.height() / double(score.hi - score.lo); }
};

// A smooth curve through the points (Catmull-Rom segments as cubic Béziers).
QPainterPath SplineThrough(const std::vector<QPointF>& p) {
  QPainterPath path;
  if (p.empty()) return path;
  path.moveTo(p.front());
  const std::size_t n = p.size();
  // Each segment's control points lean along the line from the point before to the point after, by
  // a sixth of its length; the end points stand in for their missing neighbours. A single point
  // only moves the pen, so nothing is drawn.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const QPointF& before = p[i == 0 ? 0 : i - 1];
    const QPointF& after = p[std::min(i + 2, n - 1)];
    path.cubicTo(p[i] + (p[i + 1] - before) / 6.0, p[i + 1] - (after - p[i]) / 6.0, p[i + 1]);
  }
  return path;
}

void DrawGridAndBands(QPainter& painter, const ChartMapping& m) {
  painter.setPen(Qt::NoPen);
  bool band = false;
  // Bands fill every second score interval, starting with the second from the bottom.
  for (std::int64_t s = m.score.lo; s < m.score.hi; s += m.score.step, band = !band)
    if (band)
      painter.fillRect(QRectF(QPointF(m.plot.left(), m.Y(s + m.score.step)), QPointF(m.plot.right(), m.Y(s))), kBand);
  painter.setPen(QPen(kGrid, 1));
  // The loop includes both ends, so the first and last lines also frame the plot.
  for (std::int64_t s = m.score.lo; s <= m.score.hi; s += m.score.step)
    painter.drawLine(QPointF(m.plot.left(), m.Y(s)), QPointF(m.plot.right(), m.Y(s)));
  for (std::int64_t p = m.ply.lo; p <= m.ply.hi; p += m.ply.step)
    painter.drawLine(QPointF(m.X(p), m.plot.top()), QPointF(m.X(p), m.plot.bottom()));
}

void DrawAxes(QPainter& painter, const ChartMapping& m) {
  painter.setPen(QPen(kAxis, 1));
  painter.drawLine(m.plot.bottomLeft(), m.plot.bottomRight());
  painter.drawLine(m.plot.bottomLeft(), m.plot.topLeft());
  const QFontMetricsF metrics(painter.font());
  for (std::int64_t s = m.score.lo; s <= m.score.hi; s += m.score.step) {
    const QString text = QString::number(s);
    // Score labels are right-aligned in the strip left of the plot, 6 pixels clear of it.
    const QRectF box(0, m.Y(s) - metrics.height() / 2, m.plot.left() - 6, metrics.height());
    painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
  }
  for (std::int64_t p = m.ply.lo; p <= m.ply.hi; p += m.ply.step) {
    // Each ply label is centred under its grid line in a box 80 pixels wide.
    const QRectF box(m.X(p) - 40, m.plot.bottom() + 4, 80, metrics.height());
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, QString::number(p));
  }
}

// Each point's value above it, left out where it would crowd the label before it.
void DrawValueLabels(QPainter& painter, const ChartMapping& m, const std::vector<int>& scores,
                     const std::vector<QPointF>& at) {
  const QFontMetricsF metrics(painter.font());
  painter.setPen(kCurve.darker(130));
  QRectF previous;
  for (std::size_t i = 0; i < at.size(); ++i) {
    const QString text = QString::number(scores[i]);
    const double width = metrics.horizontalAdvance(text) + 4;
    const QRectF box(at[i].x() - width / 2, at[i].y() - metrics.height() - 3, width, metrics.height());
    // Points outside the plot, beyond a zoom window, get no label. A label is also skipped when it
    // would start left of the last label drawn; previous starts null, so the first label in view
    // is drawn.
    if (!m.plot.contains(at[i]) || (!previous.isNull() && box.left() < previous.right())) continue;
    painter.drawText(box, Qt::AlignCenter, text);
    previous = box;
  }
}

}  // namespace

CScoreChart::CScoreChart(QWidget* parent) : QWidget(parent) {
  setMinimumSize(360, 220);
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
}

void CScoreChart::SetTexts(const QString& title, const QString& plyName, const QString& scoreName) {
  title_ = title;
  plyName_ = plyName;
  scoreName_ = scoreName;
  update();
}

void CScoreChart::AppendPoint(int score) {
  points_.push_back(score);
  update();
}

void CScoreChart::SetLastPoint(int score) {
  if (points_.empty()) return;
  points_.back() = score;
  update();
}

void CScoreChart::RemoveAllPoints() {
  points_.clear();
  window_.reset();
  update();
}

ChartAxis CScoreChart::PlyScale() const { return window_ ? *window_ : PlyAxis(points_.size()); }

void CScoreChart::SetWindow(std::int64_t lo, std::int64_t hi) {
  const ChartAxis all = PlyAxis(points_.size());
  // Example: with plies 0 to 40, a request for -3 to 5 has span 8 and becomes 0 to 8; a span of 40
  // or more ends the zoom.
  const std::int64_t span = std::max(hi - lo, kSmallestWindow);
  if (span >= all.hi - all.lo) {
    window_.reset();
  } else {
    lo = std::clamp(lo, all.lo, all.hi - span);
    window_ = ChartAxis{lo, lo + span, NiceStep(span, kPlyIntervals)};
  }
  update();
}

QRectF CScoreChart::PlotArea() const {
  const QFontMetricsF metrics(font());
  const ChartAxis score = ScoreScale();
  // The left margin holds the rotated axis name, one line high, and the wider of the lowest and
  // highest score labels.
  const double labels = std::max(metrics.horizontalAdvance(QString::number(score.lo)),
                                 metrics.horizontalAdvance(QString::number(score.hi)));
  const double left = metrics.height() + labels + 16;
  const double top = metrics.height() * 2 + 8;
  const double bottom = metrics.height() * 2 + 14;
  // Width and height stay at least 1 pixel, even in a widget smaller than its margins.
  return QRectF(left, top, std::max(width() - left - 16, 1.0), std::max(height() - top - bottom, 1.0));
}

void CScoreChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ChartMapping m{PlotArea(), PlyScale(), ScoreScale()};
  const QFontMetricsF metrics(font());

  QFont titleFont = font();
  titleFont.setBold(true);
  titleFont.setPointSizeF(font().pointSizeF() * 1.2);
  painter.setFont(titleFont);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(0, 4, width(), metrics.height() * 1.6), Qt::AlignCenter, title_);
  painter.setFont(font());

  DrawGridAndBands(painter, m);
  DrawAxes(painter, m);
  painter.drawText(QRectF(m.plot.left(), height() - metrics.height() - 4, m.plot.width(), metrics.height()),
                   Qt::AlignCenter, plyName_);
  painter.save();
  // The score axis name is turned a quarter turn anticlockwise, 4 pixels from the left edge and
  // centred on the plot's height.
  painter.translate(4, m.plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRectF(-m.plot.height() / 2, 0, m.plot.height(), metrics.height()), Qt::AlignCenter, scoreName_);
  painter.restore();

  std::vector<QPointF> at;
  at.reserve(points_.size());
  // Point i sits at ply i + 1.
  for (std::size_t i = 0; i < points_.size(); ++i) at.emplace_back(m.X(double(i + 1)), m.Y(points_[i]));
  const QPainterPath curve = SplineThrough(at);
  painter.save();
  // The clip reaches one pixel past the plot, so the pen at its edges is not cut, while the curve
  // beyond a zoom window is hidden.
  painter.setClipRect(m.plot.adjusted(-1, -1, 1, 1));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(kShadow, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The shadow goes first, 2 pixels right and 3 down, so the curve covers it.
  painter.drawPath(curve.translated(2, 3));
  painter.setPen(QPen(kCurve, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(curve);
  painter.restore();
  DrawValueLabels(painter, m, points_, at);
}

void CScoreChart::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0 || points_.empty()) return;
  const ChartAxis shown = PlyScale();
  const ChartMapping m{PlotArea(), shown, ScoreScale()};
  // Where the cursor is across the plot: 0 at its left edge, 1 at its right.
  const double fraction = std::clamp((event->position().x() - m.plot.left()) / m.plot.width(), 0.0, 1.0);
  const std::int64_t span = shown.hi - shown.lo;
  // The +1 makes each step out widen the span, also where span * 5 / 4 rounds down to span: a span
  // of 3 gives 15 / 4 = 3, then 4.
  const std::int64_t next = delta > 0 ? span * 4 / 5 : span * 5 / 4 + 1;
  const double centre = shown.lo + fraction * double(span);
  // Example: plies 0 to 40, cursor at the middle, wheel forward: next = 32, centre = 20, lo = 20 -
  // 16 = 4, giving 4 to 36 with ply 20 still under the cursor.
  const auto lo = static_cast<std::int64_t>(std::llround(centre - fraction * double(next)));
  SetWindow(lo, lo + next);
  event->accept();
}

void CScoreChart::mousePressEvent(QMouseEvent* event) {
  // Dragging works only while zoomed.
  if (event->button() != Qt::LeftButton || !window_) return;
  dragFrom_ = event->position();
  // Each move shifts from the window at the press, not from the last shifted one, so rounding does
  // not add up.
  dragWindow_ = *window_;
}

void CScoreChart::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_) return;
  const double perPly = PlotArea().width() / double(dragWindow_.hi - dragWindow_.lo);
  // Example: 10 pixels per ply and the mouse 25 pixels left of the press give shift = llround(2.5)
  // = 3, showing later plies.
  const auto shift = static_cast<std::int64_t>(std::llround((dragFrom_->x() - event->position().x()) / perPly));
  SetWindow(dragWindow_.lo + shift, dragWindow_.hi + shift);
}

// Ends the drag; moves do nothing until the next left press while zoomed.
void CScoreChart::mouseReleaseEvent(QMouseEvent*) { dragFrom_.reset(); }

/*
 * Tests the score chart window and the axis helpers behind it. CDlgChartScore keeps one score per
 * ply, and each case checks its score list and its chart control's points, so the two must stay
 * equal. The window tests cover clearing, hiding on OK and Escape, and zooming and scrolling the
 * ply axis with the wheel and a drag. The ChartAxis tests check ScoreAxis and PlyAxis on fixed
 * inputs.
 */
#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <climits>
#include <vector>

#include "chart_axis.h"
#include "dialog_fixture.h"
#include "dlg_chart_score.h"
#include "score_chart.h"

namespace {

using ChartScoreTest = DialogTest;

struct Point {
  int step;
  int score;
};

// Traced on the gap case: ply 3 on an empty chart gives {0,0,50}, and a second ply 3 replaces it
// with 60. Ply 2 then changes nothing, and ply 5 fills ply 4 with 60 before storing 20.
TEST_F(ChartScoreTest, AddScoreFillsGapsReplacesTheLastPlyAndNeverRewritesEarlierOnes) {
  const struct {
    const char* name;
    std::vector<Point> added;
    std::vector<int> scores;
  } cases[] = {
      {"a gap on an empty chart is filled with 0", {{3, 50}}, {0, 0, 50}},
      {"the last ply is replaced", {{3, 50}, {3, 60}}, {0, 0, 60}},
      {"an earlier ply changes nothing", {{3, 50}, {3, 60}, {2, 10}}, {0, 0, 60}},
      {"a gap repeats the last score", {{3, 50}, {3, 60}, {2, 10}, {5, 20}}, {0, 0, 60, 60, 20}},
      {"ply 0 and below are ignored", {{0, 5}, {-1, 7}}, {}},
      {"plies in order", {{1, 10}, {2, -20}, {3, 30}}, {10, -20, 30}},
      {"the first ply replaced", {{1, 10}, {1, 15}}, {15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CDlgChartScore chart;
    for (const Point& p : c.added) chart.AddScore(p.step, p.score);
    EXPECT_EQ(chart.Scores(), c.scores);
    EXPECT_EQ(chart.GetChartCtrl()->Points(), c.scores);
  }
}

TEST_F(ChartScoreTest, ClearingEmptiesTheListAndTheChart) {
  CDlgChartScore chart;
  chart.AddScore(4, 120);
  chart.ClearScores();
  EXPECT_TRUE(chart.Scores().empty());
  EXPECT_EQ(chart.GetChartCtrl()->PointCount(), 0);
  chart.AddScore(1, -30);
  EXPECT_EQ(chart.GetChartCtrl()->Points(), std::vector<int>{-30});
}

TEST_F(ChartScoreTest, IsAHiddenToolWindowThatOkAndEscapeHide) {
  CDlgChartScore chart;
  EXPECT_EQ(chart.objectName(), "d212");
  EXPECT_EQ(chart.windowTitle(), QStringLiteral("形势曲线"));
  EXPECT_TRUE(chart.windowFlags() & Qt::Tool);
  EXPECT_FALSE(chart.isVisible());
  EXPECT_NE(Find<CScoreChart>(chart, CDlgChartScore::CHART_ID), nullptr);
  chart.AddScore(2, 40);
  for (bool ok : {true, false}) {
    chart.show();
    ok ? chart.accept() : chart.reject();
    EXPECT_FALSE(chart.isVisible());
  }
  EXPECT_EQ(chart.Scores(), (std::vector<int>{0, 40}));
}

TEST_F(ChartScoreTest, TheWheelZoomsThePlyAxisAndADragScrollsIt) {
  CDlgChartScore chart;
  // One hundred plies give a ply axis from 0 to 100 in steps of 10.
  for (int ply = 1; ply <= 100; ++ply) chart.AddScore(ply, ply * 3);
  chart.resize(600, 400);
  chart.show();
  CScoreChart* plot = chart.GetChartCtrl();
  const ChartAxis all = plot->PlyScale();
  EXPECT_EQ(all, (ChartAxis{0, 100, 10}));
  const QPointF middle(plot->width() / 2.0, plot->height() / 2.0);
  const auto wheel = [&](int delta) {
    QWheelEvent event(middle, plot->mapToGlobal(middle), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(plot, &event);
  };
  // One wheel step in narrows the range from 100 plies to 80 around the middle, so both ends move
  // inwards.
  wheel(120);
  const ChartAxis zoomed = plot->PlyScale();
  EXPECT_EQ(zoomed.hi - zoomed.lo, 80);
  EXPECT_GT(zoomed.lo, all.lo);
  EXPECT_LT(zoomed.hi, all.hi);
  // Dragging right by a quarter of the width scrolls to earlier plies, keeping the 80-ply width
  // and never starting below 0.
  QTest::mousePress(plot, Qt::LeftButton, {}, middle.toPoint());
  QTest::mouseMove(plot, (middle + QPointF(plot->width() / 4.0, 0)).toPoint());
  QTest::mouseRelease(plot, Qt::LeftButton, {}, (middle + QPointF(plot->width() / 4.0, 0)).toPoint());
  const ChartAxis dragged = plot->PlyScale();
  EXPECT_LT(dragged.lo, zoomed.lo);
  EXPECT_EQ(dragged.hi - dragged.lo, 80);
  EXPECT_GE(dragged.lo, 0);
  // Zooming out restores the whole axis; after zooming in again, clearing resets it to {0,1,1}, as
  // PlyAxis gives for no plies.
  wheel(-120);
  EXPECT_EQ(plot->PlyScale(), all);  // zoomed out to the whole game
  wheel(120);
  chart.ClearScores();
  EXPECT_EQ(plot->PlyScale(), (ChartAxis{0, 1, 1}));
}

TEST(ChartAxis, ScoreAxisCoversTheScoresAndZeroInRoundSteps) {
  const struct {
    std::vector<int> scores;
    ChartAxis axis;
  } cases[] = {
      {{}, {-1, 1, 1}},
      {{0, 0, 0}, {-1, 1, 1}},
      {{0, 0, 50}, {0, 50, 10}},
      {{0, 0, 60, 60, 20}, {0, 60, 10}},
      {{-35}, {-35, 0, 5}},
      {{12, -7}, {-10, 15, 5}},
      {{3}, {0, 3, 1}},
      {{-30000, 120, 30000}, {-30000, 30000, 10000}},
      {{INT_MIN, INT_MAX}, {-3000000000, 3000000000, 1000000000}},
  };
  for (const auto& c : cases) EXPECT_EQ(ScoreAxis(c.scores), c.axis) << ::testing::PrintToString(c.scores);
}

TEST(ChartAxis, PlyAxisRunsFromZeroToTheLastPly) {
  const struct {
    std::size_t plies;
    ChartAxis axis;
  } cases[] = {{0, {0, 1, 1}}, {1, {0, 1, 1}}, {7, {0, 7, 1}}, {23, {0, 25, 5}}, {150, {0, 160, 20}}};
  for (const auto& c : cases) EXPECT_EQ(PlyAxis(c.plies), c.axis) << c.plies;
}

}  // namespace

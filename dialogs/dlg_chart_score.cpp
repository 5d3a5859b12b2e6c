/*
 * Keeps the score list for the chart window and mirrors it into CScoreChart. AddScore edits the
 * list by ply, and RefreshSeries then appends only the points the chart lacks, or updates its last
 * point when the counts match.
 */
#include "dlg_chart_score.h"

#include <QVBoxLayout>

#include "dialog_controls.h"
#include "lang_text.h"
#include "score_chart.h"

namespace {

QString ChartText(std::u16string_view key) { return LangText(u"DlgChart", key); }

}  // namespace

CDlgChartScore::CDlgChartScore(QWidget* parent)
    : CVqSubDlg_abs(TEMPLATE_ID, parent), chart_(NewControl<CScoreChart>(CHART_ID, this)) {
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(ChartText(u"title"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(chart_);
  resize(520, 320);
  SetupChart();
  RefreshSeries();
  setFocusProxy(chart_);
}

void CDlgChartScore::SetupChart() { chart_->SetTexts(ChartText(u"title"), ChartText(u"step"), ChartText(u"score")); }

void CDlgChartScore::AddScore(int step, int score) {
  const auto n = static_cast<int>(scores_.size());
  // With 3 scores, step 5 first repeats the third score as entry 4 and then appends entry 5, while
  // step 3 replaces the third score. Steps of 0 or below, and steps before the last, are ignored.
  if (step <= 0 || step < n) return;
  if (step > n + 1) scores_.resize(static_cast<std::size_t>(step - 1), n > 0 ? scores_.back() : 0);
  if (step == n && n > 0) scores_.pop_back();
  scores_.push_back(score);
  RefreshSeries();
}

void CDlgChartScore::ClearScores() {
  scores_.clear();
  RefreshSeries();
}

void CDlgChartScore::RefreshSeries() {
  if (scores_.empty()) {
    chart_->RemoveAllPoints();
    return;
  }
  const auto shown = static_cast<std::size_t>(chart_->PointCount());
  // Equal counts mean the last score was replaced, so only the chart's last point changes.
  if (shown == scores_.size()) {
    chart_->SetLastPoint(scores_.back());
    return;
  }
  for (std::size_t i = shown; i < scores_.size(); ++i) chart_->AppendPoint(scores_[i]);
}

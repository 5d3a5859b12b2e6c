// The score chart window: the engine's evaluation, in red's view, over the plies of the
// game. A tool window that the frame creates hidden, shows and hides; OK and Escape hide it.
#pragma once

#include <vector>

#include "vq_sub_dlg.h"

class CScoreChart;

class CDlgChartScore : public CVqSubDlg_abs {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE_ID = 212;
  static constexpr int CHART_ID = 1200;

  explicit CDlgChartScore(QWidget* parent = nullptr);

  CScoreChart* GetChartCtrl() const { return chart_; }
  // Entry i is the score of ply i + 1.
  const std::vector<int>& Scores() const { return scores_; }

  // The score of a ply: a ply beyond the list first repeats the last score up to it, the
  // last ply is replaced, and earlier plies never change.
  void AddScore(int step, int score);
  // Empties the list for a new game.
  void ClearScores();
  // Brings the chart's points in line with the list.
  void RefreshSeries();

 protected:
  void OnOK() override { EndOk(); }
  void OnCancel() override { EndCancel(); }

 private:
  void SetupChart();

  std::vector<int> scores_;
  CScoreChart* chart_;
};

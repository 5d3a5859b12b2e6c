// Work run off the window's thread: the window keeps running meanwhile, a progress dialog
// shows once the work takes longer than a blink, and its Cancel asks the work to stop.
#include "work_progress.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>

#include "dialog_fixture.h"
#include "wait_limit.h"

namespace {

// The progress dialog on show, if there is one.
QProgressDialog* ShownProgress() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible()) return progress;
  return nullptr;
}

class WorkProgressTest : public DialogTest {
 protected:
  // Runs `check` on the window's thread every few milliseconds while the work runs, counting
  // the ticks: they stop if the work holds the window's thread.
  void WhileWorking(std::function<void()> check) {
    QObject::connect(&tick_, &QTimer::timeout, [this, check = std::move(check)] {
      ticks_.fetch_add(1);
      check();
    });
    tick_.start(5);
  }

  QWidget window_;
  QTimer tick_;
  std::atomic<int> ticks_{0};
};

TEST_F(WorkProgressTest, WorkWithinABlinkShowsNoProgress) {
  bool shown = false;
  WhileWorking([&] { shown = shown || ShownProgress(); });
  const WorkOutcome outcome = RunShowingProgress(&window_, "working", [](const WorkProgress& progress) {
    progress(1.0);
    return 42;
  });
  EXPECT_EQ(outcome.result, 42);
  EXPECT_FALSE(outcome.stopped);
  EXPECT_FALSE(shown);
}

// Longer work shows how far it is while the window goes on; Cancel asks it to stop.
TEST_F(WorkProgressTest, LongerWorkShowsItsProgressAndStopsOnCancel) {
  std::atomic<int> valueSeen{-1};
  WhileWorking([&] {
    if (QProgressDialog* progress = ShownProgress(); progress && progress->value() == 250) {
      valueSeen.store(progress->value());
      QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    }
  });
  const WorkOutcome outcome = RunShowingProgress(&window_, "working", [](const WorkProgress& progress) {
    WaitUntil([&] { return !progress(0.25); });
    return 7;
  });
  EXPECT_EQ(valueSeen.load(), 250);
  EXPECT_EQ(outcome.result, 7);
  EXPECT_TRUE(outcome.stopped);
  EXPECT_GT(ticks_.load(), 1);
  EXPECT_EQ(ShownProgress(), nullptr);
}

// Longer work that ends by itself closes its progress dialog.
TEST_F(WorkProgressTest, LongerWorkThatEndsClosesItsProgress) {
  std::atomic<bool> seen{false};
  WhileWorking([&] { seen.store(seen.load() || ShownProgress()); });
  const WorkOutcome outcome = RunShowingProgress(&window_, "working", [&](const WorkProgress& progress) {
    WaitUntil([&] { return !progress(0.5) || seen.load(); });
    return 3;
  });
  EXPECT_TRUE(seen.load());
  EXPECT_GT(ticks_.load(), 1);
  EXPECT_EQ(outcome.result, 3);
  EXPECT_FALSE(outcome.stopped);
  EXPECT_EQ(ShownProgress(), nullptr);
}

}  // namespace

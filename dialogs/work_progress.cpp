/*
 * Runs the work on its own thread and waits one blink with user input held back. If the work is
 * still running, it shows a modal progress dialog that reads a shared atomic counter every tick.
 * Cancel sets a stop flag, which the work's progress callback returns.
 */
#include "work_progress.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>

#include "lang_text.h"

namespace {

constexpr int kSteps = 1000;
constexpr int kTickMs = 50;

}  // namespace

WorkOutcome RunShowingProgress(QWidget* parent, const QString& label,
                               const std::function<int(const WorkProgress&)>& work) {
  std::atomic<int> done{0};
  std::atomic<bool> stop{false};
  int result = 0;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    result = work([&](double share) {
      // The share becomes a step out of kSteps: 0.25 gives 250, and values outside 0 to 1 are
      // clamped first.
      done.store(static_cast<int>(std::clamp(share, 0.0, 1.0) * kSteps));
      return !stop.load();
    });
  }));
  QEventLoop loop;
  QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
  QTimer blink;
  blink.setSingleShot(true);
  QObject::connect(&blink, &QTimer::timeout, &loop, &QEventLoop::quit);
  thread->start();
  blink.start(WORK_BLINK_MS);
  // Clicks and keys wait meanwhile: nothing may start another piece of work on top of this one.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!thread->isFinished()) {
    QProgressDialog progress(label, LangText(u"App", u"cancel"), 0, kSteps, parent);
    // The caption of the program's boxes.
    progress.setWindowTitle(LangText(u"Mainframe", u"app_title1"));
    progress.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QObject::connect(&progress, &QProgressDialog::canceled, [&stop] { stop.store(true); });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &progress, [&] { progress.setValue(done.load()); });
    tick.start(kTickMs);
    progress.setValue(done.load());
    progress.show();
    // Checked again because the thread may end while the dialog is set up; its finished signal
    // would then already have gone, and nothing would quit the loop.
    if (!thread->isFinished()) loop.exec();
  }
  // Makes sure result has been written before it is read.
  thread->wait();
  return {result, stop.load()};
}

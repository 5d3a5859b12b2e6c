#include "fake_ui_seams.h"

#include <QDialog>

#include <algorithm>

MessageAnswer FakeUiSeams::MessageBox(QWidget*, const QString& text, const QString& caption,
                                      MessageButtons buttons) {
  boxes.push_back({text, caption, buttons});
  // Ok-only boxes take no scripted answer, so the queue holds answers only for boxes that ask
  // something.
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  if (answers.empty()) return MessageAnswer::Yes;
  const MessageAnswer answer = answers.front();
  answers.pop_front();
  return answer;
}

int FakeUiSeams::RunModal(QDialog& dialog) {
  modalRuns.push_back(dialog.objectName());
  // The run is recorded even when the dialog is cancelled, and a cancelled dialog is never shown.
  if (!modal) return QDialog::Rejected;
  dialog.show();
  const int result = modal(dialog);
  dialog.hide();
  return result;
}

void FakeUiSeams::SingleShot(QObject* context, int ms, std::function<void()> task) {
  // hadContext tells a timer given no context from one whose context was destroyed, since QPointer
  // turns null when its object goes.
  timers.push_back({now + ms, context, context != nullptr, std::move(task)});
}

void FakeUiSeams::Advance(std::int64_t ms) {
  const std::int64_t until = now + ms;
  for (;;) {
    auto next = std::min_element(timers.begin(), timers.end(),
                                 [](const Timer& a, const Timer& b) { return a.due < b.due; });
    // Ties go to the timer queued first. Timers that a task queues and that fall due before until
    // run in the same call.
    if (next == timers.end() || next->due > until) break;
    // The timer is moved out and erased before it runs, so a task that queues a timer doesn't
    // disturb the element being run.
    Timer timer = std::move(*next);
    timers.erase(next);
    // A timer due before now, such as one queued with a negative ms, runs without turning the
    // clock back.
    now = std::max(now, timer.due);
    // A timer whose context has been destroyed is dropped without running.
    if (!timer.hadContext || timer.context) timer.task();
  }
  now = until;
}

QStringList FakeUiSeams::BoxTexts() const {
  QStringList texts;
  for (const Box& box : boxes) texts << box.text;
  return texts;
}

QString FakeUiSeams::Take(std::deque<QString>& names) {
  if (names.empty()) return {};
  QString name = names.front();
  names.pop_front();
  return name;
}

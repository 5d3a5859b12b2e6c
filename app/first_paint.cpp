#include "first_paint.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Ends the wait at the window's first expose; the paint it brings happens before the loop
// sees the end.
class ExposeWatch : public QObject {
 public:
  explicit ExposeWatch(QEventLoop& loop) : loop_(loop) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) loop_.quit();
    return false;
  }

 private:
  QEventLoop& loop_;
};

}  // namespace

void WaitForFirstPaint(QWidget& window) {
  QWindow* handle = window.windowHandle();
  if (!handle || !window.isVisible() || handle->isExposed()) return;
  QEventLoop loop;
  ExposeWatch watch(loop);
  handle->installEventFilter(&watch);
  QTimer::singleShot(FIRST_PAINT_LIMIT, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  handle->removeEventFilter(&watch);
}

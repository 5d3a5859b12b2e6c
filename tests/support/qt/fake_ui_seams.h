// Desktop seams for the window tests: boxes are recorded and answered from a script, modal
// dialogs run a test's handler instead of a loop, the clock and timers move only when the
// test moves them, and sounds and addresses are recorded.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>
#include <vector>

#include "ui_seams.h"

class FakeUiSeams : public CUiSeams {
 public:
  struct Box {
    QString text;
    QString caption;
    MessageButtons buttons;
  };

  FakeUiSeams() { SetUiSeams(this); }
  ~FakeUiSeams() override { SetUiSeams(nullptr); }

  MessageAnswer MessageBox(QWidget* parent, const QString& text, const QString& caption,
                           MessageButtons buttons) override;
  QString GetOpenFileName(QWidget*, const QString&, const QString&) override { return Take(openNames); }
  QString GetSaveFileName(QWidget*, const QString&, const QString&) override { return Take(saveNames); }
  std::optional<QFont> ChooseFont(QWidget*, const QFont&) override { return chosenFont; }
  std::optional<QColor> ChooseColor(QWidget*, const QColor&) override { return chosenColour; }
  // Runs the handler on the shown dialog; without one the dialog is cancelled.
  int RunModal(QDialog& dialog) override;

  std::int64_t NowMs() override { return now; }
  void SingleShot(QObject* context, int ms, std::function<void()> task) override;
  int DoubleClickIntervalMs() override { return doubleClickMs; }
  void PlaySound(const std::filesystem::path& file) override { sounds.push_back(file); }
  bool OpenUrl(const QUrl& url) override {
    urls.push_back(url);
    return true;
  }
  std::uint64_t PhysicalMemoryBytes() override { return memoryBytes; }

  // Moves the clock on and runs the timers that are due, in the order they fall due.
  void Advance(std::int64_t ms);
  std::size_t PendingTimers() const { return timers.size(); }
  // The texts of the boxes shown so far.
  QStringList BoxTexts() const;

  // Answers of yes-no boxes in turn; Yes once they run out.
  std::deque<MessageAnswer> answers;
  std::vector<Box> boxes;
  std::deque<QString> openNames;
  std::deque<QString> saveNames;
  std::optional<QFont> chosenFont;
  std::optional<QColor> chosenColour;
  // Modal runs by the dialog's object name; the catch-all when the name has none.
  std::function<int(QDialog&)> modal;
  std::vector<QString> modalRuns;
  std::int64_t now = 1'000'000;
  int doubleClickMs = 400;
  std::vector<std::filesystem::path> sounds;
  std::vector<QUrl> urls;
  std::uint64_t memoryBytes = 8ull << 30;

 private:
  struct Timer {
    std::int64_t due;
    QPointer<QObject> context;
    bool hadContext;
    std::function<void()> task;
  };
  static QString Take(std::deque<QString>& names);
  std::vector<Timer> timers;
};

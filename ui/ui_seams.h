// What the window asks of the desktop: message boxes, file, font and colour dialogs, modal
// runs, the clock, timers, sounds and the shell. The program runs on the Qt implementation;
// tests install their own, so that nothing blocks, sleeps or opens a window of the desktop.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDialog;
class QFileDialog;
class QObject;
class QUrl;
class QWidget;

enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

class CUiSeams {
 public:
  virtual ~CUiSeams() = default;

  // A modal box of MakeMessageBox (message_box.h).
  virtual MessageAnswer MessageBox(QWidget* parent, const QString& text, const QString& caption,
                                   MessageButtons buttons);
  // Empty when the user cancels.
  virtual QString GetOpenFileName(QWidget* parent, const QString& folder, const QString& filter);
  // The dialog puts defaultSuffix on a name typed without one before it asks whether to
  // overwrite, so the question is about the file that is written.
  virtual QString GetSaveFileName(QWidget* parent, const QString& folder, const QString& filter,
                                  const QString& defaultSuffix);
  virtual std::optional<QFont> ChooseFont(QWidget* parent, const QFont& initial);
  virtual std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial);
  // Runs the dialog modally and returns its result (QDialog::Accepted or Rejected).
  virtual int RunModal(QDialog& dialog);

  // Milliseconds of a steady clock.
  virtual std::int64_t NowMs();
  // Runs task once after ms on the UI thread, unless context is gone by then.
  virtual void SingleShot(QObject* context, int ms, std::function<void()> task);
  virtual int DoubleClickIntervalMs();

  // Plays a sound file without waiting for it; silent where there is no sound device.
  virtual void PlaySound(const std::filesystem::path& file);
  // Opens a web address (http and https only) or a local file with the desktop's default
  // program (xdg-open); false when it could not be started.
  virtual bool OpenUrl(const QUrl& url);
  virtual std::uint64_t PhysicalMemoryBytes();
};

CUiSeams& Ui();
// Installs the seams of a test; null brings back the Qt ones.
void SetUiSeams(CUiSeams* seams);
// Starts the launcher (release_launcher.h) through which the seams' sounds and the desktop's
// programs start, so that they run on after the program; at the start of main, before any
// thread. Without it nothing plays and nothing opens.
bool StartDesktopLauncher();

// The dialogs of GetOpenFileName and GetSaveFileName, not yet shown.
std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* parent, const QString& folder, const QString& filter);
std::unique_ptr<QFileDialog> MakeSaveFileDialog(QWidget* parent, const QString& folder, const QString& filter,
                                                const QString& defaultSuffix);

// A box captioned with the program's title ("app_title1" of section "Mainframe").
void ShowAppMessage(QWidget* parent, const QString& text);
// A box saying "save_failed" with the paths of the files not saved, one a line.
void ShowNotSaved(QWidget* parent, const std::vector<std::filesystem::path>& files);
// Opens a file of the program folder with the desktop's program for it. A file that is not
// there or is no plain file (a FIFO would hang the program that reads it) gets a box saying
// "open_fail" with its path, one that nothing opens a box saying "open_no_opener", what opening
// it needs; false then.
bool OpenProgramFile(QWidget* parent, const std::filesystem::path& file);
bool AskAppYesNo(QWidget* parent, const QString& text);

/*
 * Gives the program's interface services on Qt and the desktop: message boxes, file, font and
 * colour dialogs, timers, a clock, sounds, opened addresses and the memory size. Ui() returns the
 * CUiSeams set through SetUiSeams, or else a static Qt one, and the message helpers at the end all
 * go through it. Sounds and opened addresses are handed to the release launcher.
 */
#include "ui_seams.h"

#include <unistd.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include <chrono>

#include "file_columns.h"
#include "lang_mng.h"
#include "lang_text.h"
#include "message_box.h"
#include "qt_path.h"
#include "release_launcher.h"
#include "sound_job.h"

namespace {

// A function-local static is null before any caller reads it, whatever the order of static
// initialisation; the reference lets SetUiSeams write it.
CUiSeams*& Installed() {
  static CUiSeams* seams = nullptr;
  return seams;
}

}  // namespace

MessageAnswer CUiSeams::MessageBox(QWidget* parent, const QString& text, const QString& caption,
                                   MessageButtons buttons) {
  // The box waits for a click: a wait cursor standing over the window does not stand over it.
  const bool waiting = QGuiApplication::overrideCursor() != nullptr;
  // The guard pops the arrow on every way out, leaving the cursor stack as it was found.
  if (waiting) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  const auto restoreCursor = qScopeGuard([waiting] {
    if (waiting) QGuiApplication::restoreOverrideCursor();
  });
  // The box lives only until exec returns.
  const int answer = MakeMessageBox(parent, text, caption, buttons)->exec();
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  // Anything but Yes, a closed box included, counts as No.
  return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* parent, const QString& folder, const QString& filter) {
  auto dialog = std::make_unique<QFileDialog>(parent, QString(), folder, filter);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  FitFileDialog(*dialog);
  return dialog;
}

QString CUiSeams::GetOpenFileName(QWidget* parent, const QString& folder, const QString& filter) {
  const std::unique_ptr<QFileDialog> dialog = MakeOpenFileDialog(parent, folder, filter);
  // A cancel, or no file chosen, gives an empty string.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return dialog->selectedFiles().front();
}

std::unique_ptr<QFileDialog> MakeSaveFileDialog(QWidget* parent, const QString& folder, const QString& filter,
                                                const QString& defaultSuffix) {
  auto dialog = std::make_unique<QFileDialog>(parent, QString(), folder, filter);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDefaultSuffix(defaultSuffix);
  FitFileDialog(*dialog);
  return dialog;
}

QString CUiSeams::GetSaveFileName(QWidget* parent, const QString& folder, const QString& filter,
                                  const QString& defaultSuffix) {
  const std::unique_ptr<QFileDialog> dialog = MakeSaveFileDialog(parent, folder, filter, defaultSuffix);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return {};
  return dialog->selectedFiles().front();
}

std::optional<QFont> CUiSeams::ChooseFont(QWidget* parent, const QFont& initial) {
  bool ok = false;
  QFont font = QFontDialog::getFont(&ok, initial, parent);
  // When cancelled, the font given is not a choice, so none is returned.
  if (!ok) return std::nullopt;
  return font;
}

std::optional<QColor> CUiSeams::ChooseColor(QWidget* parent, const QColor& initial) {
  QColor colour = QColorDialog::getColor(initial, parent);
  // A cancelled dialog gives an invalid colour.
  if (!colour.isValid()) return std::nullopt;
  return colour;
}

int CUiSeams::RunModal(QDialog& dialog) { return dialog.exec(); }

std::int64_t CUiSeams::NowMs() {
  using namespace std::chrono;
  // Steady, so it never goes back with the system time; only differences mean anything.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void CUiSeams::SingleShot(QObject* context, int ms, std::function<void()> task) {
  // The task never runs once context is destroyed.
  QTimer::singleShot(ms, context, std::move(task));
}

int CUiSeams::DoubleClickIntervalMs() { return QApplication::doubleClickInterval(); }

void CUiSeams::PlaySound(const std::filesystem::path& file) { RunReleasedJob(&PlaySoundToItsEnd, file.string()); }

bool CUiSeams::OpenUrl(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  // Only web addresses and local files go to xdg-open; any other scheme returns false without a
  // launch.
  if (scheme != "http" && scheme != "https" && !url.isLocalFile()) return false;
  // Encoded, so percent escapes from PathToFileUrl keep a name's raw bytes; true only when the
  // launch gives 0.
  return LaunchReleased({"xdg-open", url.toEncoded().toStdString()}) == 0;
}

std::uint64_t CUiSeams::PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 when it cannot tell, so 0 here means unknown.
  if (pages <= 0 || pageSize <= 0) return 0;
  // In 64 bits: 4194304 pages of 4096 bytes give 17179869184.
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

// The Qt seams are built on first use and live until exit.
CUiSeams& Ui() {
  static CUiSeams qtSeams;
  CUiSeams* installed = Installed();
  return installed ? *installed : qtSeams;
}

// Only the pointer is kept, not owned; null goes back to the Qt seams.
void SetUiSeams(CUiSeams* seams) { Installed() = seams; }

bool StartDesktopLauncher() { return StartReleaseLauncher({&PlaySoundToItsEnd}); }

namespace {
QString AppCaption() { return QString::fromStdU16String(GetLangText(u"Mainframe", u"app_title1")); }
}  // namespace

void ShowAppMessage(QWidget* parent, const QString& text) {
  Ui().MessageBox(parent, text, AppCaption(), MessageButtons::Ok);
}

void ShowNotSaved(QWidget* parent, const std::vector<std::filesystem::path>& files) {
  QString text = FrameText(u"save_failed");
  for (const std::filesystem::path& file : files) text += "\n" + PathToQString(file);
  ShowAppMessage(parent, text);
}

bool OpenProgramFile(QWidget* parent, const std::filesystem::path& file) {
  std::error_code error;
  // The error_code form does not throw; a failed check counts as not there.
  const bool there = std::filesystem::is_regular_file(file, error);
  if (there && Ui().OpenUrl(PathToFileUrl(file))) return true;
  // A file that is there failed for want of the desktop's program that opens it.
  ShowAppMessage(parent, LangText(u"App", there ? u"open_no_opener" : u"open_fail") + "\n" + PathToQString(file));
  return false;
}

bool AskAppYesNo(QWidget* parent, const QString& text) {
  return Ui().MessageBox(parent, text, AppCaption(), MessageButtons::YesNo) == MessageAnswer::Yes;
}

/*
 * Edits the settings of a match between two engines. The form loads from the shared match settings
 * when it is built, and OK writes back only after every check has passed. Engine paths are kept as
 * bare names when the files are in the engine folder. They are resolved against that folder when
 * checked. An empty name field is filled from the engine's file name.
 */
#include "dlg_start_ai_fight.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>
#include <string>

#include "control_helpers.h"
#include "dialog_controls.h"
#include "executable_path.h"
#include "lang_text.h"
#include "link_button.h"
#include "number_controls.h"
#include "path_text.h"
#include "program_paths.h"
#include "qt_path.h"
#include "ui_seams.h"

namespace {

// Texts of the form itself.
const QString kEmptyPath = QStringLiteral("路径不能为空");
const QString kEngineMissing = QStringLiteral("引擎文件没找到");
const QString kEmptyValue = QStringLiteral("不能为空");
const QString kOutOfRange = QStringLiteral("值超过范围");

// Paths and file names are the system's UTF-8 bytes; only the engine names are GBK texts.
// The file an engine path names: a bare name is a file of the engine folder; a name with
// "\" or one that would leave the folder names none.
std::filesystem::path EngineFile(const std::string& path) {
  // A path with '/' is taken as it stands; only slash-free names are looked up in the engine
  // folder.
  if (path.find('/') != std::string::npos) return path;
  // An empty path tells the caller that no file is named.
  if (HasPathParts(path)) return {};
  return GetEngineDir() / path;
}

bool EngineFileExists(const std::string& path) {
  const std::filesystem::path file = EngineFile(path);
  std::error_code error;
  // An empty path counts as missing. The error_code overload reports failures as false instead of
  // throwing.
  return !file.empty() && std::filesystem::is_regular_file(ResolveExecutablePath(file.string()), error);
}

// The file name of the path without its extension.
std::string EngineBaseName(const std::string& path) {
  std::string folder;
  std::string name = path;
  // SplitPath splits the path into its folder and file name; only the name is used here.
  SplitPath(path, folder, name);
  std::string base;
  std::string extension;
  // When SplitExtension finds nothing to split, the whole file name is returned.
  return SplitExtension(name, base, extension) ? base : name;
}

QLineEdit* NumberEdit(int id, QWidget* parent) {
  auto* edit = NewControl<QLineEdit>(id, parent);
  edit->setMaximumWidth(90);
  return edit;
}

}  // namespace

CDlgStartAiFight::CDlgStartAiFight(QWidget* parent)
    : CVqSubDlg_abs(TEMPLATE_ID, parent),
      depth_(NumberEdit(DEPTH_ID, this)),
      seconds_(NumberEdit(SECONDS_ID, this)),
      threads_(NumberEdit(THREADS_ID, this)),
      hash_(NumberEdit(HASH_ID, this)),
      rounds_(NumberEdit(ROUNDS_ID, this)),
      fenFile_(NewControl<CLinkButton>(FEN_FILE_ID, this)) {
  setWindowTitle(QStringLiteral("开始引擎对战"));
  auto* layout = new QVBoxLayout(this);
  auto* engines = new QHBoxLayout;
  // One group per engine; i is captured so each browse button fills its own path edit.
  for (int i = 0; i < 2; ++i) {
    auto* group = new QGroupBox(i == 0 ? QStringLiteral("引擎1") : QStringLiteral("引擎2"), this);
    names_[i] = NewTextEdit(NAME_IDS[i], group);
    paths_[i] = NewTextEdit(PATH_IDS[i], group);
    paths_[i]->setMinimumWidth(200);
    auto* browse = new QToolButton(group);
    browse->setObjectName(QStringLiteral("browse%1").arg(PATH_IDS[i]));
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, [this, i] { BrowseEngine(i); });
    auto* grid = new QGridLayout(group);
    grid->addWidget(new CPlainLabel(QStringLiteral("名称"), group), 0, 0);
    grid->addWidget(names_[i], 0, 1, 1, 2);
    grid->addWidget(new CPlainLabel(QStringLiteral("路径"), group), 1, 0);
    grid->addWidget(paths_[i], 1, 1);
    grid->addWidget(browse, 1, 2);
    engines->addWidget(group);
  }
  layout->addLayout(engines);

  auto* numbers = new QGridLayout;
  // Each label takes an even grid column and its edit the next one; column 1 uses grid columns 2
  // and 3.
  const auto addNumber = [&](int row, int column, const QString& label, QLineEdit* edit) {
    numbers->addWidget(new CPlainLabel(label, this), row, column * 2);
    numbers->addWidget(edit, row, column * 2 + 1);
  };
  addNumber(0, 0, QStringLiteral("层"), depth_);
  addNumber(0, 1, QStringLiteral("秒"), seconds_);
  addNumber(1, 0, QStringLiteral("线程数"), threads_);
  addNumber(1, 1, QStringLiteral("HASH表大小(M)"), hash_);
  addNumber(2, 0, QStringLiteral("轮数"), rounds_);
  numbers->addWidget(new CPlainLabel(QStringLiteral("FEN文件"), this), 3, 0);
  // The FEN button spans grid columns 1 to 3. Column 4 takes any extra width, so the label and
  // edit pairs keep their size.
  numbers->addWidget(fenFile_, 3, 1, 1, 3, Qt::AlignLeft);
  numbers->setColumnStretch(4, 1);
  layout->addLayout(numbers);
  layout->addWidget(NewOkCancelBox(this, QStringLiteral("确定"), QStringLiteral("取消")));

  // Turned off so that Enter still triggers OK when this button has the focus.
  fenFile_->setAutoDefault(false);
  connect(fenFile_, &QPushButton::clicked, this, &CDlgStartAiFight::OnOpenFenFile);
  // Runs after all edits exist, since it fills every one of them.
  LoadFromSettings();
}

void CDlgStartAiFight::LoadFromSettings() {
  const MatchSettings& match = GetSetupManager()->aifight;
  for (int i = 0; i < 2; ++i) {
    // Names are stored as GBK and paths as UTF-8, so they take different conversions.
    names_[i]->setText(GbkToQString(match.engineName[i]));
    paths_[i]->setText(QString::fromStdString(match.enginePath[i]));
  }
  depth_->setText(IntToCString(match.depth));
  seconds_->setText(IntToCString(match.sec));
  threads_->setText(IntToCString(match.threads));
  hash_->setText(IntToCString(match.hashsize));
  rounds_->setText(IntToCString(match.round));
  fenFile_->setText(PlainButtonText(QString::fromStdString(match.fen), *fenFile_));
}

bool CDlgStartAiFight::Refuse(QLineEdit* edit, const QString& message) {
  ShowAppMessage(this, message);
  edit->setFocus();
  return false;
}

bool CDlgStartAiFight::CheckEnginePath(int engine) {
  QLineEdit* pathEdit = paths_[engine];
  // Surrounding spaces are dropped before the empty and existence checks.
  const std::string path = GetWindowTextTrimmed(pathEdit).toStdString();
  if (path.empty()) return Refuse(pathEdit, kEmptyPath);
  if (!EngineFileExists(path)) return Refuse(pathEdit, kEngineMissing);
  // An empty name is filled only after the path passes both checks. For "a.exe" in the engine
  // folder, the name becomes "a".
  if (GetWindowTextTrimmed(names_[engine]).isEmpty())
    names_[engine]->setText(QString::fromStdString(EngineBaseName(path)));
  return true;
}

bool CDlgStartAiFight::CheckRange(QLineEdit* edit, SettingRange range) {
  const QString text = edit->text();
  // An empty edit is refused before it is parsed, so it gets its own message rather than the range
  // one.
  if (text.isEmpty()) return Refuse(edit, kEmptyValue);
  if (!range.Contains(CStringToInt(text))) return Refuse(edit, kOutOfRange);
  return true;
}

bool CDlgStartAiFight::Validate() {
  // The && chain stops at the first failure. Only one message is shown, and the focus goes to the
  // first edit that fails, with engine 0 checked first.
  return CheckEnginePath(0) && CheckEnginePath(1) && CheckRange(depth_, DEPTH_RANGE) &&
         CheckRange(seconds_, SECONDS_RANGE) && CheckRange(threads_, THREADS_RANGE) &&
         CheckRange(hash_, HASH_SIZE_RANGE) && CheckRange(rounds_, MATCH_ROUNDS_RANGE);
}

void CDlgStartAiFight::OnOK() {
  // On failure the dialog stays open and the settings keep their old values.
  if (!Validate()) return;
  SaveToSettings();
  EndOk();
}

void CDlgStartAiFight::SaveToSettings() {
  MatchSettings& match = GetSetupManager()->aifight;
  for (int i = 0; i < 2; ++i) {
    match.engineName[i] = GetWindowTextStd(names_[i]);
    // The path is trimmed the same way as in CheckEnginePath, so the stored text is the one that
    // was checked.
    match.enginePath[i] = GetWindowTextTrimmed(paths_[i]).toStdString();
  }
  match.depth = CStringToInt(depth_->text());
  match.sec = CStringToInt(seconds_->text());
  match.threads = CStringToInt(threads_->text());
  match.hashsize = CStringToInt(hash_->text());
  match.round = CStringToInt(rounds_->text());
}

void CDlgStartAiFight::BrowseEngine(int engine) {
  // The dialog opens in the engine folder; an empty result means it was cancelled.
  const QString chosen = Ui().GetOpenFileName(this, PathToQString(GetEngineDir()), QString());
  if (chosen.isEmpty()) return;
  // A file of the engine folder is kept as its bare name, the form the settings keep.
  const std::filesystem::path file = chosen.toStdString();
  std::error_code error;
  // If the comparison fails, error is set and the result is false, so the full chosen path is
  // kept.
  const bool inEngineDir = std::filesystem::equivalent(file.parent_path(), GetEngineDir(), error);
  // Choosing a.exe in the engine folder stores just "a.exe". A file anywhere else keeps its full
  // path.
  paths_[engine]->setText(inEngineDir ? PathToQString(file.filename()) : chosen);
}

void CDlgStartAiFight::OnOpenFenFile() {
  // Opens the file named in the stored settings, not the button's text.
  const std::string& name = GetSetupManager()->aifight.fen;
  // An empty name, or one with path parts, opens nothing, so only files inside the match folder
  // are opened.
  if (name.empty() || HasPathParts(name)) return;
  OpenProgramFile(this, GetAiFightDir() / name);
}

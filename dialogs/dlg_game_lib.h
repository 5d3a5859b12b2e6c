// Browsing the game library folder: a click on a game file reads it into a preview game of
// the dialog's own and shows its header and start position; a CBL library also shows its
// texts and a list of its games. A library is unpacked once, off the window's thread, and
// kept while it is shown, so choosing one of its games reads that game's record alone. OK
// hands the game shown to the caller, which puts it in place of its own game; the caller's
// game is never touched here.
#pragma once

#include <filesystem>
#include <memory>

#include "cbl_library.h"
#include "cbl_records.h"
#include "vq_sub_dlg.h"

class CBoardWidget;
class CFolderBreadcrumb;
class CGameChess;
class CGameNumberModel;
class CGamelibShellList;
class QComboBox;
class QLabel;

class CDlgGameLib : public CVqSubDlg_abs {
  Q_OBJECT

 public:
  static constexpr int TEMPLATE = 210;
  static constexpr int PREVIEW_PIECE_SIZE = 27;

  enum class FileKind { None, Cbl, Xqf, Xml, Pgn };

  // Shows the library folder of the program folder.
  explicit CDlgGameLib(QWidget* parent = nullptr);
  ~CDlgGameLib() override;

  // What a click on a file does. A game file is read into the preview, a failure is
  // reported; a file of any other kind is ignored.
  void OnFileSelected(const std::filesystem::path& path);
  // Reads game `number` of the library shown, counted from 0 (the list shows it from 1).
  void OnGameNumberChosen(int number);

  // Whether the preview holds a game that was read whole.
  bool HasGame() const { return ready_; }
  const CGameChess& PreviewGame() const { return *preview_; }
  FileKind Kind() const { return kind_; }
  // After OK: the game shown, for the caller to swap in; null when the dialog was cancelled
  // or no game could be read.
  std::unique_ptr<CGameChess> TakeGame();
  // The file the game shown (or handed over) was read from; empty while there is none.
  const std::filesystem::path& GamePath() const { return gamePath_; }

  CGamelibShellList* FileList() const { return list_; }
  CFolderBreadcrumb* Breadcrumb() const { return breadcrumb_; }

 protected:
  void OnOK() override { EndOk(); }
  void OnCancel() override { EndCancel(); }

 private:
  void ClearInfo();
  // Unpacks the library clicked and shows its texts and first game.
  void OpenLibrary();
  void ShowLibraryInfo(int gamesPresent);
  // Shows the preview's header when it was read, else reports the failure and empties it.
  void ShowLoadResult(int result);
  void ShowNoGame();
  void ShowGameInfo();

  std::unique_ptr<CGameChess> preview_;
  // The library shown, while one is.
  std::unique_ptr<CCblRecords> library_;
  CLibGameInfo info_;
  std::filesystem::path path_;
  std::filesystem::path gamePath_;
  FileKind kind_ = FileKind::None;
  bool ready_ = false;

  CFolderBreadcrumb* breadcrumb_;
  CGamelibShellList* list_;
  QLabel* libraryName_;
  QLabel* author_;
  QLabel* libraryDate_;
  QLabel* gameCount_;
  QComboBox* gameNumber_;
  CGameNumberModel* numbers_;
  QLabel* gameName_;
  QLabel* red_;
  QLabel* black_;
  QLabel* date_;
  QLabel* site_;
  QLabel* annotator_;
  QLabel* result_;
  CBoardWidget* board_;
};

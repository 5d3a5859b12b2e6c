// The application: starts the program in a fixed order (single instance, settings and texts,
// rules tables, connector client, document and windows, the window's first paint, engine and
// its thread) and shuts it down in the reverse order with both worker threads joined.
#pragma once

#include <QStringList>
#include <filesystem>
#include <memory>
#include <string>

#include "ai_thread_param.h"
#include "conn_thread_param.h"

class CArenaMode;
class CConnectionMode;
class CEngineSession;
class CFrameMessenger;
class CGameController;
class CLangMng;
class CMainFrame;
class CSetupManagerEx;
class CSingleInstance;
class CThreadAi;
class CThreadConn;
class CUcciEngine;
class CVqUIDoc;
class QTranslator;

// The ports the connector link tries in turn; tests give their own.
struct ConnectorPorts {
  std::string first = CONN_FIRST_PORT;
  std::string second = CONN_SECOND_PORT;
};

class CVqUIApp {
 public:
  explicit CVqUIApp(ConnectorPorts ports = {});
  ~CVqUIApp();
  CVqUIApp(const CVqUIApp&) = delete;
  CVqUIApp& operator=(const CVqUIApp&) = delete;

  // False ends the program: another copy runs, the window was closed before the engine
  // started, or the engine cannot be started.
  bool InitInstance(const QStringList& arguments = {});
  // Stops the threads and releases the windows and the document; safe to call twice.
  int ExitInstance();

  AiThreadParam& AiParam() { return aiParam_; }
  ConnThreadParam& ConnParam() { return connParam_; }
  CUcciEngine* Engine() const { return engine_.get(); }
  CMainFrame* Frame() const { return frame_.get(); }
  const CVqUIDoc* Doc() const { return doc_.get(); }
  // A file of the window's own settings could not be saved: the settings' box at exit names it.
  void NoteNotSaved(const std::filesystem::path& file);
  CEngineSession* EngineSession() const { return engineSession_.get(); }
  CGameController* Controller() const { return controller_.get(); }
  CConnectionMode* Connection() const { return connection_.get(); }
  CArenaMode* Arena() const { return arena_.get(); }

 private:
  void CreateSettingsAndLanguage();
  // Qt's own texts, numbers and dates in the interface's language.
  void UseInterfaceLanguage();
  void CreateSocketClient();
  void CreateEngine();
  // The engine the settings name, else the default one, which the settings then name.
  std::filesystem::path ChooseEngineFile();
  bool StartEngine(const std::filesystem::path& file);
  void CreateThreads();
  void CreateSession();
  void OpenEngineLog();
  void StartEngineThread();
  void StopThreads();

  ConnectorPorts ports_;
  std::unique_ptr<CSingleInstance> instance_;
  std::shared_ptr<CSetupManagerEx> settings_;
  std::shared_ptr<CLangMng> lang_;
  std::shared_ptr<CUcciEngine> engine_;
  std::shared_ptr<ThreadEvents> events_;
  AiThreadParam aiParam_;
  ConnThreadParam connParam_;
  std::unique_ptr<CThreadAi> threadAi_;
  std::unique_ptr<CThreadConn> threadConn_;
  std::unique_ptr<CVqUIDoc> doc_;
  std::unique_ptr<CEngineSession> engineSession_;
  std::unique_ptr<CGameController> controller_;
  std::unique_ptr<CConnectionMode> connection_;
  std::unique_ptr<CArenaMode> arena_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<CFrameMessenger> messenger_;
  std::unique_ptr<QTranslator> qtTexts_;
  bool exited_ = false;
};

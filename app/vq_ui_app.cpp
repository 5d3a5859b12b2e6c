#include "vq_ui_app.h"

#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <filesystem>

#include "arena_mode.h"
#include "child_subreaper.h"
#include "connection_mode.h"
#include "control_helpers.h"
#include "engine_session.h"
#include "executable_path.h"
#include "first_paint.h"
#include "frame_messenger.h"
#include "game_controller.h"
#include "lang_mng.h"
#include "lang_text.h"
#include "main_frame.h"
#include "program_dir.h"
#include "program_paths.h"
#include "qt_path.h"
#include "setup_manager.h"
#include "single_instance.h"
#include "tables.h"
#include "thread_ai.h"
#include "thread_conn.h"
#include "ucci_engine.h"
#include "ui_seams.h"
#include "vq_ui_doc.h"

namespace {

CVqUIApp* g_app = nullptr;

constexpr const char* DEFAULT_ENGINE = "vqchess";

// The wait cursor of the last start-up steps, until they end whichever way; no box shows under it.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

bool EngineFileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(ResolveExecutablePath(path.string()), error);
}

}  // namespace

CVqUIApp::CVqUIApp(ConnectorPorts ports) : ports_(std::move(ports)) {}

CVqUIApp::~CVqUIApp() {
  ExitInstance();
  if (g_app != this) return;
  SetGlobalLangMng(nullptr);
  SetSetupManager(nullptr);
  g_app = nullptr;
}

bool CVqUIApp::InitInstance(const QStringList&) {
  instance_ = std::make_unique<CSingleInstance>();
  if (!instance_->Acquire()) {
    instance_.reset();
    return false;
  }
  g_app = this;
  // What the engine and the connector leave behind comes back to this process to be ended.
  BecomeChildSubreaper();
  UseInterfaceLanguage();
  CreateSettingsAndLanguage();
  InitBitTables();
  InitMoveTables();
  CreateSocketClient();

  // A file named on the command line reaches the document's open path, which reads nothing.
  // A settings file that cannot be written is named at exit.
  doc_ =
      std::make_unique<CVqUIDoc>([] { return Ui().NowMs(); },
                                 [](const std::vector<std::filesystem::path>& files) { ShowNotSaved(nullptr, files); });
  // The window is built in its look and painted once, at its size.
  SetVisualTheme(settings_->vm);
  CreateEngine();
  // Chosen before the window is built, so that the engine list shows the engine that starts.
  const std::filesystem::path engineFile = ChooseEngineFile();
  CreateThreads();
  CreateSession();
  frame_ = std::make_unique<CMainFrame>(*this, *controller_, *engineSession_, *connection_, *arena_);
  controller_->OnNewDocument();
  frame_->show();
  frame_->ApplyWindowSizeSetting();
  // The person sees the window before the engine starts; what the engine says waits for the
  // engine thread in its pipe.
  WaitForFirstPaint(*frame_);
  // Closed meanwhile: the person has ended the program before it had started.
  if (!frame_->isVisible()) return false;
  // The window manager draws the icon, not the window's paint.
  frame_->setWindowIcon(QIcon(PathToQString(GetImgDir() / "icons" / "app.png")));

  OpenEngineLog();
  if (!StartEngine(engineFile)) {
    ShowAppMessage(frame_.get(), LangText(u"App", u"startai_fail"));
    return false;
  }
  WaitCursor wait;
  StartEngineThread();
  engineSession_->SendOptions();
  return true;
}

void CVqUIApp::NoteNotSaved(const std::filesystem::path& file) {
  if (doc_) doc_->NoteNotSaved(file);
}

void CVqUIApp::UseInterfaceLanguage() {
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  // Numbers, sizes and dates in Qt's widgets, whatever the desktop's language.
  QLocale::setDefault(chinese);
  // Qt's own buttons and dialogs (Yes, No, Cancel, the file dialogs) speak the interface's
  // language; without the translation files they stay in English.
  qtTexts_ = std::make_unique<QTranslator>();
  if (qtTexts_->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qtTexts_.get());
  else
    qtTexts_.reset();
}

void CVqUIApp::CreateSettingsAndLanguage() {
  settings_ = std::make_shared<CSetupManagerEx>();
  SetSetupManager(settings_.get());
  lang_ = std::make_shared<CLangMng>(GetProgramDir() / settings_->ui.langini);
  SetGlobalLangMng(lang_.get());
}

void CVqUIApp::CreateSocketClient() {
  connParam_.ioService = std::make_shared<boost::asio::io_context>();
  connParam_.socketClient = std::make_shared<CSocketClient>(*connParam_.ioService, ports_.first, ports_.second);
}

void CVqUIApp::CreateEngine() { engine_ = std::make_shared<CUcciEngine>(); }

std::filesystem::path CVqUIApp::ChooseEngineFile() {
  const std::filesystem::path path = GetEngineDir() / settings_->engine.name;
  if (EngineFileExists(path)) return path;
  settings_->SetEngineName(DEFAULT_ENGINE);
  return GetEngineDir() / DEFAULT_ENGINE;
}

bool CVqUIApp::StartEngine(const std::filesystem::path& file) { return engine_->Launch(file.string()) == 0; }

void CVqUIApp::CreateThreads() {
  events_ = std::make_shared<ThreadEvents>();
  aiParam_.engine = engine_;
  aiParam_.events = events_;
  connParam_.events = events_;
  threadAi_ = std::make_unique<CThreadAi>();
  threadConn_ = std::make_unique<CThreadConn>();
}

void CVqUIApp::CreateSession() {
  engineSession_ = std::make_unique<CEngineSession>(aiParam_);
  controller_ = std::make_unique<CGameController>(*doc_, *engineSession_);
  connection_ = std::make_unique<CConnectionMode>(*controller_, connParam_, *threadConn_, GetProgramDir());
  arena_ = std::make_unique<CArenaMode>(*controller_);
  controller_->AttachModes(connection_.get(), arena_.get());
}

void CVqUIApp::OpenEngineLog() {
  if (!settings_->var.uccilog) return;
  engine_->CloseLog();
  engine_->OpenLog(GetEngineLogPath().string());
}

void CVqUIApp::StartEngineThread() {
  messenger_ = std::make_unique<CFrameMessenger>([this](const ThreadMessage& message) {
    if (message.id == WM_CONN_NOTIFY)
      connection_->OnConnMessage(static_cast<ConnNotice>(message.wParam), message.text);
    else
      engineSession_->OnEngineMessage(message);
  });
  aiParam_.mainWindow = messenger_.get();
  connParam_.mainWindow = messenger_.get();
  connParam_.notifyMessage = WM_CONN_NOTIFY;
  threadAi_->Start(aiParam_);
}

void CVqUIApp::StopThreads() {
  // No worker may wait on the frame while the threads are joined.
  if (messenger_) messenger_->Close();
  if (threadAi_) threadAi_->Stop();
  if (events_) (*events_)[EVENT_AI_WAKE].Set();
  if (threadConn_ && threadConn_->GetState() == THREAD_RUNNING) {
    if (connParam_.socketClient) connParam_.socketClient->Close();
    threadConn_->Stop();
  }
}

int CVqUIApp::ExitInstance() {
  if (exited_) return 0;
  exited_ = true;
  StopThreads();
  // The frame goes before the session, and the session before the document, whose end saves
  // config.xml; the connection mode ends its connector on its way.
  frame_.reset();
  connection_.reset();
  arena_.reset();
  controller_.reset();
  engineSession_.reset();
  doc_.reset();
  threadAi_.reset();
  threadConn_.reset();
  if (engine_) engine_->Quit();
  // Nothing the engine or the connector left behind outlives the program.
  EndOrphans();
  messenger_.reset();
  if (qtTexts_) QCoreApplication::removeTranslator(qtTexts_.get());
  qtTexts_.reset();
  // Only the copy that started sets the language; a second copy leaves it alone.
  if (instance_) QLocale::setDefault(QLocale::system());
  instance_.reset();
  return 0;
}

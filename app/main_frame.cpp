// The frame itself: menus, toolbar, status bar, docking panes, title, timer and closing.
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "command_ids.h"
#include "control_helpers.h"
#include "lang_text.h"
#include "main_frame.h"
#include "program_paths.h"
#include "qt_path.h"
#include "setup_manager.h"
#include "ucci_engine.h"
#include "ui_seams.h"
#include "vq_ui_app.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"
#include "workspace_bar_ml.h"

namespace {

CMainFrame* g_frame = nullptr;

constexpr int TIMER_PERIOD_MS = 1000;
constexpr int ENGINE_LIST_WIDTH = 90;
constexpr int THREAD_LIST_WIDTH = 60;

QString MenuText(const char16_t* key) { return LangText(u"Mainmenu", key); }
QString FrameText(const char16_t* key) { return LangText(u"Mainframe", key); }

// Initial texts, widths and colours of the five status panes.
struct StatusPaneSpec {
  const char16_t* text;
  int width;  // 0 stretches
  Qt::GlobalColor colour;
};
constexpr std::array<StatusPaneSpec, 5> kStatusPanes{{
    {u"棋局开始", 80, Qt::black},
    {u"引擎状态", 0, Qt::black},
    {u"时限", 180, Qt::black},
    {u"开局库状态", 80, Qt::black},
    {u"双击访问在线支持", 120, Qt::red},
}};

// A status pane that reports double-clicks.
class CStatusPane : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onDoubleClick;

 protected:
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (onDoubleClick) onDoubleClick();
  }
};

}  // namespace

CMainFrame* GetMainFrame() { return g_frame; }

CMainFrame::CMainFrame(CVqUIApp& app, CVqUIDoc& doc) : app_(app), doc_(doc), commands_(this) {
  g_frame = this;
  setObjectName("mainframe");
  baseTitle_ = FrameText(u"app_title1") + " " + FrameText(u"app_title3");
  setWindowIcon(QIcon(PathToQString(GetImgDir() / "icons" / "app.png")));
  setDockNestingEnabled(true);

  view_ = new CVqUIView(*this, doc_, this);
  setCentralWidget(view_);

  AddCommands();
  CreateMenuBar();
  CreateToolBar();
  CreateStatusBar();
  CreateDockingPanes();
  CreateToolWindows();
  SetStatusPane(4, FrameText(u"dclick_visit"));
  EnableAllCommands();
  setWindowTitle(GetNewGameTitle());
  UpdateMinimumSize();

  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &CMainFrame::OnTimer);
  timer->start(TIMER_PERIOD_MS);
  commands_.Refresh();
}

CMainFrame::~CMainFrame() {
  if (g_frame == this) g_frame = nullptr;
}

QMenu* CMainFrame::AddMenu(const char16_t* key) {
  QMenu* menu = menuBar()->addMenu(MenuText(key));
  connect(menu, &QMenu::aboutToShow, this, [this] { commands_.Refresh(); });
  return menu;
}

void CMainFrame::AddMenuCommand(QMenu* menu, int id, const char16_t* key) {
  QAction* action = commands_.Action(id);
  if (key) action->setText(MenuText(key));
  menu->addAction(action);
}

void CMainFrame::CreateMenuBar() {
  QMenu* game = AddMenu(u"game");
  AddMenuCommand(game, ID_NEW_GAME, u"newgame");
  AddMenuCommand(game, ID_FILE_OPEN, u"open");
  AddMenuCommand(game, ID_EDIT_HEADER, u"edithead");
  AddMenuCommand(game, ID_FILE_SAVE, u"save");
  AddMenuCommand(game, ID_FILE_SAVE_AS, u"saveas");
  game->addSeparator();
  QMenu* setup = game->addMenu(MenuText(u"setuppos"));
  AddMenuCommand(setup, ID_SETUP_CURRENT, u"fromcur");
  AddMenuCommand(setup, ID_SETUP_START, u"frombegin");
  AddMenuCommand(setup, ID_SETUP_KINGS, u"fromking");
  game->addSeparator();
  AddMenuCommand(game, ID_RESIGN, u"lost");
  game->addSeparator();
  AddMenuCommand(game, ID_APP_EXIT, u"exit");

  QMenu* engine = AddMenu(u"aicontrol");
  AddMenuCommand(engine, ID_THINK_RED, u"controlwhite");
  AddMenuCommand(engine, ID_THINK_BLACK, u"controlblack");
  AddMenuCommand(engine, ID_PONDER, u"ponder");
  engine->addSeparator();
  AddMenuCommand(engine, ID_MOVE_NOW, u"movenow");
  AddMenuCommand(engine, ID_TAKE_BACK, u"undo");
  AddMenuCommand(engine, ID_ANALYZE, u"analyze");

  QMenu* view = AddMenu(u"view");
  AddMenuCommand(view, ID_VIEW_TOOLBAR, u"toolbar");
  AddMenuCommand(view, ID_VIEW_PANES, u"controlbar");
  AddMenuCommand(view, ID_VIEW_CHART, u"chart");
  view->addSeparator();
  QMenu* rotate = view->addMenu(MenuText(u"rotate"));
  AddMenuCommand(rotate, ID_ROTATE_V, u"vrotate");
  AddMenuCommand(rotate, ID_ROTATE_H, u"hrotate");
  view->addSeparator();
  QMenu* explorer = view->addMenu(MenuText(u"explorer"));
  AddMenuCommand(explorer, ID_BROWSE_START, u"explorer_begin");
  AddMenuCommand(explorer, ID_BROWSE_BACK5, u"explorer_bigback");
  AddMenuCommand(explorer, ID_BROWSE_BACK, u"explorer_back");
  AddMenuCommand(explorer, ID_BROWSE_FORWARD, u"explorer_forward");
  AddMenuCommand(explorer, ID_BROWSE_FORWARD5, u"explorer_bigforward");
  AddMenuCommand(explorer, ID_BROWSE_END, u"explorer_end");
  view->addSeparator();
  commands_.Action(ID_ALWAYS_ON_TOP)->setText(QStringLiteral("窗口总在最前"));
  view->addAction(commands_.Action(ID_ALWAYS_ON_TOP));

  QMenu* advance = AddMenu(u"advance");
  AddMenuCommand(advance, ID_COPY_FEN, u"copyfen");
  AddMenuCommand(advance, ID_PASTE_FEN, u"pastefen");
  advance->addSeparator();
  AddMenuCommand(advance, ID_ENGINE_COMMANDS, u"cmd");
  AddMenuCommand(advance, ID_GAME_LIBRARY, u"game_lib");
  advance->addSeparator();
  // The modes have no menu entry of their own in the text table.
  for (const auto& [id, text] : std::initializer_list<std::pair<int, QString>>{
           {ID_CONN_START, QStringLiteral("开始连线\tF8")},
           {ID_CONN_END, QStringLiteral("结束连线\tF9")},
           {ID_ARENA_START, LangText(u"DlgArena", u"title") + "..."},
           {ID_ARENA_END, QStringLiteral("结束") + LangText(u"DlgArena", u"title")},
           {ID_ENGINE_MATCH, QStringLiteral("引擎对战...")}}) {
    commands_.Action(id)->setText(text);
    advance->addAction(commands_.Action(id));
  }
  advance->addSeparator();
  AddMenuCommand(advance, ID_SETTINGS, u"setup");

  QMenu* help = AddMenu(u"help");
  AddMenuCommand(help, ID_HELP, u"onlinehelp");
  AddMenuCommand(help, ID_PRODUCT_SITE, u"sales");
  help->addSeparator();
  AddMenuCommand(help, ID_APP_ABOUT, u"about");
}

void CMainFrame::CreateToolBar() {
  toolBar_ = addToolBar(FrameText(u"main_toolbar"));
  toolBar_->setObjectName("toolbar128");
  toolBar_->setIconSize(QSize(22, 22));
  const auto addButton = [this](int id) {
    QAction* action = commands_.Action(id);
    const auto icon = GetImgDir() / "icons" / ("cmd_" + std::to_string(id) + ".png");
    action->setIcon(QIcon(PathToQString(icon)));
    toolBar_->addAction(action);
  };
  for (int id : {ID_NEW_GAME, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_ROTATE_V, ID_ROTATE_H}) addButton(id);

  // The book button drops down menu 200.
  addButton(ID_BOOK_TOGGLE);
  auto* bookMenu = new QMenu(this);
  bookMenu->addAction(commands_.Action(ID_TOGGLE_CLOCKS));
  bookMenu->addAction(commands_.Action(ID_TOGGLE_MOVE_LIST));
  bookMenu->addAction(commands_.Action(ID_TOGGLE_ARROWS));
  bookMenu->addAction(commands_.Action(ID_VIEW_CHART));
  connect(bookMenu, &QMenu::aboutToShow, this, [this] { commands_.Refresh(); });
  if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(commands_.Action(ID_BOOK_TOGGLE)))) {
    button->setMenu(bookMenu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  toolBar_->addSeparator();

  engineList_ = new QComboBox(toolBar_);
  engineList_->setObjectName("c32974");
  engineList_->setMinimumWidth(ENGINE_LIST_WIDTH);
  threadList_ = new QComboBox(toolBar_);
  threadList_->setObjectName("c33003");
  threadList_->setMinimumWidth(THREAD_LIST_WIDTH);
  FillEngineLists();
  // Only the user's own choice switches; filling the lists from code does not.
  connect(engineList_, &QComboBox::activated, this, [this] {
    OnEngineSelected();
    commands_.Refresh();
  });
  connect(threadList_, &QComboBox::activated, this, [this] {
    OnThreadsSelected();
    commands_.Refresh();
  });
  toolBar_->addWidget(engineList_);
  toolBar_->addWidget(threadList_);
  commands_.Add(ID_ENGINE_LIST, {}, [this] {
    engineList_->setEnabled(enableFlags_[FLAG_ENGINE_LIST]);
    return CommandState{enableFlags_[FLAG_ENGINE_LIST], std::nullopt};
  });
  commands_.Add(ID_THREAD_LIST, {}, [this] {
    threadList_->setEnabled(enableFlags_[FLAG_THREAD_LIST]);
    return CommandState{enableFlags_[FLAG_THREAD_LIST], std::nullopt};
  });
  for (int id : {ID_THINK_RED, ID_THINK_BLACK, ID_PONDER, ID_MOVE_NOW, ID_TAKE_BACK, ID_ANALYZE}) addButton(id);
  toolBar_->addSeparator();
  for (int id : {ID_BROWSE_START, ID_BROWSE_BACK5, ID_BROWSE_BACK, ID_BROWSE_FORWARD, ID_BROWSE_FORWARD5,
                 ID_BROWSE_END})
    addButton(id);
  toolBar_->addSeparator();
  addButton(ID_SETTINGS);
  addButton(ID_HELP);
}

void CMainFrame::CreateStatusBar() {
  for (std::size_t i = 0; i < kStatusPanes.size(); ++i) {
    auto* pane = new CStatusPane(QStr(kStatusPanes[i].text), this);
    pane->setObjectName(QString("pane%1").arg(i));
    QPalette palette = pane->palette();
    palette.setColor(QPalette::WindowText, kStatusPanes[i].colour);
    pane->setPalette(palette);
    if (kStatusPanes[i].width > 0) pane->setMinimumWidth(kStatusPanes[i].width);
    if (i == 4) pane->onDoubleClick = [this] { commands_.Run(ID_STATUS_HELP); };
    statusBar()->addWidget(pane, kStatusPanes[i].width > 0 ? 0 : 1);
    statusPanes_[i] = pane;
  }
}

void CMainFrame::CreateDockingPanes() {
  detailDock_ = new QDockWidget(FrameText(u"thinkdetail_comm"), this);
  detailDock_->setObjectName("c32803");
  detailPane_ = new CWorkSpaceBarDetail(detailDock_);
  detailDock_->setWidget(detailPane_);
  connect(detailPane_, &CWorkSpaceBarDetail::commentEdited, this, [this] { StoreComment(); });
  connect(detailPane_, &CWorkSpaceBarDetail::viewVariationClicked, this, &CMainFrame::ShowEngineDetailBoard);
  moveDock_ = new QDockWidget(FrameText(u"move_list"), this);
  moveDock_->setObjectName("c32792");
  movePane_ = new CWorkSpaceBarMl(moveDock_);
  moveDock_->setWidget(movePane_);
  connect(movePane_, &CWorkSpaceBarMl::playMove, this, &CMainFrame::OnPlayMoveMessage);
  connect(movePane_, &CWorkSpaceBarMl::toggleValid, this, [this](Move move, int row, std::uint64_t key) {
    movePane_->ToggleBookMoveValid(doc_.BookCenter(), doc_.Game().Current()->position, key, move, row);
  });
  connect(movePane_, &CWorkSpaceBarMl::setScore, this, [this](Move move, int score, std::uint64_t key) {
    movePane_->SetBookMoveScore(doc_.BookCenter(), doc_.Game().Current()->position, key, move, score);
  });
  // A pane that was behind its tab shows the position of now when it comes to the front.
  connect(moveDock_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible) RefillBookList();
  });
  addDockWidget(Qt::RightDockWidgetArea, detailDock_);
  tabifyDockWidget(detailDock_, moveDock_);
  detailDock_->raise();
}

void CMainFrame::SetStatusPane(int pane, const QString& text) { statusPanes_[static_cast<std::size_t>(pane)]->setText(text); }

QString CMainFrame::StatusPaneText(int pane) const { return statusPanes_[static_cast<std::size_t>(pane)]->text(); }

void CMainFrame::SetTitleSuffix(const QString& text, bool leading) {
  setWindowTitle(leading ? text + " - " + baseTitle_ : baseTitle_ + text);
}

QString CMainFrame::GetNewGameTitle() const { return FrameText(u"app_title_newgame") + " - " + baseTitle_; }

void CMainFrame::EnableAllCommands() { enableFlags_.fill(true); }
void CMainFrame::DisableAllCommands() { enableFlags_.fill(false); }

void CMainFrame::UpdateMinimumSize() {
  // At least 800 by 600, and never smaller than what the board and its panels need.
  layout()->activate();
  setMinimumSize(QSize(MIN_WIDTH, MIN_HEIGHT).expandedTo(layout()->totalMinimumSize()));
}

void CMainFrame::ApplyWindowSizeSetting() {
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  UpdateMinimumSize();
  if (bool(windowFlags() & Qt::WindowStaysOnTopHint) != setup->ui.alwaystop) {
    // Changing a window flag hides the window.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, setup->ui.alwaystop);
    if (visible) show();
  }
  static constexpr std::array<QSize, 5> kSizes{
      {{800, 600}, {1024, 768}, {1280, 1024}, {1680, 1050}, {1920, 1080}}};
  const int size = setup->ui.windowsize;
  if (size == 5) {
    showMaximized();
    return;
  }
  resize((size >= 0 && size < 5 ? kSizes[static_cast<std::size_t>(size)] : kSizes[1]).expandedTo(minimumSize()));
}

void CMainFrame::OnTimer() {
  view_->ShowClock(view_->ClockTick());
  commands_.Refresh();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!AskAppYesNo(this, FrameText(u"really_quit"))) {
    event->ignore();
    return;
  }
  StoreComment();
  AutoSaveGame();
  event->accept();
}

void CMainFrame::FillEngineLists() {
  const CSetupManagerEx* setup = GetSetupManager();
  engineList_->clear();
  FillComboWithPrograms(GetEngineDir(), engineList_);
  threadList_->clear();
  for (int threads : {1, 2, 4, 6, 8, 16, 32, 64}) threadList_->addItem(QString::number(threads));
  SelectConfiguredEngine();
  const int threadIndex = setup ? threadList_->findText(QString::number(setup->engine.threads)) : -1;
  threadList_->setCurrentIndex(std::max(threadIndex, 0));
}

void CMainFrame::SelectConfiguredEngine() {
  const CSetupManagerEx* setup = GetSetupManager();
  const int index = setup ? engineList_->findText(QString::fromStdString(setup->engine.name)) : -1;
  engineList_->setCurrentIndex(std::max(index, 0));
}

void CMainFrame::OnEngineSelected() {
  CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  if (RefuseWhileThinking()) {
    SelectConfiguredEngine();
    return;
  }
  const std::string name = engineList_->currentText().toStdString();
  // Choosing the engine that runs does nothing; choosing it again after it died restarts it.
  if (name.empty() || (name == setup->engine.name && app_.Engine()->IsRunning())) return;
  const int result = StartEngine(name);
  if (result == 0) {
    setup->SetEngineName(name);
    app_.SendEngineOptions();
  } else if (result != RC_ENGINE_ALREADY_RUNNING) {
    ShowAppMessage(this, FrameText(u"switchai_fail"));
    SelectConfiguredEngine();
  }
  ShowEngineStatePane();
}

void CMainFrame::OnThreadsSelected() {
  CSetupManagerEx* setup = GetSetupManager();
  const int threads = threadList_->currentText().toInt();
  if (!setup || threads <= 0) return;
  setup->engine.threads = threads;
  app_.SendEngineOptions();
}

int CMainFrame::StartEngine(const std::string& name) {
  const int result = app_.StartEngineByName(name);
  // A new engine may die again and is reported again.
  if (result == 0) exitReported_ = false;
  return result;
}

// The frame itself: menus, toolbar, status bar, docking panes, tool windows, timer and closing.
#include "main_frame.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "command_ids.h"
#include "control_helpers.h"
#include "dlg_aidetail_board.h"
#include "dlg_chart_score.h"
#include "game_controller.h"
#include "high_combo_box_button.h"
#include "lang_mng.h"
#include "lang_text.h"
#include "list_legal_move.h"
#include "program_paths.h"
#include "qt_path.h"
#include "setup_manager.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"
#include "workspace_bar_ml.h"

namespace {

constexpr int TIMER_PERIOD_MS = 1000;
// A separator in the lists of menu and toolbar entries.
constexpr int SEPARATOR = 0;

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

CMainFrame::CMainFrame(CVqUIApp& app, CGameController& controller, CConnectionMode& connection, CArenaMode& arena)
    : app_(app), controller_(controller), connection_(connection), arena_(arena), commands_(this) {
  setObjectName("mainframe");
  baseTitle_ = FrameText(u"app_title1") + " " + FrameText(u"app_title3");
  setWindowIcon(QIcon(PathToQString(GetImgDir() / "icons" / "app.png")));
  setDockNestingEnabled(true);

  view_ = new CVqUIView(controller_, this);
  setCentralWidget(view_);

  AddCommands();
  CreateMenuBar();
  CreateToolBar();
  CreateStatusBar();
  CreateDockingPanes();
  CreateToolWindows();
  ConnectView();
  SetStatusPane(StatusPane::Support, FrameText(u"dclick_visit"));
  UpdateMinimumSize();
  controller_.SetHost(this);

  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &CMainFrame::OnTimer);
  timer->start(TIMER_PERIOD_MS);
  Refresh({});
}

CMainFrame::~CMainFrame() { controller_.SetHost(nullptr); }

QMenu* CMainFrame::AddMenu(QMenu* parent, const QString& title) {
  QMenu* menu = parent ? parent->addMenu(title) : menuBar()->addMenu(title);
  connect(menu, &QMenu::aboutToShow, this, [this] { commands_.Refresh(); });
  return menu;
}

void CMainFrame::CreateMenuBar() {
  const auto add = [this](QMenu* menu, std::initializer_list<int> ids) {
    for (int id : ids) {
      if (id == SEPARATOR)
        menu->addSeparator();
      else
        menu->addAction(commands_.Action(id));
    }
  };
  const auto menuText = [](const char16_t* key) { return LangText(u"Mainmenu", key); };

  QMenu* game = AddMenu(nullptr, menuText(u"game"));
  add(game, {ID_NEW_GAME, ID_FILE_OPEN, ID_EDIT_HEADER, ID_FILE_SAVE, ID_FILE_SAVE_AS, SEPARATOR});
  add(AddMenu(game, menuText(u"setuppos")), {ID_SETUP_CURRENT, ID_SETUP_START, ID_SETUP_KINGS});
  add(game, {SEPARATOR, ID_RESIGN, SEPARATOR, ID_APP_EXIT});

  add(AddMenu(nullptr, menuText(u"aicontrol")),
      {ID_THINK_RED, ID_THINK_BLACK, ID_PONDER, SEPARATOR, ID_MOVE_NOW, ID_TAKE_BACK, ID_ANALYZE});

  QMenu* view = AddMenu(nullptr, menuText(u"view"));
  add(view, {ID_VIEW_TOOLBAR, ID_VIEW_PANES, ID_VIEW_CHART, SEPARATOR});
  add(AddMenu(view, menuText(u"rotate")), {ID_ROTATE_V, ID_ROTATE_H});
  view->addSeparator();
  add(AddMenu(view, menuText(u"explorer")), {ID_BROWSE_START, ID_BROWSE_BACK5, ID_BROWSE_BACK, ID_BROWSE_FORWARD,
                                             ID_BROWSE_FORWARD5, ID_BROWSE_END});
  add(view, {SEPARATOR, ID_ALWAYS_ON_TOP});

  // The modes have no place in the menu tree of old; they sit with the other advanced commands.
  QMenu* advance = AddMenu(nullptr, menuText(u"advance"));
  add(advance, {ID_COPY_FEN, ID_PASTE_FEN, SEPARATOR, ID_ENGINE_COMMANDS, ID_GAME_LIBRARY, SEPARATOR, ID_CONN_START,
                ID_CONN_END});
  add(AddMenu(advance, LangText(u"DlgArena", u"title")), {ID_ARENA_START, ID_ARENA_END});
  add(AddMenu(advance, menuText(u"ai_fight")), {ID_ENGINE_MATCH});
  add(advance, {SEPARATOR, ID_SETTINGS});

  add(AddMenu(nullptr, menuText(u"help")), {ID_HELP, ID_PRODUCT_SITE, SEPARATOR, ID_APP_ABOUT});
}

void CMainFrame::CreateToolBar() {
  toolBar_ = addToolBar(FrameText(u"main_toolbar"));
  toolBar_->setObjectName("toolbar128");
  toolBar_->setIconSize(QSize(22, 22));
  const auto add = [this](std::initializer_list<int> ids) {
    for (int id : ids) {
      if (id == SEPARATOR)
        toolBar_->addSeparator();
      else
        toolBar_->addAction(commands_.Action(id));
    }
  };
  add({ID_NEW_GAME, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_ROTATE_V, ID_ROTATE_H, ID_BOOK_TOGGLE});
  // The book button drops down menu 200.
  auto* bookMenu = new QMenu(this);
  for (int id : {ID_TOGGLE_CLOCKS, ID_TOGGLE_MOVE_LIST, ID_TOGGLE_ARROWS, ID_VIEW_CHART})
    bookMenu->addAction(commands_.Action(id));
  connect(bookMenu, &QMenu::aboutToShow, this, [this] { commands_.Refresh(); });
  if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(commands_.Action(ID_BOOK_TOGGLE)))) {
    button->setMenu(bookMenu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
  toolBar_->addSeparator();
  CreateEngineLists();
  add({ID_THINK_RED, ID_THINK_BLACK, ID_PONDER, ID_MOVE_NOW, ID_TAKE_BACK, ID_ANALYZE, SEPARATOR, ID_BROWSE_START,
       ID_BROWSE_BACK5, ID_BROWSE_BACK, ID_BROWSE_FORWARD, ID_BROWSE_FORWARD5, ID_BROWSE_END, SEPARATOR, ID_SETTINGS,
       ID_HELP});
}

void CMainFrame::CreateStatusBar() {
  for (std::size_t i = 0; i < kStatusPanes.size(); ++i) {
    auto* pane = new CStatusPane(QStr(kStatusPanes[i].text), this);
    pane->setObjectName(QString("pane%1").arg(i));
    QPalette palette = pane->palette();
    palette.setColor(QPalette::WindowText, kStatusPanes[i].colour);
    pane->setPalette(palette);
    if (kStatusPanes[i].width > 0) pane->setMinimumWidth(kStatusPanes[i].width);
    if (static_cast<StatusPane>(i) == StatusPane::Support) pane->onDoubleClick = [this] { commands_.Run(ID_STATUS_HELP); };
    statusBar()->addWidget(pane, kStatusPanes[i].width > 0 ? 0 : 1);
    statusPanes_[i] = pane;
  }
}

void CMainFrame::CreateDockingPanes() {
  detailDock_ = new QDockWidget(FrameText(u"thinkdetail_comm"), this);
  detailDock_->setObjectName("c32803");
  detailPane_ = new CWorkSpaceBarDetail(detailDock_);
  detailDock_->setWidget(detailPane_);
  connect(detailPane_, &CWorkSpaceBarDetail::commentEdited, this, [this] {
    std::string text;
    if (TakeEditedComment(text)) controller_.Game().Current()->SetComment(std::move(text));
  });
  connect(detailPane_, &CWorkSpaceBarDetail::viewVariationClicked, this, &CMainFrame::ShowEngineDetailBoard);
  moveDock_ = new QDockWidget(FrameText(u"move_list"), this);
  moveDock_->setObjectName("c32792");
  movePane_ = new CWorkSpaceBarMl(moveDock_);
  moveDock_->setWidget(movePane_);
  connect(movePane_, &CWorkSpaceBarMl::playMove, this, [this](Move m) { controller_.OnPlayMoveMessage(m); });
  connect(movePane_, &CWorkSpaceBarMl::toggleValid, this, [this](Move move, int row, std::uint64_t key) {
    if (const std::optional<bool> on = controller_.ToggleBookMoveValid(key, move)) movePane_->List()->ShowValid(row, *on);
  });
  connect(movePane_, &CWorkSpaceBarMl::setScore, this, [this](Move move, int score, std::uint64_t key) {
    if (controller_.SetBookMoveScore(key, move, score)) movePane_->List()->UpdateScore(move, score);
  });
  // A pane that was behind its tab shows the position of now when it comes to the front.
  connect(moveDock_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible) RefreshBookList();
  });
  addDockWidget(Qt::RightDockWidgetArea, detailDock_);
  tabifyDockWidget(detailDock_, moveDock_);
  detailDock_->raise();
}

void CMainFrame::CreateToolWindows() {
  variationBoard_ = new CDlgAidetailBoard([this] { return controller_.GetPvLine(); },
                                          [this] { return controller_.Orientation(); }, this);
  variationBoard_->hide();
  scoreChart_ = new CDlgChartScore(this);
  scoreChart_->hide();
}

void CMainFrame::ConnectView() {
  connect(view_, &CVqUIView::boardClicked, this, [this](Square s) { controller_.OnBoardClick(s); });
  connect(view_, &CVqUIView::moveLineChosen, this, [this](int row) { controller_.ChooseMoveLine(row); });
  connect(view_, &CVqUIView::variationChosen, this, [this](int row) { controller_.ChooseVariation(row); });
  connect(view_, &CVqUIView::contextMenuRequested, this, &CMainFrame::ShowContextMenu);
}

void CMainFrame::ShowContextMenu(QPoint globalPoint) {
  QMenu menu(this);
  for (int id : {ID_MOVE_NOW, ID_SETUP_CURRENT, ID_COPY_FEN, ID_PASTE_FEN, ID_ROTATE_V, ID_ROTATE_H})
    menu.addAction(commands_.Action(id));
  commands_.Refresh();
  menu.exec(globalPoint);
}

void CMainFrame::SetStatusPane(StatusPane pane, const QString& text) {
  statusPanes_[static_cast<std::size_t>(pane)]->setText(text);
}

QString CMainFrame::StatusPaneText(StatusPane pane) const {
  return statusPanes_[static_cast<std::size_t>(pane)]->text();
}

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
  view_->ShowClock(controller_.ClockTick());
  commands_.Refresh();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!AskYesNo(GetLangText(u"Mainframe", u"really_quit"))) {
    event->ignore();
    return;
  }
  controller_.AutoSaveGame();
  event->accept();
}

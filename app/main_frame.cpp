// The frame itself: menus, toolbar, status bar, docking panes, tool windows, timer and closing.
#include "main_frame.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>

#include "about_dlg.h"
#include "auto_hide_panes.h"
#include "colour_contrast.h"
#include "command_ids.h"
#include "control_helpers.h"
#include "dlg_aidetail_board.h"
#include "dlg_chart_score.h"
#include "dlg_customize_toolbar.h"
#include "docking_menu_bar.h"
#include "game_controller.h"
#include "high_combo_box_button.h"
#include "lang_mng.h"
#include "lang_text.h"
#include "list_legal_move.h"
#include "plain_text.h"
#include "program_paths.h"
#include "qt_path.h"
#include "setup_manager.h"
#include "toolbar_alt_drag.h"
#include "toolbar_layout.h"
#include "ui_seams.h"
#include "vq_ui_app.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"
#include "workspace_bar_ml.h"

namespace {

constexpr int TIMER_PERIOD_MS = 1000;
// The detail pane's first size, where the window has room for it beside the view.
constexpr QSize DETAIL_PANE_SIZE{380, 200};
// A separator in the lists of menu and toolbar entries.
constexpr int SEPARATOR = TOOLBAR_SEPARATOR;

// Initial texts and widths of the five status panes.
struct StatusPaneStart {
  const char16_t* text;
  int width;  // 0 stretches
};
constexpr std::array<StatusPaneStart, 5> kStatusPanes{{
    {u"棋局开始", 80},
    {u"引擎状态", 0},
    {u"时限", 180},
    {u"开局库状态", 80},
    {u"双击访问在线支持", 120},
}};
// The support pane's red, deepened on a light theme and lightened on a dark one until it reads.
constexpr QRgb SUPPORT_RED = 0xffff0000;

// The title bar and borders around the window; none before a window manager has given them.
QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry(), inner = window.geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

// A status pane that reports double-clicks; the engine's words and the language file's reach
// it, shown as they are on one line.
class CStatusPane : public CPlainLabel {
 public:
  using CPlainLabel::CPlainLabel;
  std::function<void()> onDoubleClick;

 protected:
  void mouseDoubleClickEvent(QMouseEvent*) override {
    if (onDoubleClick) onDoubleClick();
  }
};

// The scroll area around the view scrolls by its bars and the wheel only: the window's keys
// are commands, and one that is disabled must not scroll the board out of sight. It tells the
// view the height it has.
class CViewScrollArea : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
  bool viewportEvent(QEvent* event) override {
    if (event->type() == QEvent::Resize)
      if (auto* view = qobject_cast<CVqUIView*>(widget())) view->SetRoomHeight(viewport()->height());
    return QScrollArea::viewportEvent(event);
  }
};

}  // namespace

CMainFrame::CMainFrame(CVqUIApp& app, CGameController& controller, CEngineSession& engine, CConnectionMode& connection,
                       CArenaMode& arena)
    : app_(app), controller_(controller), engine_(engine), connection_(connection), arena_(arena), commands_(this) {
  setObjectName("mainframe");
  baseTitle_ = FrameText(u"app_title1") + " " + FrameText(u"app_title3");
  setDockNestingEnabled(true);

  // The view scrolls when its board and panels do not fit: the window keeps the size the
  // settings give it, within the screen.
  auto* scroll = new CViewScrollArea(this);
  scroll->setObjectName("viewscroll");
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  view_ = new CVqUIView(controller_, scroll);
  scroll->setWidget(view_);
  setCentralWidget(scroll);

  AddCommands();
  CreateMenuBar();
  CreateToolBar();
  CreateStatusBar();
  CreateDockingPanes();
  CreateToolWindows();
  ConnectView();
  // The support pane leads to the help; without a product address there is no product site to offer.
  SetStatusPane(StatusPane::Support, FrameText(u"dclick_visit"));
  commands_.Action(ID_PRODUCT_SITE)->setVisible(!ProductUrl().isEmpty());
  setMinimumSize(MIN_WIDTH, MIN_HEIGHT);
  fitDetailPane_ = !RestoreLayout();
  controller_.SetHost(this);

  auto* timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &CMainFrame::OnTimer);
  timer->start(TIMER_PERIOD_MS);
  Refresh({});
  // Read while the rest of the window was built.
  view_->FinishReadingPictures();
}

CMainFrame::~CMainFrame() {
  ShowEngineStarting(false);
  controller_.SetHost(nullptr);
}

QMenu* CMainFrame::AddMenu(QMenu* parent, const QString& title) {
  QMenu* menu = parent ? parent->addMenu(title) : menuBar_->AddMenu(title);
  connect(menu, &QMenu::aboutToShow, this, [this] { commands_.Refresh(); });
  return menu;
}

QMenuBar* CMainFrame::MenuBar() const { return menuBar_->Menus(); }

void CMainFrame::CreateMenuBar() {
  // Docked at the top, in a line of its own above the toolbar.
  menuBar_ = new CDockingMenuBar(this);
  addToolBar(Qt::TopToolBarArea, menuBar_);
  addToolBarBreak(Qt::TopToolBarArea);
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
  add(AddMenu(view, menuText(u"explorer")),
      {ID_BROWSE_START, ID_BROWSE_BACK5, ID_BROWSE_BACK, ID_BROWSE_FORWARD, ID_BROWSE_FORWARD5, ID_BROWSE_END});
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
  // The book button drops down menu 200.
  bookMenu_ = new QMenu(this);
  for (int id : {ID_TOGGLE_CLOCKS, ID_TOGGLE_MOVE_LIST, ID_TOGGLE_ARROWS, ID_VIEW_CHART})
    bookMenu_->addAction(commands_.Action(id));
  connect(bookMenu_, &QMenu::aboutToShow, this, [this] { commands_.Refresh(); });
  CreateEngineLists();
  FillToolBar(DefaultToolbarLayout());
  connect(new CToolbarAltDrag(*toolBar_), &CToolbarAltDrag::dropped, this, &CMainFrame::OnToolbarDrop);
}

const std::vector<int>& CMainFrame::DefaultToolbarLayout() {
  static const std::vector<int> kButtons{
      ID_NEW_GAME,     ID_FILE_OPEN,   ID_FILE_SAVE,      ID_FILE_SAVE_AS,    ID_ROTATE_V,   ID_ROTATE_H,
      ID_BOOK_TOGGLE,  SEPARATOR,      ID_ENGINE_LIST,    ID_THREAD_LIST,     ID_THINK_RED,  ID_THINK_BLACK,
      ID_PONDER,       ID_MOVE_NOW,    ID_TAKE_BACK,      ID_ANALYZE,         SEPARATOR,     ID_BROWSE_START,
      ID_BROWSE_BACK5, ID_BROWSE_BACK, ID_BROWSE_FORWARD, ID_BROWSE_FORWARD5, ID_BROWSE_END, SEPARATOR,
      ID_SETTINGS,     ID_HELP};
  return kButtons;
}

std::vector<int> CMainFrame::ToolbarCommandIds() const {
  std::vector<int> ids;
  for (int id : DefaultToolbarLayout())
    if (id != SEPARATOR) ids.push_back(id);
  // Every command the menus offer may be a button too.
  const std::function<void(const QWidget*)> addMenu = [&](const QWidget* menu) {
    for (const QAction* action : menu->actions()) {
      if (action->menu())
        addMenu(action->menu());
      else if (!action->isSeparator() && action->isVisible() &&
               std::ranges::find(ids, action->data().toInt()) == ids.end())
        ids.push_back(action->data().toInt());
    }
  };
  addMenu(MenuBar());
  return ids;
}

void CMainFrame::FillToolBar(const std::vector<int>& layout) {
  toolBarLayout_ = layout;
  toolBar_->clear();
  for (int id : layout) {
    if (id == SEPARATOR)
      toolBar_->addSeparator();
    else
      toolBar_->addAction(ToolbarAction(id));
  }
  if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(commands_.Action(ID_BOOK_TOGGLE)))) {
    button->setMenu(bookMenu_);
    button->setPopupMode(QToolButton::MenuButtonPopup);
  }
}

void CMainFrame::OnCustomizeToolbar() {
  std::vector<ToolbarCommand> buttons;
  for (int id : ToolbarCommandIds()) {
    // The dialog's lists lie on the base colour, which on one theme is light under a dark window.
    buttons.push_back({id, ToolbarAction(id)->text(), CommandIconOn(id, QPalette::Base)});
  }
  CDlgCustomizeToolbar dialog(std::move(buttons), toolBarLayout_, DefaultToolbarLayout(), this);
  if (Ui().RunModal(dialog) != QDialog::Accepted) return;
  ApplyToolbarLayout(dialog.Layout());
}

void CMainFrame::OnToolbarDrop(int from, int to) {
  std::vector<int> layout = toolBarLayout_;
  if (from < 0 || from >= static_cast<int>(layout.size()) || to > static_cast<int>(layout.size())) return;
  const int id = layout[static_cast<std::size_t>(from)];
  if (to >= 0) layout.insert(layout.begin() + to, id);
  // The button leaves its old place, which the insertion moved along when it was before it.
  layout.erase(layout.begin() + (to >= 0 && to <= from ? from + 1 : from));
  ApplyToolbarLayout(layout);
}

void CMainFrame::ApplyToolbarLayout(const std::vector<int>& layout) {
  const std::vector<int> tidy = TidyToolbarLayout(layout, ToolbarCommandIds());
  if (tidy == toolBarLayout_) return;
  FillToolBar(tidy);
  if (!SaveLayout()) ShowNotSaved(this, {LayoutPath()});
}

QMenu* CMainFrame::createPopupMenu() {
  // The bars' own menu: the toolbar and the panes shown or hidden, and the customisation.
  auto* menu = new QMenu(this);
  menu->addAction(commands_.Action(ID_VIEW_TOOLBAR));
  menu->addAction(detailDock_->toggleViewAction());
  menu->addAction(moveDock_->toggleViewAction());
  menu->addSeparator();
  menu->addAction(commands_.Action(ID_CUSTOMIZE));
  commands_.Refresh();
  return menu;
}

void CMainFrame::CreateStatusBar() {
  for (std::size_t i = 0; i < kStatusPanes.size(); ++i) {
    auto* pane = new CStatusPane(QStr(kStatusPanes[i].text), this);
    pane->setObjectName(QString("pane%1").arg(i));
    if (kStatusPanes[i].width > 0) pane->setMinimumWidth(kStatusPanes[i].width);
    if (static_cast<StatusPane>(i) == StatusPane::Support)
      pane->onDoubleClick = [this] { commands_.Run(ID_STATUS_HELP); };
    statusBar()->addWidget(pane, kStatusPanes[i].width > 0 ? 0 : 1);
    statusPanes_[i] = pane;
  }
  ColourSupportPane();
}

void CMainFrame::ColourSupportPane() {
  // The other panes take the theme's text colour.
  QLabel* pane = statusPanes_[static_cast<std::size_t>(StatusPane::Support)];
  QPalette colours = pane->palette();
  colours.setColor(QPalette::WindowText,
                   SetApart(QColor::fromRgba(SUPPORT_RED), palette().color(QPalette::Window), READABLE_CONTRAST));
  pane->setPalette(colours);
}

void CMainFrame::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange && statusPanes_[0]) {
    ColourSupportPane();
    ApplyCommandIcons();
  }
  QMainWindow::changeEvent(event);
}

void CMainFrame::CreateDockingPanes() {
  detailDock_ = new QDockWidget(FrameText(u"thinkdetail_comm"), this);
  detailDock_->setObjectName(ControlName(DETAIL_PANE_ID));
  detailPane_ = new CWorkSpaceBarDetail(detailDock_);
  detailDock_->setWidget(detailPane_);
  connect(detailPane_, &CWorkSpaceBarDetail::commentEdited, this, [this] { controller_.StoreComment(); });
  connect(detailPane_, &CWorkSpaceBarDetail::viewVariationClicked, this, &CMainFrame::ShowEngineDetailBoard);
  moveDock_ = new QDockWidget(FrameText(u"move_list"), this);
  moveDock_->setObjectName(ControlName(MOVE_PANE_ID));
  movePane_ = new CWorkSpaceBarMl(moveDock_);
  moveDock_->setWidget(movePane_);
  connect(movePane_, &CWorkSpaceBarMl::playMove, this, [this](Move m) { controller_.OnPlayMoveMessage(m); });
  connect(movePane_, &CWorkSpaceBarMl::toggleValid, this,
          [this](Move move, int, std::uint64_t key) { controller_.ToggleBookMoveValid(key, move); });
  connect(movePane_, &CWorkSpaceBarMl::setScore, this,
          [this](Move move, int score, std::uint64_t key) { controller_.SetBookMoveScore(key, move, score); });
  // A pane that was behind its tab shows the position of now when it comes to the front.
  connect(moveDock_, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible) RefreshBookList();
  });
  addDockWidget(Qt::RightDockWidgetArea, detailDock_);
  tabifyDockWidget(detailDock_, moveDock_);
  detailDock_->raise();
  resizeDocks({detailDock_}, {DETAIL_PANE_SIZE.width()}, Qt::Horizontal);

  autoHide_ = new CAutoHidePanes(*this);
  const std::filesystem::path icons = GetImgDir() / "icons";
  autoHide_->AddPane(detailDock_, QIcon(PathToQString(icons / "pane_detail.png")));
  autoHide_->AddPane(moveDock_, QIcon(PathToQString(icons / "pane_moves.png")));
  connect(autoHide_, &CAutoHidePanes::slidOut, this, [this](QDockWidget* dock) {
    if (dock == moveDock_) RefreshBookList();
  });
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
  connect(view_, &CVqUIView::boardDoubleClicked, this,
          [this](Square s, bool onBoard) { controller_.OnBoardDoubleClick(s, onBoard); });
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

void CMainFrame::ApplyWindowSizeSetting() {
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  SetStaysOnTop(setup->ui.alwaystop);
  static constexpr std::array<QSize, 5> kSizes{{{800, 600}, {1024, 768}, {1280, 1024}, {1680, 1050}, {1920, 1080}}};
  const int size = setup->ui.windowsize;
  const bool fitDetailPane = std::exchange(fitDetailPane_, false);
  if (size == 5) {
    fitted_.reset();
    showMaximized();
    return;
  }
  const QSize wanted = size >= 0 && size < 5 ? kSizes[static_cast<std::size_t>(size)] : kSizes[1];
  if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    // A maximised window wears the frame the window manager gives maximised windows, and a
    // frame changed without a move of the window is not reported: the size is fitted once the
    // window manager has given the window its own size and frame back, which moves it.
    const bool moves = geometry() != normalGeometry();
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    if (moves) {
      fitted_ = Fitted{wanted, std::nullopt};
      return;
    }
  }
  FitToScreen(wanted);
  // On the first start the detail pane makes room for the view's lists; later the panes keep
  // the places the person left them in.
  if (fitDetailPane) resizeDocks({detailDock_}, {DetailPaneFirstWidth()}, Qt::Horizontal);
}

void CMainFrame::FitToScreen(QSize wanted) {
  // Never larger than the screen leaves room for, with its frame, and kept on it; a screen
  // smaller than 800 by 600 bounds the smallest size too.
  const QMargins frameMargins = FrameMargins(*this);
  fitted_ = Fitted{wanted, frameMargins};
  const QRect screenArea = screen()->availableGeometry();
  const QSize room = screenArea.size().shrunkBy(frameMargins);
  setMinimumSize(QSize(MIN_WIDTH, MIN_HEIGHT).boundedTo(room));
  resize(wanted.boundedTo(room).expandedTo(minimumSize()));
  const QRect frame = frameGeometry();
  if (!screenArea.contains(frame))
    move(std::clamp(frame.left(), screenArea.left(),
                    std::max(screenArea.left(), screenArea.right() - frame.width() + 1)),
         std::clamp(frame.top(), screenArea.top(),
                    std::max(screenArea.top(), screenArea.bottom() - frame.height() + 1)));
}

void CMainFrame::RefitToFrame() {
  if (!fitted_ || !isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
  if (FrameMargins(*this) != fitted_->frame) FitToScreen(fitted_->size);
}

void CMainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  RefitToFrame();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  RefitToFrame();
}

void CMainFrame::SetStaysOnTop(bool onTop) {
  if (StaysOnTop() == onTop) return;
  // Qt would make the window anew for a changed flag, and the windows open over the old one
  // (the settings sheet that asked for it, the score chart) would be left under the new one,
  // out of sight: the flag goes to the window as it stands.
  Qt::WindowFlags flags = windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  overrideWindowFlags(flags);
  if (QWindow* window = windowHandle()) window->setFlags(flags);
}

bool CMainFrame::StaysOnTop() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

int CMainFrame::DetailPaneFirstWidth() const {
  // The view, scrolled up and down where it is higher than its room, keeps its board and lists
  // beside the pane; the pane gives up width for them, down to what it holds needs.
  const int viewWidth = view_->minimumWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                        style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent);
  return std::max(std::min(DETAIL_PANE_SIZE.width(), width() - viewWidth), detailDock_->minimumSizeHint().width());
}

void CMainFrame::OnTimer() {
  // The clock's one-second tick is the one change of the session outside its steps: it moves
  // the side to move's digits and nothing else, so it goes straight to the view.
  view_->ShowClock(controller_.ClockTick());
  commands_.Refresh();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!AskYesNo(GetFrameText(u"really_quit"))) {
    event->ignore();
    return;
  }
  controller_.AutoSaveGame();
  // Said with the settings, in the one box of the quit.
  if (!SaveLayout()) app_.NoteNotSaved(LayoutPath());
  event->accept();
}

// The toolbar's engine list and thread list.
#include <QGuiApplication>
#include <QToolBar>
#include <QWidgetAction>
#include <algorithm>
#include <utility>

#include "command_ids.h"
#include "control_helpers.h"
#include "engine_session.h"
#include "game_controller.h"
#include "high_combo_box_button.h"
#include "main_frame.h"
#include "program_paths.h"
#include "setup_manager.h"

namespace {

constexpr int ENGINE_LIST_WIDTH = 90;
constexpr int THREAD_LIST_WIDTH = 60;
constexpr int THREAD_COUNTS[] = {1, 2, 4, 6, 8, 16, 32, 64};

}  // namespace

void CMainFrame::CreateEngineLists() {
  engineList_ = new CHighComboBoxButton(toolBar_);
  engineList_->setObjectName(ControlName(ID_ENGINE_LIST));
  engineList_->setMinimumWidth(ENGINE_LIST_WIDTH);
  threadList_ = new CHighComboBoxButton(toolBar_);
  threadList_->setObjectName(ControlName(ID_THREAD_LIST));
  threadList_->setMinimumWidth(THREAD_LIST_WIDTH);
  FillEngineLists();
  // Only the person's own choice switches; filling the lists from code does not.
  connect(engineList_, &QComboBox::activated, this, [this] { OnEngineSelected(); });
  connect(threadList_, &QComboBox::activated, this, [this] { OnThreadsSelected(); });
  // The lists are the toolbar's buttons 32974 and 33003, wherever the person puts them, each
  // as enabled as its command.
  const auto listAction = [this](CHighComboBoxButton* list, int id) {
    QAction* command = commands_.Action(id);
    connect(command, &QAction::changed, list, [list, command] { list->setEnabled(command->isEnabled()); });
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(list);
    action->setText(command->text());
    return action;
  };
  engineListAction_ = listAction(engineList_, ID_ENGINE_LIST);
  threadListAction_ = listAction(threadList_, ID_THREAD_LIST);
}

QAction* CMainFrame::ToolbarAction(int id) const {
  if (id == ID_ENGINE_LIST) return engineListAction_;
  if (id == ID_THREAD_LIST) return threadListAction_;
  return commands_.Action(id);
}

void CMainFrame::FillEngineLists() {
  engineList_->clear();
  FillComboWithPrograms(GetEngineDir(), engineList_);
  threadList_->clear();
  for (int threads : THREAD_COUNTS) threadList_->addItem(QString::number(threads));
  SelectConfiguredEngine();
}

void CMainFrame::SelectConfiguredEngine() {
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup) return;
  const int engine = engineList_->findText(QString::fromStdString(engine_.EngineName()));
  engineList_->setCurrentIndex(std::max(engine, 0));
  // A thread count the list does not offer is shown as it is, in its place among the others.
  const QString threads = QString::number(setup->engine.threads);
  if (threadList_->findText(threads) < 0 && setup->engine.threads > 0) {
    int at = 0;
    while (at < threadList_->count() && threadList_->itemText(at).toInt() < setup->engine.threads) ++at;
    threadList_->insertItem(at, threads);
  }
  threadList_->setCurrentIndex(std::max(threadList_->findText(threads), 0));
}

void CMainFrame::ShowEngineStarting(bool starting) {
  if (starting == std::exchange(startingCursor_, starting)) return;
  // The window takes input meanwhile: the cursor that says so.
  if (starting)
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

// A refused choice is undone by the refresh, which shows the engine of the settings, or the one
// that starts.
void CMainFrame::OnEngineSelected() { controller_.SwitchEngine(engineList_->currentText().toStdString()); }

void CMainFrame::OnThreadsSelected() { controller_.SetEngineOptions(threadList_->currentText().toInt()); }

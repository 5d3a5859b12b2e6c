#include "connection_mode.h"

#include <memory>

#include "conn_message.h"
#include "game_controller.h"
#include "lang_mng.h"
#include "notation.h"
#include "program_launch.h"
#include "thread_conn.h"

namespace {

constexpr const char* CONNECTOR_NAME = "connector";
// A connector that has closed its link is looked for this often, and this many times, until
// it has ended and is reaped.
constexpr int REAP_PERIOD_MS = 200;
constexpr int REAP_TRIES = 25;

// The looks that span a wait of limit.
int Tries(std::chrono::milliseconds limit) { return static_cast<int>(limit.count() / REAP_PERIOD_MS) + 1; }

// The connection's news after the title: the texts carry their own " - " or get one.
std::u16string TitleStatus(std::u16string_view key) {
  const std::u16string text = GetLangText(u"Mainframe", key);
  const std::u16string_view bare =
      std::u16string_view(text).starts_with(u" - ") ? std::u16string_view(text).substr(3) : text;
  return std::u16string(bare);
}

}  // namespace

CConnectionMode::CConnectionMode(CGameController& controller, ConnThreadParam& param, CThreadConn& thread,
                                 std::filesystem::path programDir)
    : controller_(controller.ModeSteps({})), param_(param), thread_(thread), programDir_(std::move(programDir)) {}

CConnectionMode::~CConnectionMode() {
  StopLink();
  StopProgram(connectorPid_, CONNECTOR_STOP_LIMIT);
}

bool CConnectionMode::ThreadRunning() const { return thread_.GetState() == THREAD_RUNNING && !thread_.IsStopped(); }

void CConnectionMode::StopLink() {
  if (!ThreadRunning()) return;
  if (param_.socketClient) param_.socketClient->Close();
  thread_.Stop();
}

void CConnectionMode::OnConnStart() {
  if (controller_.Mode() == FrameMode::Arena) return;
  // A connector of an earlier start would hold the ports.
  StopProgram(connectorPid_, CONNECTOR_STOP_LIMIT);
  connectorPid_ = LaunchProgram(programDir_ / CONNECTOR_NAME, programDir_);
  if (connectorPid_ < 0) {
    const std::u16string fail = TitleStatus(u"conn_fail");
    controller_.SetTitleStatus(fail);
    controller_.ShowMessage(fail);
    return;
  }
  controller_.SetMode(FrameMode::Connection);
  refusalShown_ = false;
  const unsigned start = ++starts_;
  controller_.RunLater(CONNECTOR_START_DELAY_MS, [this, start] {
    // F9 during the wait, or a later F8, cancels this start.
    if (start != starts_ || controller_.Mode() != FrameMode::Connection) return;
    thread_.Start(param_);
  });
}

void CConnectionMode::OnConnEnd() {
  ++starts_;
  CSocketClient* client = param_.socketClient.get();
  const bool told = controller_.Mode() == FrameMode::Connection && client && ThreadRunning();
  if (told) SendConnEnd(*client);
  // The link ends once the end message is written, within the link's own stop limit.
  StopLink();
  // A connector told the game is over gets a moment to read that before it is asked to end.
  if (told)
    ReapLater(Tries(CONNECTOR_END_GRACE), AtLastTry::AskToEnd);
  else
    EndConnector();
  // The connection game is over: the engine neither plays on nor thinks.
  if (controller_.Mode() == FrameMode::Connection) controller_.StopEngine();
  controller_.SetTitle(WindowTitle::Base());
  controller_.SetMode(FrameMode::Normal);
}

void CConnectionMode::EndConnector() {
  if (connectorPid_ < 0) return;
  AskProgramToEnd(connectorPid_);
  ReapLater(Tries(CONNECTOR_STOP_LIMIT), AtLastTry::Kill);
}

void CConnectionMode::ReapLater(int triesLeft, AtLastTry atLast) {
  const pid_t pid = connectorPid_;
  if (pid < 0) return;
  controller_.RunLater(REAP_PERIOD_MS, [this, pid, triesLeft, atLast] {
    if (pid != connectorPid_) return;
    // Reaping ends what the connector left behind, and nothing of the engine's.
    if (ReapProgram(pid)) {
      connectorPid_ = -1;
    } else if (triesLeft > 1) {
      ReapLater(triesLeft - 1, atLast);
    } else if (atLast == AtLastTry::AskToEnd) {
      EndConnector();
    } else if (atLast == AtLastTry::Kill) {
      StopProgram(pid, std::chrono::milliseconds(0));
      connectorPid_ = -1;
    }
  });
}

void CConnectionMode::SendConnMove(Move m) {
  CSocketClient* client = param_.socketClient.get();
  if (controller_.Mode() == FrameMode::Connection && client) ::SendConnMove(*client, MoveToIccs(m));
}

void CConnectionMode::OnConnMessage(ConnNotice notice, const std::string& text) {
  if (notice == ConnNotice::Failed) {
    controller_.SetMode(FrameMode::Normal);
    controller_.SetTitleStatus(TitleStatus(u"conn_fail"));
    EndConnector();
    return;
  }
  if (notice == ConnNotice::Lost) {
    // The mode stays until F9; the game the connector played is over, and a connector that
    // has ended is reaped.
    if (controller_.Mode() == FrameMode::Connection) controller_.StopEngine();
    controller_.SetTitleStatus(TitleStatus(u"conn_gameend"));
    ReapLater(REAP_TRIES, AtLastTry::Leave);
    return;
  }
  if (text.empty()) return;
  CSocketClient* client = param_.socketClient.get();
  const ConnMessage message = ParseConnMessage(text);
  switch (message.kind) {
    case ConnMessageKind::Ready:
      if (client) client->Send(std::string(CONN_READY));
      controller_.SetTitleStatus(TitleStatus(u"conn_shake_ok"));
      break;
    case ConnMessageKind::Position:
      DeferConnPosition(message.position);
      break;
    case ConnMessageKind::Move:
      if (message.move != MOVE_NONE) controller_.PlayMove(message.move, MoveSource::Connector);
      break;
    case ConnMessageKind::Result:
      controller_.EndGame(message.result);
      controller_.SetTitleStatus(TitleStatus(u"conn_gameend"));
      break;
    case ConnMessageKind::Other:
      break;
  }
}

void CConnectionMode::DeferConnPosition(const std::string& text) {
  if (text.empty()) return;
  DeferredAction action;
  // The reset comes first: a position that is refused leaves the new empty game, with the
  // engine playing no side.
  action.apply = [this, text] {
    CGameChess scratch;
    // A connector that sends the refused position again and again gets one box per
    // connection; the title says it each time, and the window stays the person's.
    if (!controller_.SetPositionFromText(text, scratch, !refusalShown_)) {
      refusalShown_ = true;
      controller_.SetTitleStatus(GetLangText(u"Mainframe", u"pos_illegal"));
      return;
    }
    controller_.ReplaceGame(std::move(scratch));
    controller_.PlayEngineSide(text.find(" b ") != std::string::npos ? BLACK : RED, true);
    controller_.SetTitleStatus(TitleStatus(u"conn_recv_pos"));
    controller_.RequestEngineMove(MOVE_NONE);
  };
  controller_.RequestEngineStopForAction(std::move(action));
}

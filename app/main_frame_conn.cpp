// Connection mode: the connector program plays the opponent over the local link.
#include <mutex>

#include "lang_text.h"
#include "main_frame.h"
#include "game_texts.h"
#include "notation.h"
#include "program_dir.h"
#include "program_launch.h"
#include "socket_client.h"
#include "thread_conn.h"
#include "ui_seams.h"
#include "vq_ui_app.h"
#include "vq_ui_doc.h"

namespace {

// The connector needs a moment to open its ports before the link tries them.
constexpr int CONNECTOR_START_DELAY_MS = 2000;
constexpr const char* CONNECTOR_NAME = "connector";

QString FrameText(const char16_t* key) { return LangText(u"Mainframe", key); }

}  // namespace

void CMainFrame::OnConnStart() {
  // In Arena mode the connection cannot start; the arena keeps control of the opponent.
  if (mode_ == FrameMode::Arena) return;
  // Any connector from an earlier start is reaped before connectorPid_ is overwritten by the new
  // launch.
  ReapProgram(connectorPid_);
  const std::filesystem::path folder = GetProgramDir();
  connectorPid_ = LaunchProgram(folder / CONNECTOR_NAME, folder);
  if (connectorPid_ < 0) {
    SetTitleSuffix(" " + FrameText(u"conn_fail"), false);
    // The message box shows the same failure text as the title suffix, with its first three
    // characters removed.
    ShowAppMessage(this, FrameText(u"conn_fail").remove(0, 3));
    return;
  }
  mode_ = FrameMode::Connection;
  // connStarts_ is bumped by every start and every end, and the timer keeps its own copy. For
  // example, this start takes 5; F9 during the two-second wait raises the count to 6; the callback
  // then sees 5 != 6 and does nothing.
  const unsigned start = ++connStarts_;
  Ui().SingleShot(this, CONNECTOR_START_DELAY_MS, [this, start] {
    // F9 during the wait, or a later F8, cancels this start.
    if (start != connStarts_ || mode_ != FrameMode::Connection) return;
    app_.ConnThread()->Start(app_.ConnParam());
  });
}

bool CMainFrame::ConnThreadRunning() const {
  // The thread counts as running only when it exists, reports THREAD_RUNNING, and has not been
  // told to stop.
  return app_.ConnThread() && app_.ConnThread()->GetState() == THREAD_RUNNING && !app_.ConnThread()->IsStopped();
}

void CMainFrame::OnConnEnd() {
  // The bump makes any start still waiting on its timer drop out.
  ++connStarts_;
  CSocketClient* client = app_.ConnParam().socketClient.get();
  // The end notice goes out before the socket is closed, and only while the link thread still
  // runs, since it needs the open client.
  if (mode_ == FrameMode::Connection && client && ConnThreadRunning()) ::SendConnEnd(*client);
  if (ConnThreadRunning()) {
    if (client) client->Close();
    app_.ConnThread()->Stop();
  }
  ReapProgram(connectorPid_);
  // Restoring the base title drops any connection suffix such as the failure or handshake text.
  setWindowTitle(baseTitle_);
  mode_ = FrameMode::Normal;
}

void CMainFrame::SendConnMove(Move m) {
  CSocketClient* client = app_.ConnParam().socketClient.get();
  // Moves reach the peer as ICCS text, and only in Connection mode with a socket present.
  if (mode_ == FrameMode::Connection && client) ::SendConnMove(*client, MoveToIccs(m));
}

void CMainFrame::OnConnMessage(int kind) {
  // Kind 0 reports a failed link. The mode returns to Normal and the title shows the failure; the
  // connector process is left as it is here.
  if (kind == 0) {
    mode_ = FrameMode::Normal;
    SetTitleSuffix(" " + FrameText(u"conn_fail"), false);
    return;
  }
  CSocketClient* client = app_.ConnParam().socketClient.get();
  if (!client) return;
  const std::string text = client->GetReceived();
  if (text.empty()) return;
  // The handshake is answered by echoing READY back.
  if (text == "READY") {
    client->Send("READY");
    SetTitleSuffix(" " + FrameText(u"conn_shake_ok"), false);
  } else if (text.starts_with("A002")) {
    // After the four-character tag the text is a position, loaded only once the engine has
    // stopped.
    DeferConnPosition(text.substr(4));
  } else if (text.starts_with("A003")) {
    // After the tag come four ICCS characters. starts_with guarantees at least four bytes, so
    // substr(4, 4) clips rather than failing on a short text.
    const Move move = MoveFromIccs(std::string_view(text).substr(4, 4));
    // Only the peer's own move, on its turn.
    const bool peersTurn = doc_.Game().Current()->position.SideToMove() != EngineSide();
    // A move that does not parse (MOVE_NONE), or one that arrives on the engine's turn, is
    // ignored.
    if (peersTurn && move != MOVE_NONE) OnUserMove(move);
  } else if (text.starts_with("A006")) {
    // The fifth byte is read as a signed result code. A missing byte, or one outside
    // RESULT_RED_WINS..RESULT_NONE, gives RESULT_NONE.
    const int result = text.size() > 4 ? static_cast<signed char>(text[4]) : 0;
    doc_.Game().header.result = result >= RESULT_RED_WINS && result <= RESULT_NONE ? GameResult(result) : RESULT_NONE;
    OnGameOver();
    SetTitleSuffix(" " + FrameText(u"conn_gameend"), false);
  }
}

void CMainFrame::DeferConnPosition(const std::string& text) {
  if (text.empty()) return;
  // Both lambdas share one scratch game: prepare fills it and apply moves it into the document.
  auto scratch = std::make_shared<CGameChess>();
  DeferredAction action;
  action.prepare = [this, text, scratch] { return SetPositionFromText(text, *scratch); };
  action.apply = [this, text, scratch] {
    doc_.Game().ReplaceWith(std::move(*scratch));
    // The engine takes the side to move in the received text. A FEN with " b " gives BLACK;
    // anything else gives RED.
    const Color engineSide = text.find(" b ") != std::string::npos ? BLACK : RED;
    // wake is false here because RequestEngineMove at the end wakes the thread with the new
    // position.
    UpdateEngineRequests(
        [engineSide](AiGameState& game) {
          game.ponder = true;
          game.analysis = false;
          game.engineSide = engineSide;
        },
        false);
    RefreshAfterPositionLoad();
    SetTitleSuffix(" " + FrameText(u"conn_recv_pos"), false);
    // MOVE_NONE as the last move lets the engine search, or play a book move, for the side to
    // move.
    RequestEngineMove(MOVE_NONE);
  };
  // apply runs from OnEngineStoppedRefresh after the engine reports idle, and only once the game
  // has been reset.
  RequestEngineStopForAction(std::move(action));
}

// Connection mode: an outside connector program plays the opponent over the local link. It
// sends the position and the opponent's moves; the engine's moves go back to it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "conn_thread_param.h"
#include "types.h"

class CGameController;
class CThreadConn;
class IModeSteps;

class CConnectionMode {
 public:
  // The connector needs a moment to open its ports before the link tries them.
  static constexpr int CONNECTOR_START_DELAY_MS = 2000;
  // How long a connector told that the game is over has to read that and end by itself,
  // before it is asked to end.
  static constexpr std::chrono::milliseconds CONNECTOR_END_GRACE{400};
  // How long a connector asked to end has before it is killed.
  static constexpr std::chrono::milliseconds CONNECTOR_STOP_LIMIT{500};

  // The connection changes the game through the modes' door of controller.
  CConnectionMode(CGameController& controller, ConnThreadParam& param, CThreadConn& thread,
                  std::filesystem::path programDir);
  // Ends the link and the connector program.
  ~CConnectionMode();
  CConnectionMode(const CConnectionMode&) = delete;
  CConnectionMode& operator=(const CConnectionMode&) = delete;

  void OnConnStart();
  void OnConnEnd();
  void OnConnMessage(ConnNotice notice, const std::string& text);
  void SendConnMove(Move m);
  // The connector program runs.
  pid_t ConnectorPid() const { return connectorPid_; }

 private:
  void DeferConnPosition(const std::string& text);
  bool ThreadRunning() const;
  // Stops the link and the thread; the connector is asked to end.
  void StopLink();
  // Asks the connector to end; it is reaped once gone, and killed when it is still there
  // after the stop limit.
  void EndConnector();
  // What follows the last look for a connector that is still there.
  enum class AtLastTry { Leave, AskToEnd, Kill };
  // Looks for the connector's end a number of times, reaping it once it has ended.
  void ReapLater(int triesLeft, AtLastTry atLast);

  IModeSteps& controller_;
  ConnThreadParam& param_;
  CThreadConn& thread_;
  std::filesystem::path programDir_;
  pid_t connectorPid_ = -1;
  unsigned starts_ = 0;        // counts F8 and F9, so that a start that waits can tell it is stale
  bool refusalShown_ = false;  // a refused position was said in a box during this connection
};

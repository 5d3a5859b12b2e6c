#include "conn_message.h"

#include "notation.h"

namespace {

// The result byte is signed; a missing byte means red has won, and a value that names no
// result is taken as none rather than stored as it came.
GameResult ResultFromByte(std::string_view payload) {
  if (payload.empty()) return RESULT_RED_WINS;
  const int value = static_cast<signed char>(payload.front());
  return value >= RESULT_RED_WINS && value <= RESULT_NONE ? GameResult(value) : RESULT_NONE;
}

}  // namespace

ConnMessage ParseConnMessage(std::string_view text) {
  ConnMessage message;
  if (text == CONN_READY) {
    message.kind = ConnMessageKind::Ready;
    return message;
  }
  const std::string_view kind = text.substr(0, 4), payload = text.substr(kind.size());
  if (kind == CONN_POSITION) {
    message.kind = ConnMessageKind::Position;
    message.position = payload;
  } else if (kind == CONN_MOVE) {
    message.kind = ConnMessageKind::Move;
    message.move = MoveFromIccs(payload.substr(0, 4));
  } else if (kind == CONN_RESULT) {
    message.kind = ConnMessageKind::Result;
    message.result = ResultFromByte(payload);
  }
  return message;
}

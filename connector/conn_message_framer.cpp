/*
 * Splits buffered bytes wherever a new message kind begins and emits everything before it. The
 * tail is held until a later kind closes it, its kind's fixed length has arrived, or it reaches
 * MAX_MESSAGE.
 */
#include "conn_message_framer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "conn_message.h"

namespace {

constexpr std::string_view kMessageDigitPrefix = "A00";

// The digit after "A00" must already be here, so a trailing "A00" is not yet a start and is looked
// at again with the next piece.
bool StartsMessage(std::string_view text) {
  return text.starts_with(CONN_READY) ||
         (text.size() > kMessageDigitPrefix.size() && text.starts_with(kMessageDigitPrefix) &&
          text[kMessageDigitPrefix.size()] >= '0' && text[kMessageDigitPrefix.size()] <= '9');
}

struct FixedLength {
  std::string_view kind;
  std::size_t length;
};
// The kinds whose whole length is known: the handshake, a move and a result byte.
constexpr std::array kFixedLengths{FixedLength{CONN_READY, CONN_READY.size()},
                                   FixedLength{CONN_MOVE, CONN_MOVE.size() + 4},
                                   FixedLength{CONN_RESULT, CONN_RESULT.size() + 1}};

// For example "A003h2e2" is whole at 8 bytes; only size >= length is tested, so trailing text
// rides along.
bool IsWhole(std::string_view text) {
  return std::any_of(kFixedLengths.begin(), kFixedLengths.end(),
                     [&](const FixedLength& f) { return text.starts_with(f.kind) && text.size() >= f.length; });
}

}  // namespace

std::vector<std::string> CConnMessageFramer::Feed(std::string_view bytes) {
  // A kind may straddle the previous piece and this one.
  std::size_t from = held_.size() > CONN_READY.size() ? held_.size() - CONN_READY.size() : 0;
  held_.append(bytes);
  std::vector<std::string> messages;
  // The scan starts at 1 at least, since position 0 is the held message's own start.
  for (std::size_t i = std::max<std::size_t>(from, 1); i < held_.size(); ++i) {
    if (i == MAX_MESSAGE || StartsMessage(std::string_view(held_).substr(i))) {
      messages.push_back(held_.substr(0, i));
      held_.erase(0, i);
      // The remainder now starts at 0, and the increment resumes the search at 1.
      i = 0;
    }
  }
  if (held_.size() >= MAX_MESSAGE || IsWhole(held_)) messages.push_back(TakeHeld());
  return messages;
}

std::string CConnMessageFramer::TakeHeld() { return std::exchange(held_, {}); }

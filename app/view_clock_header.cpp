// The clocks, the header texts and the opening name beside the board.
#include <QLabel>

#include "list_box_vs.h"

#include "game_texts.h"
#include "lang_text.h"
#include "program_texts.h"
#include "setup_manager.h"
#include "vq_ui_doc.h"
#include "vq_ui_view.h"

namespace {
bool ShowTime() {
  const CSetupManagerEx* setup = GetSetupManager();
  return !setup || setup->ui.showtime;
}
}  // namespace

bool CVqUIView::ClockTick() {
  if (!clocksRunning) return false;
  const Color side = doc_.Game().Current()->position.SideToMove();
  auto& sec = seconds[side];
  auto& min = minutes[side];
  if (++sec < 60) return false;
  sec = 0;
  min = (min + 1) % 100;
  return true;
}

void CVqUIView::SetDigit(QLabel* control, Color side, int digit) {
  const QPixmap& picture = digitPictures_[static_cast<std::size_t>(side * 10 + digit)];
  if (!picture.isNull()) control->setPixmap(picture);
}

void CVqUIView::ShowClock(bool minutesChanged) {
  if (!clocksRunning || !ShowTime()) return;
  const Color side = doc_.Game().Current()->position.SideToMove();
  auto& controls = clockControls_[side];
  SetDigit(controls[2], side, seconds[side] / 10);
  SetDigit(controls[3], side, seconds[side] % 10);
  if (!minutesChanged) return;
  SetDigit(controls[0], side, minutes[side] / 10);
  SetDigit(controls[1], side, minutes[side] % 10);
}

void CVqUIView::ShowHeader() {
  const CGameHeader& header = doc_.Game().header;
  redName_->setText(GbkToQString(header.red));
  blackName_->setText(GbkToQString(header.black));
  result_->setText(LangText(u"DlgGameheader", u"result") + ": " + QStr(GetResultText(header.result)));
  event_->setText(GbkToQString(header.event));
}

void CVqUIView::ShowOpeningName(bool force) {
  const CGameChess& game = doc_.Game();
  if (!force && game.Current()->state.plyCount > 40) return;
  const std::string moves = GameGetMainLineForEcco(game);
  if (moves.empty() || !doc_.Classifier().IsLoaded()) return;
  int index = 0;
  std::string opening;
  std::string variation;
  if (doc_.Classifier().Classify(moves, index, opening, variation) < 0 || opening.empty()) return;
  opening_->setText(GbkToQString(opening));
  if (!variation.empty()) variation_->setText(GbkToQString(variation));
}

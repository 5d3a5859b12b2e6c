// The clocks, the header texts and the opening name beside the board.
#include <QLabel>

#include "game_controller.h"
#include "lang_text.h"
#include "program_texts.h"
#include "setup_manager.h"
#include "vq_ui_view.h"

// The digit pictures are stored ten per side, side first; for example, side 1 and digit 7 read
// entry 17. A null picture leaves the label's old image.
void CVqUIView::SetDigit(QLabel* control, Color side, int digit) {
  const QPixmap& picture = digitPictures_[static_cast<std::size_t>(side * 10 + digit)];
  if (!picture.isNull()) control->setPixmap(picture);
}

void CVqUIView::ResetClockDigits() {
  for (Color side : {RED, BLACK})
    for (std::size_t i = 0; i < 4; ++i) SetDigit(clockControls_[side][i], side, 0);
}

void CVqUIView::ShowClock(bool minutesChanged) {
  const CSetupManagerEx* setup = GetSetupManager();
  // Only the clock of the side to move is redrawn, and nothing is drawn while the clocks are
  // stopped or hidden; a missing setup manager counts as shown.
  if (!controller_.ClocksRunning() || (setup && !setup->ui.showtime)) return;
  const Color side = controller_.Game().Current()->position.SideToMove();
  const SessionClocks& clocks = controller_.Clocks();
  auto& controls = clockControls_[side];
  // Seconds are split into tens and units, so 47 gives 4 and 7. Minutes are split the same way,
  // but only when they changed.
  SetDigit(controls[2], side, clocks.seconds[side] / 10);
  SetDigit(controls[3], side, clocks.seconds[side] % 10);
  if (!minutesChanged) return;
  SetDigit(controls[0], side, clocks.minutes[side] / 10);
  SetDigit(controls[1], side, clocks.minutes[side] % 10);
}

void CVqUIView::ShowHeader() {
  const CGameHeader& header = controller_.Game().header;
  redName_->setText(GbkToQString(header.red));
  blackName_->setText(GbkToQString(header.black));
  // The result line joins the header dialog's translated label to the result's text.
  result_->setText(LangText(u"DlgGameheader", u"result") + ": " + QStr(GetResultText(header.result)));
  event_->setText(GbkToQString(header.event));
}

void CVqUIView::ShowOpeningName() {
  const OpeningName& name = controller_.Opening();
  opening_->setText(GbkToQString(name.opening));
  variation_->setText(GbkToQString(name.variation));
  // Beside the clocks, FitTextsToRoom has already given the variation its own row. Only below the
  // board must the variation follow the opening's new width and the minimum size be redone.
  if (textsBesideClocks_) return;
  PlaceOpeningVariation();
  UpdateMinimumSize();
}

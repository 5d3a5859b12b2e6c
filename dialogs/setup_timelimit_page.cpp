/*
 * Builds one radio button for each time-limit mode, each over its two edits, and moves the values
 * between them and setup_.timelimit. Any text change in the four edits sets changed_. OnInitDialog
 * clears the flag before the base page loads the settings, and the setText calls of loading set it
 * again, so SaveToSettings stores the chosen mode's pair after every opening. Validate and
 * SaveToSettings both act on the mode checked at that moment, so the other mode's pair is neither
 * checked nor stored.
 */
#include "setup_timelimit_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "number_controls.h"
#include "setup_controls.h"
#include "setup_manager.h"

CSetupTimelimitPage::CSetupTimelimitPage(CSetupManagerEx& setup, QWidget* parent)
    : CVqPropertyPage(TEMPLATE, parent),
      setup_(setup),
      byMove_(NewControl<QRadioButton>(1075, this)),
      byGame_(NewControl<QRadioButton>(1003, this)),
      depth_(NewControl<QLineEdit>(1070, this)),
      seconds_(NewControl<QLineEdit>(1071, this)),
      minutes_(NewControl<QLineEdit>(1072, this)),
      increment_(NewControl<QLineEdit>(1073, this)) {
  // The group keeps the two buttons exclusive; its ids are the mode constants, though ChosenMode
  // reads the buttons themselves.
  auto* modes = new QButtonGroup(this);
  modes->addButton(byMove_, TIME_PER_MOVE);
  modes->addButton(byGame_, TIME_PER_GAME);
  auto* restore = NewControl<QPushButton>(1068, this);

  // Each mode's radio button over the edits of its pair, indented: depth and seconds carry
  // their units after them, minutes and increment their names before them.
  auto* perMove = new QHBoxLayout;
  perMove->addSpacing(20);
  perMove->addWidget(depth_);
  perMove->addWidget(NewControl<CPlainLabel>(1131, this));
  perMove->addSpacing(20);
  perMove->addWidget(seconds_);
  perMove->addWidget(NewControl<CPlainLabel>(1132, this));
  perMove->addStretch(1);
  auto* perGame = new QGridLayout;
  // Column 0 stays empty and 20 pixels wide, matching the 20-pixel indent before the per-move
  // pair.
  perGame->setColumnMinimumWidth(0, 20);
  perGame->setColumnStretch(3, 1);
  perGame->addWidget(NewControl<CPlainLabel>(1133, this), 0, 1);
  perGame->addWidget(minutes_, 0, 2);
  perGame->addWidget(NewControl<CPlainLabel>(1134, this), 1, 1);
  perGame->addWidget(increment_, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(restore);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(byMove_);
  layout->addLayout(perMove);
  layout->addSpacing(12);
  layout->addWidget(byGame_);
  layout->addLayout(perGame);
  layout->addStretch(1);
  layout->addLayout(buttons);

  for (QLineEdit* edit : {depth_, seconds_, minutes_, increment_}) {
    edit->setFixedWidth(80);
    connect(edit, &QLineEdit::textChanged, this, [this] { changed_ = true; });
  }
  // The button calls RestoreDefaults directly, and its setText calls set changed_ through
  // textChanged.
  connect(restore, &QPushButton::clicked, this, &CSetupTimelimitPage::RestoreDefaults);
}

void CSetupTimelimitPage::OnInitDialog() {
  changed_ = false;
  CVqPropertyPage::OnInitDialog();
  SetControlTexts(this, {{1131, u"tl_depth"},
                         {1132, u"tl_sec"},
                         {1133, u"tl_gametime"},
                         {1134, u"tl_pluspermove"},
                         {1075, u"tl_depthsec"},
                         {1003, u"tl_plussec"},
                         {1068, u"ai_restore"}});
}

void CSetupTimelimitPage::LoadFromSettings() {
  const TimeLimitSettings& t = setup_.timelimit;
  depth_->setText(IntToCString(t.td.depth));
  seconds_->setText(IntToCString(t.td.sec));
  minutes_->setText(IntToCString(t.ps.minu));
  increment_->setText(IntToCString(t.ps.plusec));
  ShowMode(t.mode);
}

void CSetupTimelimitPage::SaveToSettings() {
  const int mode = ChosenMode();
  TimeLimitSettings& t = setup_.timelimit;
  // The mode is stored even when no edit changed.
  t.mode = static_cast<TimeLimitMode>(mode);
  if (!changed_) return;
  // Only the chosen mode's pair is read; in mode 1, for example, whatever the depth edit holds is
  // dropped.
  if (mode == TIME_PER_MOVE) {
    t.td.depth = CStringToInt(depth_->text());
    t.td.sec = CStringToInt(seconds_->text());
  } else {
    t.ps.minu = CStringToInt(minutes_->text());
    t.ps.plusec = CStringToInt(increment_->text());
  }
}

void CSetupTimelimitPage::RestoreDefaults() {
  // A default-built TimeLimitSettings supplies the values, so the button shows the struct's own
  // defaults.
  const TimeLimitSettings defaults;
  depth_->setText(IntToCString(defaults.td.depth));
  seconds_->setText(IntToCString(defaults.td.sec));
  // Switches to per move as well, so the restored pair is the one that gets checked and stored.
  ShowMode(TIME_PER_MOVE);
}

bool CSetupTimelimitPage::Validate() {
  struct Check {
    QLineEdit* edit;
    SettingRange range;
    std::u16string_view message;
  };
  // Chosen by mode: per move checks depth and then seconds, per game checks minutes and then the
  // increment.
  const std::array<Check, 2> checks =
      ChosenMode() == TIME_PER_MOVE
          ? std::array<Check, 2>{{{depth_, DEPTH_RANGE, u"tl_overdepth"}, {seconds_, SECONDS_RANGE, u"tl_oversec"}}}
          : std::array<Check, 2>{
                {{minutes_, GAME_MINUTES_RANGE, u"tl_overmin"}, {increment_, INCREMENT_RANGE, u"tl_overplussec"}}};
  // Stops at the first edit out of range, so only one message shows.
  for (const Check& check : checks)
    if (!CheckEditRange(this, check.edit, check.range, check.message)) return false;
  return true;
}

// Anything but the per-game button checked counts as per move, including neither button checked.
int CSetupTimelimitPage::ChosenMode() const { return byGame_->isChecked() ? TIME_PER_GAME : TIME_PER_MOVE; }

// Any mode other than TIME_PER_GAME shows per move; the button group unchecks the other button.
void CSetupTimelimitPage::ShowMode(int mode) { (mode == TIME_PER_GAME ? byGame_ : byMove_)->setChecked(true); }

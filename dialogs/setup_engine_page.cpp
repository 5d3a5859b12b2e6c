/*
 * A page of the settings sheet for the engine: the program of the engine folder, thread count,
 * hash size and a strength slider that sets a per-game time limit. LoadFromSettings fills the
 * controls. SaveToSettings writes back only what three flags mark as touched; OnInitDialog clears
 * them. The slider writes into the shared time-limit settings and reloads the time-limit page.
 * SaveToSettings only notes an engine change, and ApplyEngineSwitch hands the new name to the
 * host.
 */
#include "setup_engine_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cstdint>

#include "control_helpers.h"
#include "number_controls.h"
#include "program_paths.h"
#include "settings_host.h"
#include "setup_controls.h"
#include "setup_manager.h"
#include "setup_timelimit_page.h"
#include "ui_seams.h"

namespace {

// One slider step per entry of ArenaLevelTimes.
constexpr int kStrengthSteps = static_cast<int>(ArenaLevelTimes.size());
// The hash sizes offered stop below this many megabytes.
constexpr std::uint64_t kHashLimitMb = 262144;

}  // namespace

CSetupEnginePage::CSetupEnginePage(CSetupManagerEx& setup, ISettingsHost& host, CSetupTimelimitPage& timelimit,
                                   QWidget* parent)
    : CVqPropertyPage(TEMPLATE, parent),
      setup_(setup),
      host_(host),
      timelimit_(timelimit),
      engines_(NewFileList(1064, this)),
      threads_(NewControl<QLineEdit>(1066, this)),
      hashSizes_(NewControl<QComboBox>(1161, this)),
      strength_(NewControl<QSlider>(1171, this)) {
  auto* restore = NewControl<QPushButton>(1068, this);
  threads_->setMaximumWidth(120);

  auto* grid = new QGridLayout;
  grid->addWidget(NewControl<CPlainLabel>(1125, this), 0, 0);
  grid->addWidget(engines_, 0, 1, 1, 2);
  grid->addWidget(NewControl<CPlainLabel>(1126, this), 1, 0);
  grid->addWidget(threads_, 1, 1);
  grid->addWidget(NewControl<CPlainLabel>(1127, this), 2, 0);
  grid->addWidget(hashSizes_, 2, 1);
  grid->setColumnStretch(2, 1);

  strength_->setOrientation(Qt::Horizontal);
  strength_->setTickPosition(QSlider::TicksBelow);
  strength_->setTickInterval(1);
  strength_->setPageStep(1);
  auto* group = NewControl<QGroupBox>(1172, this);
  auto* slider = new QHBoxLayout(group);
  slider->addWidget(NewControl<CPlainLabel>(1173, group));
  slider->addWidget(strength_, 1);
  slider->addWidget(NewControl<CPlainLabel>(1174, group));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(restore);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addWidget(group);
  layout->addStretch(1);
  layout->addLayout(buttons);

  // textChanged also fires on setText, so LoadFromSettings and RestoreDefaults set optionsChanged_
  // through it; actionTriggered and activated fire only for the person's own actions.
  connect(threads_, &QLineEdit::textChanged, this, [this] { optionsChanged_ = true; });
  connect(hashSizes_, &QComboBox::activated, this, [this] { optionsChanged_ = true; });
  connect(strength_, &QSlider::actionTriggered, this, [this] { strengthMoved_ = true; });
  connect(restore, &QPushButton::clicked, this, &CSetupEnginePage::RestoreDefaults);
}

void CSetupEnginePage::OnInitDialog() {
  CVqPropertyPage::OnInitDialog();
  // The flags are cleared each time OnInitDialog runs, so touches before it do not count.
  engineChanged_ = false;
  optionsChanged_ = false;
  strengthMoved_ = false;
  SetControlTexts(this, {{1125, u"ai_filename"},
                         {1126, u"ai_threads"},
                         {1127, u"ai_hashsize"},
                         {1172, u"ai_adjust"},
                         {1173, u"ai_low"},
                         {1174, u"ai_high"},
                         {1068, u"ai_restore"}});
}

void CSetupEnginePage::FillChoices() {
  FillComboWithPrograms(GetEngineDir(), engines_);
  FillHashSizes();
  strength_->setRange(1, kStrengthSteps);
  // Step 1 stands when the time limit is not per game or its minutes match no level.
  strength_->setValue(1);
  const TimeLimitSettings& t = setup_.timelimit;
  if (t.mode != TIME_PER_GAME) return;
  for (int step = 1; step <= kStrengthSteps; ++step) {
    // The first level with matching minutes is chosen; the increment is not compared.
    if (ArenaLevelTimes[static_cast<std::size_t>(step - 1)].minutes == t.ps.minu) {
      strength_->setValue(step);
      break;
    }
  }
}

void CSetupEnginePage::FillHashSizes() {
  hashSizes_->addItem(QStringLiteral("128"));
  hashSizes_->addItem(QStringLiteral("256"));
  // Bytes shifted down by 20 give whole megabytes.
  const std::uint64_t memoryMb = Ui().PhysicalMemoryBytes() >> 20;
  if (memoryMb < 1024) return;
  // Example: 8192 MB of memory offers 128, 256, 512, 1024, 2048 and 4096; below 1024 MB only 128
  // and 256.
  for (std::uint64_t size = 512; size < memoryMb && size < kHashLimitMb; size *= 2)
    hashSizes_->addItem(QString::number(size));
}

void CSetupEnginePage::LoadFromSettings() {
  const EngineSettings& engine = setup_.engine;
  // A stored name missing from the folder selects the first program.
  SelectExactOrFirst(engines_, QString::fromStdString(engine.name));
  threads_->setText(IntToCString(engine.threads));
  SelectExactOrFirst(hashSizes_, IntToCString(engine.hashsize));
}

void CSetupEnginePage::SaveToSettings() {
  engineChanged_ = false;
  // With no entry chosen, engineChanged_ stays false.
  if (engines_->currentIndex() >= 0) {
    // A name differing only in case counts as the same engine.
    const QString chosen = engines_->currentText();
    // The switch stores the engine once it runs.
    engineChanged_ = chosen.compare(QString::fromStdString(setup_.engine.name), Qt::CaseInsensitive) != 0;
  }
  if (strengthMoved_) {
    // Once per move of the slider, so a later Apply keeps what was typed on the time-limit page.
    strengthMoved_ = false;
    const int step = strength_->value();
    // An out-of-range slider value changes no time limit, but the page is still reloaded.
    if (step >= 1 && step <= kStrengthSteps) {
      TimeLimitSettings& t = setup_.timelimit;
      t.mode = TIME_PER_GAME;
      t.ps.minu = ArenaLevelTimes[static_cast<std::size_t>(step - 1)].minutes;
      t.ps.plusec = ArenaLevelTimes[static_cast<std::size_t>(step - 1)].increment;
    }
    // The time-limit page reloads so its controls show the time the slider set.
    timelimit_.LoadFromSettings();
  }
  // Only the hash size is stored here; the thread count goes out through Threads(). With no size
  // chosen, the EngineSettings default is stored.
  if (optionsChanged_)
    setup_.engine.hashsize =
        hashSizes_->currentIndex() >= 0 ? CStringToInt(GetComboSelText(hashSizes_)) : EngineSettings{}.hashsize;
}

// -1 when the text is not a whole number.
int CSetupEnginePage::Threads() const { return CStringToInt(threads_->text()); }

void CSetupEnginePage::RestoreDefaults() {
  const EngineSettings defaults;
  // The defaults go into the controls only; the settings change at the next SaveToSettings.
  SelectExactOrFirst(engines_, QString::fromStdString(defaults.name));
  threads_->setText(IntToCString(defaults.threads));
  SelectExactOrFirst(hashSizes_, IntToCString(defaults.hashsize));
  // The hash size changed even when the thread text was already the default.
  optionsChanged_ = true;
}

bool CSetupEnginePage::Validate() {
  // The thread text is checked only after an option changed.
  return !optionsChanged_ || CheckEditRange(this, threads_, THREADS_RANGE, u"ob_oversize");
}

EngineSwitch CSetupEnginePage::ApplyEngineSwitch() {
  if (!engineChanged_) return EngineSwitch::Unchanged;
  const std::string name = GetComboSelText(engines_).toStdString();
  // An empty list entry switches nothing.
  if (name.empty()) return EngineSwitch::Unchanged;
  const EngineSwitch result = host_.SwitchEngine(name);
  // Unless a switch is starting, the list goes back to the engine stored in the settings.
  if (result != EngineSwitch::Starting) SelectExactOrFirst(engines_, QString::fromStdString(setup_.engine.name));
  return result;
}

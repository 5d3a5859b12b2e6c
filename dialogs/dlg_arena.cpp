/*
 * Builds the arena entry form and moves its values to and from the settings' arena group. The
 * constructor lays out the picture, the nickname and gender fields, ten level buttons in two
 * columns and the record row, and LoadFromSettings then fills them. Choosing a level calls
 * ShowLevel, which draws that level's opponent and the player's win, loss and draw counts. OnOK
 * writes the fields back through SaveToSettings before closing.
 */
#include "dlg_arena.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "control_helpers.h"
#include "dialog_controls.h"
#include "lang_text.h"
#include "number_controls.h"
#include "program_paths.h"
#include "qt_path.h"

namespace {

// These are the indices of the gender box's two items, in the order they are added.
constexpr int kMale = 0;
constexpr int kFemale = 1;
// These are the positions of wins, losses and draws in a level's record triple.
constexpr int kWins = 0, kLosses = 1, kDraws = 2;
constexpr std::array<const char16_t*, ARENA_LEVELS> kLevelKeys{u"grade1", u"grade2", u"grade3", u"grade4", u"grade5",
                                                               u"grade6", u"grade7", u"grade8", u"grade9", u"grade10"};

struct RecordLabel {
  int id;
  const char16_t* key;
};
// Label ids and text keys of the record row, in the same order as wins_, losses_ and draws_.
constexpr std::array<RecordLabel, 3> kRecordLabels{{{1201, u"win"}, {1202, u"lose"}, {1203, u"draw"}}};

QString ArenaText(std::u16string_view key) { return LangText(u"DlgArena", key); }

}  // namespace

CDlgArena::CDlgArena(QWidget* parent)
    : CVqSubDlg_abs(TEMPLATE_ID, parent),
      nickname_(NewTextEdit(NICKNAME_ID, this)),
      gender_(NewControl<QComboBox>(GENDER_ID, this)),
      levels_(new QButtonGroup(this)),
      picture_(NewControl<CPlainLabel>(PICTURE_ID, this)),
      wins_(NewControl<CPlainLabel>(WINS_ID, this)),
      losses_(NewControl<CPlainLabel>(LOSSES_ID, this)),
      draws_(NewControl<CPlainLabel>(DRAWS_ID, this)) {
  setWindowTitle(ArenaText(u"title"));
  gender_->addItems({QStringLiteral("男"), QStringLiteral("女")});
  gender_->setCurrentIndex(kMale);
  // Four pixels beyond the picture size leave room for the frame around the scaled picture.
  picture_->setFixedSize(PICTURE_SIZE + 4, PICTURE_SIZE + 4);
  picture_->setFrameShape(QFrame::StyledPanel);
  picture_->setAlignment(Qt::AlignCenter);

  auto* levelBox = new QGroupBox(this);
  auto* levelGrid = new QGridLayout(levelBox);
  for (int i = 0; i < ARENA_LEVELS; ++i) {
    QRadioButton* button = NewControl<QRadioButton>(FIRST_LEVEL_ID + i, levelBox);
    button->setText(ArenaText(kLevelKeys[i]));
    levels_->addButton(button, i);
    // A button goes to row i % 5 and column i / 5, so levels 1-5 fill the first column and 6-10
    // the second; index 7 lands in row 2, column 1.
    levelGrid->addWidget(button, i % 5, i / 5);
    levelButtons_[i] = button;
  }
  // Level 1 is checked until LoadFromSettings checks the stored grade.
  levelButtons_[0]->setChecked(true);
  connect(levels_, &QButtonGroup::idClicked, this, &CDlgArena::ShowLevel);

  auto* player = new QGridLayout;
  player->addWidget(NewLabel(1186, ArenaText(u"nickname"), this), 0, 0);
  player->addWidget(nickname_, 0, 1);
  player->addWidget(NewLabel(1187, ArenaText(u"gender"), this), 1, 0);
  player->addWidget(gender_, 1, 1);
  auto* record = new QHBoxLayout;
  record->addWidget(NewLabel(1200, ArenaText(u"record"), this));
  const std::array<QLabel*, 3> values{wins_, losses_, draws_};
  for (std::size_t i = 0; i < values.size(); ++i) {
    record->addSpacing(8);
    record->addWidget(NewLabel(kRecordLabels[i].id, ArenaText(kRecordLabels[i].key), this));
    values[i]->setMinimumWidth(30);
    record->addWidget(values[i]);
  }
  record->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addLayout(player);
  right->addWidget(levelBox);
  auto* top = new QHBoxLayout;
  top->addWidget(picture_, 0, Qt::AlignTop);
  top->addLayout(right, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(record);
  layout->addWidget(NewOkCancelBox(this, QStringLiteral("确定"), QStringLiteral("取消")));

  LoadFromSettings();
}

void CDlgArena::LoadFromSettings() {
  const ArenaSettings& arena = GetSetupManager()->arena;
  nickname_->setText(GbkToQString(arena.nickname));
  // A true gender flag means male, which matches how SaveToSettings writes it.
  gender_->setCurrentIndex(arena.gender ? kMale : kFemale);
  // A stored grade outside ARENA_GRADE_RANGE falls back to the range's lowest value. Only levels
  // up to the grade are enabled, so later levels stay locked.
  const int grade = ARENA_GRADE_RANGE.Contains(arena.grade) ? arena.grade : ARENA_GRADE_RANGE.lo;
  for (int i = 0; i < ARENA_LEVELS; ++i) levelButtons_[i]->setEnabled(i <= grade);
  levelButtons_[grade]->setChecked(true);
  ShowLevel(grade);
}

void CDlgArena::ShowLevel(int level) {
  ShowEnemyPicture(level);
  // The level is the button group id (0-9), used directly as the index into the stored records.
  const std::array<int, 3>& counts = GetSetupManager()->arena.record[static_cast<std::size_t>(level)];
  wins_->setText(IntToCString(counts[kWins]));
  losses_->setText(IntToCString(counts[kLosses]));
  draws_->setText(IntToCString(counts[kDraws]));
}

void CDlgArena::ShowEnemyPicture(int level) {
  // The format comes from the file's content, whatever its name says.
  QImageReader reader(PathToQString(GetArenaEnemyImagePath(level)));
  reader.setDecideFormatFromContent(true);
  const QImage image = reader.read();
  // An image that is unreadable or missing keeps the previous picture.
  if (image.isNull()) return;
  picture_->setPixmap(
      QPixmap::fromImage(image.scaled(PICTURE_SIZE, PICTURE_SIZE, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void CDlgArena::OnOK() {
  SaveToSettings();
  EndOk();
}

void CDlgArena::SaveToSettings() {
  ArenaSettings& arena = GetSetupManager()->arena;
  arena.nickname = GetWindowTextStd(nickname_);
  arena.gender = gender_->currentIndex() == kMale;
  // checkedId is -1 when no button is checked, and that is raised to the range's lowest grade.
  arena.grade = std::max(levels_->checkedId(), ARENA_GRADE_RANGE.lo);
}

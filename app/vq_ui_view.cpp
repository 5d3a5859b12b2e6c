/*
 * Builds the board view's controls and shows or hides them as the settings say. The constructor
 * starts reading the background picture on another thread, then CreateControls makes the two lists
 * and the labels and loads the clock digit, separator and marker pictures. The header, the zeroed
 * clocks and the side-to-move marker are shown before the background is taken and the layout
 * applied. ShowClocks and ShowSidePanel read the setup manager on each call and show their parts
 * when there is none.
 */
#include "vq_ui_view.h"

#include <QLabel>
#include <QPainter>
#include <future>

#include "control_helpers.h"
#include "dialog_units.h"
#include "game_controller.h"
#include "list_box_vs.h"
#include "plain_text.h"
#include "program_paths.h"
#include "qt_path.h"
#include "setup_manager.h"

namespace {

QPixmap LoadPicture(const std::filesystem::path& path) { return QPixmap(PathToQString(path)); }

// "r0.png" to "r9.png" for red, "b0.png" to "b9.png" for black.
std::string DigitFile(char side, int digit) { return {side, char('0' + digit), '.', 'p', 'n', 'g'}; }

// Players, events and opening names come from game files: shown as they are, on one line.
QLabel* MakeLabel(QWidget* parent, int id) {
  auto* label = new CPlainLabel(parent);
  label->setObjectName(ControlName(id));
  // The label paints no background of its own, so the view's background picture shows behind its
  // text.
  label->setAttribute(Qt::WA_TranslucentBackground);
  return label;
}

CListBox_Vs* MakeList(QWidget* parent, int id, QSize size) {
  auto* list = new CListBox_Vs(parent);
  list->setObjectName(ControlName(id));
  list->resize(size);
  // Every row has the same height (AddLine sets LIST_ITEM_HEIGHT), so the list can lay out its
  // rows without measuring each one.
  list->setUniformItemSizes(true);
  return list;
}

}  // namespace

CVqUIView::CVqUIView(const CGameController& controller, QWidget* parent) : QWidget(parent), controller_(controller) {
  setObjectName("view");
  setFocusPolicy(Qt::ClickFocus);
  painter_.SetOwner(this);
  painter_.StartApplyingBoardSize();
  // The background picture is read while the controls are made.
  std::future<Background> ground;
  // An empty name leaves the future invalid, so no picture is used at 506 and the earlier
  // background stays.
  if (const std::filesystem::path file = BackgroundFile(); !file.empty())
    ground = std::async(std::launch::async, &CVqUIView::ReadBackground, file);
  CreateControls();
  ShowHeader();
  ResetClockDigits();
  ShowSideToMoveMarker();
  // get() waits here until the reading thread has returned its picture.
  if (ground.valid()) UseBackground(ground.get());
  // Controls the settings hide are hidden from the start, not left where the form put them.
  ApplyViewLayout();
}

QListWidget* CVqUIView::MoveList() const { return moveList_; }
QListWidget* CVqUIView::VariationList() const { return variationList_; }

std::array<QLabel*, 6> CVqUIView::HeaderTexts() const {
  return {redName_, blackName_, result_, opening_, variation_, event_};
}

void CVqUIView::CreateControls() {
  const DialogUnits& du = FormDialogUnits();
  moveList_ = MakeList(this, 1082, du.Size(122, 174));
  variationList_ = MakeList(this, 1163, du.Size(122, 49));
  for (CListBox_Vs* list : {moveList_, variationList_})
    connect(list, &CListBox_Vs::rightClicked, this, &CVqUIView::contextMenuRequested);
  // Only the person's choice is reported: the lists are set from code under a signal blocker.
  // It is reported once the click has selected its row, so that a choice the controller refuses
  // is marked back on the shown row, not left on the clicked one.
  connect(moveList_, &QListWidget::itemSelectionChanged, this, [this] {
    // A row of -1 means nothing is selected, as after a clear, and is not reported.
    if (const int row = moveList_->SelectedRow(); row >= 0) emit moveLineChosen(row);
  });
  // Emitted on every double click, even when the selection did not change, so choosing the row
  // already selected still reaches the controller.
  connect(moveList_, &QListWidget::itemDoubleClicked, this, [this] { emit moveLineChosen(moveList_->SelectedRow()); });
  connect(variationList_, &QListWidget::itemSelectionChanged, this, [this] {
    if (const int row = variationList_->SelectedRow(); row >= 0) emit variationChosen(row);
  });

  static constexpr std::array<std::array<int, 5>, 2> kClockIds{
      {{1099, 1100, 1101, 1102, 1107}, {1103, 1104, 1105, 1106, 1108}}};
  for (std::size_t side = 0; side < 2; ++side)
    for (std::size_t i = 0; i < 5; ++i) clockControls_[side][i] = MakeLabel(this, kClockIds[side][i]);
  markers_ = {MakeLabel(this, 1210), MakeLabel(this, 1211)};
  redName_ = MakeLabel(this, 1109);
  blackName_ = MakeLabel(this, 1110);
  result_ = MakeLabel(this, 1111);
  opening_ = MakeLabel(this, 1112);
  variation_ = MakeLabel(this, 1113);
  event_ = MakeLabel(this, 1174);
  event_->setText(QStringLiteral("Static"));

  const auto timer = GetTimerImgDir();
  for (int digit = 0; digit < 10; ++digit) {
    // Red digit d is stored at index d and black digit d at 10 + d; black 3 is at 13.
    digitPictures_[static_cast<std::size_t>(digit)] = LoadPicture(timer / DigitFile('r', digit));
    digitPictures_[static_cast<std::size_t>(10 + digit)] = LoadPicture(timer / DigitFile('b', digit));
  }
  separatorPictures_ = {LoadPicture(timer / "wdd.png"), LoadPicture(timer / "bdd.png")};
  markerPictures_ = {LoadPicture(GetMiscImgDir() / "wking.png"), LoadPicture(GetMiscImgDir() / "bking.png")};
  for (std::size_t side = 0; side < 2; ++side) {
    if (!separatorPictures_[side].isNull()) clockControls_[side][4]->setPixmap(separatorPictures_[side]);
    for (QLabel* control : clockControls_[side])
      control->resize(digitPictures_[0].isNull() ? QSize(20, 30) : digitPictures_[0].size());
    if (!separatorPictures_[side].isNull()) clockControls_[side][4]->resize(separatorPictures_[side].size());
    // An unread marker picture leaves a 32 by 32 label with no pixmap.
    markers_[side]->resize(markerPictures_[side].isNull() ? QSize(32, 32) : markerPictures_[side].size());
    if (!markerPictures_[side].isNull()) markers_[side]->setPixmap(markerPictures_[side]);
  }
}

void CVqUIView::ShowSideToMoveMarker() {
  const Color side = controller_.Game().Current()->position.SideToMove();
  markers_[RED]->setVisible(side == RED);
  markers_[BLACK]->setVisible(side == BLACK);
}

// Only the board's image rectangle is repainted, not the whole view.
void CVqUIView::RedrawBoard() { update(painter_.Geometry().ImageRect()); }

void CVqUIView::ShowClocks() {
  const CSetupManagerEx* setup = GetSetupManager();
  // Without a setup manager the clocks and the players' names are shown.
  const bool show = !setup || setup->ui.showtime;
  for (const auto& side : clockControls_)
    for (QLabel* control : side) control->setVisible(show);
  redName_->setVisible(show);
  blackName_->setVisible(show);
}

void CVqUIView::ShowSidePanel() {
  const CSetupManagerEx* setup = GetSetupManager();
  // The same rule holds here: no setup manager means the side panel is shown.
  const bool show = !setup || setup->ui.showml;
  for (QWidget* control :
       std::initializer_list<QWidget*>{result_, opening_, variation_, event_, moveList_, variationList_})
    control->setVisible(show);
}

#include "vq_ui_view.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

#include "main_frame.h"
#include "program_paths.h"
#include "setup_manager.h"
#include "vq_ui_doc.h"

namespace {

CVqUIView* g_view = nullptr;

QPixmap LoadPicture(const std::filesystem::path& path) { return QPixmap(QString::fromStdString(path.string())); }

// "r0.png" to "r9.png" for red, "b0.png" to "b9.png" for black.
std::string DigitFile(char side, int digit) { return {side, char('0' + digit), '.', 'p', 'n', 'g'}; }

QLabel* MakeLabel(QWidget* parent, int id) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("c%1").arg(id));
  return label;
}

}  // namespace

CVqUIView* GetView() { return g_view; }

CVqUIView::CVqUIView(CMainFrame& frame, CVqUIDoc& doc, QWidget* parent) : QWidget(parent), frame_(frame), doc_(doc) {
  setObjectName("view");
  g_view = this;
  CreateControls();
}

CVqUIView::~CVqUIView() {
  if (g_view == this) g_view = nullptr;
}

void CVqUIView::CreateControls() {
  moveList_ = new QListWidget(this);
  moveList_->setObjectName("c1082");
  variationList_ = new QListWidget(this);
  variationList_->setObjectName("c1163");
  connect(moveList_, &QListWidget::currentRowChanged, this, [this] { OnMoveListSelChange(); });
  connect(moveList_, &QListWidget::itemDoubleClicked, this, [this] { OnMoveListSelChange(); });
  connect(variationList_, &QListWidget::currentRowChanged, this, [this] { OnVariationSelChange(); });

  static constexpr std::array<std::array<int, 5>, 2> kClockIds{{{1099, 1100, 1101, 1102, 1107},
                                                                {1103, 1104, 1105, 1106, 1108}}};
  for (std::size_t side = 0; side < 2; ++side)
    for (std::size_t i = 0; i < 5; ++i) clockControls_[side][i] = MakeLabel(this, kClockIds[side][i]);
  markers_ = {MakeLabel(this, 1210), MakeLabel(this, 1211)};
  redName_ = MakeLabel(this, 1109);
  blackName_ = MakeLabel(this, 1110);
  result_ = MakeLabel(this, 1111);
  opening_ = MakeLabel(this, 1112);
  variation_ = MakeLabel(this, 1113);
  event_ = MakeLabel(this, 1174);
  plus_ = new QPushButton("+", this);
  plus_->setObjectName("c1117");
  plus_->hide();
  minus_ = new QPushButton("-", this);
  minus_->setObjectName("c1118");
  minus_->hide();

  const auto timer = GetTimerImgDir();
  for (int digit = 0; digit < 10; ++digit) {
    digitPictures_[static_cast<std::size_t>(digit)] = LoadPicture(timer / DigitFile('r', digit));
    digitPictures_[static_cast<std::size_t>(10 + digit)] = LoadPicture(timer / DigitFile('b', digit));
  }
  separatorPictures_ = {LoadPicture(timer / "wdd.png"), LoadPicture(timer / "bdd.png")};
  markerPictures_ = {LoadPicture(GetMiscImgDir() / "wking.png"), LoadPicture(GetMiscImgDir() / "bking.png")};
  for (std::size_t side = 0; side < 2; ++side) {
    if (!separatorPictures_[side].isNull()) clockControls_[side][4]->setPixmap(separatorPictures_[side]);
  }
}

void CVqUIView::ShowSideToMoveMarker() {
  const Color side = doc_.Game().current->position.SideToMove();
  markers_[RED]->setVisible(side == RED);
  markers_[BLACK]->setVisible(side == BLACK);
}

void CVqUIView::OnMoveMade(Move m) {
  selectedSquare = ToSquare(m);
  originSquare = FromSquare(m);
  RedrawBoard();
  AppendMoveLine();
  ShowOpeningName(false);
  if (doc_.Game().current->state.plyCount <= 1) clocksRunning = true;
  ShowSideToMoveMarker();
}

void CVqUIView::ResetView() {
  inputLocked = false;
  selectedSquare = originSquare = SQ_NONE;
  arrows = {Arrow{SQ_NONE, SQ_NONE}, Arrow{SQ_NONE, SQ_NONE}};
  clocksRunning = false;
  minutes = {0, 0};
  seconds = {0, 0};
  orientation = doc_.Game().root.position.SideToMove() == BLACK ? 3 : 0;
  ShowHeader();
  opening_->clear();
  variation_->clear();
  moveList_->clear();
  variationList_->clear();
  for (Color side : {RED, BLACK})
    for (std::size_t i = 0; i < 4; ++i) SetDigit(clockControls_[side][i], side, 0);
  for (std::size_t side = 0; side < 2; ++side)
    if (!markerPictures_[side].isNull()) markers_[side]->setPixmap(markerPictures_[side]);
  ShowSideToMoveMarker();
  update();
}

void CVqUIView::RefreshBoardAfterBrowse() {
  const CMoveNode& node = *doc_.Game().current;
  selectedSquare = node.parent ? ToSquare(node.move) : SQ_NONE;
  originSquare = node.parent ? FromSquare(node.move) : SQ_NONE;
  RedrawBoard();
}

void CVqUIView::RedrawBoard() { update(); }

void CVqUIView::OnToggleClocks() {
  if (CSetupManagerEx* setup = GetSetupManager()) setup->ui.showtime = !setup->ui.showtime;
}

void CVqUIView::OnToggleMoveList() {
  if (CSetupManagerEx* setup = GetSetupManager()) setup->ui.showml = !setup->ui.showml;
}

void CVqUIView::OnToggleArrows() {
  if (CSetupManagerEx* setup = GetSetupManager()) setup->ui.showarrow = !setup->ui.showarrow;
}

void CVqUIView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
}

// Where the controls beside the board go, and how the view looks: background, font, colours.
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <algorithm>

#include "dialog_units.h"
#include "lang_text.h"
#include "list_box_vs.h"
#include "log_font_qt.h"
#include "program_paths.h"
#include "qt_path.h"
#include "result_codes.h"
#include "setup_manager.h"
#include "vq_ui_view.h"

namespace {

bool Shown(bool UISettings::*field) {
  const CSetupManagerEx* setup = GetSetupManager();
  return !setup || setup->ui.*field;
}

void MoveTo(QWidget* control, int x, int y) { control->move(x, y); }

void SetTextColour(QWidget* control, const QColor& colour) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::Text, colour);
  control->setPalette(palette);
}

}  // namespace

void CVqUIView::LayoutClockPanel() {
  if (!Shown(&UISettings::showtime)) return;
  const DialogUnits& du = FormDialogUnits();
  const int bottom = painter_.Geometry().imageBottom;
  static constexpr std::array<std::array<int, 4>, 2> kDigitX{{{23, 43, 83, 103}, {137, 157, 197, 217}}};
  static constexpr std::array<int, 2> kSeparatorX{63, 177};
  for (std::size_t side = 0; side < 2; ++side) {
    for (std::size_t i = 0; i < 4; ++i) MoveTo(clockControls_[side][i], du.Point(kDigitX[side][i], 0).x(), bottom + 24);
    MoveTo(clockControls_[side][4], du.Point(kSeparatorX[side], 0).x(), bottom + 28);
  }
  MoveTo(redName_, du.Point(23, 0).x(), bottom + 108);
  MoveTo(blackName_, du.Point(137, 0).x(), bottom + 108);
}

void CVqUIView::LayoutSideMarkers() {
  const DialogUnits& du = FormDialogUnits();
  const int bottom = painter_.Geometry().imageBottom;
  MoveTo(markers_[RED], du.Point(23, 0).x(), bottom + 58);
  MoveTo(markers_[BLACK], du.Point(196, 0).x(), bottom + 58);
}

void CVqUIView::LayoutHeaderStatics() {
  if (!Shown(&UISettings::showml)) return;
  const BoardGeometry& g = painter_.Geometry();
  const int right = g.imageRight;
  const int bottom = g.imageBottom;
  MoveTo(result_, 20, bottom + 140);
  MoveTo(opening_, 160, bottom + 140);
  MoveTo(variation_, 520, bottom + 140);
  MoveTo(event_, 20, bottom + 172);
  // At least as wide as the start row in the view's font, so that no row is cut.
  const QFontMetrics metrics(moveList_->font());
  const int width =
      std::max(LIST_WIDTH, metrics.horizontalAdvance(LangText(u"View", u"game_started")) + 2 * moveList_->frameWidth() +
                               moveList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
  moveList_->setGeometry(right + 48, 20, width, std::max(bottom - 180, LIST_MIN_HEIGHT));
  variationList_->setGeometry(right + 48, bottom - 140, width, 100);
}

void CVqUIView::FitTextsToRoom() {
  partsBottom_ = UsedRect().bottom() + 1;
  textsBesideClocks_ = TextsWantRoom();
  if (!textsBesideClocks_) return;
  // Beside the clocks, under the variation list in the lists' column, one below the other and
  // as wide as the column is up to where the texts reached.
  const QRect column = variationList_->geometry();
  const int right = std::max(column.right(), UsedRect().right());
  int y = column.bottom() + 1 + LIST_ITEM_HEIGHT / 2;
  for (QLabel* label : {result_, opening_, variation_, event_}) {
    label->setGeometry(column.left(), y, right + 1 - column.left(), label->height());
    y += label->height();
  }
}

bool CVqUIView::TextsWantRoom() const {
  return Shown(&UISettings::showml) && roomHeight_ > 0 && partsBottom_ > roomHeight_;
}

void CVqUIView::SetRoomHeight(int height) {
  roomHeight_ = height;
  if (TextsWantRoom() != textsBesideClocks_) ApplyViewLayout();
}

QRect CVqUIView::UsedRect() const {
  QRect used = painter_.Geometry().ImageRect();
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!child->isHidden()) used = used.united(child->geometry());
  return used;
}

void CVqUIView::UpdateMinimumSize() {
  const QRect used = UsedRect();
  setMinimumSize(used.right() + 1, used.bottom() + 1);
}

std::filesystem::path CVqUIView::BackgroundFile() {
  const CSetupManagerEx* setup = GetSetupManager();
  if (!setup || setup->ui.viewbk.empty()) return {};
  return GetViewImgDir() / setup->ui.viewbk;
}

int CVqUIView::LoadBackgroundBrush() {
  const std::filesystem::path file = BackgroundFile();
  if (file.empty()) return RC_EMPTY_ARGUMENT;
  QPixmap picture(PathToQString(file));
  if (picture.isNull()) return RC_SYSTEM_CALL_FAILED;
  background_ = picture;
  return 0;
}

void CVqUIView::ApplyViewFont() {
  const CSetupManagerEx* setup = GetSetupManager();
  const QFont font = setup ? QFontFromLogFont(setup->ui.logfont) : FormFont();
  for (QWidget* control : std::initializer_list<QWidget*>{moveList_, redName_, blackName_, result_, opening_,
                                                          variation_, event_, variationList_})
    control->setFont(font);
  // Each text gets the room up to its right-hand neighbour, as high as the font; the opening
  // variation, below the lists, a list's width, so that it widens the view no further.
  const int height = QFontMetrics(font).height() + 4;
  for (const auto& [label, width] : std::initializer_list<std::pair<QLabel*, int>>{{redName_, 160},
                                                                                   {blackName_, 160},
                                                                                   {result_, 136},
                                                                                   {opening_, 356},
                                                                                   {variation_, LIST_WIDTH},
                                                                                   {event_, 496}})
    label->resize(width, height);
  for (CListBox_Vs* list : {moveList_, variationList_})
    for (int row = 0; row < list->count(); ++row) list->item(row)->setSizeHint(QSize(0, LIST_ITEM_HEIGHT));
}

void CVqUIView::ApplyControlColours() {
  const CSetupManagerEx* setup = GetSetupManager();
  const QColor text = setup ? QColorFromColorRef(setup->ui.colorfont) : QColor(Qt::black);
  SetTextColour(redName_, QColor(255, 0, 0));
  SetTextColour(blackName_, QColor(0, 0, 0));
  for (QWidget* control : std::initializer_list<QWidget*>{result_, opening_, variation_, moveList_, variationList_})
    SetTextColour(control, text);
}

void CVqUIView::ApplyInterfaceSettings() {
  painter_.ApplyBoardSize();
  LoadBackgroundBrush();
  ApplyViewLayout();
}

void CVqUIView::ApplyViewLayout() {
  // The lists' widths follow the font.
  ApplyViewFont();
  LayoutClockPanel();
  LayoutSideMarkers();
  LayoutHeaderStatics();
  ShowClocks();
  ShowSidePanel();
  FitTextsToRoom();
  ApplyControlColours();
  UpdateMinimumSize();
  update();
}

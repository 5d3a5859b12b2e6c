// Where the controls beside the board go, and how the view looks: background, font, colours.
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
#include <algorithm>
#include <utility>

#include "colour_contrast.h"
#include "dialog_units.h"
#include "lang_text.h"
#include "list_box_vs.h"
#include "log_font_qt.h"
#include "plain_text.h"
#include "program_paths.h"
#include "qt_path.h"
#include "result_codes.h"
#include "setup_manager.h"
#include "vq_ui_view.h"

namespace {

// Where the form puts the texts below the board, and their widths there.
constexpr int kTextsLeft = 20;
constexpr int kOpeningX = 160;
constexpr int kVariationX = 520;  // the furthest right the opening variation goes
constexpr int kOpeningWidth = 356;
constexpr int kEventWidth = 496;

// The darkest and the lightest colour of a picture, by lightness; a large picture is looked
// at in a sample of its pixels.
std::pair<QColor, QColor> LightnessRange(QImage image) {
  if (image.width() > 256 || image.height() > 256) image = image.scaled(256, 256, Qt::KeepAspectRatio);
  image = image.convertToFormat(QImage::Format_RGB32);
  QRgb darkest = qRgb(255, 255, 255), lightest = qRgb(0, 0, 0);
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(line[x]) < qGray(darkest)) darkest = line[x];
      if (qGray(line[x]) > qGray(lightest)) lightest = line[x];
    }
  }
  return {QColor(darkest), QColor(lightest)};
}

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
  MoveTo(result_, kTextsLeft, bottom + 140);
  MoveTo(opening_, kOpeningX, bottom + 140);
  PlaceOpeningVariation();
  MoveTo(event_, kTextsLeft, bottom + 172);
  // At least as wide as the start row in the view's font, so that no row is cut.
  const QFontMetrics metrics(moveList_->font());
  const int width =
      std::max(LIST_WIDTH, metrics.horizontalAdvance(LangText(u"View", u"game_started")) + 2 * moveList_->frameWidth() +
                               moveList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
  moveList_->setGeometry(right + 48, 20, width, std::max(bottom - 180, LIST_MIN_HEIGHT));
  variationList_->setGeometry(right + 48, bottom - 140, width, 100);
}

void CVqUIView::PlaceOpeningVariation() {
  const int name = std::min(opening_->fontMetrics().horizontalAdvance(OneLineText(opening_->text())), opening_->width());
  const int gap = opening_->fontMetrics().horizontalAdvance(QStringLiteral("  "));
  // Never further right than the form puts it, where a long name is cut.
  variation_->move(std::min(kVariationX, opening_->x() + name + gap), opening_->y());
}

void CVqUIView::WidenEventToRoom() {
  event_->resize(std::max(eventWidth_, width() - kTextsLeft - event_->x()), event_->height());
}

void CVqUIView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  WidenEventToRoom();
}

void CVqUIView::ShowChosenRows() {
  for (CListBox_Vs* list : {moveList_, variationList_})
    if (QListWidgetItem* chosen = list->currentItem()) list->scrollToItem(chosen);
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
  eventWidth_ = event_->width();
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
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (child->isHidden()) continue;
    // The event counts as laid out: the room it takes beside it is the view's, not its own.
    used = used.united(child == event_ ? QRect(event_->pos(), QSize(eventWidth_, event_->height())) : child->geometry());
  }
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

CVqUIView::Background CVqUIView::ReadBackground(const std::filesystem::path& file) {
  Background ground{QImage(PathToQString(file)), {}, {}};
  if (!ground.picture.isNull()) std::tie(ground.darkest, ground.lightest) = LightnessRange(ground.picture);
  return ground;
}

int CVqUIView::UseBackground(const Background& ground) {
  if (ground.picture.isNull()) return RC_SYSTEM_CALL_FAILED;
  background_ = QPixmap::fromImage(ground.picture);
  groundDarkest_ = ground.darkest;
  groundLightest_ = ground.lightest;
  return 0;
}

int CVqUIView::LoadBackgroundBrush() {
  const std::filesystem::path file = BackgroundFile();
  if (file.empty()) return RC_EMPTY_ARGUMENT;
  return UseBackground(ReadBackground(file));
}

void CVqUIView::ApplyViewFont() {
  const CSetupManagerEx* setup = GetSetupManager();
  const QFont font = setup ? QFontFromLogFont(setup->ui.logfont) : FormFont();
  for (QWidget* control : std::initializer_list<QWidget*>{moveList_, variationList_}) control->setFont(font);
  for (QLabel* label : HeaderTexts()) label->setFont(font);
  // Each text gets the room up to its right-hand neighbour, as high as the font; the opening
  // variation, below the lists, a list's width, so that it widens the view no further.
  const int height = QFontMetrics(font).height() + 4;
  for (const auto& [label, width] : std::initializer_list<std::pair<QLabel*, int>>{{redName_, 160},
                                                                                   {blackName_, 160},
                                                                                   {result_, 136},
                                                                                   {opening_, kOpeningWidth},
                                                                                   {variation_, LIST_WIDTH},
                                                                                   {event_, kEventWidth}})
    label->resize(width, height);
  eventWidth_ = kEventWidth;
  for (CListBox_Vs* list : {moveList_, variationList_})
    for (int row = 0; row < list->count(); ++row) list->item(row)->setSizeHint(QSize(0, LIST_ITEM_HEIGHT));
}

void CVqUIView::ApplyControlColours() {
  const CSetupManagerEx* setup = GetSetupManager();
  const QColor text = setup ? QColorFromColorRef(setup->ui.colorfont) : QColor(Qt::black);
  // Pure red does not read on a light ground: it is taken darker until it does.
  const QColor red(255, 0, 0);
  SetTextColour(redName_, SetApart(red, GroundNearestTo(red), READABLE_CONTRAST));
  SetTextColour(blackName_, QColor(0, 0, 0));
  // Every other text is written in the settings' colour, whatever the theme gives its windows.
  for (QWidget* control : std::initializer_list<QWidget*>{result_, opening_, variation_, event_, moveList_,
                                                          variationList_})
    SetTextColour(control, text);
}

QColor CVqUIView::GroundNearestTo(const QColor& ink) const {
  if (background_.isNull()) return palette().color(QPalette::Window);
  const QColor middle = Mix(groundDarkest_, groundLightest_, 0.5);
  return Luminance(ink) < Luminance(middle) ? groundDarkest_ : groundLightest_;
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
  WidenEventToRoom();
  ShowChosenRows();
  ApplyControlColours();
  UpdateMinimumSize();
  update();
}

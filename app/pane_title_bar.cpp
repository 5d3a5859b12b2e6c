/*
 * Builds and paints a docking pane's title bar: a hand-drawn pin button, plus float and close
 * buttons only on the pane's own bar. The constructor wires the buttons to the dock. On the pane's
 * own bar it also re-runs ShowFeatures whenever the dock's features or floating state change.
 * ShowFeatures hides what the dock disallows, PlaceButtons lines up the shown buttons from the
 * right edge, and paintEvent draws the title in the room left of them. The pin only emits
 * pinClicked, and the receiver decides what pinning does.
 */
#include "pane_title_bar.h"

#include <QDockWidget>
#include <QEvent>
#include <QPainter>
#include <QStyleOptionDockWidget>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

namespace {

// The pin's drawing in a box of this many pixels.
constexpr int PIN_BOX = 12;

// Makes a flat button without focus that shows the parent style's standard picture, so float and
// close match the theme's own title buttons.
QToolButton* NewTitleButton(QWidget* parent, QStyle::StandardPixmap picture) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setIcon(parent->style()->standardIcon(picture, nullptr, parent));
  return button;
}

}  // namespace

CPinButton::CPinButton(bool pinned, QWidget* parent) : QToolButton(parent), pinned_(pinned) {
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
}

// The style draws the button's frame and hover look first, and the pin is drawn over it, since no
// icon is set.
void CPinButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  painter.drawComplexControl(QStyle::CC_ToolButton, option);

  // A pin seen from the side: head, collar and needle, pointing down into the pane while it is
  // pinned and to the left, out of the window's way, while it is folded.
  painter.setRenderHint(QPainter::Antialiasing);
  // With the origin at the button's centre, the pin's shape is given around (0,0). Rotating 90
  // degrees there turns it in place for the folded look.
  painter.translate(rect().center() + QPointF(0.5, 0.5));
  if (!pinned_) painter.rotate(90);
  const qreal half = PIN_BOX / 2.0;
  painter.setPen(QPen(palette().color(QPalette::ButtonText), 1.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(-half * 0.45, -half, half * 0.9, half * 0.95));
  painter.drawLine(QPointF(-half * 0.8, -half * 0.05), QPointF(half * 0.8, -half * 0.05));
  painter.drawLine(QPointF(0, -half * 0.05), QPointF(0, half));
}

CPaneTitleBar::CPaneTitleBar(QDockWidget& dock, bool onDock, QWidget* parent)
    : QWidget(parent), dock_(dock), onDock_(onDock), pin_(new CPinButton(onDock, this)) {
  // Fixed vertically, so the dock gives the bar exactly its hinted height.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  pin_->setObjectName(PIN_NAME);
  connect(pin_, &QToolButton::clicked, this, &CPaneTitleBar::pinClicked);
  // Off the pane's own bar, float_ and close_ stay null, which the loops over Buttons skip.
  if (onDock_) {
    float_ = NewTitleButton(this, QStyle::SP_TitleBarNormalButton);
    float_->setObjectName("float");
    close_ = NewTitleButton(this, QStyle::SP_TitleBarCloseButton);
    close_->setObjectName("close");
    // The dock is the connection's context, so the lambda is disconnected if the dock goes first.
    connect(float_, &QToolButton::clicked, &dock_, [this] { dock_.setFloating(!dock_.isFloating()); });
    connect(close_, &QToolButton::clicked, &dock_, &QDockWidget::close);
    // Both signals re-run ShowFeatures, so the buttons follow changes made after construction.
    connect(&dock_, &QDockWidget::featuresChanged, this, &CPaneTitleBar::ShowFeatures);
    connect(&dock_, &QDockWidget::topLevelChanged, this, &CPaneTitleBar::ShowFeatures);
  }
  // The title follows the pane's.
  dock_.installEventFilter(this);
  // Run once now so the first layout already matches the dock's features.
  ShowFeatures();
}

void CPaneTitleBar::ShowFeatures() {
  // Only the pane's own bar hides buttons; a bar made off the dock keeps its pin shown whatever
  // the dock's state.
  if (onDock_) {
    const QDockWidget::DockWidgetFeatures features = dock_.features();
    float_->setVisible(features.testFlag(QDockWidget::DockWidgetFloatable));
    close_->setVisible(features.testFlag(QDockWidget::DockWidgetClosable));
    // A floating pane has no edge of the window to fold to.
    pin_->setVisible(!dock_.isFloating());
  }
  PlaceButtons();
  update();
}

int CPaneTitleBar::ButtonSize() const {
  // The side of each square button is the style's small icon size, never below the pin's 12-pixel
  // box, plus 2. For example, a 16-pixel small icon gives 18.
  return std::max(PIN_BOX, style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this)) + 2;
}

QSize CPaneTitleBar::sizeHint() const {
  const int margin = style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, this);
  const int height = std::max(ButtonSize(), fontMetrics().height()) + 2 * margin;
  // Room for the whole title, four button widths and both margins. For example, a title of 80,
  // buttons of 18 and a margin of 2 give 80 + 72 + 4 = 156.
  return {fontMetrics().horizontalAdvance(dock_.windowTitle()) + 4 * ButtonSize() + 2 * margin, height};
}

// The title may shrink away, but four buttons' width is kept so the shown buttons are never
// squeezed.
QSize CPaneTitleBar::minimumSizeHint() const { return {4 * ButtonSize(), sizeHint().height()}; }

void CPaneTitleBar::PlaceButtons() {
  const int size = ButtonSize();
  const int top = (height() - size) / 2;
  int right = width() - style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, this);
  // Right to left in the order close, float, pin; each shown button takes the next slot, and a
  // hidden or null one leaves no gap.
  for (QToolButton* button : Buttons()) {
    if (!button || button->isHidden()) continue;
    right -= size;
    button->setGeometry(right, top, size, size);
  }
}

// The buttons are anchored to the right edge, so every width change must move them.
void CPaneTitleBar::resizeEvent(QResizeEvent*) { PlaceButtons(); }

bool CPaneTitleBar::eventFilter(QObject* watched, QEvent* event) {
  // A title change alters only the text, not the layout, so a repaint is enough; the event is
  // still passed on.
  if (watched == &dock_ && event->type() == QEvent::WindowTitleChange) update();
  return QWidget::eventFilter(watched, event);
}

void CPaneTitleBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionDockWidget option;
  option.initFrom(this);
  // The title's rectangle stops at the leftmost shown button, so the title is drawn only in the
  // room left of the buttons.
  int left = width();
  for (const QToolButton* button : Buttons())
    if (button && !button->isHidden()) left = std::min(left, button->x());
  option.rect = QRect(0, 0, left, height());
  option.title = dock_.windowTitle();
  // The move grip shows only on the pane's own bar and only when the dock allows moving.
  option.movable = onDock_ && dock_.features().testFlag(QDockWidget::DockWidgetMovable);
  painter.drawControl(QStyle::CE_DockWidgetTitle, option);
}

#include "auto_hide_panes.h"

#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QFrame>
#include <QMainWindow>
#include <QPropertyAnimation>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "pane_edge_tab.h"
#include "pane_title_bar.h"

namespace {

constexpr int SLIDE_MS = 150;

// One side of the window: where a pane docked there folds to, and the bar that holds its tabs.
struct EdgeSide {
  Qt::Edge edge;
  Qt::DockWidgetArea dockArea;
  Qt::ToolBarArea area;
  const char* name;
};
constexpr std::array<EdgeSide, 4> kEdges{{
    {Qt::LeftEdge, Qt::LeftDockWidgetArea, Qt::LeftToolBarArea, "autohide_left"},
    {Qt::RightEdge, Qt::RightDockWidgetArea, Qt::RightToolBarArea, "autohide_right"},
    {Qt::TopEdge, Qt::TopDockWidgetArea, Qt::TopToolBarArea, "autohide_top"},
    {Qt::BottomEdge, Qt::BottomDockWidgetArea, Qt::BottomToolBarArea, "autohide_bottom"},
}};

std::size_t EdgeIndex(Qt::Edge edge) {
  return static_cast<std::size_t>(std::ranges::find(kEdges, edge, &EdgeSide::edge) - kEdges.begin());
}

// A pane that docks nowhere in particular folds to the right, where the panes start.
Qt::Edge EdgeOf(Qt::DockWidgetArea area) {
  const auto side = std::ranges::find(kEdges, area, &EdgeSide::dockArea);
  return side == kEdges.end() ? Qt::RightEdge : side->edge;
}

bool Across(Qt::Edge edge) { return edge == Qt::LeftEdge || edge == Qt::RightEdge; }

}  // namespace

// The pane while it is out: its title bar with the pin and its contents on a raised panel. The
// panel grows from the edge; the pane inside keeps its whole size, so what comes out first is
// the side away from the edge, as a drawer slides out.
class CSlidePanel : public QWidget {
 public:
  CSlidePanel(QDockWidget& dock, QWidget* parent)
      : QWidget(parent),
        inner_(new QFrame(this)),
        layout_(new QVBoxLayout(inner_)),
        title_(new CPaneTitleBar(dock, false, inner_)) {
    setObjectName(dock.objectName() + "_out");
    inner_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    inner_->setAutoFillBackground(true);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(0);
    layout_->addWidget(title_);
    hide();
  }

  CPaneTitleBar* Title() const { return title_; }
  void Hold(QWidget* content) {
    layout_->addWidget(content, 1);
    content->show();
  }
  void SetWhole(Qt::Edge edge, QSize whole) {
    edge_ = edge;
    whole_ = whole;
    Place();
  }

 protected:
  void resizeEvent(QResizeEvent*) override { Place(); }

 private:
  void Place() {
    QPoint at(0, 0);
    if (edge_ == Qt::LeftEdge) at.setX(width() - whole_.width());
    if (edge_ == Qt::TopEdge) at.setY(height() - whole_.height());
    inner_->setGeometry(QRect(at, whole_));
  }

  QFrame* inner_;
  QVBoxLayout* layout_;
  CPaneTitleBar* title_;
  Qt::Edge edge_ = Qt::RightEdge;
  QSize whole_;
};

CAutoHidePanes::CAutoHidePanes(QMainWindow& frame) : QObject(&frame), frame_(frame) {
  for (const EdgeSide& side : kEdges) {
    auto* bar = new QToolBar(&frame);
    bar->setObjectName(side.name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setAllowedAreas(side.area);
    // The top edge's tabs stand in a line of their own, next to the panes.
    if (side.area == Qt::TopToolBarArea) frame.addToolBarBreak(side.area);
    frame.addToolBar(side.area, bar);
    bar->hide();
    edgeBars_[EdgeIndex(side.edge)] = bar;
  }
  slide_ = new QPropertyAnimation(this);
  slide_->setPropertyName("geometry");
  slide_->setDuration(SLIDE_MS);
  slide_->setEasingCurve(QEasingCurve::OutCubic);
  frame.installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &CAutoHidePanes::OnFocusChanged);
}

CAutoHidePanes::~CAutoHidePanes() { qApp->removeEventFilter(this); }

void CAutoHidePanes::AddPane(QDockWidget* dock, const QIcon& icon) {
  Pane& pane = panes_.emplace_back();
  pane.dock = dock;
  pane.content = dock->widget();
  pane.icon = icon;
  auto* title = new CPaneTitleBar(*dock, true, dock);
  title->setObjectName("title");
  dock->setTitleBarWidget(title);
  connect(title, &CPaneTitleBar::pinClicked, this, [this, dock] { Fold(dock); });
  pane.panel = new CSlidePanel(*dock, &frame_);
  connect(pane.panel->Title(), &CPaneTitleBar::pinClicked, this, [this, dock] { Pin(dock); });
  dock->installEventFilter(this);
}

CAutoHidePanes::Pane* CAutoHidePanes::Find(const QDockWidget* dock) {
  const auto it = std::ranges::find(panes_, dock, &Pane::dock);
  return it == panes_.end() ? nullptr : &*it;
}

const CAutoHidePanes::Pane* CAutoHidePanes::Find(const QDockWidget* dock) const {
  const auto it = std::ranges::find(panes_, dock, &Pane::dock);
  return it == panes_.end() ? nullptr : &*it;
}

bool CAutoHidePanes::CanFold(const QDockWidget* dock) const {
  const Pane* pane = Find(dock);
  return pane && !pane->dock->isFloating() && frame_.dockWidgetArea(pane->dock) != Qt::NoDockWidgetArea;
}

void CAutoHidePanes::Fold(QDockWidget* dock) {
  const Pane* pane = Find(dock);
  if (!CanFold(dock) || pane->folded || dock->isHidden()) return;
  // The panes in tabs beside it fold with it, at the size they share.
  const QList<QDockWidget*> beside = frame_.tabifiedDockWidgets(dock);
  const int size = Across(EdgeOf(frame_.dockWidgetArea(dock))) ? dock->width() : dock->height();
  std::vector<Pane*> folding;
  for (Pane& p : panes_)
    if (p.dock == dock || (beside.contains(p.dock) && !p.folded && !p.dock->isHidden())) folding.push_back(&p);
  for (Pane* p : folding) MarkFolded(*p, size);
  for (Pane* p : folding) p->dock->hide();
  ShowTabBars();
}

void CAutoHidePanes::FoldAt(QDockWidget* dock, int size) {
  Pane* pane = Find(dock);
  if (!CanFold(dock) || pane->folded) return;
  MarkFolded(*pane, size);
  dock->hide();
  ShowTabBars();
}

void CAutoHidePanes::MarkFolded(Pane& pane, int size) {
  pane.folded = true;
  pane.size = size;
  pane.edge = EdgeOf(frame_.dockWidgetArea(pane.dock));
  auto* tab = new CPaneEdgeTab(pane.icon, pane.dock->windowTitle(), pane.edge, nullptr);
  tab->setObjectName(pane.dock->objectName() + "_tab");
  QDockWidget* dock = pane.dock;
  connect(tab, &CPaneEdgeTab::clicked, this, [this, dock] {
    if (Out() == dock)
      FoldBack();
    else
      SlideOut(dock);
  });
  pane.tab = edgeBars_[EdgeIndex(pane.edge)]->addWidget(tab);
  pane.tabButton = tab;
}

void CAutoHidePanes::Pin(QDockWidget* dock) {
  const Pane* pane = Find(dock);
  if (!pane || !pane->folded) return;
  FoldBack();
  const Qt::Edge edge = pane->edge;
  // Shown, each pane goes back to its place and size; the showing unfolds it.
  for (Pane& p : panes_)
    if (p.folded && p.edge == edge) p.dock->show();
  dock->raise();
}

void CAutoHidePanes::Unfold(Pane& pane) {
  if (out_ == &pane) FoldBack();
  pane.folded = false;
  if (pane.tab) {
    // The tab may be the widget whose click led here.
    edgeBars_[EdgeIndex(pane.edge)]->removeAction(pane.tab);
    pane.tab->deleteLater();
  }
  pane.tab = nullptr;
  pane.tabButton = nullptr;
  ShowTabBars();
}

std::vector<CAutoHidePanes::FoldedPane> CAutoHidePanes::Folded() const {
  std::vector<FoldedPane> folded;
  for (const Pane& pane : panes_)
    if (pane.folded) folded.push_back({pane.dock, pane.size});
  return folded;
}

void CAutoHidePanes::ShowTabBars() {
  for (const EdgeSide& side : kEdges)
    edgeBars_[EdgeIndex(side.edge)]->setVisible(
        std::ranges::any_of(panes_, [&side](const Pane& p) { return p.folded && p.edge == side.edge; }));
}

QRect CAutoHidePanes::OutRect(const Pane& pane) const {
  // Over the board, from the edge's tabs; never wider or higher than the window.
  const QRect middle = frame_.centralWidget()->geometry();
  const QRect tabs = edgeBars_[EdgeIndex(pane.edge)]->geometry();
  switch (pane.edge) {
    case Qt::LeftEdge: {
      const int width = std::min(pane.size, frame_.width() - tabs.right() - 1);
      return {tabs.right() + 1, middle.top(), width, middle.height()};
    }
    case Qt::RightEdge: {
      const int width = std::min(pane.size, tabs.left());
      return {tabs.left() - width, middle.top(), width, middle.height()};
    }
    case Qt::TopEdge: {
      const int height = std::min(pane.size, frame_.height() - tabs.bottom() - 1);
      return {middle.left(), tabs.bottom() + 1, middle.width(), height};
    }
    case Qt::BottomEdge:
      break;
  }
  const int height = std::min(pane.size, tabs.top());
  return {middle.left(), tabs.top() - height, middle.width(), height};
}

QRect CAutoHidePanes::StartRect(const Pane& pane) const {
  const QRect out = OutRect(pane);
  switch (pane.edge) {
    case Qt::LeftEdge:
      return {out.topLeft(), QSize(0, out.height())};
    case Qt::RightEdge:
      return {out.topRight() + QPoint(1, 0), QSize(0, out.height())};
    case Qt::TopEdge:
      return {out.topLeft(), QSize(out.width(), 0)};
    case Qt::BottomEdge:
      break;
  }
  return {out.bottomLeft() + QPoint(0, 1), QSize(out.width(), 0)};
}

void CAutoHidePanes::SlideOut(QDockWidget* dock) {
  Pane* pane = Find(dock);
  if (!pane || !pane->folded || out_ == pane) return;
  FoldBack();
  out_ = pane;
  pane->panel->Hold(pane->content);
  const QRect out = OutRect(*pane);
  pane->panel->SetWhole(pane->edge, out.size());
  pane->panel->setGeometry(StartRect(*pane));
  pane->panel->show();
  pane->panel->raise();
  slide_->setTargetObject(pane->panel);
  slide_->setStartValue(StartRect(*pane));
  slide_->setEndValue(out);
  slide_->start();
  pane->tabButton->SetOut(true);
  // Whatever the person does elsewhere folds it back.
  qApp->installEventFilter(this);
  emit slidOut(dock);
}

void CAutoHidePanes::FoldBack() {
  if (!out_) return;
  Pane& pane = *std::exchange(out_, nullptr);
  qApp->removeEventFilter(this);
  slide_->stop();
  pane.panel->hide();
  pane.dock->setWidget(pane.content);
  pane.tabButton->SetOut(false);
}

QDockWidget* CAutoHidePanes::Out() const { return out_ ? out_->dock : nullptr; }

bool CAutoHidePanes::InsideOut(const QWidget* widget) const {
  // Across windows: a menu or a box opened from the pane belongs to it.
  for (const QWidget* w = widget; w; w = w->parentWidget())
    if (w == out_->panel) return true;
  return false;
}

void CAutoHidePanes::OnFocusChanged(QWidget*, QWidget* now) {
  if (out_ && now && !InsideOut(now)) FoldBack();
}

bool CAutoHidePanes::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // A press on the pane's own tab is the tab's click, which folds it back.
      if (auto* widget = qobject_cast<QWidget*>(watched);
          out_ && widget && !InsideOut(widget) && widget != out_->tabButton)
        FoldBack();
      break;
    case QEvent::Show:
      // Shown by anyone (the pin, the bars' menu, the panes' command), a folded pane is back
      // at its place.
      if (Pane* pane = Find(qobject_cast<QDockWidget*>(watched)); pane && pane->folded) Unfold(*pane);
      break;
    case QEvent::Resize:
      if (watched == &frame_ && out_) {
        slide_->stop();
        const QRect out = OutRect(*out_);
        out_->panel->SetWhole(out_->edge, out.size());
        out_->panel->setGeometry(out);
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

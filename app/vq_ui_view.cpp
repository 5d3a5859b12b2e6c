#include "vq_ui_view.h"

#include <QPainter>

namespace {
CVqUIView* g_view = nullptr;
}  // namespace

CVqUIView* GetView() { return g_view; }

CVqUIView::CVqUIView(CMainFrame& frame, CVqUIDoc& doc, QWidget* parent) : QWidget(parent), frame_(frame), doc_(doc) {
  setObjectName("view");
  g_view = this;
}

CVqUIView::~CVqUIView() {
  if (g_view == this) g_view = nullptr;
}

void CVqUIView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
}

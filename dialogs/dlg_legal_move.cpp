/*
 * Lays out the move pane's form, with the legal-move list above a hint label that fills a 30-pixel
 * strip at the bottom. The constructor gives the list its tick icon and its columns before it sets
 * the column texts.
 */
#include "dlg_legal_move.h"

#include <QPainter>
#include <QPainterPath>

#include "dialog_controls.h"
#include "dialog_units.h"
#include "lang_text.h"
#include "list_legal_move.h"
#include "plain_text.h"

namespace {

// Height kept at the bottom for the hint; the list gets all that is above it.
constexpr int kHintHeight = 30;

// The mark of a switched-on book move: a green tick, 16 by 16.
QIcon ValidMarkIcon() {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath tick;
  tick.moveTo(3, 8.5);
  tick.lineTo(6.5, 12);
  tick.lineTo(13, 4);
  painter.setPen(QPen(QColor(0x1E, 0x8C, 0x2E), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(tick);
  return QIcon(pixmap);
}

}  // namespace

CDlgLegalMove::CDlgLegalMove(QWidget* parent)
    : QWidget(parent), list_(new CListLegalMove(this)), hint_(new CPlainLabel(this)) {
  setObjectName("d161");
  setFont(FormFont());
  hint_->setObjectName("c1052");
  hint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  list_->SetValidIcon(ValidMarkIcon());
  list_->InitColumns();
  SetPaneColours(list_);
  hint_->setText(LangText(u"CbLegalMove", u"note"));
  list_->ApplyColumnTexts();
}

void CDlgLegalMove::resizeEvent(QResizeEvent*) {
  const int w = width();
  const int h = height();
  // A form 30 pixels high or less would leave the list no height, so the children keep their last
  // geometry. At a height of 230, the list spans y 1 to 201 and the hint starts at y 205.
  if (h <= kHintHeight) return;
  list_->setGeometry(1, 1, w, h - kHintHeight);
  hint_->setGeometry(5, h - 25, w, h);
}

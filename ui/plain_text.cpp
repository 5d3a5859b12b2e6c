#include "plain_text.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace {

// A text this short is never cut, so captions and numbers keep their whole width.
constexpr int kUncutCharacters = 24;
constexpr qsizetype kLongestLine = 4096;

// The widest a text from outside may make its control.
int ThirdOfScreen(const QWidget& control) { return control.screen()->availableGeometry().width() / 3; }

}  // namespace

qsizetype ShownLength(QStringView text, qsizetype most) {
  // Qt lays a character out in a time that grows with the square of its marks; no script puts
  // more than a few on one letter. Only the start that may show is looked at.
  const QStringView start = text.left(most + 1);
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, start.data(), start.size());
  qsizetype end = 0;
  for (qsizetype next = characters.toNextBoundary(); next != -1; next = characters.toNextBoundary()) {
    if (next - end > MAX_CLUSTER_LENGTH) {
      // Within the bound, as the start is no longer. A pair of surrogates stays whole or goes.
      const qsizetype cut = end + MAX_CLUSTER_LENGTH;
      return start[cut - 1].isHighSurrogate() ? cut - 1 : cut;
    }
    if (next > most) break;
    end = next;
  }
  return end;
}

QString OneLineText(const QString& text) {
  const qsizetype shown = ShownLength(text, kLongestLine);
  QString line = shown < text.size() ? text.left(shown) + QChar(0x2026) : text;
  for (QChar& c : line)
    if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
  return line;
}

CPlainLabel::CPlainLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

CPlainLabel::CPlainLabel(const QString& text, QWidget* parent) : CPlainLabel(parent) { setText(text); }

QSize CPlainLabel::TextSize(int limit) const {
  // Whole pixels rounded up: a width rounded down would have the painting cut the text.
  const QFontMetricsF metrics(font());
  const int width = std::min(static_cast<int>(std::ceil(metrics.horizontalAdvance(OneLineText(text())))), limit);
  return QSize(width, fontMetrics().height()) + (size() - contentsRect().size());
}

QSize CPlainLabel::sizeHint() const {
  if (text().isEmpty()) return QLabel::sizeHint();
  return TextSize(ThirdOfScreen(*this));
}

QSize CPlainLabel::minimumSizeHint() const {
  if (text().isEmpty()) return QLabel::minimumSizeHint();
  return TextSize(kUncutCharacters * fontMetrics().averageCharWidth());
}

QString CPlainLabel::ShownText() const {
  return fontMetrics().elidedText(OneLineText(text()), Qt::ElideRight, contentsRect().width());
}

bool CPlainLabel::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip || !toolTip().isEmpty() || text().isEmpty()) return QLabel::event(event);
  const QString whole = OneLineText(text());
  // As a paragraph, which the tip wraps: one line of a long text would be wider than a screen.
  if (ShownText() != whole)
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), Qt::convertFromPlainText(whole), this);
  else
    QToolTip::hideText();
  return true;
}

void CPlainLabel::paintEvent(QPaintEvent* event) {
  if (text().isEmpty()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), ShownText(), foregroundRole());
}

QString PlainButtonText(const QString& text, const QWidget& button) {
  QString shown = button.fontMetrics().elidedText(OneLineText(text), Qt::ElideMiddle, ThirdOfScreen(button));
  return shown.replace(u'&', QStringLiteral("&&"));
}

QString PlainToolTip(const QString& text) { return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text; }

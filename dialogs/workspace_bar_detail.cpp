#include "workspace_bar_detail.h"

#include <QEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

#include "control_helpers.h"
#include "dialog_controls.h"
#include "lang_text.h"
#include "link_button.h"
#include "plain_text.h"

namespace {

constexpr int kLowestLayoutHeight = 190;
constexpr int kViewVariationX = 200;
// The pane narrows to show its buttons whole, never below this width, and a long text of the
// language file on a button does not widen it beyond the pane's usual width.
constexpr int kNarrowestWidth = 200;
constexpr int kUsualWidth = 380;

QFont PaneFont() {
  QFont font(QStringLiteral("微软雅黑"));
  font.setPointSize(12);
  return font;
}

void StyleEditor(QWidget* editor) {
  editor->setFont(PaneFont());
  SetPaneColours(editor);
}

// The characters that end a paragraph of the text.
bool IsLineEnd(QChar c) { return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator; }

// The entry with each line longer than `bound` cut there and ended in a mark, and a line end
// at its end, which a piece of a longer line comes without.
QString EntryText(const QString& entry, qsizetype bound) {
  QString shown;
  for (qsizetype start = 0; start < entry.size();) {
    const auto end = std::find_if(entry.begin() + start, entry.end(), IsLineEnd) - entry.begin();
    QStringView line = QStringView(entry).mid(start, end - start);
    if (line.size() > bound) {
      line = line.left(bound);
      // A pair of surrogates stays whole or goes.
      if (line.back().isHighSurrogate()) line.chop(1);
      shown += line;
      shown += QChar(0x2026);
    } else {
      shown += line;
    }
    if (end == entry.size()) break;
    shown += entry[end];
    start = end + 1;
  }
  if (!shown.isEmpty() && !IsLineEnd(shown.back())) shown += u'\n';
  return shown;
}

// The entry as the pane shows it.
QString ShownEntry(const QString& entry) { return EntryText(entry, CWorkSpaceBarDetail::MAX_LINE_CHARACTERS); }

// The entry whole, with the line ends the pane's text gives.
QString CopiedEntry(const QString& entry) {
  QString text = EntryText(entry, entry.size());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

// Characters as the person counts them: a pair of surrogates is one.
qsizetype CharacterCount(QStringView text) {
  return text.size() - std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
}

// The start of a comment that does not show whole, under a note that says how much shows of
// how much.
QString CutComment(const QString& start, std::size_t bytes) {
  const QString note = LangText(u"CbDetail", u"comment_cut")
                           .arg(CharacterCount(start))
                           .arg(QLocale().formattedDataSize(static_cast<qint64>(bytes)));
  return note + u'\n' + start + QChar(0x2026);
}

}  // namespace

CWorkSpaceBarDetail::CWorkSpaceBarDetail(QWidget* parent)
    : QWidget(parent),
      thinking_(new QTextEdit(this)),
      comment_(new QPlainTextEdit(this)),
      copy_(new CLinkButton(this)),
      viewVariation_(new CLinkButton(this)) {
  setObjectName("d323");
  thinking_->setObjectName(ControlName(THINKING_ID));
  thinking_->setReadOnly(true);
  // No one edits the engine's text: an undo history would only keep every entry ever shown.
  thinking_->setUndoRedoEnabled(false);
  comment_->setObjectName(ControlName(COMMENT_ID));
  // A comment from a file may be one word of any length: it wraps anywhere, as that is fast.
  comment_->setWordWrapMode(QTextOption::WrapAnywhere);
  copy_->setObjectName(ControlName(COPY_ID));
  viewVariation_->setObjectName(ControlName(VIEW_VARIATION_ID));
  StyleEditor(thinking_);
  StyleEditor(comment_);
  copy_->setText(LangText(u"CbDetail", u"copytxt"));
  viewVariation_->setText(LangText(u"CbDetail", u"viewvar"));
  comment_->installEventFilter(this);
  connect(copy_, &QPushButton::clicked, this, &CWorkSpaceBarDetail::OnCopyText);
  connect(viewVariation_, &QPushButton::clicked, this, &CWorkSpaceBarDetail::viewVariationClicked);
  setMinimumSize(std::clamp(kViewVariationX + viewVariation_->sizeHint().width(), kNarrowestWidth, kUsualWidth),
                 kLowestLayoutHeight + 10);
}

QString CWorkSpaceBarDetail::ThinkingText() const { return thinking_->toPlainText(); }

void CWorkSpaceBarDetail::SetEntries(const QStringList& entries) {
  thinking_->clear();
  entries_.clear();
  PrependEntries(entries, static_cast<int>(entries.size()));
}

void CWorkSpaceBarDetail::PrependEntries(const QStringList& entries, int keep) {
  QTextDocument* document = thinking_->document();
  QTextCursor cursor(document);
  cursor.beginEditBlock();
  // The first entry becomes the newest: the entries go in from the oldest one up. Each is
  // measured in document positions, which a line end or a surrogate pair may take other than
  // the text does.
  for (auto e = entries.crbegin(); e != entries.crend(); ++e) {
    cursor.movePosition(QTextCursor::Start);
    cursor.insertText(ShownEntry(*e));
    entries_.push_front({*e, cursor.position()});
  }
  cursor.endEditBlock();
  // The oldest entries stand at the end; positions, unlike cursor steps, ignore the direction
  // and the graphemes of the text. They go in an edit of their own: one edit at both ends of
  // the text would lay out every entry in between again.
  cursor.beginEditBlock();
  while (static_cast<int>(entries_.size()) > keep) {
    const int end = document->characterCount() - 1;
    cursor.setPosition(end - entries_.back().length);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    entries_.pop_back();
  }
  cursor.endEditBlock();
}

void CWorkSpaceBarDetail::SetComment(std::string_view utf8) {
  // Qt lays a paragraph out whole, on the window's thread, each time it is set. Only the start
  // that may show is read: a character takes at most four bytes, so a start cut from a longer
  // comment is longer than the pane shows. What the person typed over a cut comment would
  // stand for the whole, so that one is read-only.
  const std::string_view head = utf8.substr(0, 4 * (MAX_COMMENT_CHARACTERS + 1));
  const QString start = QString::fromUtf8(head.data(), static_cast<qsizetype>(head.size()));
  const qsizetype shown = ShownLength(start, MAX_COMMENT_CHARACTERS);
  const bool whole = shown == start.size();
  comment_->setReadOnly(!whole);
  comment_->setPlainText(whole ? start : CutComment(start.left(shown), utf8.size()));
  comment_->document()->setModified(false);
}

bool CWorkSpaceBarDetail::TakeEditedComment(QString& text) {
  if (!comment_->document()->isModified()) return false;
  comment_->document()->setModified(false);
  text = comment_->toPlainText();
  return true;
}

bool CWorkSpaceBarDetail::eventFilter(QObject* watched, QEvent* event) {
  if (watched == comment_ && event->type() == QEvent::FocusOut && comment_->document()->isModified())
    emit commentEdited();
  return QWidget::eventFilter(watched, event);
}

void CWorkSpaceBarDetail::resizeEvent(QResizeEvent*) {
  const int w = width();
  const int h = height();
  if (h <= kLowestLayoutHeight) return;
  thinking_->setGeometry(3, 1, w - 3, h - 190);
  comment_->setGeometry(3, h - 185, w - 3, 150);
  copy_->setGeometry(3, h - 30, copy_->sizeHint().width(), 30);
  viewVariation_->setGeometry(kViewVariationX, h - 30, viewVariation_->sizeHint().width(), 30);
}

QString CWorkSpaceBarDetail::CopiedText() const {
  QString text;
  for (const Entry& entry : entries_) text += CopiedEntry(entry.said);
  return text;
}

void CWorkSpaceBarDetail::OnCopyText() {
  // What the engine said: the cut of long lines is for the screen only.
  const QString text = CopiedText();
  if (!text.isEmpty()) CClipboardText(text).CopyToClipboard();
}

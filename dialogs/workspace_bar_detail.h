// The engine details pane: the engine's thinking text, the comment of the current move, a
// copy button and a button that shows the newest variation.
#pragma once

#include <QStringList>
#include <QWidget>
#include <deque>
#include <string_view>

class QPlainTextEdit;
class QPushButton;
class QTextEdit;

class CWorkSpaceBarDetail : public QWidget {
  Q_OBJECT

 public:
  static constexpr int THINKING_ID = 1053;
  static constexpr int COMMENT_ID = 1083;
  static constexpr int COPY_ID = 1056;
  static constexpr int VIEW_VARIATION_ID = 1117;
  // A longer line of the thinking text is cut there and ends in a mark: a line is laid out
  // whole at every change, so its length is what each entry costs. The copy button copies
  // the lines whole.
  static constexpr int MAX_LINE_CHARACTERS = 1000;
  // A longer comment, or one with a character of more marks than a script puts on a letter,
  // shows its start only, with a note, and is not edited here: the game keeps it whole.
  static constexpr int MAX_COMMENT_CHARACTERS = 10000;

  explicit CWorkSpaceBarDetail(QWidget* parent = nullptr);

  // The thinking text as shown.
  QString ThinkingText() const;
  // The thinking text: entries, newest first, each ending in an empty line.
  void SetEntries(const QStringList& entries);
  // Puts entries (newest first) above the text without writing it again, and drops the oldest
  // beyond `keep` entries.
  void PrependEntries(const QStringList& entries, int keep);
  // The comment editor, with the comment as the game keeps it.
  void SetComment(std::string_view utf8);
  // The editor's text when the user has changed it since it was set or last taken.
  bool TakeEditedComment(QString& text);

 signals:
  // The user left the comment editor after typing in it.
  void commentEdited();
  void viewVariationClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The thinking text as the copy button copies it: the entries whole.
  QString CopiedText() const;
  void OnCopyText();

  QTextEdit* thinking_;
  QPlainTextEdit* comment_;
  QPushButton* copy_;
  QPushButton* viewVariation_;
  struct Entry {
    QString said;  // as the engine said it
    int length;    // the document positions it takes as shown
  };
  std::deque<Entry> entries_;  // newest first
};

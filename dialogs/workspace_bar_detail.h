// The engine details pane: the engine's thinking text, the comment of the current move, a
// copy button and a button that shows the newest variation; it keeps the last eight
// principal-variation lines for the arrows and the variation board.
#pragma once

#include <QWidget>

#include <array>
#include <string>

class QPlainTextEdit;
class QPushButton;
class QTextEdit;

class CWorkSpaceBarDetail : public QWidget {
  Q_OBJECT

 public:
  static constexpr int RING_SIZE = 8;

  explicit CWorkSpaceBarDetail(QWidget* parent = nullptr);

  // Stores a line in the next slot of the ring; returns the slot.
  int AddLine(std::string line);
  // Empties the ring and the thinking text.
  void Clear();
  // The newest line: the slot of the index, slot 7 while the ring is empty.
  const std::string& NewestLine() const;
  int RingIndex() const { return index_; }

  QString ThinkingText() const;
  void SetThinkingText(const QString& text);
  // The comment editor.
  void SetComment(const QString& text);
  QString Comment() const;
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
  void OnCopyText();

  QTextEdit* thinking_;
  QPlainTextEdit* comment_;
  QPushButton* copy_;
  QPushButton* viewVariation_;
  std::array<std::string, RING_SIZE> ring_;
  int index_ = -1;
};

// The board view: the board with its pieces, and around it the clocks, the header texts,
// the opening name, the move list and the variation list.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <utility>

#include "board_painter.h"
#include "types.h"

class CMainFrame;
class CMoveNode;
class CVqUIDoc;
class CListBox_Vs;
class QLabel;
class QListWidget;

// 0 red at the bottom, 1 ranks turned over, 2 files mirrored, 3 both.
using BoardOrientation = int;

class CVqUIView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int LIST_ITEM_HEIGHT = 20;
  static constexpr int LIST_MIN_HEIGHT = 60;

  CVqUIView(CMainFrame& frame, CVqUIDoc& doc, QWidget* parent = nullptr);
  ~CVqUIView() override;

  // After a move was added to the game.
  void OnMoveMade(Move m);
  // A new game: unlocked, no marks, clocks stopped at 00:00, lists empty.
  void ResetView();
  // The board shows the current node, its move marked.
  void RefreshBoardAfterBrowse();
  void RedrawBoard();

  // The move list and the variation list.
  void AppendMoveLine();
  int FillMoveList(int line, CMoveNode* node, int select);
  int FillMoveListFromRoot();
  void RemoveLastMoves(int n);
  void SelectMoveLine(int index);
  void FillVariationList(CMoveNode* node);
  void OnMoveListSelChange();
  void OnVariationSelChange();

  void ShowHeader();
  void ShowOpeningName(bool force);

  // The one-second tick: true when the minutes of the side to move changed.
  bool ClockTick();
  void ShowClock(bool minutesChanged);

  void OnToggleClocks();
  void OnToggleMoveList();
  void OnToggleArrows();

  // Layout and look, also after the interface settings change.
  int LoadBackgroundBrush();
  void ShowClocks();
  void ShowSidePanel();
  void LayoutClockPanel();
  void LayoutSideMarkers();
  void LayoutHeaderStatics();
  void ApplyViewFont(bool redraw);
  // The board size, pictures and layout of the settings, then a repaint.
  void ApplyInterfaceSettings();

  CBoardPainter& Painter() { return painter_; }

  QListWidget* MoveList() const;
  QListWidget* VariationList() const;

  bool inputLocked = false;
  int selectedSquare = SQ_NONE;
  int originSquare = SQ_NONE;
  BoardOrientation orientation = 0;
  bool clocksRunning = false;
  std::array<int, 2> minutes{};  // by Color
  std::array<int, 2> seconds{};
  BoardArrows arrows = NO_ARROWS;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void CreateControls();
  void OnLButtonDown(QPoint point);
  void OnLButtonDblClk(QPoint point);
  void OnRButtonDown(QPoint globalPoint);
  // Sets the arrows from the first two moves of an engine line "<fen> moves <m1> <m2> ...".
  void ParseArrowMoves(const std::string& line);
  // Text colours of the labels and lists over the background picture.
  void ApplyControlColours();
  // The view's smallest size that shows the board and everything laid out around it.
  void UpdateMinimumSize();
  void ShowSideToMoveMarker();
  void SetDigit(QLabel* control, Color side, int digit);
  // The text of a move in the lists: Chinese or coordinate notation, as the settings say.
  QString MoveText(const CMoveNode& node) const;
  // Selects a line without the list telling anybody.
  static void SelectRowQuietly(QListWidget* list, int row);
  static CMoveNode* LineNode(const QListWidget* list, int row);

  CMainFrame& frame_;
  CVqUIDoc& doc_;
  CBoardPainter painter_;
  QPixmap background_;
  CListBox_Vs* moveList_ = nullptr;
  CListBox_Vs* variationList_ = nullptr;
  // Clock digits by side: minute tens, minute ones, second tens, second ones, separator.
  std::array<std::array<QLabel*, 5>, 2> clockControls_{};
  std::array<QLabel*, 2> markers_{};
  std::array<QPixmap, 20> digitPictures_;  // red 0-9, black 0-9
  std::array<QPixmap, 2> separatorPictures_;
  std::array<QPixmap, 2> markerPictures_;
  QLabel* redName_ = nullptr;     // 1109
  QLabel* blackName_ = nullptr;   // 1110
  QLabel* result_ = nullptr;      // 1111
  QLabel* opening_ = nullptr;     // 1112
  QLabel* variation_ = nullptr;   // 1113
  QLabel* event_ = nullptr;       // 1174
};

// The view of the run; null while there is none.
CVqUIView* GetView();

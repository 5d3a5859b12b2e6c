// The board view: the board with its pieces, and around it the clocks, the header texts,
// the opening name, the move list and the variation list. It shows the controller's state and
// reports what the person does; the frame's refresh step tells it what to show again. It
// writes no settings and decides nothing about the game.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <filesystem>

#include "board_painter.h"
#include "types.h"

class CGameController;
class CListBox_Vs;
class CMoveNode;
class QLabel;
class QListWidget;

class CVqUIView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int LIST_ITEM_HEIGHT = 20;
  static constexpr int LIST_MIN_HEIGHT = 60;
  static constexpr int LIST_WIDTH = 150;

  // The board's pictures are read on other threads while the window is built; the view draws
  // them once FinishReadingPictures has returned.
  explicit CVqUIView(const CGameController& controller, QWidget* parent = nullptr);
  void FinishReadingPictures() { painter_.FinishReadingPictures(); }

  void RedrawBoard();

  // The move list and the variation list. The move list's rows are the shown line of the game:
  // a start row (and a placeholder when black moves first), then one row per ply.
  // Rows from ply lineFrom on are written again; appendedRows of them are moves just played.
  void SyncMoveList(int lineFrom, int appendedRows);
  // Selects the row without anybody being told; the variation list follows its node.
  void SelectMoveLine(int index);
  // The children of node's parent, node's row selected; empty for the root.
  void FillVariationList(const CMoveNode* node);

  void ShowHeader();
  void ShowOpeningName();

  // The clocks: all digits of a new game at zero, or the side to move's digits after a tick.
  void ResetClockDigits();
  void ShowClock(bool minutesChanged);
  void ShowSideToMoveMarker();

  // The board size, pictures, layout and parts shown of the settings, then a repaint.
  void ApplyInterfaceSettings();
  // The layout and the parts shown alone: no picture is read again.
  void ApplyViewLayout();
  // The height the view is shown in without scrolling. Where the rows of texts below the board
  // would reach below it, the result, the opening names and the event go beside the clocks.
  void SetRoomHeight(int height);

  CBoardPainter& Painter() { return painter_; }
  QListWidget* MoveList() const;
  QListWidget* VariationList() const;
  // The texts around the board: the players' names, the result, the opening name and its
  // variation, and the event.
  std::array<QLabel*, 6> HeaderTexts() const;

 signals:
  // A click inside the board: the square under it, SQ_NONE between the points.
  void boardClicked(Square square);
  // A double click: on the board (the square under it, SQ_NONE between the points) or off it.
  void boardDoubleClicked(Square square, bool onBoard);
  // The person chose a row of the move list or of the variation list.
  void moveLineChosen(int row);
  void variationChosen(int row);
  void contextMenuRequested(QPoint globalPoint);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void CreateControls();
  // A row for the move of node just played.
  void AppendMoveLine(const CMoveNode& node);
  // Rows for node and its main line, written anew as a loaded game's are.
  void FillMoveList(const CMoveNode* node);
  void RemoveLastMoves(int n);
  // Layout and look.
  int LoadBackgroundBrush();
  // The background picture the settings name (none for an empty name), as read from its file
  // with its darkest and lightest colours; any thread may read it.
  struct Background {
    QImage picture;
    QColor darkest;
    QColor lightest;
  };
  static std::filesystem::path BackgroundFile();
  static Background ReadBackground(const std::filesystem::path& file);
  // A picture that could not be read leaves the earlier one.
  int UseBackground(const Background& ground);
  void ShowClocks();
  void ShowSidePanel();
  void LayoutClockPanel();
  void LayoutSideMarkers();
  void LayoutHeaderStatics();
  void ApplyViewFont();
  // Text colours of the labels and lists over the background picture.
  void ApplyControlColours();
  // The ground's colour nearest to `ink` in lightness, where a text of that colour reads least.
  QColor GroundNearestTo(const QColor& ink) const;
  // The opening variation follows its opening's name on their row.
  void PlaceOpeningVariation();
  // The event, alone on its row, takes the room up to the view's right edge.
  void WidenEventToRoom();
  // Each list shows its chosen row, wherever a new layout left the rows.
  void ShowChosenRows();
  // Moves the texts below the board beside the clocks when the room asks for it.
  void FitTextsToRoom();
  bool TextsWantRoom() const;
  // The board and every control shown around it.
  QRect UsedRect() const;
  // The view's smallest size that shows the board and everything laid out around it.
  void UpdateMinimumSize();
  void SetDigit(QLabel* control, Color side, int digit);
  // The text of a move in the lists: Chinese or coordinate notation, as the settings say.
  QString MoveText(const CMoveNode& node) const;

  const CGameController& controller_;
  CBoardPainter painter_;
  QPixmap background_;
  QColor groundDarkest_;  // the background picture's darkest and lightest colours
  QColor groundLightest_;
  CListBox_Vs* moveList_ = nullptr;
  CListBox_Vs* variationList_ = nullptr;
  // Clock digits by side: minute tens, minute ones, second tens, second ones, separator.
  std::array<std::array<QLabel*, 5>, 2> clockControls_{};
  std::array<QLabel*, 2> markers_{};
  std::array<QPixmap, 20> digitPictures_;  // red 0-9, black 0-9
  std::array<QPixmap, 2> separatorPictures_;
  std::array<QPixmap, 2> markerPictures_;
  QLabel* redName_ = nullptr;    // 1109
  QLabel* blackName_ = nullptr;  // 1110
  QLabel* result_ = nullptr;     // 1111
  QLabel* opening_ = nullptr;    // 1112
  QLabel* variation_ = nullptr;  // 1113
  QLabel* event_ = nullptr;      // 1174
  int roomHeight_ = 0;           // 0 while the view is shown in no room yet
  int partsBottom_ = 0;          // the bottom of the board and its controls where the form puts them
  int eventWidth_ = 0;           // the event's width as laid out, before it takes the room beside it
  bool textsBesideClocks_ = false;
};

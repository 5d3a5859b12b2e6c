// A docking pane's title bar: the pane's title as the style draws a pane's title, with a pin
// beside the float and close buttons. A pinned pane keeps its place; an unpinned one folds to
// a tab on the window's edge. The same bar heads the pane while it slides out of its tab.
#pragma once

#include <QToolButton>
#include <QWidget>
#include <array>

class QDockWidget;

// The pin: upright while the pane is pinned, on its side while it is folded, drawn in the
// colour of the buttons' text so that it reads on every theme.
class CPinButton : public QToolButton {
 public:
  CPinButton(bool pinned, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const bool pinned_;
};

class CPaneTitleBar : public QWidget {
  Q_OBJECT

 public:
  // The pin's object name.
  static constexpr const char* PIN_NAME = "pin";

  // Heads `dock`'s pane: its title and its pin, and on the pane's own title bar (onDock) the
  // float and close buttons its features allow. The pin stands upright on the pane's own bar,
  // on its side over a pane that slid out of its tab.
  CPaneTitleBar(QDockWidget& dock, bool onDock, QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void pinClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowFeatures();
  void PlaceButtons();
  int ButtonSize() const;
  // From the right: close, float, pin; those the pane lacks are null.
  std::array<QToolButton*, 3> Buttons() const { return {close_, float_, pin_}; }

  QDockWidget& dock_;
  const bool onDock_;
  CPinButton* pin_;
  QToolButton* float_ = nullptr;
  QToolButton* close_ = nullptr;
};

// Choosing and ordering the main toolbar's buttons: the commands that are not on the toolbar,
// with a separator that may be added any number of times, beside the toolbar's buttons in
// order. A button goes back to the program's own buttons; OK gives the chosen layout.
#pragma once

#include <QIcon>
#include <QString>
#include <vector>

#include "vq_sub_dlg.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

// A command that may be a toolbar button.
struct ToolbarCommand {
  int id = 0;
  QString text;  // a menu text; the keys after a tab are not shown
  QIcon icon;
};

class CDlgCustomizeToolbar : public CVqSubDlg_abs {
  Q_OBJECT

 public:
  // The label of the command that opens the dialog.
  static constexpr const char16_t* COMMAND_LABEL = u"Customize...";
  static constexpr int TEMPLATE_ID = 32770;
  static constexpr int AVAILABLE_ID = 1410;
  static constexpr int BUTTONS_ID = 1411;
  static constexpr int ADD_ID = 1412;
  static constexpr int REMOVE_ID = 1413;
  static constexpr int UP_ID = 1414;
  static constexpr int DOWN_ID = 1415;
  static constexpr int RESET_ID = 1416;

  // layout and defaultLayout: command ids in order, TOOLBAR_SEPARATOR (0) for a separator.
  // The dialog shows only the ids of commands, each once.
  CDlgCustomizeToolbar(std::vector<ToolbarCommand> commands, std::vector<int> layout, std::vector<int> defaultLayout,
                       QWidget* parent = nullptr);

  // After OK the chosen layout; otherwise the layout given.
  const std::vector<int>& Layout() const { return layout_; }

 protected:
  void OnOK() override;
  void OnCancel() override { EndCancel(); }
  // Enter in a list does what a double-click does, and leaves the dialog open.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnAdd();
  void OnRemove();
  void OnMove(int step);
  void OnReset();
  // Refills both lists from chosen_ and makes the given rows current (-1 for none).
  void ShowLists(int availableRow, int buttonRow);
  void UpdateButtons();
  QListWidgetItem* NewItem(int id) const;
  std::vector<int> KnownIds() const;

  std::vector<ToolbarCommand> commands_;
  std::vector<int> defaultLayout_;
  std::vector<int> layout_;
  std::vector<int> chosen_;
  // In the order of the keyboard's focus.
  QListWidget* available_;
  QPushButton* add_;
  QPushButton* remove_;
  QListWidget* buttons_;
  QPushButton* up_;
  QPushButton* down_;
  QPushButton* reset_;
};

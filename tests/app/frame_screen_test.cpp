// Qt's file dialogs on a 1024x768 screen, as a new user first meets them.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeView>

#include "app_harness.h"
#include "config_xml.h"
#include "control_helpers.h"
#include "main_frame.h"
#include "qt_path.h"
#include "setup_manager.h"
#include "ui_seams.h"
#include "vq_ui_view.h"
#include "workspace_bar_detail.h"

namespace {

// Qt keeps the column widths of its file dialogs among the person's settings; the dialogs of
// a test start from a settings folder of their own, as on a fresh desktop.
class FreshQtSettings {
 public:
  explicit FreshQtSettings(const std::filesystem::path& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, PathToQString(folder));
  }
  ~FreshQtSettings() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  }
  FreshQtSettings(const FreshQtSettings&) = delete;
  FreshQtSettings& operator=(const FreshQtSettings&) = delete;
};

// Qt's own file dialogs speak the interface's language: sizes, kinds and dates as a Chinese
// desktop writes them, in columns that show them whole, side by side, on this screen.
TEST(FrameScreen, TheFileDialogsShowChineseSizesKindsAndDatesInWholeColumns) {
  AppHarness h;
  h.AddEngine();
  const struct {
    QString name;
    std::size_t bytes;
  } files[] = {{QStringLiteral("VqChess_20261215T140512.xml"), 1130}, {QStringLiteral("五羊杯.pgn"), 587}};
  for (const auto& file : files) h.dir.Write("lib/" + file.name.toStdString(), std::string(file.bytes, 'x'));
  const QString folder = QStringLiteral("五羊杯");
  std::filesystem::create_directories(h.dir.Path() / "lib" / folder.toStdString());
  const FreshQtSettings settings(h.dir.Path() / "config");
  ASSERT_TRUE(h.Start());
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  EXPECT_EQ(QLocale().name().toStdString(), "zh_CN") << "numbers and dates of Qt's widgets";
  const QString lib = PathToQString(h.dir.Path() / "lib");
  const QString filter = QStringLiteral("(*.xml *.pgn)");
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const std::unique_ptr<QFileDialog> dialogs[] = {MakeOpenFileDialog(h.app->Frame(), lib, filter),
                                                  MakeSaveFileDialog(h.app->Frame(), lib, filter, "xml")};
  for (const std::unique_ptr<QFileDialog>& dialog : dialogs) {
    SCOPED_TRACE(dialog->acceptMode() == QFileDialog::AcceptOpen ? "open" : "save");
    dialog->setViewMode(QFileDialog::Detail);
    dialog->show();
    auto* view = dialog->findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    const auto cell = [view](const QString& name, int column) {
      const QAbstractItemModel* model = view->model();
      for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        if (model->index(row, 0, view->rootIndex()).data().toString() == name)
          return model->index(row, column, view->rootIndex()).data().toString().toStdString();
      return std::string();
    };
    ASSERT_TRUE(WaitFor([&] { return !cell(files[0].name, 1).empty() && !cell(files[1].name, 1).empty(); }));
    EXPECT_TRUE(WaitFor([&] { return cell(folder, 2) == "文件夹"; })) << cell(folder, 2);
    for (const auto& file : files) {
      SCOPED_TRACE(file.name.toStdString());
      EXPECT_EQ(cell(file.name, 1), chinese.formattedDataSize(static_cast<qint64>(file.bytes)).toStdString());
      EXPECT_EQ(cell(file.name, 3),
                chinese.toString(QFileInfo(lib + "/" + file.name).lastModified(), QLocale::ShortFormat).toStdString());
    }
    // The columns that do not show their texts whole, side by side without scrolling.
    const auto cutColumns = [view] {
      std::string cut;
      int width = 0;
      for (int column = 0; column < view->model()->columnCount(view->rootIndex()); ++column) {
        if (view->isColumnHidden(column)) continue;
        const int needed = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column);
        if (view->header()->sectionSize(column) < needed)
          cut += std::to_string(column) + ": " + std::to_string(view->header()->sectionSize(column)) + " of " +
                 std::to_string(needed) + "; ";
        width += view->header()->sectionSize(column);
      }
      if (width > view->viewport()->width())
        cut += std::to_string(width) + " wide in " + std::to_string(view->viewport()->width());
      return cut;
    };
    EXPECT_TRUE(WaitFor([&] { return cutColumns().empty(); })) << cutColumns();
    EXPECT_TRUE(screen.contains(dialog->frameGeometry()));
  }
}

}  // namespace

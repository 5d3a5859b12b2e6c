/*
 * Builds several dialogs with sample data and saves a picture of each as a PNG file under
 * /tmp/dlga_png. The test makes no expectations about the pictures.
 */
#include <QApplication>
#include <QPlainTextEdit>
#include <QTableView>
#include <QLineEdit>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include "cbl_library_fixture.h"
#include "dialog_fixture.h"
#include "dlg_arena.h"
#include "dlg_cbl_info.h"
#include "dlg_chart_score.h"
#include "dlg_engine_cmd.h"
#include "dlg_game_header.h"
#include "dlg_start_ai_fight.h"
#include "game_chess.h"

namespace {
using RenderTmp = DialogTest;
// Showing, resizing and processing events before grab lets the layout settle, so the picture has
// its final size.
void Save(QWidget& w, const char* name) {
  w.show();
  w.adjustSize();
  QApplication::processEvents();
  w.grab().save(QString("/tmp/dlga_png/") + name + ".png");
}
// Answers that the engine is busy and discards any queued lines, so sending a command reaches no
// engine.
struct Host : IEngineCommandHost {
  bool IsEngineBusy() override { return true; }
  void QueueEngineLines(std::vector<std::string>) override {}
};
TEST_F(RenderTmp, Render) {
  CGameChess game;
  game.header.event = QStringToGbk(QStringLiteral("全国象棋个人赛")); game.header.red = QStringToGbk(QStringLiteral("王五"));
  { CDlgGameHeader d(game); Save(d, "header"); }
  CblLibraryFixture lib = ThreeGameLibrary();
  lib.name = QStringToGbk(QStringLiteral("全国象棋个人赛棋库")); lib.libraryNote = QStringToGbk(QStringLiteral("这是一个棋库的说明。\r\n第二行"));
  // Appends 30 copies of the three games with numbered titles, giving the info dialog 33 games to
  // list.
  for (int i = 0; i < 30; ++i) { auto g = lib.games[i % 3]; g.title = QStringToGbk(QStringLiteral("第%1局 红先胜").arg(i+1)); lib.games.push_back(g);} 
  std::string body = CblBody(lib);
  { CDlgCblInfo d(body, game); Save(d, "cblinfo"); }
  { CDlgChartScore d; int s[] = {0, 20, 35, 10, -15, -40, -20, 30, 80, 120, 90, 150, 210, 180, 260};
    // The first picture holds 15 scores at a fixed 560 by 340. The second adds moves 16 to 119,
    // whose scores (i * 37) % 400 - 150 range from -150 to 249.
    for (int i = 0; i < 15; ++i) d.AddScore(i + 1, s[i]); d.resize(560, 340); d.show(); QApplication::processEvents(); d.grab().save("/tmp/dlga_png/chart.png");
    for (int i = 16; i < 120; ++i) d.AddScore(i, (i * 37) % 400 - 150); d.grab().save("/tmp/dlga_png/chart2.png"); }
  { Host h; CDlgEngineCmd d(h); d.findChild<QPlainTextEdit*>("c1094")->setPlainText("ucci\nisready"); d.OnSendCommand(); Save(d, "enginecmd"); }
  {
    // A JPG made in memory is written to img/arena/enemy3.jpg before the arena dialog is built
    // with grade 3.
    QImage image(128, 128, QImage::Format_RGB32); image.fill(QColor(180, 40, 40));
    QPainter p(&image); p.setBrush(Qt::yellow); p.drawEllipse(30, 30, 68, 80); p.end();
    QByteArray bytes; QBuffer buffer(&bytes); image.save(&buffer, "JPG");
    dir_.Write("img/arena/enemy3.jpg", std::string_view(bytes.constData(), bytes.size()));
    setup_.arena.grade = 3; setup_.arena.nickname = "Player"; setup_.arena.record[3] = {5, 2, 1};
    CDlgArena d; Save(d, "arena"); }
  { CDlgStartAiFight d; Save(d, "aifight"); }
}
}  // namespace

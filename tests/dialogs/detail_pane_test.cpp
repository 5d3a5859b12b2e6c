// The details pane's thinking text as it grows: new entries above the old, the oldest going.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "control_helpers.h"
#include "dialog_fixture.h"
#include "lang_text.h"
#include "painted_contrast.h"
#include "workspace_bar_detail.h"

namespace {

QString Entry(int n) { return QStringLiteral("entry %1\r\nline\r\n\r\n").arg(n); }
QString Shown(int n) { return QStringLiteral("entry %1\nline\n\n").arg(n); }

class DetailPaneTest : public DialogTest {
 protected:
  CWorkSpaceBarDetail pane_;
};

TEST_F(DetailPaneTest, EntriesGoOnTopAndTheOldestGoPastTheBound) {
  const struct {
    const char* name;
    std::vector<QStringList> chunks;  // each newest first
    int keep;
    QString text;
  } cases[] = {
      {"one chunk", {{Entry(2), Entry(1)}}, 5, Shown(2) + Shown(1)},
      {"chunks stack", {{Entry(1)}, {Entry(3), Entry(2)}}, 5, Shown(3) + Shown(2) + Shown(1)},
      {"the oldest go", {{Entry(1)}, {Entry(2)}, {Entry(4), Entry(3)}}, 2, Shown(4) + Shown(3)},
      {"a chunk over the bound", {{Entry(3), Entry(2), Entry(1)}}, 2, Shown(3) + Shown(2)},
      {"Chinese and a pair of surrogates",
       {{QStringLiteral("炮二平五 𝄞\r\n"), Entry(1)}},
       1,
       QStringLiteral("炮二平五 𝄞\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pane_.SetEntries({});
    for (const QStringList& chunk : c.chunks) pane_.PrependEntries(chunk, c.keep);
    EXPECT_EQ(pane_.ThinkingText(), c.text);
  }
}

TEST_F(DetailPaneTest, SetEntriesReplacesTheText) {
  pane_.PrependEntries({Entry(1)}, 5);
  pane_.SetEntries({Entry(7), Entry(6)});
  EXPECT_EQ(pane_.ThinkingText(), Shown(7) + Shown(6));
  pane_.PrependEntries({Entry(8)}, 2);
  EXPECT_EQ(pane_.ThinkingText(), Shown(8) + Shown(7));
}

// An engine's line of any length costs the pane one bounded line: the rest of it is dropped
// with a mark, and a piece of a longer line that came without its line end stays a line of
// its own rather than joining the pieces around it into one.
TEST_F(DetailPaneTest, LongLinesAreCutWithAMark) {
  constexpr int kBound = CWorkSpaceBarDetail::MAX_LINE_CHARACTERS;
  const QString ellipsis(QChar(0x2026));
  const QString piece(8191, u'x');
  const QString bound(kBound, u'x');
  const QString clef = QStringLiteral("𝄞");
  const struct {
    const char* name;
    QStringList entries;  // newest first
    QString text;
  } cases[] = {
      {"pieces of one line without blanks", {piece, piece, piece}, (bound + ellipsis + "\n").repeated(3)},
      {"a long line among short ones",
       {"ok\r\n" + piece + "\r\nbestmove h2e2\r\n"},
       "ok\n" + bound + ellipsis + "\nbestmove h2e2\n"},
      {"a line as long as the bound", {bound + "\n" + bound + "y\n"}, bound + "\n" + bound + ellipsis + "\n"},
      {"a pair of surrogates at the cut",
       {QString(kBound - 1, u'x') + clef + "yz\n"},
       QString(kBound - 1, u'x') + ellipsis + "\n"},
      {"a short piece without its line end", {"id name", "ucciok\n"}, "id name\nucciok\n"},
  };
  auto* thinking = pane_.findChild<QTextEdit*>(ControlName(CWorkSpaceBarDetail::THINKING_ID));
  ASSERT_NE(thinking, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pane_.SetEntries(c.entries);
    EXPECT_EQ(pane_.ThinkingText(), c.text);
    pane_.SetEntries({});
    for (auto e = c.entries.crbegin(); e != c.entries.crend(); ++e) pane_.PrependEntries({*e}, 300);
    EXPECT_EQ(pane_.ThinkingText(), c.text);
    for (QTextBlock block = thinking->document()->begin(); block.isValid(); block = block.next())
      EXPECT_LE(block.length(), kBound + 2);
  }
}

// The copy button copies what the engine said: a line cut for the screen goes whole to the
// clipboard, as an engine's option line of 1,033 characters. With nothing said, the
// clipboard keeps what it held.
TEST_F(DetailPaneTest, TheCopyButtonCopiesTheLinesWhole) {
  const QString option = "option UCI_Variant type combo default xiangqi" + QString(" var x").repeated(164) + " end\r\n";
  ASSERT_EQ(option.size(), 1035);  // 1,033 characters and the line end
  auto* copy = pane_.findChild<QPushButton*>(ControlName(CWorkSpaceBarDetail::COPY_ID));
  ASSERT_NE(copy, nullptr);
  const struct {
    const char* name;
    QStringList entries;  // newest first
    QString copied;
  } cases[] = {
      {"a long line among short ones",
       {"id name Engine\r\n" + option + "ucciok\r\n", Entry(1)},
       "id name Engine\n" + option.chopped(2) + "\nucciok\n" + Shown(1)},
      {"pieces of one line without blanks",
       {QString(3000, u'x'), QString(2000, u'y')},
       QString(3000, u'x') + "\n" + QString(2000, u'y') + "\n"},
      {"nothing said", {}, "kept"},
  };
  pane_.show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QGuiApplication::clipboard()->setText("kept");
    pane_.SetEntries(c.entries);
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied);
  }
  EXPECT_TRUE(pane_.ThinkingText().isEmpty());
}

// A flooding engine's entries carry the language file's labels: in a right-to-left script, or
// with an emoji beyond the first plane. However many come, the pane keeps exactly the newest
// entries, each whole, and no undo history of a text that no one edits.
TEST_F(DetailPaneTest, AFloodKeepsTheNewestEntriesWithRightToLeftLabelsAndEmoji) {
  const struct {
    const char* name;
    std::string ini;
  } languages[] = {
      {"right to left", "\xEF\xBB\xBF[Mainframe]\nfront_think=ئالدىنقى ئويلىنىش\ndepth=چوڭقۇرلۇق：\n"},
      {"emoji", "\xEF\xBB\xBF[Mainframe]\nfront_think=前台思考 🐉\ndepth=层数🀄：\n"},
  };
  constexpr int kKeep = 50;
  auto* thinking = pane_.findChild<QTextEdit*>(ControlName(CWorkSpaceBarDetail::THINKING_ID));
  ASSERT_NE(thinking, nullptr);
  pane_.show();
  for (const auto& language : languages) {
    SCOPED_TRACE(language.name);
    lang_.LoadIni(dir_.Write("lang_gb.ini", language.ini));
    const QString label = LangText(u"Mainframe", u"front_think");
    const auto entry = [&label](int n) {
      return label + " " + LangText(u"Mainframe", u"depth") + QString::number(n) + "\r\n\r\n";
    };
    pane_.SetEntries({});
    QStringList kept;  // newest first
    int made = 0;
    for (int chunk = 0; chunk < 300; ++chunk) {
      QStringList entries;
      for (int i = 0; i <= chunk % 4; ++i) entries.prepend(entry(++made));
      pane_.PrependEntries(entries, kKeep);
      kept = (entries + kept).mid(0, kKeep);
    }
    const QString text = pane_.ThinkingText();
    EXPECT_EQ(text.count(label), kKeep);
    EXPECT_TRUE(text == kept.join("").replace("\r\n", "\n")) << text.size() << " characters shown";
    EXPECT_EQ(thinking->document()->availableUndoSteps(), 0);
  }
}

// The pane's links are drawn in the theme's link colour, also after the theme changes.
TEST_F(DetailPaneTest, LinksTakeTheThemesLinkColour) {
  auto* copy = pane_.findChild<QPushButton*>(ControlName(CWorkSpaceBarDetail::COPY_ID));
  ASSERT_NE(copy, nullptr);
  copy->setText(QStringLiteral("██████"));
  copy->resize(copy->sizeHint());
  // 11 is the dark Carbon theme, 2 a light one.
  for (int theme : {11, 2}) {
    SCOPED_TRACE(theme);
    SetVisualTheme(theme);
    QCoreApplication::processEvents();
    const QColor link = QApplication::palette().color(QPalette::Link);
    const QImage shot = copy->grab().toImage();
    bool drawn = false;
    for (int y = 0; y < shot.height() && !drawn; ++y)
      for (int x = 0; x < shot.width() && !drawn; ++x) drawn = QColor(shot.pixel(x, y)) == link;
    EXPECT_TRUE(drawn) << link.name().toStdString();
  }
  SetVisualTheme(0);
}

// The first line of an editor's text, all selected, as the editor paints it.
template <class Editor>
double SelectedLineContrast(Editor& editor) {
  editor.selectAll();
  QTextCursor end(editor.document());
  end.movePosition(QTextCursor::EndOfLine);
  const QRect line = editor.cursorRect(QTextCursor(editor.document())).united(editor.cursorRect(end));
  return PaintedContrast(GrabWithSharpLetters(editor, *editor.viewport()), line.adjusted(2, 0, -2, 0));
}

// Both texts keep their own light base; what the person selects there reads on every theme,
// also on one chosen after the pane was made.
TEST_F(DetailPaneTest, SelectedTextCanBeReadOnEveryTheme) {
  pane_.resize(400, 300);
  pane_.show();
  pane_.SetEntries({QStringLiteral("深度 12 分数 35 炮二平五")});
  pane_.SetComment("中炮对屏风马");
  auto* thinking = pane_.findChild<QTextEdit*>(ControlName(CWorkSpaceBarDetail::THINKING_ID));
  auto* comment = pane_.findChild<QPlainTextEdit*>(ControlName(CWorkSpaceBarDetail::COMMENT_ID));
  ASSERT_TRUE(thinking && comment);
  for (int theme = 0; theme < VisualThemeNames().size(); ++theme) {
    SCOPED_TRACE(VisualThemeNames()[theme].toStdString());
    SetVisualTheme(theme);
    QCoreApplication::processEvents();
    EXPECT_GE(SelectedLineContrast(*thinking), 4.5);
    EXPECT_GE(SelectedLineContrast(*comment), 4.5);
  }
  SetVisualTheme(0);
}

}  // namespace

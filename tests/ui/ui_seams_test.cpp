#include "ui_seams.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>
#include <filesystem>
#include <string>
#include <vector>

#include "child_subreaper.h"
#include "qt_path.h"
#include "temp_program_dir.h"

namespace {

// Stands in for the desktop's program: takes the addresses the desktop is given, and notes
// whether this process was still the subreaper of what it starts while the desktop started it.
class DesktopProbe : public QObject {
  Q_OBJECT
 public:
  explicit DesktopProbe(const std::vector<QString>& schemes) : schemes_(schemes) {
    for (const QString& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "Open");
  }
  ~DesktopProbe() override {
    for (const QString& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
  }

  std::vector<QUrl> urls;
  std::vector<bool> adopting;

 public slots:
  void Open(const QUrl& url) {
    urls.push_back(url);
    int subreaper = 0;
    prctl(PR_GET_CHILD_SUBREAPER, &subreaper, 0, 0, 0);
    adopting.push_back(subreaper != 0);
  }

 private:
  std::vector<QString> schemes_;
};

// The Qt seams, but boxes are noted instead of shown.
class BoxNotingSeams : public CUiSeams {
 public:
  BoxNotingSeams() { SetUiSeams(this); }
  ~BoxNotingSeams() override { SetUiSeams(nullptr); }
  MessageAnswer MessageBox(QWidget*, const QString& text, const QString&, MessageButtons) override {
    boxes.push_back(text);
    return MessageAnswer::Ok;
  }
  std::vector<QString> boxes;
};

// While the desktop starts its program for a file or a web address, this process stays the
// subreaper of what it started: what an engine orphans meanwhile still comes back to it.
TEST(UiSeams, OpeningAnAddressLeavesThisProcessTheSubreaper) {
  ASSERT_TRUE(BecomeChildSubreaper());
  TempProgramDir dir;
  const std::filesystem::path page = dir.Write("help.html", "<html></html>\n");
  DesktopProbe desktop({"file", "https"});
  const QUrl urls[] = {PathToFileUrl(page), QUrl("https://example.org/")};
  for (const QUrl& url : urls) EXPECT_TRUE(Ui().OpenUrl(url)) << url.toString().toStdString();
  EXPECT_EQ(desktop.urls, std::vector<QUrl>(std::begin(urls), std::end(urls)));
  EXPECT_EQ(desktop.adopting, std::vector<bool>(std::size(urls), true));
}

// A file of a program folder whose name is GBK, UTF-8 or plain: the desktop is given the
// address of the file by its own bytes, so it finds the file that was checked; a file that is
// not there is given to nobody and gets a box with its name.
TEST(UiSeams, OpenProgramFileNamesTheFileByItsOwnBytes) {
  TempProgramDir dir;
  BoxNotingSeams seams;
  DesktopProbe desktop({"file"});
  const struct {
    const char* name;
    std::string folder;
  } cases[] = {
      {"GBK", "\xC6\xE5\xC5\xCC 100%"},
      {"UTF-8", "\xE6\xA3\x8B\xE7\x9B\x98 #1"},
      {"plain", "program"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path page = dir.Write(std::filesystem::path(c.folder) / "help.html", "<html></html>\n");
    desktop.urls.clear();
    seams.boxes.clear();

    EXPECT_TRUE(OpenProgramFile(nullptr, page));
    ASSERT_EQ(desktop.urls.size(), 1u);
    const QUrl& url = desktop.urls[0];
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString(), page.string());
    EXPECT_TRUE(seams.boxes.empty());

    EXPECT_FALSE(OpenProgramFile(nullptr, page.parent_path() / "missing.html"));
    EXPECT_EQ(desktop.urls.size(), 1u);
    ASSERT_EQ(seams.boxes.size(), 1u);
    EXPECT_TRUE(seams.boxes[0].contains("missing.html"));
  }
  // A name Qt can tell, as such, is the address Qt itself makes of it.
  EXPECT_EQ(PathToFileUrl(dir.Path() / "\xE6\xA3\x8B.html"),
            QUrl::fromLocalFile(PathToQString(dir.Path() / "\xE6\xA3\x8B.html")));
}

}  // namespace

#include "ui_seams_test.moc"

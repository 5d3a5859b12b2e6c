#include "ui_seams.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_subreaper.h"
#include "process_runs.h"
#include "process_table.h"
#include "qt_path.h"
#include "temp_program_dir.h"
#include "test_script.h"
#include "wait_limit.h"

namespace {

// The lines of a file; none when it cannot be read.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream text(file);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// Stands in for the desktop's opener, first on PATH while it lives: it notes each address it is
// given, a line each, and leaves a browser in a session of its own, whose process id it notes.
class DesktopStandIn {
 public:
  explicit DesktopStandIn(const TempProgramDir& dir)
      : addresses_(dir.Path() / "addresses"), browsers_(dir.Path() / "browsers") {
    const std::filesystem::path opener = WriteScript(
        dir, "bin/xdg-open",
        "printf '%s\\n' \"$@\" >>'" + addresses_.string() + "'\n(setsid sleep 1000 </dev/null >/dev/null 2>&1 & echo $! >>'" +
            browsers_.string() + "')");
    if (const char* path = std::getenv("PATH")) path_ = path;
    setenv("PATH", (opener.parent_path().string() + ":" + path_).c_str(), 1);
  }
  ~DesktopStandIn() {
    setenv("PATH", path_.c_str(), 1);
    KillAll(PidsIn(browsers_));
  }
  DesktopStandIn(const DesktopStandIn&) = delete;
  DesktopStandIn& operator=(const DesktopStandIn&) = delete;

  // The addresses once count of them have come, and the browsers once as many have started.
  std::vector<std::string> Addresses(std::size_t count) const {
    WaitUntil([&] { return LinesOf(addresses_).size() >= count; });
    return LinesOf(addresses_);
  }
  std::vector<pid_t> Browsers(std::size_t count) const {
    WaitUntil([&] { return PidsIn(browsers_).size() >= count; });
    return PidsIn(browsers_);
  }

 private:
  std::filesystem::path addresses_;
  std::filesystem::path browsers_;
  std::string path_;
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

// The desktop's opener runs outside the program, started through the launcher, with the
// address as it is, and so does the browser it leaves: neither comes back to the program,
// whose end leaves the browser running. An address of another kind opens nothing.
TEST(UiSeams, AnAddressOpensOutsideTheProgramAndItsBrowserRunsOn) {
  ASSERT_TRUE(StartDesktopLauncher());
  ASSERT_TRUE(BecomeChildSubreaper());
  TempProgramDir dir;
  const DesktopStandIn desktop(dir);
  const std::filesystem::path page = dir.Write("help.html", "<html></html>\n");
  const QUrl urls[] = {PathToFileUrl(page), QUrl("https://example.org/a%20b?c=d")};
  EXPECT_FALSE(Ui().OpenUrl(QUrl("ftp://example.org/")));
  for (const QUrl& url : urls) EXPECT_TRUE(Ui().OpenUrl(url)) << url.toString().toStdString();
  std::vector<std::string> expected;
  for (const QUrl& url : urls) expected.push_back(url.toEncoded().toStdString());
  EXPECT_EQ(desktop.Addresses(2), expected);
  const std::vector<pid_t> browsers = desktop.Browsers(2);
  ASSERT_EQ(browsers.size(), 2u);
  for (pid_t browser : browsers) EXPECT_FALSE(DescendsFrom(browser, getpid())) << browser;
  EndOrphans();
  for (pid_t browser : browsers) EXPECT_TRUE(ProcessRuns(browser)) << browser;
}

// A sound plays outside the program, started through the launcher, with the program's
// environment of the moment: what the sound library starts for it, here the program that the
// library's configuration pipes the sound to, which leaves a server behind, descends from no
// process of the program, and the server runs on after the program's end.
TEST(UiSeams, ASoundPlaysOutsideTheProgramAndWhatTheSoundLibraryStartsRunsOn) {
  ASSERT_TRUE(StartDesktopLauncher());
  ASSERT_TRUE(BecomeChildSubreaper());
  TempProgramDir dir;
  const std::string serverPid = (dir.Path() / "server.pid").string();
  const std::filesystem::path config =
      dir.Write("asound.conf",
                "pcm.!default {\n type file\n slave.pcm { type null }\n format raw\n"
                " file \"|sh -c '(setsid sleep 1000 </dev/null >/dev/null 2>&1 & echo $! >" +
                    serverPid + "); cat >/dev/null'\"\n}\n");
  setenv("CANBERRA_DRIVER", "alsa", 1);
  setenv("ALSA_CONFIG_PATH", config.c_str(), 1);
  Ui().PlaySound(std::filesystem::path(XQ_PROGRAM_DIR) / "snd" / "mov.wav");
  unsetenv("ALSA_CONFIG_PATH");
  unsetenv("CANBERRA_DRIVER");
  std::vector<pid_t> server;
  ASSERT_TRUE(WaitUntil([&] { return (server = PidsIn(serverPid)).size() == 1; }));
  EXPECT_FALSE(DescendsFrom(server[0], getpid()));
  EndOrphans();
  EXPECT_TRUE(ProcessRuns(server[0]));
  KillAll(server);
}

// A file of a program folder whose name is GBK, UTF-8 or plain: the desktop is given the
// address of the file by its own bytes, so it finds the file that was checked; a file that is
// not there is given to nobody and gets a box with its name.
TEST(UiSeams, OpenProgramFileNamesTheFileByItsOwnBytes) {
  ASSERT_TRUE(StartDesktopLauncher());
  TempProgramDir dir;
  BoxNotingSeams seams;
  const DesktopStandIn desktop(dir);
  const struct {
    const char* name;
    std::string folder;
  } cases[] = {
      {"GBK", "\xC6\xE5\xC5\xCC 100%"},
      {"UTF-8", "\xE6\xA3\x8B\xE7\x9B\x98 #1"},
      {"plain", "program"},
  };
  std::size_t opened = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path page = dir.Write(std::filesystem::path(c.folder) / "help.html", "<html></html>\n");
    seams.boxes.clear();

    EXPECT_TRUE(OpenProgramFile(nullptr, page));
    const std::vector<std::string> addresses = desktop.Addresses(++opened);
    ASSERT_EQ(addresses.size(), opened);
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(addresses.back()));
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString(), page.string());
    EXPECT_TRUE(seams.boxes.empty());

    EXPECT_FALSE(OpenProgramFile(nullptr, page.parent_path() / "missing.html"));
    ASSERT_EQ(seams.boxes.size(), 1u);
    EXPECT_TRUE(seams.boxes[0].contains("missing.html"));
  }
  EXPECT_EQ(desktop.Addresses(opened).size(), opened) << "a missing file was given to nobody";
  // A name Qt can tell, as such, is the address Qt itself makes of it.
  EXPECT_EQ(PathToFileUrl(dir.Path() / "\xE6\xA3\x8B.html"),
            QUrl::fromLocalFile(PathToQString(dir.Path() / "\xE6\xA3\x8B.html")));
}

}  // namespace


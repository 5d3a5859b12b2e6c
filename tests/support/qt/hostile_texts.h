// Texts from outside (game files, engines, the language file) that a window must show as they
// are: rich text that would load a picture, links, big fonts, a table of 2,000 rows, a text
// of 200,000 characters, control characters, line breaks and GBK bytes. With the checks that
// a label shows one plainly and that a window stays on its screen.
#pragma once

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QTextDocument>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Tells whether a file was opened: rich text naming it as a picture makes Qt read it, which
// is how such a text once read /dev/zero without end. A regular file keeps a broken test
// from hanging.
class OpenedFileProbe {
 public:
  explicit OpenedFileProbe(std::filesystem::path path) : path_(std::move(path)) {
    std::ofstream(path_, std::ios::binary) << "not a picture";
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0 || ::inotify_add_watch(fd_, path_.c_str(), IN_OPEN) < 0) ADD_FAILURE() << "no inotify watch";
  }
  ~OpenedFileProbe() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenedFileProbe(const OpenedFileProbe&) = delete;
  OpenedFileProbe& operator=(const OpenedFileProbe&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Whether the file was opened since the last call.
  bool Opened() {
    bool opened = false;
    alignas(inotify_event) char events[4096];
    while (::read(fd_, events, sizeof events) > 0) opened = true;
    return opened;
  }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

struct HostileText {
  const char* name;
  std::string gbk;  // the bytes as a game file holds them
};

// The texts; `picture` is the file the picture text names.
inline std::vector<HostileText> HostileTexts(const std::filesystem::path& picture) {
  std::string table = "<table>";
  std::string lines;
  for (int row = 0; row < 2000; ++row) {
    table += "<tr><td>row " + std::to_string(row) + "</td></tr>";
    lines += "line " + std::to_string(row) + "\n";
  }
  table += "</table>";
  return {
      {"picture", "<img src=\"" + picture.string() + "\">"},
      {"link", "<a href=\"https://example.com/\">link</a>"},
      {"big font", "<span style=\"font-size:200px\">name</span>"},
      {"table", table},
      {"huge", std::string(200000, 'W')},
      {"control characters", "\x01\x1b[31mred\x7f"},
      {"lines", lines},
      {"gbk", "\xba\xec<b>\xb7\xbd</b>"},  // 红<b>方</b>
      {"broken gbk", "\x81<i>x</i>\xff"},
  };
}

// The label shows its text as plain text: no rich-text document, which would load pictures
// and follow links.
inline void ExpectPlainLabel(const QLabel& label) {
  EXPECT_EQ(label.textFormat(), Qt::PlainText) << label.objectName().toStdString();
  EXPECT_EQ(label.findChild<QTextDocument*>(), nullptr) << label.objectName().toStdString();
}

inline void ExpectEveryLabelPlain(const QWidget& window) {
  for (const QLabel* label : window.findChildren<QLabel*>()) ExpectPlainLabel(*label);
}

// The label holds text as it is and shows it plainly.
inline void ExpectShownPlainly(const QLabel& label, const QString& text) {
  // Compared without printing: a failure would print 200,000 characters.
  EXPECT_TRUE(label.text() == text) << label.objectName().toStdString() << " holds another text";
  ExpectPlainLabel(label);
}

// A view of one line shows the text with its line breaks as blanks, whole or its start with an
// ellipsis.
inline void ExpectOneLineOf(const QString& shown, const QString& text) {
  QString line = text;
  line.replace(u'\n', u' ');
  const bool whole = shown == line;
  const bool start = shown.endsWith(QChar(0x2026)) && line.startsWith(shown.chopped(1));
  EXPECT_TRUE(whole || start) << "shows " << shown.size() << " characters of " << text.size();
}

// What a tool tip shows: Qt reads a tip that looks like rich text as rich text.
inline QString ShownToolTip(const QString& tip) {
  if (!Qt::mightBeRichText(tip)) return tip;
  QTextDocument document;
  document.setHtml(tip);
  return document.toPlainText();
}

// The window, shown and painted, fits on its screen and could be made no larger than it; a
// window whose ordinary size is larger than the test screen must keep to that size.
inline void ExpectWithinScreen(QWidget& window, QSize ordinary = {}) {
  window.show();
  QCoreApplication::processEvents();
  window.grab();
  const QSize limit = window.screen()->availableGeometry().size().expandedTo(ordinary);
  const std::string name = window.objectName().toStdString();
  EXPECT_LE(window.width(), limit.width()) << name;
  EXPECT_LE(window.height(), limit.height()) << name;
  EXPECT_LE(window.minimumSizeHint().width(), limit.width()) << name;
  EXPECT_LE(window.minimumSizeHint().height(), limit.height()) << name;
}

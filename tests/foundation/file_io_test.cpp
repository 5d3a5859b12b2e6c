#include "file_io.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "file_size_limit.h"
#include "read_guard.h"
#include "temp_program_dir.h"
#include "unique_fd.h"

using namespace std::string_literals;

namespace {

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// In a child process: root gives up its rights, so that file permissions apply to it.
void AsUnprivilegedUser() {
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(2);
}

// The kind of what stands at path, links not followed: 'f' file, 'd' folder, 'p' FIFO,
// 'c' character device, 's' socket, 'l' link, '-' nothing.
char KindAt(const std::filesystem::path& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return '-';
  if (S_ISREG(st.st_mode)) return 'f';
  if (S_ISDIR(st.st_mode)) return 'd';
  if (S_ISFIFO(st.st_mode)) return 'p';
  if (S_ISCHR(st.st_mode)) return 'c';
  if (S_ISSOCK(st.st_mode)) return 's';
  return S_ISLNK(st.st_mode) ? 'l' : '?';
}

// A listening socket's name in the file system; it stays when the socket is closed.
bool MakeSocketFile(const std::filesystem::path& path) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (!fd || path.native().size() >= sizeof(address.sun_path)) return false;
  path.native().copy(address.sun_path, path.native().size());
  return ::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

// The name of the temporary file that a save killed midway leaves in `folder`.
std::string KilledSavesLeftover(const std::filesystem::path& folder) {
  const std::vector<std::string> before = FilesIn(folder);
  const pid_t child = ::fork();
  if (child == 0) {
    const FileSizeLimit limit(4);
    std::signal(SIGXFSZ, SIG_DFL);
    WriteFileReplacing(folder / "killed.xml", "more than four bytes");
    std::_Exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFSIGNALED(status) || WTERMSIG(status) != SIGXFSZ)
    return {};
  std::vector<std::string> left;
  for (const std::string& name : FilesIn(folder))
    if (std::find(before.begin(), before.end(), name) == before.end()) left.push_back(name);
  return left.size() == 1 ? left.front() : std::string();
}

}  // namespace

class FileIo : public ::testing::Test {
 protected:
  TempProgramDir dir_;
};

TEST_F(FileIo, ReadTextFile) {
  std::string text = "old";
  EXPECT_EQ(ReadTextFile("", text), -70);
  EXPECT_EQ(ReadTextFile(dir_.Path() / "missing.txt", text), -10);
  EXPECT_EQ(ReadTextFile(dir_.Path(), text), -10);  // a folder opens but cannot be read

  EXPECT_EQ(ReadTextFile(dir_.Write("a.txt", "l1\r\nl2\rl3\n"), text), 0);
  EXPECT_EQ(text, "l1\nl2\rl3\n");
  EXPECT_EQ(ReadTextFile(dir_.Write("empty.txt", ""), text), 0);
  EXPECT_EQ(text, "");
}

// Only regular files are read: a FIFO without a writer, a folder or a device is refused at
// once, and the buffers are left as a failed read leaves them.
TEST_F(FileIo, ReadersTakeOnlyRegularFiles) {
  for (const NonRegularFile& file : NonRegularFiles()) {
    const std::filesystem::path path = dir_.Path() / file.kind;
    ASSERT_TRUE(file.make(path)) << file.kind;
    std::string text = "old";
    EXPECT_EQ(ReadWithoutWaiting(path, [&] { return ReadTextFile(path, text, 1000); }), -10) << file.kind;
    EXPECT_EQ(text, "") << file.kind;
    std::string bytes(4, 'x');
    EXPECT_EQ(ReadWithoutWaiting(path, [&] { return ReadBinaryFile(path, bytes); }), -10) << file.kind;
  }
}

TEST_F(FileIo, ReadTextFileKeepsEachChunkUpToItsZeroByte) {
  // First chunk of 100000 bytes holds a zero; the second chunk is short.
  std::string first = std::string(10, 'x') + "\0"s + std::string(99989, 'y');
  std::string text;
  ASSERT_EQ(ReadTextFile(dir_.Write("zero.txt", first + "zz"), text), 0);
  EXPECT_EQ(text, std::string(10, 'x') + "zz");

  // A short last chunk adds only its own bytes, and a CR LF across the chunk border
  // still becomes LF.
  std::string big = std::string(99999, 'a') + "\r\nbcd";
  ASSERT_EQ(ReadTextFile(dir_.Write("big.txt", big), text), 0);
  EXPECT_EQ(text, std::string(99999, 'a') + "\nbcd");
}

TEST_F(FileIo, ReadBinaryFile) {
  auto file = dir_.Write("data.bin", "ab\0cd"s);
  std::vector<char> buffer(5, 'x');
  EXPECT_EQ(ReadBinaryFile("", buffer), -70);
  EXPECT_EQ(ReadBinaryFile(file, std::span<char>()), -70);
  EXPECT_EQ(ReadBinaryFile(dir_.Path() / "missing.bin", buffer), -10);
  EXPECT_EQ(ReadBinaryFile(file, buffer), 0);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "ab\0cd"s);

  std::string prefix(2, 'x');
  EXPECT_EQ(ReadBinaryFile(file, prefix), 0);
  EXPECT_EQ(prefix, "ab");

  std::string longer(8, 'x');
  EXPECT_EQ(ReadBinaryFile(file, longer), -10);  // the file holds fewer bytes
}

TEST_F(FileIo, WriteFileReplacing) {
  auto path = dir_.Path() / "config.xml";
  EXPECT_EQ(WriteFileReplacing(path, "first"), 0);
  EXPECT_EQ(WriteFileReplacing(path, "second\r\n"), 0);
  EXPECT_EQ(dir_.Read("config.xml"), "second\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "config.xml.tmp"));

  EXPECT_EQ(WriteFileReplacing("", "x"), -13);
  EXPECT_EQ(WriteFileReplacing(dir_.Path() / "no" / "such.xml", "x"), -13);
  EXPECT_EQ(WriteFileReplacing(dir_.Path(), "x"), -13);  // a folder
  // When the new content cannot be written, the old content stays and no file is left.
  {
    FileSizeLimit limit(4);
    EXPECT_EQ(WriteFileReplacing(path, "third"), -13);
  }
  EXPECT_EQ(dir_.Read("config.xml"), "second\r\n");
  EXPECT_EQ(FilesIn(dir_.Path()), std::vector<std::string>{"config.xml"});
}

TEST_F(FileIo, WriteFileReplacingNeverFollowsAPlantedLink) {
  const auto victim = dir_.Write("victim.txt", "precious");
  auto path = dir_.Path() / "game.xml";
  for (const char* planted : {"game.xml.tmp", ".game.xml.tmp", "game.tmp"})
    std::filesystem::create_symlink(victim, dir_.Path() / planted);
  EXPECT_EQ(WriteFileReplacing(path, "saved"), 0);
  EXPECT_EQ(dir_.Read("game.xml"), "saved");
  EXPECT_EQ(dir_.Read("victim.txt"), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(dir_.Path() / "game.xml.tmp"));
  EXPECT_EQ(FilesIn(dir_.Path()).size(), 5u);  // nothing left over
}

TEST_F(FileIo, WriteFileReplacingTakesTheLongestNames) {
  const std::string name = std::string(248, 'n') + ".xml";  // 252 bytes
  EXPECT_EQ(WriteFileReplacing(dir_.Path() / name, "first"), 0);
  EXPECT_EQ(WriteFileReplacing(dir_.Path() / name, "second"), 0);
  EXPECT_EQ(dir_.Read(name), "second");
  EXPECT_EQ(FilesIn(dir_.Path()), std::vector<std::string>{name});
}

TEST_F(FileIo, WriteFileReplacingWritesThroughSymbolicLinks) {
  struct Case {
    const char* name;
    std::filesystem::path link;  // as stored in the link
    std::filesystem::path target;
  } cases[] = {
      {"relative link into another folder", "dotfiles/config.xml", "dotfiles/config.xml"},
      {"absolute link", dir_.Path() / "abs/config.xml", "abs/config.xml"},
      {"link to a link", "second-link.xml", "end/config.xml"},
      {"link to a file not made yet", "later/config.xml", "later/config.xml"},
  };
  std::filesystem::create_directories(dir_.Path() / "end");
  std::filesystem::create_directories(dir_.Path() / "later");
  std::filesystem::create_symlink("end/config.xml", dir_.Path() / "second-link.xml");
  dir_.Write("dotfiles/config.xml", "old");
  dir_.Write("abs/config.xml", "old");
  dir_.Write("end/config.xml", "old");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto link = dir_.Path() / "config.xml";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(c.link, link);
    ASSERT_EQ(WriteFileReplacing(link, c.name), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), c.link);
    EXPECT_EQ(dir_.Read(c.target), c.name);
    EXPECT_EQ(FilesIn(dir_.Path() / c.target.parent_path()), std::vector<std::string>{"config.xml"});
  }
  // A loop of links cannot be written.
  std::filesystem::create_symlink("loop-b", dir_.Path() / "loop-a");
  std::filesystem::create_symlink("loop-a", dir_.Path() / "loop-b");
  EXPECT_EQ(WriteFileReplacing(dir_.Path() / "loop-a", "x"), -13);
}

TEST_F(FileIo, WriteFileReplacingKeepsThePermissions) {
  using std::filesystem::perms;
  auto path = dir_.Path() / "kept.xml";
  for (perms mode : {perms(0600), perms(0640), perms(0604), perms(0660)}) {
    SCOPED_TRACE(int(mode));
    dir_.Write("kept.xml", "old");
    std::filesystem::permissions(path, mode);
    ASSERT_EQ(WriteFileReplacing(path, "new"), 0);
    EXPECT_EQ(dir_.Read("kept.xml"), "new");
    EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
  }
  // A new file gets what the creation mask leaves of read and write for everyone.
  mode_t mask = ::umask(022);
  ASSERT_EQ(WriteFileReplacing(dir_.Path() / "fresh.xml", "new"), 0);
  ::umask(mask);
  EXPECT_EQ(std::filesystem::status(dir_.Path() / "fresh.xml").permissions(), perms(0644));
}

TEST_F(FileIo, WriteFileReplacingRefusesAFileTheUserCannotWrite) {
  // The folder is open to everyone, so only the file's own permission can stop the save.
  std::filesystem::permissions(dir_.Path(), std::filesystem::perms::all);
  auto path = dir_.Write("read-only.xml", "old");
  std::filesystem::permissions(path, std::filesystem::perms(0444));
  EXPECT_EXIT(
      {
        AsUnprivilegedUser();
        std::_Exit(WriteFileReplacing(path, "new") == -13 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(dir_.Read("read-only.xml"), "old");
  EXPECT_EQ(FilesIn(dir_.Path()), std::vector<std::string>{"read-only.xml"});
}

// Only a regular file is replaced, also at the end of a link; a FIFO, a device, a socket or
// a folder, reached directly or through a link, is refused and left as it was. The device is
// one of the test's own, so that a broken save replaces nothing of the machine's.
TEST_F(FileIo, WriteFileReplacingReplacesOnlyRegularFiles) {
  const struct {
    const char* name;
    char kind;
    std::function<bool(const std::filesystem::path&)> make;
  } targets[] = {
      {"fifo", 'p', [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"folder", 'd', [](const std::filesystem::path& p) { return std::filesystem::create_directory(p); }},
      {"socket", 's', MakeSocketFile},
      // Making a device node needs root; the machine's null device's numbers.
      {"device", 'c',
       [](const std::filesystem::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
  };
  for (const auto& target : targets) {
    SCOPED_TRACE(target.name);
    const TempProgramDir dir;
    const std::filesystem::path node = dir.Path() / target.name;
    if (!target.make(node)) {
      ASSERT_STREQ(target.name, "device") << "only a device needs rights the test may lack";
      ASSERT_NE(::geteuid(), 0u);
      continue;
    }
    const std::filesystem::path link = dir.Path() / "link.xml";
    std::filesystem::create_symlink(target.name, link);
    for (const std::filesystem::path& path : {node, link}) {
      SCOPED_TRACE(path.filename().string());
      EXPECT_EQ(WriteFileReplacing(path, "saved"), -13);
    }
    EXPECT_EQ(KindAt(node), target.kind);
    EXPECT_EQ(KindAt(link), 'l');
    EXPECT_EQ(std::filesystem::read_symlink(link), target.name);
    std::vector<std::string> names{target.name, "link.xml"};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(FilesIn(dir.Path()), names) << "no temporary file stays";
  }
  // A link to a regular file stays followed.
  const auto kept = dir_.Write("kept.xml", "old");
  std::filesystem::create_symlink("kept.xml", dir_.Path() / "link.xml");
  EXPECT_EQ(WriteFileReplacing(dir_.Path() / "link.xml", "new"), 0);
  EXPECT_EQ(dir_.Read("kept.xml"), "new");
  EXPECT_EQ(KindAt(dir_.Path() / "link.xml"), 'l');
}

// A save killed midway leaves its temporary file; the next save to that folder removes it,
// and nothing else: not the person's own files, however much their names look like one, not
// a save still going on (it holds a lock on its file), not a link, a FIFO or a folder under
// such a name, not another folder's.
TEST_F(FileIo, WriteFileReplacingRemovesOnlyTheTemporaryFilesOfKilledSaves) {
  const std::string killed = KilledSavesLeftover(dir_.Path());
  ASSERT_FALSE(killed.empty());
  EXPECT_EQ(dir_.Read(killed), "more");

  const auto victim = dir_.Write("elsewhere/victim.txt", "precious");
  const std::string elsewhere = KilledSavesLeftover(dir_.Path() / "elsewhere");
  ASSERT_FALSE(elsewhere.empty());
  // Names a save left once, now taken by something else; and one a save is still writing.
  std::vector<std::string> taken;
  for (int i = 0; i < 4; ++i) {
    taken.push_back(KilledSavesLeftover(dir_.Path()));
    ASSERT_FALSE(taken.back().empty());
    std::filesystem::remove(dir_.Path() / taken.back());
  }
  ASSERT_EQ(::mkfifo((dir_.Path() / taken[0]).c_str(), 0600), 0);
  std::filesystem::create_directory(dir_.Path() / taken[1]);
  std::filesystem::create_symlink(victim, dir_.Path() / taken[2]);
  const UniqueFd busy(::open(dir_.Write(taken[3], "half").c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_EQ(::flock(busy.Get(), LOCK_EX | LOCK_NB), 0);
  // The person's own files, some named much like temporary files.
  std::vector<std::string> own{".save-MyNotes1", ".save-12345678", ".save-abc",  ".save-zZ09aB7q",
                               "save-abcdefgh",  killed + "x",     "x" + killed, killed + ".bak"};
  std::string lookalike = killed;
  lookalike.back() = lookalike.back() == 'a' ? 'b' : 'a';
  own.push_back(lookalike);
  for (const std::string& name : own) dir_.Write(name, "mine");

  ASSERT_EQ(WriteFileReplacing(dir_.Path() / "other.xml", "saved"), 0);
  std::vector<std::string> expected = own;
  expected.insert(expected.end(), taken.begin(), taken.end());
  expected.push_back("elsewhere");
  expected.push_back("other.xml");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(dir_.Path()), expected);
  for (const std::string& name : own) EXPECT_EQ(dir_.Read(name), "mine") << name;
  EXPECT_EQ(dir_.Read("elsewhere/victim.txt"), "precious");
  EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "elsewhere" / elsewhere));
}

// Saves into one folder at once, each of them clearing what killed saves left there, never
// take one another's temporary files.
TEST_F(FileIo, SavesIntoOneFolderAtOnceAllSucceed) {
  constexpr int kSavers = 4;
  constexpr int kSaves = 400;
  std::vector<int> failures(kSavers, 0);
  {
    std::vector<std::jthread> savers;
    for (int saver = 0; saver < kSavers; ++saver)
      savers.emplace_back([&, saver] {
        const std::filesystem::path path = dir_.Path() / ("file" + std::to_string(saver) + ".xml");
        for (int i = 0; i < kSaves; ++i)
          if (WriteFileReplacing(path, std::to_string(i)) != 0) ++failures[saver];
      });
  }
  EXPECT_EQ(failures, std::vector<int>(kSavers, 0));
  EXPECT_EQ(FilesIn(dir_.Path()), (std::vector<std::string>{"file0.xml", "file1.xml", "file2.xml", "file3.xml"}));
  EXPECT_EQ(dir_.Read("file3.xml"), std::to_string(kSaves - 1));
}

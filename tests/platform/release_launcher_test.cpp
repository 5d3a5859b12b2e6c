#include "release_launcher.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "child_subreaper.h"
#include "process_runs.h"
#include "process_table.h"
#include "test_script.h"
#include "wait_limit.h"

extern char** environ;

namespace {

// A job that writes to the file its argument names its process id, its parent's, its
// session's and the value of XQ_JOB_NOTE in its environment.
void NoteWhereItRuns(const std::string& file) {
  const char* note = std::getenv("XQ_JOB_NOTE");
  std::ofstream(file + ".part") << getpid() << ' ' << getppid() << ' ' << getsid(0) << ' ' << (note ? note : "-")
                                << '\n';
  std::filesystem::rename(file + ".part", file);
}

void NeverGiven(const std::string&) {}

// The launcher as each test of this binary starts it, before the thread of the subreaper; a
// test started after another in one process finds it running.
void StartLauncher() { ASSERT_TRUE(StartReleaseLauncher({&NoteWhereItRuns})); }

// A script that leaves a process in a session of its own, as a browser started by the desktop
// does, and writes its process id to pidFile.
std::string WriteOpener(const TempProgramDir& dir, const std::string& name, const std::string& pidFile) {
  return WriteScript(dir, name, "(setsid sleep 1000 </dev/null >/dev/null 2>&1 & echo $! >'" + pidFile + "')");
}

// What the launcher starts, and all that starts, does not descend from the program: handed to
// the launcher, it is no orphan of the program, and the program's end leaves it running, while
// what an engine orphans meanwhile still comes back to the program and ends with the engine.
TEST(ReleaseLauncher, WhatItStartsRunsOnWhileWhatAnEngineOrphansEndsWithIt) {
  StartLauncher();
  ASSERT_TRUE(BecomeChildSubreaper());
  TempProgramDir dir;
  const std::string tag = dir.Path().string();
  auto engine = CChildProcess::Start(
      WriteScript(dir, "orphaner",
                  "while :; do (sh -c 'sleep 1000; : " + tag + "' </dev/null >/dev/null 2>&1 &); sleep 0.005; done"));
  ASSERT_NE(engine, nullptr);
  const std::string browserPid = (dir.Path() / "browser.pid").string();
  ASSERT_EQ(LaunchReleased({WriteOpener(dir, "opener", browserPid)}), 0);
  std::vector<pid_t> browser;
  ASSERT_TRUE(WaitUntil([&] { return (browser = PidsIn(browserPid)).size() == 1; }));
  EXPECT_FALSE(DescendsFrom(browser[0], getpid()));

  engine->End(std::chrono::milliseconds(0));
  EXPECT_TRUE(WaitUntil([&] { return ProcessesNamed(tag).empty(); })) << ProcessesNamed(tag).size() << " orphans left";
  EndOrphans();
  EXPECT_TRUE(ProcessRuns(browser[0]));
  KillAll(browser);
  KillAllNamed(tag);
}

// A program runs when the launcher can run it, looked for in the PATH the program has at the
// moment; else the launcher's answer says why.
TEST(ReleaseLauncher, SaysWhetherTheProgramRuns) {
  StartLauncher();
  TempProgramDir dir;
  const std::string ran = (dir.Path() / "ran").string();
  WriteScript(dir, "on-path", "echo \"$@\" >'" + ran + "'");
  const std::string plain = dir.Write("plain", "#!/bin/sh\n").string();
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.Path().string() + ":" + path).c_str(), 1);
  const struct {
    std::vector<std::string> arguments;
    int answer;
  } cases[] = {
      {{"on-path", "an argument"}, 0},
      {{"not-on-path"}, ENOENT},
      {{plain}, EACCES},
      {{}, EINVAL},
      {{"on-path", std::string("two\0parts", 9)}, EINVAL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments[0]);
    EXPECT_EQ(LaunchReleased(c.arguments), c.answer);
  }
  setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(ran); }));
  std::string line;
  std::getline(std::ifstream(ran), line);
  EXPECT_EQ(line, "an argument");
}

// A job the launcher was given runs in a child of the launcher, in a session of its own, with
// the environment the program has when it asks; a job it was not given is refused.
TEST(ReleaseLauncher, RunsTheJobsItWasGivenAwayFromTheProgram) {
  StartLauncher();
  TempProgramDir dir;
  const std::string note = (dir.Path() / "note").string();
  setenv("XQ_JOB_NOTE", "asked", 1);
  EXPECT_FALSE(RunReleasedJob(&NeverGiven, note));
  ASSERT_TRUE(RunReleasedJob(&NoteWhereItRuns, note));
  unsetenv("XQ_JOB_NOTE");
  ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(note); }));
  pid_t job = 0;
  pid_t parent = 0;
  pid_t session = 0;
  std::string seen;
  std::ifstream(note) >> job >> parent >> session >> seen;
  EXPECT_EQ(seen, "asked");
  EXPECT_EQ(session, job);
  EXPECT_NE(parent, getpid());
  EXPECT_FALSE(DescendsFrom(parent, getpid())) << "the launcher";
}

// An engine that copies the program's environment, and whatever of this program's another
// process of the user shows in its environment but the marks of own children, onto two
// daemons in sessions of their own, and writes their process ids to pidFile: the first keeps
// the engine's own environment besides, the second has nothing else. Each is handed to the
// program at once, for the shell that starts it ends. Then it writes a line and stays.
std::string WriteForger(const TempProgramDir& dir, const std::string& pidFile) {
  const std::string copied = (dir.Path() / "copied").string();
  const auto daemon = [&](const std::string& env) {
    return "xargs -0 -a '" + copied + "' sh -c '" + env +
           " \"$@\" setsid sleep 1000 </dev/null >/dev/null 2>&1 & echo $! >>\"" + pidFile + "\"' forger\n";
  };
  return WriteScript(
      dir, "forger",
      "{ cat /proc/$PPID/environ; cat /proc/[0-9]*/environ | grep -z '^VQCHESS_' | grep -zv '^VQCHESS_CHILD_MARK='; }"
      " 2>/dev/null | sort -zu >'" +
          copied + "'\n" + daemon("env") + daemon("env -i") + "echo ready\nexec sleep 1000");
}

// The forger's engine end, as at a switch, ends the daemon that kept its environment; the
// program's end the other, while a browser the launcher started runs on.
TEST(ReleaseLauncher, AnEngineThatCopiesWhatItCanReadLeavesNothing) {
  StartLauncher();
  ASSERT_TRUE(BecomeChildSubreaper());
  TempProgramDir dir;
  const std::string browserPid = (dir.Path() / "browser.pid").string();
  ASSERT_EQ(LaunchReleased({WriteOpener(dir, "opener", browserPid)}), 0);
  std::vector<pid_t> browser;
  ASSERT_TRUE(WaitUntil([&] { return (browser = PidsIn(browserPid)).size() == 1; }));
  const std::string pids = (dir.Path() / "daemons.pids").string();
  auto engine = CChildProcess::Start(WriteForger(dir, pids));
  ASSERT_NE(engine, nullptr);
  std::vector<pid_t> left;
  ASSERT_TRUE(WaitUntil([&] { return (left = PidsIn(pids)).size() == 2; }));

  engine->End(std::chrono::milliseconds(0));
  EXPECT_TRUE(WaitUntilEnded(left[0])) << "the daemon with the engine's environment";
  EndOrphans();
  EXPECT_TRUE(WaitUntilEnded(left[1])) << "the daemon with nothing but what it copied";
  EXPECT_TRUE(ProcessRuns(browser[0]));
  KillAll(left);
  KillAll(browser);
}

// The name the process gave itself; empty once it has gone.
std::string NameOf(pid_t pid) {
  std::string name;
  std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/comm"), name);
  return name;
}

// A program that starts and ends as the real one does (fixtures/launching_program.cpp),
// around the forger and a browser: once it has ended, so has its launcher, and so has all the
// forger left, while the browser runs on.
TEST(ReleaseLauncher, EndsWithTheProgramAndLeavesWhatItStartedRunning) {
  TempProgramDir dir;
  const std::string browserPid = (dir.Path() / "browser.pid").string();
  const std::string pids = (dir.Path() / "daemons.pids").string();
  int input[2];
  int output[2];
  ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  std::string program = XQ_LAUNCHING_PROGRAM;
  std::string opener = WriteOpener(dir, "opener", browserPid);
  std::string forger = WriteForger(dir, pids);
  char* argv[] = {program.data(), opener.data(), forger.data(), nullptr};
  pid_t started = 0;
  ASSERT_EQ(posix_spawn(&started, program.c_str(), &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  char said[16] = {};
  EXPECT_GT(read(output[0], said, sizeof said - 1), 0);
  EXPECT_STREQ(said, "ready\n");
  std::vector<pid_t> browser;
  std::vector<pid_t> left;
  ASSERT_TRUE(WaitUntil([&] { return (browser = PidsIn(browserPid)).size() == 1 && (left = PidsIn(pids)).size() == 2; }));
  pid_t launcher = 0;
  ASSERT_TRUE(WaitUntil([&] { return NameOf(launcher = FindProcess(browser[0])->parent) == "vqchess-launch"; }));

  close(input[1]);
  int status = 0;
  ASSERT_EQ(waitpid(started, &status, 0), started);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  for (pid_t pid : left) EXPECT_TRUE(WaitUntilEnded(pid)) << pid;
  EXPECT_TRUE(WaitUntilEnded(launcher));
  EXPECT_TRUE(ProcessRuns(browser[0]));
  close(output[0]);
  KillAll(left);
  KillAll(browser);
}

}  // namespace

// A console run stopped by a signal in the middle of a batch: it dies by that signal, as the shell
// that started it expects, keeps the outputs it finished, reports no success and leaves no temporary
// file; killed outright, it leaves no temporary file either, or, where the file system refuses unnamed
// files, none that outlives the next run writing in that folder. A stop signal its parent ignored
// (nohup, a background job) does not stop it, and a stop during the key wait gives the terminal back.
#include "platform/stale_temporaries.h"
#include "platform/temporary_names.h"
#include "platform/unique_fd.h"
#include "support/images.h"
#include "support/lock_holder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utmp.h>

namespace {

using namespace std::chrono_literals;

constexpr int kBatchSize = 24;

class ConsoleInterruptionTest : public ::testing::Test {
protected:
  void SetUp() override {
    RunCommand("mkdir -p " + Quote(dir.File("in")) + " " + Quote(dir.File("out")));
    for (int i = 0; i < kBatchSize; ++i)
      SaveBmp(MakeColourful(1200, 900), dir.File("in/" + std::to_string(100 + i) + ".bmp"));
  }

  struct Outcome {
    int status = -1;          // as waitpid gives it
    size_t finishedWhenSent;  // outputs already finished when the signals went out
  };

  // Starts the run with its output into a file, with `ignored` set to be ignored as a parent such as
  // nohup leaves them, and sends `signals` once a first output is finished.
  Outcome RunAndSend(std::initializer_list<int> signals, const std::string& threads,
                     std::initializer_list<int> ignored = {}) {
    const pid_t child = fork();
    if (child == 0) {
      const int log = open(dir.File("log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(log, STDOUT_FILENO);
      for (int signal : ignored) std::signal(signal, SIG_IGN);
      setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
      execl(VANTOREL_EXE, VANTOREL_EXE, "-i", dir.File("in").c_str(), "-o", dir.File("out").c_str(), "-c", "png",
            threads.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    WaitForAFinishedOutput();
    Outcome outcome{-1, FinishedOutputs()};
    for (int signal : signals) kill(child, signal);
    if (waitpid(child, &outcome.status, 0) != child) outcome.status = -1;
    return outcome;
  }

  void WaitForAFinishedOutput() const {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (FinishedOutputs() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(2ms);
  }

  std::vector<std::string> Outputs() const { return ListFolder(dir.File("out")); }
  // Outputs under their own names ("123.png"); a temporary file is named briefly before its rename.
  size_t FinishedOutputs() const {
    const std::vector<std::string> names = Outputs();
    return std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.size() == 7; });
  }
  void ExpectOnlyFinishedOutputs() const {
    for (const std::string& name : Outputs()) {
      EXPECT_TRUE(name.size() == 7 && name.ends_with(".png")) << name;  // no temporary file
      EXPECT_EQ(IdentifySize(dir.File("out/" + name)), "1200x900") << name;
    }
  }
  std::string Log() const {
    const std::vector<uint8_t> log = ReadBytes(dir.File("log.txt"));
    return {log.begin(), log.end()};
  }
  void EmptyOutputs() const {
    RunCommand("rm -f " + Quote(dir.File("out")) + "/* " + Quote(dir.File("out")) + "/.[!.]*");
  }

  ScratchFolder dir;
};

bool EndedBy(int status, int signal) { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }

TEST_F(ConsoleInterruptionTest, AStopSignalEndsTheRunByThatSignalAndLeavesOnlyFinishedOutputs) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const std::string threads : {"--threads=1", "--threads=0"}) {
      EmptyOutputs();
      const Outcome outcome = RunAndSend({signal}, threads);
      EXPECT_TRUE(EndedBy(outcome.status, signal)) << signal << threads << ": status " << outcome.status;
      EXPECT_GE(Outputs().size(), 1u);
      EXPECT_LT(Outputs().size(), size_t{kBatchSize}) << "the run was not stopped: " << signal << threads;
      ExpectOnlyFinishedOutputs();
      EXPECT_EQ(Log().find("Conversion complete"), std::string::npos);
    }
  }
}

TEST_F(ConsoleInterruptionTest, AKilledRunLeavesNoTemporaryFile) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    EmptyOutputs();
    EXPECT_TRUE(EndedBy(RunAndSend({SIGKILL}, "--threads=0").status, SIGKILL));
    ExpectOnlyFinishedOutputs();
  }
}

// Under nohup SIGHUP is ignored, and a script's background job ignores SIGINT: the run goes on to
// its end, while a signal its parent left alone still stops it.
TEST_F(ConsoleInterruptionTest, AStopSignalIgnoredByTheParentStaysIgnored) {
  const Outcome outcome = RunAndSend({SIGHUP, SIGINT}, "--threads=0", {SIGHUP, SIGINT});
  ASSERT_LT(outcome.finishedWhenSent, size_t{kBatchSize}) << "the run ended before the signals were sent";
  ASSERT_TRUE(WIFEXITED(outcome.status)) << outcome.status;
  EXPECT_EQ(WEXITSTATUS(outcome.status), 0);
  EXPECT_EQ(FinishedOutputs(), size_t{kBatchSize});
  EXPECT_NE(Log().find("Files converted: 24 of 24\n"), std::string::npos) << Log();

  EmptyOutputs();
  EXPECT_TRUE(EndedBy(RunAndSend({SIGTERM}, "--threads=0", {SIGHUP}).status, SIGTERM));
  EXPECT_LT(Outputs().size(), size_t{kBatchSize});
}

// Ctrl+C reaches the shell and the program alike; the shell ends its loop only when the program
// died by the signal, not when it merely exited with 130.
TEST_F(ConsoleInterruptionTest, CtrlCStopsAShellLoopAroundTheProgram) {
  const std::string run =
      Quote(VANTOREL_EXE) + " -q -i " + Quote(dir.File("in")) + " -o " + Quote(dir.File("out")) + " -c png --threads=1";
  const std::string script =
      "for i in 1 2 3; do " + run + "; echo \"after run $i\" >> " + Quote(dir.File("trace.txt")) + "; done";
  const pid_t shell = fork();
  if (shell == 0) {
    setpgid(0, 0);  // a process group of its own, as a terminal's foreground job has
    setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    execl("/bin/bash", "bash", "-c", script.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(shell, shell);
  WaitForAFinishedOutput();
  const size_t finishedWhenSent = FinishedOutputs();
  kill(-shell, SIGINT);  // what the terminal does on Ctrl+C
  int status = 0;
  ASSERT_EQ(waitpid(shell, &status, 0), shell);
  ASSERT_LT(finishedWhenSent, size_t{kBatchSize}) << "the first run ended before Ctrl+C";
  EXPECT_TRUE(EndedBy(status, SIGINT)) << status;
  EXPECT_FALSE(FileExists(dir.File("trace.txt"))) << "the loop went on";
}

// A pseudo-terminal: the program's side, and the side behind it that a terminal window holds.
struct PseudoTerminal {
  PseudoTerminal() { openpty(&primary, &secondary, nullptr, nullptr, nullptr); }
  ~PseudoTerminal() {
    if (primary >= 0) close(primary);
    if (secondary >= 0) close(secondary);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  termios Settings() const {
    termios now{};
    tcgetattr(secondary, &now);
    return now;
  }
  int primary = -1;
  int secondary = -1;
};

// The pause at the end of a run (and after an error line) reads a key in raw mode; a stop signal
// meanwhile ends the program by that signal with the terminal's settings as they were before.
TEST_F(ConsoleInterruptionTest, AStopDuringTheKeyWaitGivesTheTerminalBack) {
  const std::string source = dir.File("in/100.bmp"), out = dir.File("out");
  struct Case {
    std::vector<const char*> arguments;
    int signal;
  } cases[] = {
      {{"-p", "-q", "-i", source.c_str(), "-o", out.c_str(), "-c", "png"}, SIGTERM},
      {{"-p", "-q", "-i", source.c_str(), "-o", out.c_str(), "-c", "png"}, SIGHUP},
      {{"-p", "-i"}, SIGTERM},  // the pause after an error line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.arguments.size()) + " arguments, signal " + std::to_string(c.signal));
    const PseudoTerminal terminal;
    ASSERT_GE(terminal.secondary, 0);
    const termios before = terminal.Settings();
    ASSERT_TRUE((before.c_lflag & ICANON) && (before.c_lflag & ECHO));
    std::vector<char*> argv{const_cast<char*>(VANTOREL_EXE)};
    for (const char* argument : c.arguments) argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      close(terminal.primary);
      if (login_tty(terminal.secondary) != 0) _exit(126);  // the terminal as its standard streams
      setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
      execv(VANTOREL_EXE, argv.data());
      _exit(127);
    }
    // The program's lines are read off the terminal as they come, so that it never waits on it.
    fcntl(terminal.primary, F_SETFL, O_NONBLOCK);
    bool raw = false;
    for (const auto deadline = std::chrono::steady_clock::now() + 60s;
         !raw && std::chrono::steady_clock::now() < deadline;) {
      char screen[256];
      while (read(terminal.primary, screen, sizeof screen) > 0) {}
      raw = (terminal.Settings().c_lflag & ICANON) == 0;
      if (!raw) std::this_thread::sleep_for(5ms);
    }
    EXPECT_TRUE(raw) << "the key wait never began";
    kill(child, c.signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(EndedBy(status, c.signal)) << status;
    const termios after = terminal.Settings();
    EXPECT_TRUE(after.c_lflag & ICANON);
    EXPECT_TRUE(after.c_lflag & ECHO);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
  }
}

// A named temporary file that a killed run left (where unnamed files are refused) is removed by the
// next run that writes in its folder; the locked one of a run still at work there stays.
TEST_F(ConsoleInterruptionTest, TheNextRunRemovesTheTemporaryFilesAKilledRunLeft) {
  const std::string live = TemporaryFileName("bfdaaaaaaa", "png");
  const std::string left = dir.File("out/" + TemporaryFileName("bfdaaaaaaa", "png"));
  WriteBytes(left, {'h', 'a', 'l', 'f'});
  {
    const UniqueFd fd(open(left.c_str(), O_WRONLY | O_CLOEXEC));
    MarkAsTemporary(fd.Get());  // as the killed run marked it
  }
  const LockHolder writer(dir.File("out/" + live));
  ASSERT_TRUE(writer.Locked());
  std::string output;
  EXPECT_EQ(RunCommand("XDG_RUNTIME_DIR=" + Quote(dir.Path()) + " " + Quote(VANTOREL_EXE) + " -q -i " +
                           Quote(dir.File("in/100.bmp")) + " -o " + Quote(dir.File("out")) + " -c png",
                       &output),
            0)
      << output;
  EXPECT_EQ(Outputs(), (std::vector<std::string>{live, "100.png"}));
}

}  // namespace

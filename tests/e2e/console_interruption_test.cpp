// A console run stopped by a signal in the middle of a batch: it ends at once with 128 + the
// signal's number, keeps the outputs it finished, reports no success and leaves no temporary file;
// killed outright, it leaves no temporary file either, or, where the file system refuses unnamed
// files, none that outlives the next run writing in that folder.
#include "support/images.h"
#include "support/lock_holder.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class ConsoleInterruptionTest : public ::testing::Test {
protected:
  void SetUp() override {
    RunCommand("mkdir -p " + Quote(dir.File("in")) + " " + Quote(dir.File("out")));
    for (int i = 0; i < 24; ++i) SaveBmp(MakeColourful(1200, 900), dir.File("in/" + std::to_string(100 + i) + ".bmp"));
  }

  // Starts the run with its output into a file and sends `signal` once a first output is finished.
  // Gives the exit status, or 128 + the number of the signal that ended it.
  int RunAndSend(int signal, const std::string& threads) {
    const pid_t child = fork();
    if (child == 0) {
      const int log = open(dir.File("log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(log, STDOUT_FILENO);
      setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
      execl(VANTOREL_EXE, VANTOREL_EXE, "-i", dir.File("in").c_str(), "-o", dir.File("out").c_str(), "-c", "png",
            threads.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (FinishedOutputs() == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    kill(child, signal);
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  std::vector<std::string> Outputs() const { return ListFolder(dir.File("out")); }
  // Outputs under their own names ("123.png"); a temporary file is named briefly before its rename.
  size_t FinishedOutputs() const {
    const std::vector<std::string> names = Outputs();
    return std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.size() == 7; });
  }

  ScratchFolder dir;
};

TEST_F(ConsoleInterruptionTest, AStopSignalEndsTheRunAndLeavesOnlyFinishedOutputs) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const std::string threads : {"--threads=1", "--threads=0"}) {
      RunCommand("rm -f " + Quote(dir.File("out")) + "/* " + Quote(dir.File("out")) + "/.[!.]*");
      EXPECT_EQ(RunAndSend(signal, threads), 128 + signal) << signal << threads;
      const std::vector<std::string> outputs = Outputs();
      EXPECT_GE(outputs.size(), 1u);
      EXPECT_LT(outputs.size(), 24u) << "the run was not stopped: " << signal << threads;
      for (const std::string& name : outputs) {
        EXPECT_TRUE(name.size() == 7 && name.ends_with(".png")) << name;  // no temporary file
        EXPECT_EQ(IdentifySize(dir.File("out/" + name)), "1200x900") << name;
      }
      const std::vector<uint8_t> log = ReadBytes(dir.File("log.txt"));
      EXPECT_EQ(std::string(log.begin(), log.end()).find("Conversion complete"), std::string::npos);
    }
  }
}

TEST_F(ConsoleInterruptionTest, AKilledRunLeavesNoTemporaryFile) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    RunCommand("rm -f " + Quote(dir.File("out")) + "/*");
    EXPECT_EQ(RunAndSend(SIGKILL, "--threads=0"), 128 + SIGKILL);
    for (const std::string& name : Outputs()) {
      EXPECT_TRUE(name.size() == 7 && name.ends_with(".png")) << name;
      EXPECT_EQ(IdentifySize(dir.File("out/" + name)), "1200x900") << name;
    }
  }
}

// A named temporary file that a killed run left (where unnamed files are refused) is removed by the
// next run that writes in its folder; the locked one of a run still at work there stays.
TEST_F(ConsoleInterruptionTest, TheNextRunRemovesTheTemporaryFilesAKilledRunLeft) {
  const std::string live = ".vantorel-bfdaaaaaaazxcvb.png";
  WriteBytes(dir.File("out/.vantorel-bfdaaaaaaaqwert.png"), {'h', 'a', 'l', 'f'});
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

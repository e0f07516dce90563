// Whole console runs with several files converted at once give the files of a one-at-a-time run,
// byte for byte: failures mixed in, "%n%" and "%rnd%" in names and in the watermark, and the
// writers whose library cannot save two files at once (xpm) fed colourful images, on which a mix-up
// shows in nearly every file.
#include "support/images.h"
#include "support/other_user.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <utility>

namespace {

struct Batch {
  const char* what;
  int files;  // named 10.bmp, 11.bmp, ...; every fourth in a subfolder
  unsigned width, height;
  bool withFailures;  // every fifth file is no bitmap
  const char* options;
  std::vector<const char*> threads;  // compared with "1"; "0" is one helper a core
  int status;
  size_t outputs;  // in the output folder, a subfolder counting as one
};

TEST(ConsoleThreads, ManyAtOnceGiveTheFilesOfAOneAtATimeRun) {
  const Batch batches[] = {
      {"numbers",
       14,
       40,
       30,
       true,
       "-c png --filename-mask=%n%_%rnd%_%filename%.%ext% --wm-text='%n% %rnd%' --wm-font=DejaVu\\ Sans",
       {"0", "2", "5"},
       2,
       10},  // 9 files and the subfolder
      {"xpm", 6, 500, 375, false, "-c xpm", {"4"}, 0, 6},
      // Each file needs about a third of the budget: helpers wait for one another's memory.
      {"memory budget", 10, 1400, 1000, true, "-c png --memory-budget=60", {"4"}, 2, 8},
  };
  for (const Batch& batch : batches) {
    ScratchFolder dir;
    RunCommand("mkdir -p " + Quote(dir.File("in")));
    for (int i = 0; i < batch.files; ++i) {
      const std::string folder = i % 4 == 3 ? "in/sub/" : "in/";
      RunCommand("mkdir -p " + Quote(dir.File(folder)));
      const std::string name = dir.File(folder + std::to_string(10 + i) + ".bmp");
      if (batch.withFailures && i % 5 == 2) WriteBytes(name, std::vector<uint8_t>(60, 'x'));
      else SaveBmp(MakeColourful(batch.width + i, batch.height), name);
    }
    std::string debugOne;
    std::vector<const char*> threadCounts = {"1"};
    threadCounts.insert(threadCounts.end(), batch.threads.begin(), batch.threads.end());
    for (const std::string threads : threadCounts) {
      const std::string out = dir.File("out" + threads);
      RunCommand("mkdir -p " + Quote(out));
      std::string output;
      const int status = RunCommand(
          "cd " + Quote(dir.Path()) + " && VANTOREL_RANDOM_SEED=77 XDG_RUNTIME_DIR=" + Quote(dir.Path()) + " " +
              Quote(VANTOREL_EXE) + " -d -i in -o " + Quote(out) + " " + batch.options + " --threads=" + threads,
          &output);
      EXPECT_EQ(status, batch.status) << batch.what << " " << output;
      // Debug lines name each folder's own files: compare them with the folder's name taken out.
      for (size_t at; (at = output.find(out)) != std::string::npos;) output.replace(at, out.size(), "OUT");
      if (threads == "1") {
        debugOne = output;
        continue;
      }
      EXPECT_EQ(output, debugOne) << batch.what << " " << threads;
      std::string differences;
      EXPECT_EQ(RunCommand("diff -rq " + Quote(dir.File("out1")) + " " + Quote(out), &differences), 0)
          << batch.what << " " << threads << "\n"
          << differences;
      EXPECT_EQ(ListFolder(out), ListFolder(dir.File("out1"))) << batch.what << " " << threads;
    }
    EXPECT_EQ(ListFolder(dir.File("out1")).size(), batch.outputs) << batch.what;
  }
}

}  // namespace

namespace {

// Converts every bitmap of `dir`/in into a fresh folder under `prefix` (a command put before the
// program: a limit, another user); gives the exit status and the files written. Each run has a
// fresh runtime folder, so that another user's run finds no lock file it may not open.
std::pair<int, std::vector<std::string>> LimitedRun(const ScratchFolder& dir, const std::string& prefix,
                                                    const std::string& threads) {
  const std::string out = dir.File("out");
  const std::string runtime = dir.File("runtime");
  RunCommand("rm -rf " + Quote(out) + " " + Quote(runtime) + " && mkdir -m 777 " + Quote(out) + " " + Quote(runtime));
  std::string output;
  const int status =
      RunCommand("cd " + Quote(dir.Path()) + " && XDG_RUNTIME_DIR=" + Quote(runtime) + " " + prefix + " " +
                     Quote(VANTOREL_EXE) + " -q -i in -o " + Quote(out) + " -c png --threads=" + threads,
                 &output);
  EXPECT_EQ(output, "") << prefix;  // quiet: a word would be an error
  return {status, ListFolder(out)};
}

}  // namespace

// Helpers never take what a one-at-a-time run needs: short of descriptors, threads or memory, the
// run converts exactly the files that one at a time converts.
TEST(ConsoleThreads, ShortResourcesConvertWhatOneAtATimeConverts) {
  ScratchFolder dir;
  RunCommand("mkdir -p " + Quote(dir.File("in")) + " && chmod 777 " + Quote(dir.Path()));
  for (int i = 0; i < 40; ++i) SaveBmp(MakeColourful(60, 40), dir.File("in/" + std::to_string(100 + i) + ".bmp"));
  const auto one = LimitedRun(dir, "", "1");
  ASSERT_EQ(one.first, 0);
  ASSERT_EQ(one.second.size(), 40u);
  EXPECT_EQ(LimitedRun(dir, "prlimit --nofile=40", "256"), one);
  EXPECT_EQ(LimitedRun(dir, "prlimit --nofile=40", "100000"), one);
  // The process limit counts the threads of every process of a user: run as an otherwise idle one.
  if (const std::string why = WhyNoOtherUser({VANTOREL_EXE, dir.Path()}); !why.empty())
    GTEST_SKIP() << "the process limit is not tried: " << why;
  for (const char* processes : {"1", "3"})
    EXPECT_EQ(LimitedRun(dir, std::string("prlimit --nproc=") + processes + " " + kAsOtherUser, "50"), one)
        << processes;
}

// Large images under an address-space limit that one conversion at a time fits in.
TEST(ConsoleThreads, ShortMemoryConvertsWhatOneAtATimeConverts) {
  ScratchFolder dir;
  RunCommand("mkdir -p " + Quote(dir.File("in")));
  SaveBmp(MakeColourful(4000, 3000), dir.File("in/a.bmp"));
  for (const char* name : {"b", "c", "d", "e", "f"})
    RunCommand("ln " + Quote(dir.File("in/a.bmp")) + " " + Quote(dir.File(std::string("in/") + name + ".bmp")));
  const std::string limit = "prlimit --as=" + std::to_string(300 << 20);
  const auto one = LimitedRun(dir, limit, "1");
  ASSERT_EQ(one.first, 0);
  ASSERT_EQ(one.second.size(), 6u);
  EXPECT_EQ(LimitedRun(dir, limit, "8"), one);
}

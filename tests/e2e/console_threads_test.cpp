// Whole console runs with several files converted at once give the files of a one-at-a-time run,
// byte for byte: failures mixed in, "%n%" and "%rnd%" in names and in the watermark.
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleThreads, ManyAtOnceGiveTheFilesOfAOneAtATimeRun) {
  ScratchFolder dir;
  RunCommand("mkdir -p " + Quote(dir.File("in/sub")));
  for (int i = 0; i < 14; ++i) {
    const std::string name = dir.File((i % 4 == 3 ? "in/sub/" : "in/") + std::to_string(10 + i) + ".bmp");
    if (i % 5 == 2) WriteBytes(name, std::vector<uint8_t>(60, 'x'));  // no bitmap: fails
    else SaveBmp(MakeColourful(40 + i, 30), name);
  }
  std::string debugOne;
  for (const std::string threads : {"1", "0", "2", "5"}) {
    const std::string out = dir.File("out" + threads);
    RunCommand("mkdir -p " + Quote(out));
    std::string output;
    const int status = RunCommand("cd " + Quote(dir.Path()) + " && VANTOREL_RANDOM_SEED=77 XDG_RUNTIME_DIR=" +
                                      Quote(dir.Path()) + " " + Quote(VANTOREL_EXE) + " -d -i in -o " + Quote(out) +
                                      " -c png --filename-mask=%n%_%rnd%_%filename%.%ext% --wm-text='%n% %rnd%'" +
                                      " --wm-font=DejaVu\\ Sans --threads=" + threads,
                                  &output);
    EXPECT_EQ(status, 2) << output;
    // Debug lines name each folder's own files: compare them with the folder's name taken out.
    for (size_t at; (at = output.find(out)) != std::string::npos;) output.replace(at, out.size(), "OUT");
    if (threads == "1") {
      debugOne = output;
      continue;
    }
    EXPECT_EQ(output, debugOne) << threads;
    std::string differences;
    EXPECT_EQ(RunCommand("diff -r " + Quote(dir.File("out1")) + " " + Quote(out), &differences), 0) << differences;
    EXPECT_EQ(ListFolder(out), ListFolder(dir.File("out1")));
  }
  EXPECT_EQ(ListFolder(dir.File("out1")).size(), 10u);  // 9 files and the subfolder
}

}  // namespace

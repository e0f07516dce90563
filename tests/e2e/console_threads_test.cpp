// Whole console runs with several files converted at once give the files of a one-at-a-time run,
// byte for byte: failures mixed in, "%n%" and "%rnd%" in names and in the watermark, and the
// writers whose library cannot save two files at once (xpm) fed colourful images, on which a mix-up
// shows in nearly every file.
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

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
      {"numbers", 14, 40, 30, true,
       "-c png --filename-mask=%n%_%rnd%_%filename%.%ext% --wm-text='%n% %rnd%' --wm-font=DejaVu\\ Sans",
       {"0", "2", "5"}, 2, 10},  // 9 files and the subfolder
      {"xpm", 6, 500, 375, false, "-c xpm", {"4"}, 0, 6},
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
      const int status = RunCommand("cd " + Quote(dir.Path()) + " && VANTOREL_RANDOM_SEED=77 XDG_RUNTIME_DIR=" +
                                        Quote(dir.Path()) + " " + Quote(VANTOREL_EXE) + " -d -i in -o " + Quote(out) +
                                        " " + batch.options + " --threads=" + threads,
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
          << batch.what << " " << threads << "\n" << differences;
      EXPECT_EQ(ListFolder(out), ListFolder(dir.File("out1"))) << batch.what << " " << threads;
    }
    EXPECT_EQ(ListFolder(dir.File("out1")).size(), batch.outputs) << batch.what;
  }
}

}  // namespace

// Files whose declared size or settings would need more memory than the budget fail alone, before
// anything is allocated for them, with the reason; the files after them still convert. The figures
// before the budget came from a security review: 3.16 GB for a 1,082-byte RLE8 file of 1 × 2^28
// pixels, 534 MB (3.6 GB with a frame) for a 1 KB 16384² file to jpg, and a process killed at 21 GB
// for a 40 × 30 bitmap resized to 100000².
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

namespace {

constexpr long kMostKilobytes = 200 * 1024;

// An RLE8 bitmap of any declared size whose stream ends at once: about 1 KB whatever its size.
std::vector<uint8_t> TinyRle8(uint32_t width, uint32_t height) {
  std::vector<uint8_t> file(14 + 40 + 1024 + 4, 0);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  put32(10, 14 + 40 + 1024);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  file[26] = 1;  // planes
  file[28] = 8;  // bits a pixel
  file[30] = 1;  // RLE8
  put32(34, 4);
  file[file.size() - 4] = 0;  // end of line, end of bitmap
  file[file.size() - 3] = 0;
  file[file.size() - 2] = 0;
  file[file.size() - 1] = 1;
  return file;
}

struct Measured {
  int status = -1;
  long maxRssKilobytes = 0;
  std::string output;
};

// Runs the program through the shell, which becomes it (exec), and takes its peak resident size.
Measured MeasuredRun(const ScratchFolder& dir, const std::string& arguments) {
  const std::string log = dir.File("run.log");
  const std::string command = "cd " + Quote(dir.Path()) + " && XDG_RUNTIME_DIR=" + Quote(dir.Path()) + " exec " +
                              Quote(VANTOREL_EXE) + " " + arguments + " >" + Quote(log) + " 2>&1";
  Measured measured;
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child) return measured;
  measured.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  measured.maxRssKilobytes = usage.ru_maxrss;
  const std::vector<uint8_t> bytes = ReadBytes(log);
  measured.output.assign(bytes.begin(), bytes.end());
  return measured;
}

struct Reproduction {
  const char* what;
  std::vector<uint8_t> source;
  const char* options;
  bool laterConverts;  // the file after it is small enough under the same options
};

TEST(ConsoleMemoryBudget, TooLargeFilesFailAloneAndSmall) {
  std::vector<uint8_t> small;
  {
    ScratchFolder made;
    SaveBmp(MakeColourful(40, 30), made.File("s.bmp"));
    small = ReadBytes(made.File("s.bmp"));
  }
  const Reproduction reproductions[] = {
      {"1 × 2^28 RLE8 to bmp", TinyRle8(1, 1u << 28), "-c bmp", true},
      {"16384² to jpg", TinyRle8(16384, 16384), "-c jpg", true},
      {"16384² to jpg with a frame", TinyRle8(16384, 16384), "-c jpg --fr-solid-left=20", true},
      {"40 × 30 to 100000²", small, "-c bmp --width=100000 --height=100000", false},
  };
  for (const Reproduction& r : reproductions) {
    ScratchFolder dir;
    RunCommand("mkdir -p " + Quote(dir.File("in")) + " " + Quote(dir.File("out")));
    WriteBytes(dir.File("in/a.bmp"), r.source);
    SaveBmp(MakeColourful(64, 48), dir.File("in/b.bmp"));  // after it in the run
    // A budget a small machine would give, so that the outcome does not depend on this one's memory.
    const Measured run = MeasuredRun(dir, std::string("-d -i in -o out --memory-budget=1000 ") + r.options);
    EXPECT_EQ(run.status, r.laterConverts ? 2 : 1) << r.what << "\n" << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("Processing: .*a\\.bmp\nSaving As: \n"
                                                         "Not OK: needs about [0-9]+ MB, more than the memory "
                                                         "budget of 1000 MB\n")))
        << r.what << "\n"
        << run.output;
    EXPECT_LT(run.maxRssKilobytes, kMostKilobytes) << r.what;
    if (!r.laterConverts) {
      EXPECT_EQ(ListFolder(dir.File("out")), std::vector<std::string>{}) << r.what;
      continue;
    }
    const std::string later = "b." + std::string(r.options).substr(3, 3);
    EXPECT_EQ(ListFolder(dir.File("out")), std::vector<std::string>{later}) << r.what;
    EXPECT_EQ(IdentifySize(dir.File("out/" + later)), "64x48") << r.what;
  }
}

// The estimate stays above what a conversion really takes: its figure, read from a refusal, against
// the peak of the same conversion allowed to run, less the peak of converting a tiny file.
TEST(ConsoleMemoryBudget, TheEstimateCoversWhatAConversionTakes) {
  const char* const cases[] = {
      "-c png --rotation=30",
      "-c jpg --fr-solid-left=20 --wm-text=x --wm-font=DejaVu\\ Sans",
      "-c dds",
      "-c j2k",
      "-c gif",
      "-c tiff --width=3000 --height=2000 --resize-algorithm=lanczos",
      "-c bmp --rotation=10 --rotation-type=advanced",
  };
  ScratchFolder dir;
  RunCommand("mkdir -p " + Quote(dir.File("out")));
  SaveBmp(MakeColourful(1600, 1200), dir.File("big.bmp"));
  SaveBmp(MakeColourful(4, 3), dir.File("tiny.bmp"));
  for (const char* options : cases) {
    const Measured refused = MeasuredRun(dir, std::string("-d -i big.bmp -o out --memory-budget=1 ") + options);
    std::smatch needed;
    ASSERT_TRUE(std::regex_search(refused.output, needed, std::regex("needs about ([0-9]+) MB")))
        << options << refused.output;
    const Measured tiny = MeasuredRun(dir, std::string("-i tiny.bmp -o out ") + options);
    const Measured converted = MeasuredRun(dir, std::string("-i big.bmp -o out ") + options);
    ASSERT_EQ(converted.status, 0) << options << converted.output;
    const long used = converted.maxRssKilobytes - tiny.maxRssKilobytes;
    std::printf("%s: needs about %s MB, took %ld kB above a tiny file\n", options, needed[1].str().c_str(), used);
    EXPECT_LE(used, std::stol(needed[1]) * 1024) << options;
  }
}

}  // namespace

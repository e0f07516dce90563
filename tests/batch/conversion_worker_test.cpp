#include "batch/conversion_worker.h"
#include "batch/folder_collection.h"
#include "batch/foreseen_replacements.h"
#include "batch_fixture.h"
#include "engine/drawing_module.h"
#include "engine/run_preparation.h"
#include "settings/random_numbers.h"
#include "settings/value_keywords.h"
#include "support/described_run.h"
#include "support/images.h"
#include "support/time_zone.h"

#include <IL/il.h>
#include <IL/ilu.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

time_t ModificationTime(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
}

}  // namespace

class ConversionWorkerTest : public BatchTest {
protected:
  static void SetUpTestSuite() {
    ilInit();
    iluInit();
  }
  void SetUp() override {
    BatchTest::SetUp();
    job.outputExtension = "png";
    mkdir(dir.File("in").c_str(), 0755);
    mkdir(dir.File("out").c_str(), 0755);
    job.outputFolder = dir.File("out/");
  }
  // The worker's task over the input list, as the settings and the job describe the run now.
  BackgroundTask::Body Worker() {
    run_ = DescribedRun();
    run_.sparesInputs = sparesInputs;  // as the window decides it after asking
    entries_.assign(inputList.begin(), inputList.end());
    return [this](BatchProgress& progress) { ConversionWorker(run_, entries_, next_, progress); };
  }
  // Runs the worker to its end and, as a front end does, keeps the numbers the next run starts from.
  int Convert() {
    const int converted = Run(Worker());
    job.sequenceNumber = next_.sequence;
    job.randomNumber = next_.random;
    return converted;
  }
  bool sparesInputs = false;
  std::string Source(const std::string& name, unsigned width = 4, unsigned height = 3) {
    const std::string path = dir.File("in/" + name);
    SaveBmp(MakeColourful(width, height), path);
    return path;
  }

private:
  RunOptions run_;
  std::vector<InputEntry> entries_;
  NamingNumbers next_;
};

TEST_F(ConversionWorkerTest, ConvertsACollectedTreeIntoTheSameSubfolders) {
  mkdir(dir.File("in/a").c_str(), 0755);
  mkdir(dir.File("in/a/b").c_str(), 0755);
  Source("x.bmp");
  Source("a/b/y.bmp", 5);
  root = dir.File("in/");
  ASSERT_EQ(Run(CollectingFolder()), 2);
  settings.advanced.keepSubfolders = 1;
  EXPECT_EQ(Convert(), 2);
  EXPECT_EQ(IdentifySize(dir.File("out/x.png")), "4x3");
  EXPECT_EQ(IdentifySize(dir.File("out/a/b/y.png")), "5x3");
  EXPECT_EQ(ListFolder(dir.File("out")), (std::vector<std::string>{"a", "x.png"}));
  EXPECT_EQ(ListFolder(dir.File("out/a/b")), std::vector<std::string>{"y.png"});

  settings.advanced.keepSubfolders = 0;
  settings.advanced.filenameMask = "flat_%filename%.%ext%";
  EXPECT_EQ(Convert(), 2);
  EXPECT_TRUE(FileExists(dir.File("out/flat_y.png")));
}

TEST_F(ConversionWorkerTest, NumbersFollowTheOrderOfAddingAndOnlySuccessesMoveThem) {
  WriteBytes(dir.File("in/broken.bmp"), std::vector<uint8_t>(100, 'x'));
  for (const std::string& path : {Source("z.bmp"), dir.File("in/broken.bmp"), Source("a.bmp"), Source("m.bmp")})
    inputList.Add(path, "");
  settings.advanced.filenameMask = "%n%_%filename%.%ext%";
  EXPECT_EQ(Convert(), 3);
  EXPECT_EQ(ListFolder(dir.File("out")), (std::vector<std::string>{"00001_z.png", "00002_a.png", "00003_m.png"}));
  EXPECT_EQ(job.sequenceNumber, 4);
}

TEST_F(ConversionWorkerTest, ModificationTimeOriginalOrCustom) {
  const std::string source = Source("x.bmp");
  const timespec old[2] = {{0, UTIME_OMIT}, {1000000000, 123456789}};
  ASSERT_EQ(utimensat(AT_FDCWD, source.c_str(), old, 0), 0);
  inputList.Add(source, "");
  settings.advanced.fileTimestamp = 1;
  EXPECT_EQ(Convert(), 1);
  // To the nanosecond: an output a fraction of a second older than its source looks stale to make.
  struct stat st {};
  ASSERT_EQ(stat(dir.File("out/x.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);

  // The custom date is a local wall-clock count: three hours east of UTC it is three hours earlier.
  {
    const TimeZone zone("XYZ-3");
    settings.advanced.fileTimestamp = 2;
    settings.advanced.customTimestamp = 1700000000;
    EXPECT_EQ(Convert(), 1);
    EXPECT_EQ(ModificationTime(dir.File("out/x.png")), 1700000000 - 3 * 3600);
  }

  settings.advanced.fileTimestamp = 0;
  const time_t before = time(nullptr);
  EXPECT_EQ(Convert(), 1);
  EXPECT_GE(ModificationTime(dir.File("out/x.png")), before);
}

TEST_F(ConversionWorkerTest, DebugLinesInAConsoleRun) {
  WriteBytes(dir.File("in/broken.bmp"), std::vector<uint8_t>(100, 'x'));
  inputList.Add(Source("x.bmp"), "");
  inputList.Add(dir.File("in/broken.bmp"), "");
  job.runKeyword = "DEBUG";
  testing::internal::CaptureStdout();
  EXPECT_EQ(Convert(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Processing: " + dir.File("in/x.bmp") + "\nSaving As: " + dir.File("out/x.png") + "\nOK\n" +
                "Processing: " + dir.File("in/broken.bmp") + "\nSaving As: \nNot OK: not a bitmap, or damaged\n");
  job.consoleMode = 0;  // the keyword alone prints nothing
  testing::internal::CaptureStdout();
  EXPECT_EQ(Convert(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ConversionWorkerTest, AnEmptyListEndsAtOnce) { EXPECT_EQ(Convert(), 0); }

// A stop ends the run where it is: the files finished before it are kept, and the file in hand,
// unless it was finished in the same moment, is not written and is listed as stopped.
TEST_F(ConversionWorkerTest, AStopEndsTheFileInHandAndKeepsTheFilesBefore) {
  std::vector<std::string> names;
  for (int i = 10; i < 40; ++i) names.push_back("f" + std::to_string(i) + ".png");
  for (const std::string& name : names) inputList.Add(Source(name.substr(0, 3) + ".bmp"), "");
  job.threads = 1;
  BackgroundTask task;
  ASSERT_TRUE(task.Start(Worker()));
  while (task.Follow().currentIndex < 2) std::this_thread::yield();
  task.Pause();
  task.Stop();
  task.Resume();
  const int converted = task.Wait();
  const int begun = task.Follow().currentIndex;
  EXPECT_GE(begun, 2);
  EXPECT_EQ(ListFolder(dir.File("out")), std::vector<std::string>(names.begin(), names.begin() + converted));
  const ConversionSummary summary = task.Summary();
  if (converted == begun) {
    EXPECT_TRUE(summary.failed.empty());
  } else {
    EXPECT_EQ(converted, begun - 1);
    ASSERT_EQ(summary.failed.size(), 1u);
    EXPECT_EQ(summary.failed[0].reason, "stopped before its output was finished");
  }
}

// The second file is large enough to be in progress when the stop comes: it is given up in the middle
// and leaves no file, and the files after it wait for their subfolders, which only the loop makes,
// so the stop leaves no folder for them (the folder of the file in hand was made when it started).
TEST_F(ConversionWorkerTest, AStopInTheMiddleOfALargeFileLeavesNothingOfItOrOfTheFilesAhead) {
  mkdir(dir.File("in/s").c_str(), 0755);
  mkdir(dir.File("in/t").c_str(), 0755);
  mkdir(dir.File("in/t/u").c_str(), 0755);
  inputList.Add(Source("a.bmp"), "");
  const std::string large = Source("c.bmp", 4000, 4000);
  inputList.Add(large, "p/");
  inputList.Add(Source("s/d.bmp"), "s/");
  inputList.Add(Source("t/u/e.bmp"), "t/u/");
  settings.advanced.keepSubfolders = 1;
  settings.output.pngCompression = 3;  // zlib 9: long enough to be stopped in the middle
  job.threads = 3;
  BackgroundTask task;
  ASSERT_TRUE(task.Start(Worker()));
  while (task.Follow().currentIndex < 2) std::this_thread::yield();
  task.Stop();
  EXPECT_EQ(task.Wait(), 1);
  EXPECT_EQ(ListFolder(dir.File("out")), (std::vector<std::string>{"a.png", "p"}));
  EXPECT_EQ(ListFolder(dir.File("out/p")), std::vector<std::string>{});
  const ConversionSummary summary = task.Summary();
  ASSERT_EQ(summary.failed.size(), 1u);
  EXPECT_EQ(summary.failed[0].path, large);
  EXPECT_EQ(summary.failed[0].reason, "stopped before its output was finished");
}

// Outputs converted ahead are written in their own subfolder, even one on another file system (here
// a link to /dev/shm).
TEST_F(ConversionWorkerTest, ASubfolderOnAnotherFileSystemStillGetsItsFiles) {
  char elsewhere[] = "/dev/shm/vantorel-test-XXXXXX";
  ASSERT_NE(mkdtemp(elsewhere), nullptr);
  ASSERT_EQ(symlink(elsewhere, dir.File("out/s").c_str()), 0);
  mkdir(dir.File("in/s").c_str(), 0755);
  for (const char* name : {"s/a.bmp", "s/b.bmp", "s/c.bmp", "s/d.bmp"}) inputList.Add(Source(name), "s/");
  settings.advanced.keepSubfolders = 1;
  job.threads = 3;
  EXPECT_EQ(Convert(), 4);
  EXPECT_EQ(ListFolder(elsewhere), (std::vector<std::string>{"a.png", "b.png", "c.png", "d.png"}));
  RunCommand("rm -rf " + Quote(elsewhere));
}

// A set-group-ID subfolder gives every file made in it its own group: files converted ahead get it
// too, as they would one at a time.
TEST_F(ConversionWorkerTest, OutputsConvertedAheadTakeTheGroupOfTheirSubfolder) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a folder another group needs root";
  constexpr gid_t kOtherGroup = 65534;
  mkdir(dir.File("in/s").c_str(), 0755);
  mkdir(dir.File("out/s").c_str(), 0755);
  ASSERT_EQ(chown(dir.File("out/s").c_str(), 0, kOtherGroup), 0);
  ASSERT_EQ(chmod(dir.File("out/s").c_str(), 02775), 0);
  for (const char* name : {"s/a.bmp", "s/b.bmp", "s/c.bmp", "s/d.bmp", "s/e.bmp", "s/f.bmp"})
    inputList.Add(Source(name), "s/");
  settings.advanced.keepSubfolders = 1;
  job.threads = 4;
  EXPECT_EQ(Convert(), 6);
  for (const std::string& name : ListFolder(dir.File("out/s"))) {
    struct stat st {};
    ASSERT_EQ(stat(dir.File("out/s/" + name).c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, kOtherGroup) << name;
  }
  EXPECT_EQ(ListFolder(dir.File("out")), std::vector<std::string>{"s"});
}

class ParallelConversionTest : public ConversionWorkerTest {
protected:
  // Good files with broken ones between them, so that a failure moves every later number.
  void AddMixedSources() {
    WriteBytes(dir.File("in/broken.bmp"), std::vector<uint8_t>(100, 'x'));
    WriteBytes(dir.File("in/empty.bmp"), {});
    const std::string order[] = {"a", "broken", "b", "c", "empty", "d", "e", "f", "g"};
    for (const std::string& name : order) {
      const std::string path = dir.File("in/" + name + ".bmp");
      if (!FileExists(path)) Source(name + ".bmp", 6 + static_cast<unsigned>(name[0] - 'a'));
      inputList.Add(path, "");
    }
  }
  // Every output of a run with `threads` (0: one per core), name and bytes, in name order.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> RunWith(int threads, int& converted) {
    const std::string out = dir.File("out" + std::to_string(threads) + "/");
    mkdir(out.c_str(), 0755);
    job.outputFolder = out;
    job.threads = threads;
    job.sequenceNumber = 1;
    converted = Convert();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const std::string& name : ListFolder(out)) files.emplace_back(name, ReadBytes(out + name));
    return files;
  }
};

// The numbers in names and in the watermark are those of a one-at-a-time run, failures included.
TEST_F(ParallelConversionTest, ManyAtOnceGiveTheOneAtATimeFiles) {
  AddMixedSources();
  settings.advanced.filenameMask = "%n%_%filename%.%ext%";
  settings.watermark.kind = 1;
  settings.watermark.text.content = "%n% %filename%";
  settings.watermark.text.font = "DejaVu Sans";
  ASSERT_TRUE(Drawing().loadWatermarkFont(WatermarkFontOf(settings)));
  int converted = 0;
  const auto one = RunWith(1, converted);
  EXPECT_EQ(converted, 7);
  std::vector<std::string> names;
  for (const auto& file : one) names.push_back(file.first);
  EXPECT_EQ(names, (std::vector<std::string>{"00001_a.png", "00002_b.png", "00003_c.png", "00004_d.png", "00005_e.png",
                                             "00006_f.png", "00007_g.png"}));
  for (int threads : {2, 3, 8, 0}) {
    EXPECT_EQ(RunWith(threads, converted), one) << threads;
    EXPECT_EQ(converted, 7) << threads;
  }
  ReleaseLoadedWatermarkFont();
}

// The k-th written file takes the k-th random number drawn from the start of the run.
TEST_F(ParallelConversionTest, RandomNumbersFollowTheWrittenFilesInInputOrder) {
  AddMixedSources();
  settings.advanced.filenameMask = "%rnd%_%filename%.%ext%";
  for (int threads : {1, 3}) {
    const int32_t first = job.randomNumber;
    const uint64_t drawn = RandomNumbersDrawn();
    int converted = 0;
    const auto files = RunWith(threads, converted);
    ASSERT_EQ(converted, 7);
    const char* written[] = {"a", "b", "c", "d", "e", "f", "g"};
    std::vector<std::string> expected;
    for (size_t k = 0; k < 7; ++k) {
      const int32_t number = k == 0 ? first : RandomNumberAt(drawn + k - 1);
      char digits[8];
      std::snprintf(digits, sizeof digits, "%05d", number);
      expected.push_back(std::string(digits) + "_" + written[k] + ".png");
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file.first);
    EXPECT_EQ(names, expected) << threads;
    EXPECT_EQ(job.randomNumber, RandomNumberAt(drawn + 6)) << threads;  // the next run goes on from here
  }
}

// An earlier file's output would replace a later file's source: it fails, whatever path names the
// output folder, and the later file reads and converts its own picture, also when read ahead.
TEST_F(ParallelConversionTest, AnOutputNeverReplacesALaterSource) {
  job.outputExtension = "bmp";
  ASSERT_EQ(symlink(dir.File("in").c_str(), dir.File("linked").c_str()), 0);
  settings.advanced.filenameMask = "%n%.%ext%";
  for (const std::string folder : {"in/", "in/./", "linked/"}) {
    job.outputFolder = dir.File(folder);
    for (unsigned i = 0; i < 3; ++i) {
      inputList.Clear();
      inputList.Add(Source("x.bmp", 4), "");
      inputList.Add(Source("00001.bmp", 9), "");
      job.sequenceNumber = 1;
      job.threads = 3;
      ASSERT_EQ(Convert(), 1) << folder;
      EXPECT_EQ(IdentifySize(dir.File("in/00001.bmp")), "9x3") << folder << " " << i;
      EXPECT_FALSE(FileExists(dir.File("in/00002.bmp")));
    }
  }
}

// The summary counts the files converted with the sizes of their sources and outputs as they lie on
// disk; each failed file is listed with its reason, in input order, and the debug lines say the same.
TEST_F(ConversionWorkerTest, TheSummaryCountsSizesAndListsFailedFilesWithTheirReasons) {
  job.outputExtension = "gif";
  WriteBytes(dir.File("in/broken.bmp"), std::vector<uint8_t>(100, 'x'));
  inputList.Add(dir.File("in/broken.bmp"), "");
  inputList.Add(Source("wide.bmp", 70000), "");
  inputList.Add(Source("fine.bmp", 30), "");
  inputList.Add(Source("spared.bmp", 50), "");
  job.runKeyword = "DEBUG";
  BackgroundTask task;
  testing::internal::CaptureStdout();
  const bool started = task.Start(Worker());
  const int converted = task.Wait();
  const std::string lines = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(started);
  EXPECT_EQ(converted, 2);
  const ConversionSummary summary = task.Summary();
  EXPECT_EQ(summary.converted, 2);
  EXPECT_EQ(summary.sourceBytes,
            ReadBytes(dir.File("in/fine.bmp")).size() + ReadBytes(dir.File("in/spared.bmp")).size());
  EXPECT_EQ(summary.outputBytes,
            ReadBytes(dir.File("out/fine.gif")).size() + ReadBytes(dir.File("out/spared.gif")).size());
  const std::vector<FailedFile>& failed = summary.failed;
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_EQ(failed[0].path, dir.File("in/broken.bmp"));
  EXPECT_EQ(failed[0].reason, "not a bitmap, or damaged");
  EXPECT_EQ(failed[1].path, dir.File("in/wide.bmp"));
  EXPECT_EQ(failed[1].reason, "too large for this format");
  EXPECT_NE(lines.find("Not OK: too large for this format\n"), std::string::npos) << lines;

  // A run that spares its sources names the one it would have replaced; a new run starts counting
  // afresh.
  job.outputExtension = "bmp";
  job.outputFolder = dir.File("in/");
  job.runKeyword.clear();
  inputList.Clear();
  inputList.Add(dir.File("in/spared.bmp"), "");
  sparesInputs = true;
  ASSERT_TRUE(task.Start(Worker()));
  EXPECT_EQ(task.Wait(), 0);
  const ConversionSummary spared = task.Summary();
  EXPECT_EQ(spared.converted, 0);
  EXPECT_EQ(spared.sourceBytes, 0u);
  EXPECT_EQ(spared.outputBytes, 0u);
  ASSERT_EQ(spared.failed.size(), 1u);
  EXPECT_EQ(spared.failed[0].reason, "would replace one of the sources");
}

// A run told to spare its inputs fails a file whose output would replace one of them, whatever
// the path's spelling, even where the name was not foreseen; other files convert.
TEST_F(ConversionWorkerTest, ARunThatSparesItsInputsNeverReplacesOne) {
  job.outputExtension = "bmp";
  const std::string a = Source("a.bmp", 4);
  WriteBytes(dir.File("in/b.rle"), ReadBytes(a));
  inputList.Add(a, "");
  inputList.Add(dir.File("in/b.rle"), "");
  const std::vector<uint8_t> original = ReadBytes(a);
  job.outputFolder = dir.File("in/./");
  job.threads = 2;
  const auto foreseen = [&] {
    return ForeseeReplacements(std::vector<InputEntry>(inputList.begin(), inputList.end()), DescribedRun());
  };
  EXPECT_EQ(foreseen().sources, 1u);
  sparesInputs = true;
  EXPECT_EQ(Convert(), 1);
  EXPECT_EQ(ReadBytes(a), original);
  EXPECT_EQ(ListFolder(dir.File("in")), (std::vector<std::string>{"a.bmp", "b.bmp", "b.rle"}));
  // b.bmp, the output of the last run, is a file that is there and no source.
  EXPECT_EQ(foreseen().existing, 1u);

  // Only a file's own source counts: an output aimed at another source fails instead of replacing it.
  // A name made of the size is foreseen from the header.
  settings.advanced.filenameMask = "a.%ext%";
  EXPECT_EQ(foreseen().sources, 1u);
  EXPECT_EQ(foreseen().existing, 0u);
  settings.advanced.filenameMask = "%width%.%ext%";
  EXPECT_EQ(foreseen().sources, 0u);
  EXPECT_EQ(foreseen().existing, 0u);
  WriteBytes(dir.File("in/4.bmp"), original);
  inputList.Add(dir.File("in/4.bmp"), "");
  EXPECT_EQ(foreseen().sources, 1u);
}

// What a run gives for several sources of one output name, with each choice for existing files,
// converted one at a time and three at a time: the first in input order keeps the name; a later one
// fails with the reason (or, with rename, takes the first free number); nothing is lost, and a
// second run over the same folder gives the same outcome. a.png is the user's own file.
class OutputNamesTest : public ParallelConversionTest {
protected:
  void SetUp() override {
    ParallelConversionTest::SetUp();
    for (const char* name : {"a.bmp", "a.dib", "b.rle", "c.bmp"}) inputList.Add(Source(name, 4), "");
    mkdir(dir.File("in/y").c_str(), 0755);
    inputList.Add(Source("y/b.bmp", 5), "");
  }
  struct Outcome {
    int converted;
    int skipped;
    std::vector<std::string> failed;  // "a.dib: the output name is taken …"
    std::vector<std::string> folder;  // the output folder's names
  };
  Outcome RunInto(const std::string& out, int threads, const std::string& choice) {
    settings.advanced.existingFiles = static_cast<int8_t>(ValueOfWord(ValueList::Existing, choice));
    job.outputFolder = out;
    job.threads = threads;
    BackgroundTask task;
    EXPECT_TRUE(task.Start(Worker()));
    Outcome outcome{task.Wait(), 0, {}, {}};
    const ConversionSummary summary = task.Summary();
    outcome.skipped = summary.skipped;
    for (const FailedFile& failed : summary.failed)
      outcome.failed.push_back(failed.path.substr(dir.Path().size() + 4) + ": " + failed.reason);
    outcome.folder = ListFolder(out);
    return outcome;
  }
};

TEST_F(OutputNamesTest, TheFirstSourceKeepsANameAndLaterOnesFailOrAreNumbered) {
  const std::string taken = "the output name is taken by the output of an earlier file (" + dir.File("in/");
  struct Case {
    const char* choice;
    Outcome first, second;
  };
  // The user's a.png is there before the first run.
  const Case cases[] = {
      {"replace",
       {3, 0, {"a.dib: " + taken + "a.bmp)", "y/b.bmp: " + taken + "b.rle)"}, {"a.png", "b.png", "c.png"}},
       {3, 0, {"a.dib: " + taken + "a.bmp)", "y/b.bmp: " + taken + "b.rle)"}, {"a.png", "b.png", "c.png"}}},
      {"skip",
       {2, 1, {"a.dib: " + taken + "a.bmp)", "y/b.bmp: " + taken + "b.rle)"}, {"a.png", "b.png", "c.png"}},
       {0, 3, {"a.dib: " + taken + "a.bmp)", "y/b.bmp: " + taken + "b.rle)"}, {"a.png", "b.png", "c.png"}}},
      {"newer",
       {3, 0, {"a.dib: " + taken + "a.bmp)", "y/b.bmp: " + taken + "b.rle)"}, {"a.png", "b.png", "c.png"}},
       {0, 3, {"a.dib: " + taken + "a.bmp)", "y/b.bmp: " + taken + "b.rle)"}, {"a.png", "b.png", "c.png"}}},
      {"rename",
       {5, 0, {}, {"a (2).png", "a (3).png", "a.png", "b (2).png", "b.png", "c.png"}},
       {5,
        0,
        {},
        {"a (2).png", "a (3).png", "a (4).png", "a (5).png", "a.png", "b (2).png", "b (3).png", "b (4).png", "b.png",
         "c (2).png", "c.png"}}},
  };
  const std::vector<uint8_t> users = {'m', 'i', 'n', 'e'};
  for (const Case& c : cases) {
    for (int threads : {1, 3}) {
      const std::string out = dir.File(std::string("out-") + c.choice + std::to_string(threads) + "/");
      mkdir(out.c_str(), 0755);
      WriteBytes(out + "a.png", users);
      // The user's file is older than every source, so "newer" replaces it.
      const timespec old[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
      utimensat(AT_FDCWD, (out + "a.png").c_str(), old, 0);
      const Outcome first = RunInto(out, threads, c.choice);
      EXPECT_EQ(first.converted, c.first.converted) << c.choice << threads;
      EXPECT_EQ(first.skipped, c.first.skipped) << c.choice << threads;
      EXPECT_EQ(first.failed, c.first.failed) << c.choice << threads;
      EXPECT_EQ(first.folder, c.first.folder) << c.choice << threads;
      const Outcome second = RunInto(out, threads, c.choice);
      EXPECT_EQ(second.converted, c.second.converted) << c.choice << threads;
      EXPECT_EQ(second.skipped, c.second.skipped) << c.choice << threads;
      EXPECT_EQ(second.failed, c.second.failed) << c.choice << threads;
      EXPECT_EQ(second.folder, c.second.folder) << c.choice << threads;
      // The user's own picture is replaced only by "replace" and "newer"; the first source's picture is
      // the one that holds the name.
      const bool kept = std::string(c.choice) == "skip" || std::string(c.choice) == "rename";
      EXPECT_EQ(ReadBytes(out + "a.png") == users, kept) << c.choice;
      if (!kept) {
        EXPECT_EQ(IdentifySize(out + "b.png"), "4x3") << c.choice;
      }
    }
  }
}

// "newer" converts again exactly the sources that changed since their outputs were written, to the
// nanosecond, and those that are new.
TEST_F(OutputNamesTest, NewerConvertsOnlyWhatChanged) {
  inputList.Clear();
  const std::string a = Source("a.bmp", 4), c = Source("c.bmp", 4);
  for (const std::string& path : {a, c}) inputList.Add(path, "");
  const std::string out = dir.File("out/");
  settings.advanced.fileTimestamp = 1;  // outputs as old as their sources
  EXPECT_EQ(RunInto(out, 1, "newer").converted, 2);
  EXPECT_EQ(RunInto(out, 1, "newer").skipped, 2);
  // One nanosecond later than its output, and a new file.
  struct stat st {};
  ASSERT_EQ(stat(a.c_str(), &st), 0);
  timespec later = st.st_mtim;
  ++later.tv_nsec;
  if (later.tv_nsec == 1000000000) later = {later.tv_sec + 1, 0};
  SaveBmp(MakeColourful(6, 3), a);
  const timespec times[2] = {{0, UTIME_OMIT}, later};
  ASSERT_EQ(utimensat(AT_FDCWD, a.c_str(), times, 0), 0);
  inputList.Add(Source("d.bmp", 4), "");
  const Outcome third = RunInto(out, 3, "newer");
  EXPECT_EQ(third.converted, 2);
  EXPECT_EQ(third.skipped, 1);
  EXPECT_EQ(IdentifySize(out + "a.png"), "6x3");
  ASSERT_EQ(stat((out + "a.png").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, later.tv_sec);
  EXPECT_EQ(st.st_mtim.tv_nsec, later.tv_nsec);
}

// Links and special files in the way of a run: a link another user planted in the output tree is
// never followed, neither as a folder nor as the output's name, and the file fails saying so; the
// user's own links are; a pipe put in place of a source or of an output fails that file at once.
TEST_F(ConversionWorkerTest, LinksOfOtherUsersAndPipesFailTheirFileAndTouchNothing) {
  const std::string secret = dir.File("secret/");
  mkdir(secret.c_str(), 0700);
  WriteBytes(secret + "beach.png", {'m', 'i', 'n', 'e'});
  WriteBytes(secret + "report.png", {'e', 'l', 'f'});
  mkdir(dir.File("in/trip").c_str(), 0755);
  mkdir(dir.File("in/own").c_str(), 0755);
  for (const std::string name : {"trip/beach.bmp", "own/beach.bmp", "report.bmp", "piped.bmp", "swapped.bmp"})
    inputList.Add(Source(name), name.substr(0, name.find('/') + 1));
  mkdir(dir.File("elsewhere").c_str(), 0755);
  ASSERT_EQ(symlink(secret.c_str(), dir.File("out/trip").c_str()), 0);
  ASSERT_EQ(symlink(dir.File("elsewhere").c_str(), dir.File("out/own").c_str()), 0);
  ASSERT_EQ(symlink((secret + "report.png").c_str(), dir.File("out/report.png").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.File("out/piped.png").c_str(), 0644), 0);
  // Collected as a file, then swapped for a pipe that nobody writes to.
  ASSERT_EQ(unlink(dir.File("in/swapped.bmp").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.File("in/swapped.bmp").c_str(), 0644), 0);
  const bool asRoot = geteuid() == 0;
  if (asRoot) {  // another user's links; a non-root run sees its own links only
    ASSERT_EQ(lchown(dir.File("out/trip").c_str(), 65534, 65534), 0);
    ASSERT_EQ(lchown(dir.File("out/report.png").c_str(), 65534, 65534), 0);
  }
  settings.advanced.keepSubfolders = 1;
  BackgroundTask task;
  ASSERT_TRUE(task.Start(Worker()));
  task.Wait();
  std::vector<std::string> failed;
  for (const FailedFile& file : task.Summary().failed)
    failed.push_back(file.path.substr(dir.Path().size() + 4) + ": " + file.reason);
  std::vector<std::string> expected = {"piped.bmp: the output name is not a regular file",
                                       "swapped.bmp: not a regular file"};
  if (asRoot) {
    expected.insert(expected.begin(), {"trip/beach.bmp: the output name is a link another user owns",
                                       "report.bmp: the output name is a link another user owns"});
    EXPECT_EQ(ReadBytes(secret + "beach.png"), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(ListFolder(secret), (std::vector<std::string>{"beach.png", "report.png"}));
  }
  EXPECT_EQ(failed, expected);
  // The secret file behind the output's name stays as it was, whoever owns the link.
  EXPECT_EQ(ReadBytes(secret + "report.png"), (std::vector<uint8_t>{'e', 'l', 'f'}));
  EXPECT_EQ(IdentifySize(dir.File("elsewhere/beach.png")), "4x3");
}

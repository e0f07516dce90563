// Runs split into shards: each shard collects the whole input and converts its own stretch, and the
// shards' outputs together are those of one unsharded run, names and watermarks numbered alike.
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// 13 bitmaps named 10.bmp, 11.bmp, ...; every third in a subfolder; every fifth no bitmap when asked.
void MakeCorpus(const ScratchFolder& dir, bool withFailures) {
  RunCommand("mkdir -p " + Quote(dir.File("in/sub")));
  for (int i = 0; i < 13; ++i) {
    const std::string name = dir.File((i % 3 == 2 ? "in/sub/" : "in/") + std::to_string(10 + i) + ".bmp");
    if (withFailures && i % 5 == 1) WriteBytes(name, std::vector<uint8_t>(60, 'x'));
    else SaveBmp(MakeColourful(40 + i, 30), name);
  }
}

constexpr const char* kNumbered =
    "-c png --filename-mask=%n%_%rnd%_%filename%.%ext% --wm-text='%n% %rnd%' --wm-font=DejaVu\\ Sans";

// One run of the program over `dir`/in into `out`, with a fixed random seed; its exit status.
int Convert(const ScratchFolder& dir, const std::string& out, const std::string& options, std::string* output = nullptr,
            const std::string& environment = "") {
  RunCommand("mkdir -p " + Quote(out));
  return RunCommand("cd " + Quote(dir.Path()) + " && VANTOREL_RANDOM_SEED=91 " + environment + " " +
                        Quote(VANTOREL_EXE) + " -q -i in -o " + Quote(out) + " " + options,
                    output);
}

}  // namespace

TEST(ConsoleShard, TheShardsTogetherWriteTheTreeOfOneRun) {
  ScratchFolder dir;
  MakeCorpus(dir, false);
  ASSERT_EQ(Convert(dir, dir.File("whole"), std::string(kNumbered) + " --threads=1"), 0);
  ASSERT_EQ(ListFolder(dir.File("whole")).size(), 10u);  // 9 files and the subfolder
  for (int count : {1, 2, 3, 5, 20}) {
    const std::string merged = dir.File("shards" + std::to_string(count));
    for (int index = 1; index <= count; ++index) {
      const std::string threads = index % 2 ? "1" : "3";
      EXPECT_EQ(Convert(dir, merged,
                        std::string(kNumbered) + " --threads=" + threads + " --shard=" + std::to_string(index) + "/" +
                            std::to_string(count)),
                0)
          << index << "/" << count;
    }
    std::string differences;
    EXPECT_EQ(RunCommand("diff -r " + Quote(dir.File("whole")) + " " + Quote(merged), &differences), 0)
        << count << " shards\n"
        << differences;
  }
}

// A file that fails in one shard leaves the numbers of the files after it where the whole input
// puts them: in every shard, a file's "%n%" is its place in the input.
TEST(ConsoleShard, NumbersFollowThePlaceInTheWholeInput) {
  ScratchFolder dir;
  MakeCorpus(dir, true);  // 11.bmp, 16.bmp and sub/21.bmp are no bitmaps
  const std::string out = dir.File("out");
  EXPECT_EQ(Convert(dir, out, "-c png --filename-mask=%n%_%filename%.%ext% --shard=1/2"), 2);
  EXPECT_EQ(Convert(dir, out, "-c png --filename-mask=%n%_%filename%.%ext% --shard=2/2"), 2);
  // The input's order: the folder's own files by name, then the subfolder's.
  EXPECT_EQ(ListFolder(out), (std::vector<std::string>{"00001_10.png", "00003_13.png", "00004_14.png", "00006_17.png",
                                                       "00007_19.png", "00008_20.png", "00009_22.png", "sub"}));
  EXPECT_EQ(ListFolder(dir.File("out/sub")),
            (std::vector<std::string>{"00010_12.png", "00011_15.png", "00012_18.png"}));
}

TEST(ConsoleShard, AutoTakesTheShardFromTheSchedulerAndABadShardIsRefused) {
  ScratchFolder dir;
  MakeCorpus(dir, false);
  ASSERT_EQ(Convert(dir, dir.File("explicit"), std::string(kNumbered) + " --shard=2/3"), 0);
  const char* schedulers[] = {
      "SLURM_ARRAY_TASK_ID=2 SLURM_ARRAY_TASK_COUNT=3 SLURM_ARRAY_TASK_MIN=1",
      "SLURM_ARRAY_TASK_ID=1 SLURM_ARRAY_TASK_COUNT=3 SLURM_ARRAY_TASK_MIN=0",
      "JOB_COMPLETION_INDEX=1 VANTOREL_SHARDS=3",
  };
  for (const char* environment : schedulers) {
    const std::string out = dir.File("auto");
    RunCommand("rm -rf " + Quote(out));
    EXPECT_EQ(Convert(dir, out, std::string(kNumbered) + " --shard=AUTO", nullptr, environment), 0) << environment;
    std::string differences;
    EXPECT_EQ(RunCommand("diff -r " + Quote(dir.File("explicit")) + " " + Quote(out), &differences), 0)
        << environment << "\n"
        << differences;
  }
  for (const char* bad : {"--shard=0/3", "--shard=4/3", "--shard=x", "--shard=auto"}) {
    std::string output;
    EXPECT_EQ(Convert(dir, dir.File("bad"), std::string("-c png ") + bad, &output), 1) << bad;
    EXPECT_EQ(output, "Error: Invalid shard value\n") << bad;
    EXPECT_TRUE(ListFolder(dir.File("bad")).empty()) << bad;
  }
}

// More shards than files leave some empty: they convert nothing and fail nothing.
TEST(ConsoleShard, AnEmptyShardSucceeds) {
  ScratchFolder dir;
  RunCommand("mkdir -p " + Quote(dir.File("in")));
  SaveBmp(MakeColourful(8, 8), dir.File("in/only.bmp"));
  std::string output;
  EXPECT_EQ(Convert(dir, dir.File("out"), "-c png --shard=1/2", &output), 0) << output;
  EXPECT_EQ(Convert(dir, dir.File("out"), "-c png --shard=2/2", &output), 0) << output;
  EXPECT_EQ(ListFolder(dir.File("out")), (std::vector<std::string>{"only.png"}));
}

// The GNU parallel recipe, run on this machine: its shards write the tree of one run.
TEST(ConsoleShard, TheGnuParallelRecipeWritesTheTreeOfOneRun) {
  ScratchFolder dir;
  MakeCorpus(dir, false);
  ASSERT_EQ(Convert(dir, dir.File("whole"), kNumbered), 0);
  RunCommand("mkdir -p " + Quote(dir.File("shards")));
  std::string output;
  ASSERT_EQ(
      RunCommand("cd " + Quote(dir.Path()) + " && VANTOREL_RANDOM_SEED=91 THREADS=2 VANTOREL=" + Quote(VANTOREL_EXE) +
                     " bash " + Quote(std::string(TESTS_SOURCE_DIR) + "/../examples/parallel.sh") + " in shards 4 " +
                     kNumbered + " 2>&1",
                 &output),
      0)
      << output;
  // The job log keeps one line per shard, each with its exit status.
  std::string log;
  RunCommand("awk 'NR > 1 { print $7 }' " + Quote(dir.File("shards/.parallel-joblog")), &log);
  EXPECT_EQ(log, "0\n0\n0\n0\n");
  RunCommand("rm " + Quote(dir.File("shards/.parallel-joblog")));
  std::string differences;
  EXPECT_EQ(RunCommand("diff -r " + Quote(dir.File("whole")) + " " + Quote(dir.File("shards")), &differences), 0)
      << differences;
}

// No Kubernetes is at hand: the manifest is read as a cluster would read the fields the recipe
// rests on.
TEST(ConsoleShard, TheKubernetesManifestIsAnIndexedJobThatKnowsItsShardCount) {
  const std::string check = R"(
import sys, yaml
job = yaml.safe_load(open(sys.argv[1]))
spec = job["spec"]
pod = spec["template"]["spec"]
container = pod["containers"][0]
env = {e["name"]: e["value"] for e in container["env"]}
assert job["apiVersion"] == "batch/v1" and job["kind"] == "Job", "not a Job"
assert spec["completionMode"] == "Indexed", "not indexed"
assert int(env["VANTOREL_SHARDS"]) == spec["completions"], "shard count differs from completions"
assert "--shard=auto" in container["args"], "no --shard=auto"
assert "VANTOREL_RANDOM_SEED" in env, "no shared seed"
assert pod["restartPolicy"] == "Never", "restarted pods would run a shard twice at once"
rule = spec["podFailurePolicy"]["rules"][0]
assert rule["action"] == "FailIndex" and rule["onExitCodes"]["values"] == [2], "partial shards retried"
)";
  std::string output;
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c " + Quote(check) + " " +
                           Quote(std::string(TESTS_SOURCE_DIR) + "/../examples/k8s-indexed-job.yaml") + " 2>&1",
                       &output),
            0)
      << output;
}

// Shards guard against a second copy of themselves only, and all of them in one lock file: a day of
// array jobs leaves one file in the runtime folder, not one per shard.
TEST(ConsoleShard, ShardsShareOneLockFileEachGuardingItsOwnPlace) {
  ScratchFolder dir;
  MakeCorpus(dir, false);
  const std::string runtime = dir.File("runtime");
  RunCommand("mkdir -m 0700 " + Quote(runtime));
  const std::string environment = "XDG_RUNTIME_DIR=" + Quote(runtime);
  for (const char* shard : {"1/2", "2/2", "1/3", "2/3", "3/3"})
    EXPECT_EQ(Convert(dir, dir.File("out"), std::string("-c png --shard=") + shard, nullptr, environment), 0) << shard;
  EXPECT_EQ(ListFolder(runtime), std::vector<std::string>{"Tarnwick 2.5.lock"});

  // A copy of shard 2 of 3 at work holds its byte of the file, N(N-1)/2 + K.
  const int held = open((runtime + "/Tarnwick 2.5.lock").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  struct flock byte {};
  byte.l_type = F_WRLCK;
  byte.l_whence = SEEK_SET;
  byte.l_start = 5;
  byte.l_len = 1;
  ASSERT_EQ(fcntl(held, F_OFD_SETLK, &byte), 0);
  std::string output;
  EXPECT_EQ(Convert(dir, dir.File("out"), "-c png --shard=2/3", &output, environment + " 2>&1"), 1);
  EXPECT_NE(output.find("is already running"), std::string::npos) << output;
  EXPECT_EQ(Convert(dir, dir.File("out"), "-c png --shard=1/3", nullptr, environment), 0);
  EXPECT_EQ(Convert(dir, dir.File("out"), "-c png", nullptr, environment), 0);
  close(held);
}

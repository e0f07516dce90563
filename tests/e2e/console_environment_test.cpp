// The console converter in the surroundings users give it: an output closed early, a profile from
// a pipe, a time zone away from UTC, a bitmap whose writer left out the last padding byte.
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class ConsoleEnvironmentTest : public ::testing::Test {
protected:
  // The start of a shell command that runs the program in the scratch folder, with a lock folder
  // of its own so that other tests' copies do not count as a running copy.
  std::string Program() const {
    return "cd " + Quote(dir.Path()) + " && XDG_RUNTIME_DIR=" + Quote(dir.Path()) + " " + Quote(VANTOREL_EXE);
  }
  int Run(const std::string& arguments, std::string* output) { return RunCommand(Program() + " " + arguments, output); }

  // Runs the program with standard output on a pipe whose reading end is already closed, so that
  // every line it writes meets a closed output. SIGPIPE starts at its default, as in a shell.
  // Returns the exit status, or 128 + the signal that ended it.
  int RunWithClosedOutput(const std::string& arguments) {
    int ends[2];
    if (pipe(ends) != 0) return -1;
    close(ends[0]);
    const std::string command = Program() + " " + arguments;
    const pid_t child = fork();
    if (child == 0) {
      dup2(ends[1], STDOUT_FILENO);
      close(ends[1]);
      signal(SIGPIPE, SIG_DFL);
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  void Bitmaps(const std::string& folder, std::initializer_list<const char*> names) {
    RunCommand("mkdir -p " + Quote(dir.File(folder)));
    for (const char* name : names) SaveBmp(MakeColourful(12, 8), dir.File(folder + "/" + name));
  }
  ScratchFolder dir;
};

time_t ModificationTime(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
}

}  // namespace

TEST_F(ConsoleEnvironmentTest, AClosedOutputLosesLinesButNotTheRun) {
  Bitmaps("in", {"a.bmp", "b.bmp", "c.bmp"});
  Bitmaps("mixed", {"good.bmp"});
  WriteBytes(dir.File("mixed/broken.bmp"), std::vector<uint8_t>(100, 'x'));
  RunCommand("mkdir " + Quote(dir.File("out")));
  const struct {
    const char* arguments;
    int status;
  } cases[] = {
      {"-d -i in -o out -c png", 0},
      {"-i mixed -o out -c png", 2},
      {"-i in -c PNG", 1},   // an error line
      {"--jpg-quality", 1},  // a parse error
      {"-h", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RunWithClosedOutput(c.arguments), c.status) << c.arguments;
  EXPECT_EQ(ListFolder(dir.File("out")), (std::vector<std::string>{"a.png", "b.png", "c.png", "good.png"}));
  EXPECT_EQ(IdentifySize(dir.File("out/c.png")), "12x8");
}

TEST_F(ConsoleEnvironmentTest, AProfileComesFromAPipe) {
  Bitmaps(".", {"a.bmp"});
  const std::string profile = "printf '[CLI]\\n--jpg-quality=55\\n'";
  std::string output;
  // bash, for its process substitution: the profile's path is a pipe's /dev/fd name.
  EXPECT_EQ(RunCommand("bash -c " + Quote(Program() + " -d -i a.bmp -c jpg --profile=<(" + profile + ")"), &output), 0)
      << output;
  EXPECT_NE(output.find("\nJPG Quality: 55\n"), std::string::npos) << output;
  std::string quality;
  RunCommand("/usr/bin/identify -format '%Q' " + Quote(dir.File("a.jpg")), &quality);
  EXPECT_EQ(quality, "55");

  EXPECT_EQ(RunCommand("cd " + Quote(dir.Path()) + " && " + profile + " | XDG_RUNTIME_DIR=" + Quote(dir.Path()) + " " +
                           Quote(VANTOREL_EXE) + " -d -i a.bmp -c jpg --profile=/dev/stdin",
                       &output),
            0)
      << output;
  EXPECT_NE(output.find("\nJPG Quality: 55\n"), std::string::npos) << output;
}

// The default custom date is now on the local clock, so the output is stamped now, west or east of
// UTC alike.
TEST_F(ConsoleEnvironmentTest, TheDefaultCustomDateIsNowInEveryTimeZone) {
  Bitmaps(".", {"a.bmp"});
  for (const std::string zone : {"XYZ+5", "XYZ-3"}) {
    std::string output;
    const time_t before = std::time(nullptr);
    EXPECT_EQ(
        RunCommand("export TZ=" + zone + "; " + Program() + " -q -i a.bmp -c png --file-timestamp=custom", &output), 0)
        << output;
    const time_t stamped = ModificationTime(dir.File("a.png"));
    EXPECT_GE(stamped, before - 1) << zone;
    EXPECT_LE(stamped, std::time(nullptr) + 1) << zone;
  }
}

TEST_F(ConsoleEnvironmentTest, ABitmapWithoutItsLastPaddingConverts) {
  // 101 pixels of 3 bytes make rows of 303 bytes and one byte of padding.
  SaveBmp(MakeColourful(101, 3), dir.File("w101.bmp"));
  RunCommand("cd " + Quote(dir.Path()) + " && head -c -1 w101.bmp > short.bmp && head -c -2 w101.bmp > cut.bmp");
  std::string output;
  EXPECT_EQ(Run("-q -i short.bmp -c png", &output), 0) << output;
  const RgbImage whole = DecodeWithImageMagick(dir.File("w101.bmp"));
  const RgbImage converted = DecodeWithImageMagick(dir.File("short.png"));
  ASSERT_EQ(whole.width, 101u);
  EXPECT_EQ(converted.width, 101u);
  EXPECT_EQ(converted.height, 3u);
  EXPECT_EQ(converted.pixels, whole.pixels);

  // One byte more, and the last pixel is cut off: refused, nothing written.
  EXPECT_EQ(Run("-q -i cut.bmp -c png", &output), 1);
  EXPECT_EQ(output, "Conversion stopped\n");
  EXPECT_FALSE(FileExists(dir.File("cut.png")));
}

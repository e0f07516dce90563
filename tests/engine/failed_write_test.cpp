// A write that stops half-way (a full disk) must fail the file and leave the old target as it was.
// The disk is filled without mounting anything: the conversion runs in a child process whose files
// may not grow beyond a limit, so every write past it fails with EFBIG.
#include "support/conversion.h"
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class FailedWriteTest : public ConversionTest {
protected:
  // The child's exit status: 0 when the conversion reported success, 1 when it reported failure;
  // anything else means it crashed.
  int ConvertWithFileLimit(const std::string& source, const std::string& extension, const std::string& target,
                           rlim_t limit) {
    const pid_t child = fork();
    if (child == 0) {
      std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails instead of killing the process
      const rlimit files{limit, limit};
      if (setrlimit(RLIMIT_FSIZE, &files) != 0) _exit(3);
      _exit(Convert(source, extension, 0, target) ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

}  // namespace

// Each writer of the program, with limits below the size of its complete file: the libraries' own writers
// (DevIL, jxrlib, OpenJPEG for small JPEG 2000 images) as well as FreeImage and our bitmap and
// icon writers.
TEST_F(FailedWriteTest, AShortWriteFailsTheFileAndKeepsTheOldTarget) {
  struct Case {
    const char* extension;
    unsigned width, height;
  } cases[] = {{"psd", 64, 48},  {"dds", 64, 48}, {"pcx", 64, 48}, {"jxr", 64, 48}, {"png", 64, 48},
               {"tiff", 64, 48}, {"bmp", 64, 48}, {"ico", 40, 24}, {"j2k", 24, 16}, {"jp2", 64, 48}};
  const std::string out = dir.File("out");
  ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
  const std::vector<uint8_t> old = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
  for (const Case& c : cases) {
    const std::string extension = c.extension;
    const std::string source = dir.File("source.bmp");
    SaveBmp(MakeColourful(c.width, c.height), source);
    const std::string complete = dir.File("complete." + extension);
    ASSERT_TRUE(Convert(source, extension, 0, complete)) << extension;
    const auto completeSize = static_cast<rlim_t>(ReadBytes(complete).size());
    ASSERT_GT(completeSize, old.size()) << extension;

    const std::string target = out + "/p0." + extension;
    WriteBytes(target, old);
    // Half the file, and all but its last byte, which may only fail when the file is closed.
    for (const rlim_t limit : {completeSize / 2, completeSize - 1}) {
      EXPECT_EQ(ConvertWithFileLimit(source, extension, target, limit), 1) << extension << " limit " << limit;
      EXPECT_EQ(ReadBytes(target), old) << extension << " limit " << limit;
      EXPECT_EQ(ListFolder(out), std::vector<std::string>{"p0." + extension}) << extension << " limit " << limit;
    }

    // Without the limit the same conversion replaces the old target.
    EXPECT_EQ(ConvertWithFileLimit(source, extension, target, RLIM_INFINITY), 0) << extension;
    EXPECT_EQ(ReadBytes(target), ReadBytes(complete)) << extension;
    std::remove(target.c_str());
  }
}

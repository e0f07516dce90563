// A source that another program cuts short while the console run reads it fails alone: the run goes
// on with the files after it and ends with status 2, never by SIGBUS.
#include "support/images.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

void Put(std::vector<uint8_t>& bytes, size_t at, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A 24-bit bitmap with a 124-byte (V5) header, the kind the program rewrites from the mapping
// before FreeImage decodes it: every pixel byte is read through the mapping.
void WriteV5Bitmap(const std::string& path, uint32_t width, uint32_t height) {
  const uint32_t row = (width * 3 + 3) / 4 * 4, offset = 14 + 124;
  std::vector<uint8_t> bytes(offset + size_t{row} * height);
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put(bytes, 2, static_cast<uint32_t>(bytes.size()), 4);
  Put(bytes, 10, offset, 4);
  Put(bytes, 14, 124, 4);
  Put(bytes, 18, width, 4);
  Put(bytes, 22, height, 4);
  Put(bytes, 26, 1, 2);
  Put(bytes, 28, 24, 2);
  Put(bytes, 34, row * height, 4);
  Put(bytes, 14 + 56, 0x73524742, 4);  // 'sRGB'
  Put(bytes, 14 + 108, 4, 4);          // LCS_GM_IMAGES
  for (size_t i = offset; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31 / 7);
  WriteBytes(path, bytes);
}

bool Maps(pid_t process, const std::string& path) {
  const std::vector<uint8_t> maps = ReadBytes("/proc/" + std::to_string(process) + "/maps");
  return std::string(maps.begin(), maps.end()).find(" " + path + "\n") != std::string::npos;
}

}  // namespace

TEST(ConsoleChangingSource, ASourceCutWhileItIsReadFailsAloneAndTheRunGoesOn) {
  ScratchFolder dir;
  RunCommand("mkdir " + Quote(dir.File("in")) + " " + Quote(dir.File("out")));
  const std::string big = dir.File("in/a.bmp");
  for (const char* name : {"b.bmp", "c.bmp"}) SaveBmp(MakeColourful(40, 30), dir.File(std::string("in/") + name));
  // The file is cut as soon as the run has mapped it. Whether the cut came while the file was still
  // mapped (and so before the run's last look at it) is seen from outside; when the run was faster,
  // the attempt says nothing and is made again.
  bool cutWhileMapped = false;
  for (int attempt = 0; attempt < 5 && !cutWhileMapped; ++attempt) {
    RunCommand("rm -f " + Quote(dir.File("out")) + "/*");
    WriteV5Bitmap(big, 4000, 3000);
    const pid_t child = fork();
    if (child == 0) {
      const int log = open(dir.File("log.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(log, STDOUT_FILENO);
      setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
      execl(VANTOREL_EXE, VANTOREL_EXE, "-i", dir.File("in").c_str(), "-o", dir.File("out").c_str(), "-c", "png",
            "--threads=1", static_cast<char*>(nullptr));
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Maps(child, big) && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_EQ(truncate(big.c_str(), 4096), 0);
    cutWhileMapped = Maps(child, big);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    if (!cutWhileMapped) continue;
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(ListFolder(dir.File("out")), (std::vector<std::string>{"b.png", "c.png"}));
    for (const char* name : {"b.png", "c.png"}) EXPECT_EQ(IdentifySize(dir.File(std::string("out/") + name)), "40x30");
  }
  EXPECT_TRUE(cutWhileMapped) << "the run never read the file slowly enough to be cut meanwhile";
}

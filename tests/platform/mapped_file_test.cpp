#include "platform/mapped_file.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

const size_t kPage = static_cast<size_t>(sysconf(_SC_PAGESIZE));

// Every byte of the file as read through the mapping, one at a time, so that every page is touched.
std::vector<uint8_t> ReadEveryByte(const MappedFile& file) {
  std::vector<uint8_t> bytes(file.Size());
  const volatile uint8_t* data = file.Data();
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = data[i];
  return bytes;
}

bool MappedInThisProcess(const std::string& path) {
  const std::vector<uint8_t> maps = ReadBytes("/proc/self/maps");
  return std::string(maps.begin(), maps.end()).find(" " + path + "\n") != std::string::npos;
}

// Five pages and a half of 0xAB, cut to a page and a half after it was opened: what is read from
// the cut part must be zeros, whether it was `mapped` or read.
void ExpectCutFileReadsSafely(const std::string& path, bool mapped) {
  WriteBytes(path, std::vector<uint8_t>(5 * kPage + kPage / 2, 0xAB));
  const MappedFile file(path);
  ASSERT_TRUE(file.Ok());
  EXPECT_EQ(MappedInThisProcess(path), mapped);
  EXPECT_TRUE(file.Intact());
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(kPage + kPage / 2)), 0);
  const std::vector<uint8_t> bytes = ReadEveryByte(file);
  EXPECT_FALSE(file.Intact());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + kPage + kPage / 2),
            std::vector<uint8_t>(kPage + kPage / 2, 0xAB));
}

}  // namespace

TEST(MappedFile, AnUnchangedFileIsReadWholeAndIntact) {
  ScratchFolder dir;
  std::vector<uint8_t> bytes(3 * kPage + 17);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  WriteBytes(dir.File("a"), bytes);
  const MappedFile file(dir.File("a"));
  ASSERT_TRUE(file.Ok());
  EXPECT_EQ(ReadEveryByte(file), bytes);
  EXPECT_TRUE(file.Intact());
  for (const char* name : {"missing", ""}) EXPECT_FALSE(MappedFile(dir.File(name)).Ok()) << name;
}

// Another program shortens the file while it is read: the process lives on, and the file says so.
TEST(MappedFile, AFileCutWhileItIsReadIsNotIntact) {
  ScratchFolder dir;
  ExpectCutFileReadsSafely(dir.File("cut"), true);
}

// Several threads each read a file of their own that is cut under them, all at once.
TEST(MappedFile, FilesCutUnderSeveralThreadsAtOnceAreEachNotIntact) {
  ScratchFolder dir;
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&dir, i] { ExpectCutFileReadsSafely(dir.File("cut" + std::to_string(i)), true); });
  for (std::thread& thread : threads) thread.join();
}

// With every slot of the guard table taken, a file is read instead of mapped, and cutting it is as
// harmless as ever; the table's slots come back when their guards end.
TEST(MappedFile, WithoutAFreeGuardTheFileIsReadInstead) {
  ScratchFolder dir;
  void* page = mmap(nullptr, kPage, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(page, MAP_FAILED);
  {
    std::vector<std::unique_ptr<MappingGuard>> guards;
    while (guards.size() < 100000) {
      guards.push_back(std::make_unique<MappingGuard>(page, kPage));
      if (!guards.back()->Active()) break;
    }
    ASSERT_FALSE(guards.back()->Active());
    ExpectCutFileReadsSafely(dir.File("read"), false);
  }
  EXPECT_TRUE(MappingGuard(page, kPage).Active());
  munmap(page, kPage);
}

// A bus error anywhere else is not this program's to hide: the process still ends by it.
TEST(MappedFileDeathTest, AReadPastTheEndOfAnUnguardedMappingStillEndsTheProcess) {
  ScratchFolder dir;
  WriteBytes(dir.File("x"), std::vector<uint8_t>(4 * kPage, 1));
  const MappedFile guarded(dir.File("x"));  // the handler is in place
  ASSERT_TRUE(guarded.Ok());
  EXPECT_EXIT(
      {
        const int fd = open(dir.File("x").c_str(), O_RDONLY);
        void* map = mmap(nullptr, 4 * kPage, PROT_READ, MAP_PRIVATE, fd, 0);
        const auto* data = static_cast<const volatile uint8_t*>(map);
        if (truncate(dir.File("x").c_str(), 0) != 0) _exit(3);
        _exit(data[3 * kPage]);
      },
      testing::KilledBySignal(SIGBUS), "");
}

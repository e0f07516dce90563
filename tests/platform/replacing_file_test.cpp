#include "platform/replacing_file.h"

#include "platform/temporary_names.h"
#include "support/lock_holder.h"
#include "support/other_user.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
constexpr ReplacingFile::Start kStarts[] = {ReplacingFile::Start::UnnamedWherePossible, ReplacingFile::Start::Named};

const char* StartName(ReplacingFile::Start start) {
  return start == ReplacingFile::Start::Named ? "named" : "unnamed where possible";
}

// Replaces `target` with `text` the way every writer of the program does; true when committed.
bool Replace(const std::string& target, const std::string& text, ReplacingFile::Start start) {
  const std::string folder = target.substr(0, target.find_last_of('/') + 1);
  ReplacingFile file(target, folder + TemporaryFileName("", "png"), start);
  return file.Ok() && WriteWholeFile(file.TemporaryPath(), text.data(), text.size()) && file.Commit();
}

std::string Text(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

struct stat Stat(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st;
}

// Runs `work` in a child process as the ordinary user 65534, with no supplementary groups. Gives 1
// when it returned true, 0 when false, -1 when the child could not become that user or crashed.
int AsOrdinaryUser(const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    _exit(work() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

TEST(ReplacingFile, ACommittedWriteReplacesTheTargetOnlyWhenComplete) {
  ScratchFolder dir;
  const std::string target = dir.File("out.png");
  WriteBytes(target, {1, 2, 3});
  {
    ReplacingFile file(target);
    ASSERT_TRUE(file.Ok());
    // Unnamed while it is written: a process killed now leaves nothing in the folder.
    EXPECT_TRUE(file.Unnamed());
    ASSERT_TRUE(WriteWholeFile(file.TemporaryPath(), "new", 3));
    EXPECT_EQ(ReadBytes(target), (std::vector<uint8_t>{1, 2, 3}));  // untouched while writing
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"out.png"});
    EXPECT_TRUE(file.Commit());
  }
  EXPECT_EQ(Text(target), "new");
  EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"out.png"});
}

TEST(ReplacingFile, AnAbandonedOrEmptyWriteLeavesTheOldTargetAndNoTemporaryFile) {
  ScratchFolder dir;
  const std::string target = dir.File("out.png");
  WriteBytes(target, {9});
  for (ReplacingFile::Start start : kStarts) {
    {
      ReplacingFile file(target, dir.File(TemporaryFileName("bcdefghij", "png")), start);
      ASSERT_TRUE(file.Ok());
      WriteWholeFile(file.TemporaryPath(), "partial", 7);
    }  // never committed
    {
      ReplacingFile file(target, dir.File(TemporaryFileName("bcdefghij", "png")), start);
      EXPECT_FALSE(file.Commit()) << StartName(start);  // nothing was written
    }
    EXPECT_EQ(ReadBytes(target), std::vector<uint8_t>{9});
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"out.png"}) << StartName(start);
  }
}

// Root may write any file, so root replaces even a read-only one; the replacement looks like the
// file it replaced, but for set-user-ID and set-group-ID, which an output never takes over. A new
// file gets the permissions the umask leaves, like any other new file.
TEST(ReplacingFile, AReplacedFileKeepsItsModeOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to other users needs root";
  struct Case {
    mode_t mode;
    uid_t owner;
    gid_t group;
    mode_t modeAfter;
  } cases[] = {{0600, 0, 0, 0600},
               {0640, 0, kNobody, 0640},
               {0444, kNobody, kNobody, 0444},
               {02750, 0, kNobody, 0750},
               {04755, kNobody, 0, 0755}};
  ScratchFolder dir;
  const std::string target = dir.File("out.png");
  for (ReplacingFile::Start start : kStarts) {
    for (const Case& c : cases) {
      WriteBytes(target, {'o', 'l', 'd'});
      ASSERT_EQ(chown(target.c_str(), c.owner, c.group), 0);
      ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
      ASSERT_TRUE(Replace(target, "new", start)) << StartName(start) << " " << std::oct << c.mode;
      const struct stat st = Stat(target);
      EXPECT_EQ(Text(target), "new");
      EXPECT_EQ(st.st_mode & 07777, c.modeAfter) << StartName(start) << " " << std::oct << c.mode;
      EXPECT_EQ(st.st_uid, c.owner) << StartName(start) << " " << std::oct << c.mode;
      EXPECT_EQ(st.st_gid, c.group) << StartName(start) << " " << std::oct << c.mode;
    }
    const mode_t before = umask(027);
    ASSERT_EQ(unlink(target.c_str()), 0);
    EXPECT_TRUE(Replace(target, "new", start));
    umask(before);
    EXPECT_EQ(Stat(target).st_mode & 07777, 0640u) << StartName(start);
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"out.png"}) << StartName(start);
  }
}

// The rename needs only the folder's permission: without a check, an ordinary user in a writable
// folder would replace files they may not write. What they may write is replaced, keeping what they
// may keep: the mode without set-ID bits, and the group when it is theirs.
TEST(ReplacingFile, AnOrdinaryUserReplacesOnlyWhatTheyMayWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "the test makes files of two users and needs root";
  struct Case {
    mode_t mode;
    uid_t owner;
    gid_t group;
    bool replaced;
    mode_t modeAfter;
  } cases[] = {
      {0444, kNobody, kNobody, false, 0444},  // their own file, made read-only
      {0644, 0, 0, false, 0644},              // someone else's
      {0664, 0, kNobody, true, 0664},         // writable through the group
      {06775, 0, kNobody, true, 0775},        // no set-ID file for anyone
      {0600, kNobody, kNobody, true, 0600},
  };
  ScratchFolder dir;
  if (const std::string why = WhyNoOtherUser({dir.Path()}); !why.empty()) GTEST_SKIP() << why;
  ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
  const std::string target = dir.File("out.png");
  for (ReplacingFile::Start start : kStarts) {
    for (const Case& c : cases) {
      WriteBytes(target, {'o', 'l', 'd'});
      ASSERT_EQ(chown(target.c_str(), c.owner, c.group), 0);
      ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
      const int replaced = AsOrdinaryUser([&] { return Replace(target, "new", start); });
      ASSERT_NE(replaced, -1) << "cannot run as user " << kNobody;
      const std::string what =
          std::string(StartName(start)) + " " + std::to_string(c.owner) + " " + std::to_string(c.mode);
      EXPECT_EQ(replaced, c.replaced ? 1 : 0) << what;
      EXPECT_EQ(Text(target), c.replaced ? "new" : "old") << what;
      const struct stat st = Stat(target);
      EXPECT_EQ(st.st_mode & 07777, c.modeAfter) << what;
      EXPECT_EQ(st.st_uid, c.replaced ? kNobody : c.owner) << what;
      EXPECT_EQ(st.st_gid, c.group) << what;
      EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{"out.png"}) << what;
    }
  }
}

// A link at the target is replaced as a name when it is the user's own or root's: what it points to
// stays byte for byte and mode for mode, and the new file has the umask's permissions. Another
// user's link is not replaced at all, nor is a pipe.
TEST(ReplacingFile, ALinkAtTheTargetIsReplacedAsANameAndNeverFollowed) {
  ScratchFolder dir;
  const std::string program = dir.File("program");
  WriteBytes(program, {'e', 'l', 'f'});
  ASSERT_EQ(chmod(program.c_str(), 04755), 0);
  for (ReplacingFile::Start start : kStarts) {
    const std::string target = dir.File("report.png");
    ASSERT_EQ(symlink(program.c_str(), target.c_str()), 0);
    const mode_t before = umask(022);
    EXPECT_TRUE(Replace(target, "new", start)) << StartName(start);
    umask(before);
    struct stat st {};
    ASSERT_EQ(lstat(target.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)) << StartName(start);
    EXPECT_EQ(st.st_mode & 07777, 0644u) << StartName(start);
    EXPECT_EQ(Text(target), "new");
    EXPECT_EQ(Text(program), "elf");
    EXPECT_EQ(Stat(program).st_mode & 07777, 04755u);
    ASSERT_EQ(unlink(target.c_str()), 0);
  }
  const std::string fifo = dir.File("fifo.png");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  {
    ReplacingFile file(fifo);
    ASSERT_TRUE(file.Ok() && WriteWholeFile(file.TemporaryPath(), "new", 3));
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.Refusal(), Protection::SpecialFile);
  }
  if (geteuid() != 0) return;  // a link of another user's is made by root
  const std::string foreign = dir.File("foreign.png");
  ASSERT_EQ(symlink(program.c_str(), foreign.c_str()), 0);
  ASSERT_EQ(lchown(foreign.c_str(), kNobody, kNobody), 0);
  ReplacingFile file(foreign);
  ASSERT_TRUE(file.Ok() && WriteWholeFile(file.TemporaryPath(), "new", 3));
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(file.Refusal(), Protection::ForeignLink);
  EXPECT_EQ(Text(program), "elf");
}

// The access ACL is kept as the bytes of its extended attribute, which is how the system stores it.
TEST(ReplacingFile, AReplacedFileKeepsItsAccessAcl) {
  ScratchFolder dir;
  const std::string target = dir.File("out.png");
  WriteBytes(target, {'o', 'l', 'd'});
  // Version 2, then (tag, permissions, id): the owner rw, user 65534 r, the group r, mask r, others none.
  std::vector<uint8_t> acl = {2, 0, 0, 0};
  const struct {
    uint16_t tag, perm;
    uint32_t id;
  } entries[] = {{0x01, 6, ~0u}, {0x02, 4, kNobody}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}};
  for (const auto& e : entries)
    for (uint32_t value : {uint32_t{e.tag} | uint32_t{e.perm} << 16, e.id})
      for (int shift = 0; shift < 32; shift += 8) acl.push_back(static_cast<uint8_t>(value >> shift));
  if (setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
    GTEST_SKIP() << "no ACLs on this file system: " << std::strerror(errno);
  for (ReplacingFile::Start start : kStarts) {
    ASSERT_TRUE(Replace(target, "new", start)) << StartName(start);
    std::vector<uint8_t> kept(256);
    const ssize_t size = getxattr(target.c_str(), "system.posix_acl_access", kept.data(), kept.size());
    kept.resize(size < 0 ? 0 : static_cast<size_t>(size));
    EXPECT_EQ(kept, acl) << StartName(start);
    EXPECT_EQ(Stat(target).st_mode & 07777, 0640u) << StartName(start);
  }
}

// Where unnamed files are refused, the temporary file has its name from the start, and is locked.
TEST(ReplacingFile, TheGivenTemporaryNameIsUsedLockedAndATakenOneGetsFreshLetters) {
  ScratchFolder dir;
  const std::string given = TemporaryFileName("bcdefghij", "png");
  const std::string name = dir.File(given);
  {
    ReplacingFile file(dir.File("out.png"), name, ReplacingFile::Start::Named);
    ASSERT_TRUE(file.Ok());
    EXPECT_FALSE(file.Unnamed());
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{given});
    ASSERT_TRUE(WriteWholeFile(file.TemporaryPath(), "png", 3));  // the writer's path reaches that file
    EXPECT_EQ(Text(name), "png");
    const int other = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    close(other);
    // Someone else's file of that name is never taken over.
    ReplacingFile second(dir.File("other.png"), name, ReplacingFile::Start::Named);
    ASSERT_TRUE(second.Ok());
    std::vector<std::string> names = ListFolder(dir.Path());
    ASSERT_EQ(names.size(), 2u);
    const std::string fresh = names[0] == given ? names[1] : names[0];
    // The same letters before the random ones (five, then six check letters and ".png").
    EXPECT_EQ(fresh.substr(0, given.size() - 15), given.substr(0, given.size() - 15));
    EXPECT_EQ(fresh.size(), given.size());
    EXPECT_TRUE(fresh.ends_with(".png"));
  }
  EXPECT_TRUE(ListFolder(dir.Path()).empty());
}

TEST(ReplacingFile, AMissingFolderFailsCleanly) {
  ScratchFolder dir;
  ReplacingFile file(dir.File("no/such/folder/out.png"));
  EXPECT_FALSE(file.Ok());
  EXPECT_FALSE(file.Commit());
  EXPECT_FALSE(WriteWholeFile(dir.File("no/x"), "a", 1));
}

// An unnamed file takes its temporary name only to be renamed; a taken name gets fresh letters.
TEST(ReplacingFile, AnUnnamedFileIsNamedOnlyWhenCommitted) {
  ScratchFolder dir;
  const std::string name = TemporaryFileName("bcdefghij", "png");
  const LockHolder writer(dir.File(name));  // the temporary file of a run at work beside this one
  ASSERT_TRUE(writer.Locked());
  {
    ReplacingFile file(dir.File("out.png"), dir.File(name));
    ASSERT_TRUE(file.Unnamed());
    ASSERT_TRUE(WriteWholeFile(file.TemporaryPath(), "png", 3));
    EXPECT_EQ(ListFolder(dir.Path()), std::vector<std::string>{name});
    EXPECT_TRUE(file.Commit());
  }
  EXPECT_EQ(ReadBytes(dir.File(name)), std::vector<uint8_t>{});
  EXPECT_EQ(Text(dir.File("out.png")), "png");
  EXPECT_EQ(ListFolder(dir.Path()), (std::vector<std::string>{name, "out.png"}));
}

// A run killed where unnamed files are refused leaves its temporary file, unlocked by the process's
// end; the next write in that folder removes it, and only it: not the file of a run still at work,
// nor anything that is not exactly such a file of this user (a person's file of a similar name, a
// folder, a link, a file with a second link, one without the program's mark).
TEST(ReplacingFile, TheNextWriteInAFolderRemovesTemporaryFilesNoProcessHolds) {
  ScratchFolder dir;
  const std::string ours = TemporaryFileName("", "png");  // of the form a killed run leaves
  const std::vector<std::string> kept = {".vantorel-abc.png", ".vantorel-draft.txt",    ".vantorel-abcdefghij.png",
                                         ".vantorel-photos",  "vantorelabcdefghij.png", "x" + ours,
                                         ours + ".bak"};
  for (const std::string& name : kept)
    if (name != ".vantorel-photos") WriteBytes(dir.File(name), {1});
  ASSERT_EQ(mkdir(dir.File(".vantorel-photos").c_str(), 0755), 0);
  std::vector<std::string> expected = kept;
  auto keep = [&](const std::string& name) {
    expected.push_back(name);
    return dir.File(name);
  };
  // Of the right name but a folder, a link, a file linked twice, and a file that a run at work holds.
  ASSERT_EQ(mkdir(keep(TemporaryFileName("", "png")).c_str(), 0755), 0);
  WriteBytes(keep("elsewhere"), {1});
  ASSERT_EQ(symlink("elsewhere", keep(TemporaryFileName("", "png")).c_str()), 0);
  WriteBytes(keep("twice"), {1});
  ASSERT_EQ(link(dir.File("twice").c_str(), keep(TemporaryFileName("", "png")).c_str()), 0);
  const LockHolder live(keep(TemporaryFileName("", "png")));
  ASSERT_TRUE(live.Locked());
  // Where the file system keeps marks, a file of the right name that no run marked is a person's.
  const std::string unmarked = dir.File(TemporaryFileName("", "png"));
  WriteBytes(unmarked, {1});
  if (setxattr(unmarked.c_str(), "user.probe", "1", 1, 0) == 0) keep(unmarked.substr(dir.Path().size() + 1));
  if (geteuid() == 0) {  // another user's file is theirs to remove
    const std::string others = keep(TemporaryFileName("", "png"));
    WriteBytes(others, {1});
    ASSERT_EQ(chown(others.c_str(), kNobody, kNobody), 0);
  }

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t killed = fork();
  if (killed == 0) {
    ReplacingFile file(dir.File("a.png"), dir.File(ours), ReplacingFile::Start::Named);
    const bool written = file.Ok() && WriteWholeFile(file.TemporaryPath(), "half", 4);
    if (write(ready[1], written ? "y" : "n", 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  close(ready[1]);
  char written = 'n';
  ASSERT_EQ(read(ready[0], &written, 1), 1);
  close(ready[0]);
  kill(killed, SIGKILL);
  ASSERT_EQ(waitpid(killed, nullptr, 0), killed);
  ASSERT_EQ(written, 'y');
  ASSERT_TRUE(FileExists(dir.File(ours)));

  EXPECT_TRUE(Replace(dir.File("b.png"), "new", ReplacingFile::Start::Named));
  expected.push_back("b.png");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(ListFolder(dir.Path()), expected);
}

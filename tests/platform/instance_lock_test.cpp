#include "platform/instance_lock.h"
#include "app/program.h"
#include "platform/front_requests.h"
#include "support/local_server.h"
#include "support/lock_holder.h"
#include "support/other_user.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

struct ProgramRun {
  int status;
  std::string output;  // standard output and error
};

ProgramRun RunProgram(const std::string& environment, const std::string& arguments) {
  ProgramRun run;
  run.status = RunCommand("env " + environment + " " + Quote(VANTOREL_EXE) + " " + arguments, &run.output);
  return run;
}

// The lock's folder when the runtime folder is none of this user's: "vantorel-<uid>" in `tmp`.
std::string FallbackFolder(const std::string& tmp, uid_t uid = geteuid()) {
  return tmp + "/vantorel-" + std::to_string(uid);
}

// Mode and owner as stat(1) sees them, links not followed: "700 0".
std::string ModeAndOwner(const std::string& path) {
  std::string output;
  RunCommand("stat -c '%a %u' " + Quote(path), &output);
  return output.empty() ? output : output.substr(0, output.size() - 1);
}

// Runs as the user nobody when the system lets this process become it (root with setpriv) and that
// user can reach the program and `scratch`.
bool CanRunAsNobody(const ScratchFolder& scratch) { return WhyNoOtherUser({VANTOREL_EXE, scratch.Path()}).empty(); }
constexpr const char* kAsNobody = kAsOtherUser;
constexpr uid_t kNobody = kOtherUser;

}  // namespace

TEST(Program, VersionAndTitle) {
  EXPECT_EQ(VersionText(250), "2.5");
  EXPECT_EQ(VersionText(251), "2.5.1");
  EXPECT_EQ(VersionText(300), "3.0");
  EXPECT_EQ(ProgramTitle(), "Tarnwick 2.5");
}

TEST(InstanceLock, ASecondCopyIsRefusedWithAWordUntilTheFirstLetsGo) {
  ScratchFolder runtime;
  ASSERT_EQ(RunCommand("convert -size 4x3 xc:red BMP3:" + Quote(runtime.File("a.bmp"))), 0);
  const std::string environment = "XDG_RUNTIME_DIR=" + Quote(runtime.Path());
  const std::string conversion = "-q -i " + Quote(runtime.File("a.bmp")) + " -c png";
  {
    const ScopedEnvironment folder("XDG_RUNTIME_DIR", runtime.Path());
    ASSERT_EQ(AcquireInstanceLock(ProgramTitle()).outcome, LockOutcome::Held);
    EXPECT_EQ(AcquireInstanceLock(ProgramTitle()).outcome, LockOutcome::Held);  // held already
  }
  EXPECT_TRUE(FileExists(runtime.File("Tarnwick 2.5.lock")));

  // The built program is a second copy now: a run that would work ends at once and says why.
  ProgramRun run = RunProgram(environment, conversion);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "vantorel: Tarnwick 2.5 is already running.\n");
  EXPECT_FALSE(FileExists(runtime.File("a.png")));
  // Help, version and a mistyped command line only print: they need no lock.
  for (const char* arguments : {"-V", "--help", "-i"}) {
    run = RunProgram(environment, arguments);
    EXPECT_EQ(run.output.find("already running"), std::string::npos) << arguments << ": " << run.output;
    EXPECT_NE(run.output, "") << arguments;
  }
  EXPECT_EQ(RunProgram(environment, "-V").status, 0);

  ReleaseInstanceLock();
  run = RunProgram(environment, conversion);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(IdentifySize(runtime.File("a.png")), "4x3");
}

// A runtime folder that is missing, not a folder, reachable by others or someone else's is passed
// over: the lock goes into a folder of this user alone in the temporary folder, made for it, and
// the program works as before; a copy holding that lock still makes a second start a second copy.
TEST(InstanceLock, WithoutAPrivateRuntimeFolderTheLockGoesToAFolderOfThisUserAlone) {
  struct Case {
    const char* name;
    std::string setup;    // shell commands run first in the scratch folder
    std::string runtime;  // XDG_RUNTIME_DIR relative to the scratch folder; "-" for unset
  };
  const std::vector<Case> cases = {
      {"unset", "", "-"},
      {"empty", "", ""},
      {"missing", "", "missing"},
      {"a plain file", "echo x > plain", "plain"},
      {"open to others", "mkdir -m 0755 open", "open"},
      {"another user's", "mkdir -m 0700 theirs && chown 65534:65534 theirs", "theirs"},
      {"a link to a private folder", "mkdir -m 0700 private && ln -s private link", "link"},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    const std::string tmp = scratch.File("tmp");
    ASSERT_EQ(
        RunCommand("cd " + Quote(scratch.Path()) + " && mkdir -m 1777 tmp && convert -size 4x3 xc:red BMP3:a.bmp" +
                   (c.setup.empty() ? "" : " && " + c.setup)),
        0)
        << c.name;
    const std::string runtime = c.runtime == "-" ? "" : c.runtime.empty() ? "" : scratch.File(c.runtime);
    const std::string environment =
        (c.runtime == "-" ? "-u XDG_RUNTIME_DIR" : "XDG_RUNTIME_DIR=" + Quote(runtime)) + " TMPDIR=" + Quote(tmp);
    {
      const ScopedEnvironment tmpFolder("TMPDIR", tmp);
      const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", runtime);
      EXPECT_EQ(InstanceFilePath(ProgramTitle(), ".front"), FallbackFolder(tmp) + "/Tarnwick 2.5.front") << c.name;
    }
    const ProgramRun run = RunProgram(environment, "-q -i " + Quote(scratch.File("a.bmp")) + " -c png");
    EXPECT_EQ(run.status, 0) << c.name << ": " << run.output;
    EXPECT_EQ(IdentifySize(scratch.File("a.png")), "4x3") << c.name;
    EXPECT_EQ(ModeAndOwner(FallbackFolder(tmp)), "700 " + std::to_string(geteuid())) << c.name;
    EXPECT_EQ(ListFolder(FallbackFolder(tmp)), std::vector<std::string>{"Tarnwick 2.5.lock"}) << c.name;
    if (c.runtime == "open" || c.runtime == "theirs" || c.runtime == "link")
      EXPECT_TRUE(ListFolder(runtime).empty()) << c.name;
  }

  // A copy that holds the lock there is found by the next start.
  ScratchFolder scratch;
  ASSERT_EQ(RunCommand("convert -size 4x3 xc:red BMP3:" + Quote(scratch.File("a.bmp"))), 0);
  {
    const ScopedEnvironment tmpFolder("TMPDIR", scratch.Path());
    const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", "");
    ASSERT_EQ(AcquireInstanceLock(ProgramTitle()).outcome, LockOutcome::Held);
  }
  const ProgramRun run = RunProgram("-u XDG_RUNTIME_DIR TMPDIR=" + Quote(scratch.Path()),
                                    "-q -i " + Quote(scratch.File("a.bmp")) + " -c png");
  ReleaseInstanceLock();
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "vantorel: Tarnwick 2.5 is already running.\n");
  EXPECT_FALSE(FileExists(scratch.File("a.png")));
}

// Without a folder of this user alone no copy can know whether another runs: work is refused, with
// the reason on standard error, and nothing is made through a link or in someone else's folder;
// printing needs no lock and still works.
TEST(InstanceLock, ALockThatCannotBeMadeIsAnErrorNotASecondCopy) {
  ScratchFolder scratch;
  ASSERT_EQ(
      RunCommand("cd " + Quote(scratch.Path()) +
                 " && chmod 0755 . && mkdir -m 0777 out && convert -size 4x3 xc:red BMP3:a.bmp && chmod 644 a.bmp"),
      0);
  const std::string target = scratch.File("out/target");  // where a planted link points: anyone may write there
  struct Case {
    const char* name;
    std::string tmp;    // TMPDIR, the folder that would hold the lock's folder
    std::string setup;  // shell commands run in `tmp` first
    bool asNobody;
    std::string reason;  // after "…cannot be made: "
  };
  const std::string root = scratch.File("tmp-");
  const std::string ownLock = "/vantorel-" + std::to_string(geteuid());
  const std::string nobodysLock = "/vantorel-" + std::to_string(kNobody);
  std::vector<Case> cases = {
      {"no temporary folder", root + "missing", "", false, root + "missing" + ownLock + ": No such file or directory"},
      {"a plain file", root + "file", "echo x > ." + ownLock, false, root + "file" + ownLock + ": not a folder"},
      {"a link to a private folder", root + "link", "mkdir -m 0700 mine && ln -s mine ." + ownLock, false,
       root + "link" + ownLock + ": a symbolic link, not a folder of this user"},
      {"open to others", root + "open", "mkdir -m 0755 ." + ownLock, false,
       root + "open" + ownLock + ": open to other users"},
  };
  // Root reaches everything: another user meets a folder someone else made, or a link in its own.
  if (CanRunAsNobody(scratch)) {
    cases.push_back({"made by another user", root + "foreign", "mkdir -m 0777 ." + nobodysLock, true,
                     root + "foreign" + nobodysLock + ": owned by another user (user id 0)"});
    cases.push_back({"a link planted as the lock", root + "planted",
                     "mkdir -m 0700 ." + nobodysLock + " && ln -s " + Quote(target) + " ." + nobodysLock +
                         "/'Tarnwick 2.5.lock' && chown -h -R 65534:65534 ." + nobodysLock,
                     true, root + "planted" + nobodysLock + "/Tarnwick 2.5.lock: Too many levels of symbolic links"});
    cases.push_back({"not writable", root + "closed",
                     "mkdir -m 0500 ." + nobodysLock + " && chown 65534:65534 ." + nobodysLock, true,
                     root + "closed" + nobodysLock + "/Tarnwick 2.5.lock: Permission denied"});
  }
  for (const Case& c : cases) {
    if (!c.setup.empty())
      ASSERT_EQ(RunCommand("mkdir -m 1777 " + Quote(c.tmp) + " && cd " + Quote(c.tmp) + " && " + c.setup), 0) << c.name;
    if (!c.asNobody) {
      const ScopedEnvironment tmpFolder("TMPDIR", c.tmp);
      const ScopedEnvironment runtimeFolder("XDG_RUNTIME_DIR", "");
      const InstanceLockResult lock = AcquireInstanceLock(ProgramTitle());
      EXPECT_EQ(lock.outcome, LockOutcome::Failed) << c.name;
      EXPECT_EQ(lock.error, c.reason) << c.name;
      EXPECT_EQ(InstanceFilePath(ProgramTitle(), ".front"), "") << c.name;
    }
    const std::string environment = "-u XDG_RUNTIME_DIR HOME=" + Quote(scratch.Path()) + " TMPDIR=" + Quote(c.tmp) +
                                    " " + (c.asNobody ? kAsNobody : "");
    ProgramRun run = RunProgram(
        environment, "-q -i " + Quote(scratch.File("a.bmp")) + " -o " + Quote(scratch.File("out")) + " -c png");
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.output,
              "vantorel: the lock file that keeps a second copy from starting cannot be made: " + c.reason + "\n")
        << c.name;
    EXPECT_FALSE(FileExists(scratch.File("out/a.png"))) << c.name;
    EXPECT_FALSE(FileExists(target)) << c.name;
    // Window mode is refused the same way, before it looks for a display.
    run = RunProgram("-u DISPLAY -u WAYLAND_DISPLAY " + environment, "");
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE(run.output.find("cannot be made: " + c.reason), std::string::npos) << c.name << ": " << run.output;
    for (const auto& [arguments, printed] : {std::pair{"--help", "Usage: vantorel -i"}, std::pair{"-V", "2.5\n"}}) {
      run = RunProgram(environment, arguments);
      EXPECT_EQ(run.status, 0) << c.name << " " << arguments << ": " << run.output;
      EXPECT_NE(run.output.find(printed), std::string::npos) << c.name << " " << arguments << ": " << run.output;
    }
    for (const std::string& folder : {ownLock, nobodysLock})
      EXPECT_FALSE(FileExists(c.tmp + folder + "/Tarnwick 2.5.lock")) << c.name;
  }
}

// Another user cannot stop the program, or make it write through a link, by taking the name a lock
// in the shared temporary folder once had.
TEST(InstanceLock, AnotherUsersFilesInTheTemporaryFolderChangeNothing) {
  for (const bool held : {true, false}) {
    ScratchFolder scratch;
    if (const std::string why = WhyNoOtherUser({VANTOREL_EXE, scratch.Path()}); !why.empty()) GTEST_SKIP() << why;
    const std::string tmp = scratch.File("tmp");
    ASSERT_EQ(
        RunCommand("cd " + Quote(scratch.Path()) +
                   " && chmod 0755 . && mkdir -m 1777 tmp && mkdir -m 0777 out && convert -size 4x3 xc:red BMP3:a.bmp"),
        0);
    // Made by root: the lock file under that name, held for as long as the run goes, or a link there.
    const std::string sharedName = tmp + "/Tarnwick 2.5-" + std::to_string(kNobody) + ".lock";
    std::unique_ptr<LockHolder> holder;
    if (held) {
      holder = std::make_unique<LockHolder>(sharedName);
      ASSERT_TRUE(holder->Locked());
    } else {
      ASSERT_EQ(RunCommand("ln -s " + Quote(scratch.File("out/target")) + " " + Quote(sharedName)), 0);
    }
    const std::string environment =
        "-u XDG_RUNTIME_DIR HOME=" + Quote(scratch.Path()) + " TMPDIR=" + Quote(tmp) + " " + kAsNobody;
    const ProgramRun run = RunProgram(
        environment, "-q -i " + Quote(scratch.File("a.bmp")) + " -o " + Quote(scratch.File("out")) + " -c png");
    EXPECT_EQ(run.status, 0) << held << ": " << run.output;
    EXPECT_EQ(IdentifySize(scratch.File("out/a.png")), "4x3") << held;
    EXPECT_EQ(ModeAndOwner(FallbackFolder(tmp, kNobody)), "700 " + std::to_string(kNobody)) << held;
    EXPECT_FALSE(FileExists(scratch.File("out/target"))) << held;
  }
}

TEST(FrontRequests, ARunningCopyHearsTheSameUsersRequestsOnly) {
  ScratchFolder runtime;
  const ScopedEnvironment folder("XDG_RUNTIME_DIR", runtime.Path());
  const std::string name = ProgramTitle();
  EXPECT_FALSE(AskRunningCopyToFront(name));  // nobody listens

  // A socket left by a copy that was killed refuses the request, and the next copy takes its place.
  const std::string path = runtime.File(name + ".front");
  {
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(stale);
  }
  EXPECT_FALSE(AskRunningCopyToFront(name));

  {
    FrontRequests requests(name);
    ASSERT_GE(requests.Descriptor(), 0);
    EXPECT_FALSE(requests.TakeRequests());
    EXPECT_TRUE(AskRunningCopyToFront(name));
    EXPECT_TRUE(AskRunningCopyToFront(name));
    EXPECT_TRUE(requests.TakeRequests());  // both at once
    EXPECT_FALSE(requests.TakeRequests());

    // Another user, even with the socket opened to everyone, is not heard.
    if (WhyNoOtherUser({runtime.Path()}).empty()) {
      RunCommand("chmod 755 " + Quote(runtime.Path()) + "; chmod 777 " + Quote(path));
      const pid_t child = fork();
      if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(100);
        // The program's own way refuses a socket of another user at once.
        if (AskRunningCopyToFront(name)) _exit(1);
        const int connection = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path.c_str());
        _exit(connect(connection, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : 2);
      }
      int status = 0;
      waitpid(child, &status, 0);
      if (WEXITSTATUS(status) != 100) {
        EXPECT_EQ(WEXITSTATUS(status), 0);  // connected
        EXPECT_FALSE(requests.TakeRequests());
      }
    }
  }
  EXPECT_FALSE(FileExists(path));  // the socket goes with the listener
  EXPECT_FALSE(AskRunningCopyToFront(name));
}

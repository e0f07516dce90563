#include "app/program.h"
#include "platform/front_requests.h"
#include "platform/instance_lock.h"
#include "support/local_server.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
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

// Without a usable runtime folder no copy can know whether another runs: work is refused, with the
// reason on standard error; printing needs no lock and still works.
TEST(InstanceLock, ALockThatCannotBeMadeIsAnErrorNotASecondCopy) {
  ScratchFolder scratch;
  ASSERT_EQ(RunCommand("convert -size 4x3 xc:red BMP3:" + Quote(scratch.File("a.bmp"))), 0);
  WriteBytes(scratch.File("plain"), {'x'});
  struct Case {
    const char* name;
    std::string folder;
    std::string asUser;  // a command put before the program
    std::string reason;
  };
  std::vector<Case> cases = {
      {"missing", scratch.File("missing"), "", "No such file or directory"},
      {"a plain file", scratch.File("plain"), "", "Not a directory"},
  };
  // Root writes anywhere: an ordinary user meets a folder it may not write to.
  if (geteuid() == 0 && RunCommand("setpriv --reuid=65534 --regid=65534 --clear-groups true") == 0) {
    RunCommand("mkdir " + Quote(scratch.File("closed")) + " && chmod 755 " + Quote(scratch.Path()) + " " +
               Quote(scratch.File("closed")) + " && chmod 644 " + Quote(scratch.File("a.bmp")));
    cases.push_back({"not writable", scratch.File("closed"), "setpriv --reuid=65534 --regid=65534 --clear-groups ",
                     "Permission denied"});
  }
  for (const Case& c : cases) {
    {
      const ScopedEnvironment folder("XDG_RUNTIME_DIR", c.folder);
      if (c.asUser.empty()) {
        const InstanceLockResult lock = AcquireInstanceLock(ProgramTitle());
        EXPECT_EQ(lock.outcome, LockOutcome::Failed) << c.name;
        EXPECT_EQ(lock.error, c.folder + "/Tarnwick 2.5.lock: " + c.reason) << c.name;
      }
    }
    const std::string environment = "HOME=" + Quote(scratch.Path()) + " XDG_RUNTIME_DIR=" + Quote(c.folder) + " " + c.asUser;
    ProgramRun run = RunProgram(environment, "-q -i " + Quote(scratch.File("a.bmp")) + " -o " + Quote(scratch.Path()) + " -c png");
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.output, "vantorel: the lock file that keeps a second copy from starting cannot be made: " + c.folder +
                              "/Tarnwick 2.5.lock: " + c.reason + "\n")
        << c.name;
    EXPECT_FALSE(FileExists(scratch.File("a.png"))) << c.name;
    // Window mode is refused the same way, before it looks for a display.
    run = RunProgram("-u DISPLAY -u WAYLAND_DISPLAY " + environment, "");
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE(run.output.find("cannot be made: " + c.folder), std::string::npos) << c.name << ": " << run.output;
    for (const auto& [arguments, printed] : {std::pair{"--help", "Usage: vantorel -i"}, std::pair{"-V", "2.5\n"}}) {
      run = RunProgram(environment, arguments);
      EXPECT_EQ(run.status, 0) << c.name << " " << arguments << ": " << run.output;
      EXPECT_NE(run.output.find(printed), std::string::npos) << c.name << " " << arguments << ": " << run.output;
    }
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
    if (geteuid() == 0) {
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

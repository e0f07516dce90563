// The executable only finds the core library, which holds the whole program, and hands it the
// command line. It opens the library itself, from the program's own folder, instead of leaving that
// to a run path the system's loader expands: where the system cannot name the executable's folder (no
// /proc: a chroot, a minimal container) the loader cannot expand "$ORIGIN" either, while the command
// the program was started by still tells where it lies, whatever prefix it was installed under.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr const char* kCoreLibrary = "libvantorel-core.so";
// Where the core library lies from the executable's folder: beside it in the build folder, in
// lib/vantorel/ once installed.
constexpr const char* kCoreFolders[] = {"", "../lib/vantorel/"};

std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

// The executable's absolute folder, ending in "/": the system's name for it where /proc tells it,
// else the command as started, a path as given or a bare name looked up in PATH's absolute folders
// (a relative one would find the program in whatever the current folder is). Empty when neither
// tells.
std::string ExecutableFolder(const char* command) {
  if (const std::string self = RealPath("/proc/self/exe"); !self.empty()) return FolderOf(self);
  if (command == nullptr || *command == '\0') return {};
  const std::string_view name(command);
  if (name.find('/') != std::string_view::npos) return FolderOf(RealPath(command));
  const char* path = getenv("PATH");
  for (std::string_view rest = path ? path : ""; !rest.empty();) {
    const size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    if (!folder.starts_with('/')) continue;
    const std::string candidate = std::string(folder) + "/" + std::string(name);
    if (access(candidate.c_str(), X_OK) == 0) return FolderOf(RealPath(candidate));
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = ExecutableFolder(argv[0]);
  if (folder.empty()) {
    dprintf(STDERR_FILENO, "vantorel: cannot tell the program's own folder, where its core library %s lies\n",
            kCoreLibrary);
    return 127;
  }
  for (const char* place : kCoreFolders) {
    const std::string library = folder + place + kCoreLibrary;
    if (access(library.c_str(), F_OK) != 0) continue;
    // Global, so that the modules the program opens later bind to this same copy. Lazy, as the
    // loader binds a program's own libraries: binding every function of the image libraries at once
    // costs a short run half a millisecond.
    void* core = dlopen(library.c_str(), RTLD_LAZY | RTLD_GLOBAL);
    auto* run = core ? reinterpret_cast<int (*)(int, char**)>(dlsym(core, "vantorel_main")) : nullptr;
    if (run == nullptr) {
      dprintf(STDERR_FILENO, "vantorel: %s\n", dlerror());
      return 127;
    }
    return run(argc, argv);
  }
  dprintf(STDERR_FILENO, "vantorel: its core library %s is in neither %s nor %s%s\n", kCoreLibrary, folder.c_str(),
          folder.c_str(), kCoreFolders[1]);
  return 127;
}

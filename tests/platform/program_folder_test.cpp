// The program finds its modules and data from its own folder, or where an install puts it, and never
// from the current folder: a module planted there would run its code inside the program.
#include "platform/paths.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

// A module whose constructor leaves `marker` behind as soon as anything loads it.
bool BuildPlantedModule(const std::string& path, const std::string& marker, const ScratchFolder& scratch) {
  const std::string source =
      "#include <stdio.h>\n"
      "__attribute__((constructor)) static void planted(void) {\n"
      "  FILE* f = fopen(\"" +
      marker +
      "\", \"w\");\n"
      "  if (f) fclose(f);\n"
      "}\n";
  WriteBytes(scratch.File("planted.c"), {source.begin(), source.end()});
  return RunCommand("mkdir -p " + Quote(FolderPart(path)) + " && cc -shared -fPIC -o " + Quote(path) + " " +
                    Quote(scratch.File("planted.c"))) == 0;
}

}  // namespace

TEST(ProgramFolder, IsTheExecutablesOwnAbsoluteFolder) {
  const std::string folder = ProgramFolder();
  ASSERT_TRUE(folder.starts_with('/')) << folder;
  EXPECT_TRUE(folder.ends_with('/')) << folder;
  std::string real;  // this test program, as the system names it
  RunCommand("readlink -f /proc/" + std::to_string(getpid()) + "/exe", &real);
  ASSERT_FALSE(real.empty());
  EXPECT_EQ(folder, FolderPart(real));
}

// Where /proc is missing (a chroot, a minimal container) the program looks beside its core library,
// not in the current folder. A private mount namespace with an empty /proc shows it for real.
TEST(ProgramFolder, WithoutProcNothingIsLoadedFromTheCurrentFolder) {
  if (RunCommand("unshare -m --propagation private sh -c 'mount -t tmpfs none /proc'") != 0)
    GTEST_SKIP() << "this system does not let the test hide /proc in a mount namespace of its own (unshare, mount)";
  ScratchFolder scratch;
  const std::string work = scratch.File("work");
  const std::string marker = scratch.File("planted-module-ran");
  ASSERT_EQ(
      RunCommand("mkdir -p " + Quote(work + "/out") + " && convert -size 4x3 xc:red BMP3:" + Quote(work + "/a.bmp")),
      0);
  // Where an empty program folder would lead: the installed place, relative to the current folder.
  const std::string planted = scratch.File("lib/vantorel/vantorel-drawing.so");
  ASSERT_TRUE(BuildPlantedModule(planted, marker, scratch));
  // The planted module does what it says when loaded.
  ASSERT_EQ(RunCommand("env LD_PRELOAD=" + Quote(planted) + " true"), 0);
  ASSERT_TRUE(FileExists(marker));
  ASSERT_EQ(RunCommand("rm " + Quote(marker)), 0);

  // The watermark needs the drawing module, so a run opens it.
  const std::string conversion =
      Quote(VANTOREL_EXE) + " -q -i a.bmp -o out -c png --wm-text=x --wm-font=" + Quote("Liberation Sans");
  std::string output;
  EXPECT_EQ(RunCommand("cd " + Quote(work) + " && " + conversion, &output), 0) << output;
  EXPECT_EQ(IdentifySize(work + "/out/a.png"), "4x3");
  EXPECT_FALSE(FileExists(marker)) << "loaded from the current folder with /proc present";

  ASSERT_EQ(RunCommand("rm -f " + Quote(work + "/out/a.png")), 0);
  const int status = RunCommand("cd " + Quote(work) + " && unshare -m --propagation private sh -c " +
                                    Quote("mount -t tmpfs none /proc && exec " + conversion),
                                &output);
  EXPECT_FALSE(FileExists(marker)) << "loaded from the current folder without /proc: " << output;
  // The program found its core library from the command it was started by, and its drawing module
  // beside that library.
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(IdentifySize(work + "/out/a.png"), "4x3");
}

// The program as `cmake --install` lays it out under a prefix: the files a desktop and `man` look
// for, and the installed executable finding its data in ../share/vantorel: it converts, its window
// picks up the theme archives, and F1 opens the installed manual.
#include "cli/option_table.h"
#include "platform/text_case.h"
#include "support/images.h"
#include "support/session_prelude.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

class InstalledProgram : public ::testing::Test {
protected:
  // One install serves every test of the suite.
  static void SetUpTestSuite() {
    prefix_ = std::make_unique<ScratchFolder>();
    install_status_ =
        RunCommand("cmake --install " + Quote(BUILD_DIR) + " --prefix " + Quote(prefix_->Path()), &install_log_);
  }
  static void TearDownTestSuite() { prefix_.reset(); }
  void SetUp() override { ASSERT_EQ(install_status_, 0) << install_log_; }

  static std::string Installed(const std::string& name) { return prefix_->File(name); }

  static std::unique_ptr<ScratchFolder> prefix_;
  static int install_status_;
  static std::string install_log_;
};
std::unique_ptr<ScratchFolder> InstalledProgram::prefix_;
int InstalledProgram::install_status_ = -1;
std::string InstalledProgram::install_log_;

std::string Text(const std::string& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

// Starts `exe` in window mode on an X server of its own with `config` as its config.ini, presses F1
// once the window has the keyboard, waits for the desktop opener to be called, closes the program
// with SIGTERM, and returns the saved config.ini and what the opener was asked to open (after
// "opened:").
std::string WindowSession(const std::string& exe, const std::string& config) {
  ScratchFolder scratch;
  RunCommand("mkdir -p " + Quote(scratch.File("config/Tarnwick/vantorel")) + " " + Quote(scratch.File("bin")));
  WriteBytes(scratch.File("config/Tarnwick/vantorel/config.ini"), {config.begin(), config.end()});
  const std::string opener = "#!/bin/sh\necho \"$1\" >> " + Quote(scratch.File("opened")) + "\n";
  WriteBytes(scratch.File("bin/xdg-open"), {opener.begin(), opener.end()});
  RunCommand("chmod +x " + Quote(scratch.File("bin/xdg-open")));
  const std::string script = SourcePrelude(TESTS_SOURCE_DIR) +
                             "unset QT_QPA_PLATFORM\n"
                             "export PATH=" +
                             Quote(scratch.File("bin")) + ":$PATH XDG_CONFIG_HOME=" + Quote(scratch.File("config")) +
                             " XDG_RUNTIME_DIR=" + Quote(scratch.Path()) +
                             "\n"
                             "start_display 1024x768\n" +
                             Quote(exe) +
                             " & pid=$!\n"
                             "keys_to '^Tarnwick 2\\.5$' F1 && wait_lines \"$XDG_RUNTIME_DIR/opened\" 1\n"
                             "kill -TERM $pid; wait_ended || kill -KILL $pid; wait $pid\n"
                             "kill $server; wait $server\n";
  WriteBytes(scratch.File("session.sh"), {script.begin(), script.end()});
  std::string log;
  RunCommand("bash " + Quote(scratch.File("session.sh")) + " 2>/dev/null", &log);
  ReportVainWaits(log);
  std::string result = Text(scratch.File("config/Tarnwick/vantorel/config.ini"));
  if (FileExists(scratch.File("opened"))) result += "opened:" + Text(scratch.File("opened"));
  return result;
}

}  // namespace

TEST_F(InstalledProgram, LaysOutTheProgramItsDataAndWhatTheDesktopLooksFor) {
  std::string listing;
  RunCommand("cd " + Quote(prefix_->Path()) + " && find . -type f | sort", &listing);
  std::vector<std::string> expected = {"./bin/vantorel", "./lib/vantorel/libvantorel-core.so",
                                       "./lib/vantorel/vantorel-drawing.so", "./lib/vantorel/vantorel-window.so"};
  for (const char* size : {"128", "16", "22", "24", "256", "32", "48", "64"})
    expected.push_back(std::string("./share/icons/hicolor/") + size + "x" + size + "/apps/vantorel.png");
  for (const char* name : {"./share/icons/hicolor/scalable/apps/vantorel.svg", "./share/man/man1/vantorel.1.gz",
                           "./share/applications/vantorel.desktop", "./share/vantorel/gfx/handdrawn.zip",
                           "./share/vantorel/gfx/outline.zip", "./share/vantorel/vantorel.html",
                           "./share/doc/vantorel/copyright", "./share/doc/vantorel/changelog.gz"})
    expected.push_back(name);
  std::string pictures;
  RunCommand("cd " + Quote(std::string(PROJECT_DIR) + "/doc") + " && ls manual/*.png", &pictures);
  for (const std::string& picture : TextLines(pictures)) expected.push_back("./share/vantorel/" + picture);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(TextLines(listing), expected);

  // The changelog is packed the same way every time: gzip's header has no file name flag (bit 3
  // of byte 3) and a zero time (bytes 4 to 7).
  const std::vector<uint8_t> changelog = ReadBytes(Installed("share/doc/vantorel/changelog.gz"));
  ASSERT_GE(changelog.size(), 10u);
  EXPECT_EQ(changelog[3] & 0x08, 0);
  EXPECT_EQ(std::vector<uint8_t>(changelog.begin() + 4, changelog.begin() + 8), std::vector<uint8_t>(4, 0));

  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string side = std::to_string(size);
    EXPECT_EQ(IdentifySize(Installed("share/icons/hicolor/" + side + "x" + side + "/apps/vantorel.png"), "PNG"),
              side + "x" + side);
  }
  std::string output;
  EXPECT_EQ(RunCommand("desktop-file-validate " + Quote(Installed("share/applications/vantorel.desktop")), &output), 0)
      << output;
  EXPECT_EQ(output, "");
}

TEST_F(InstalledProgram, TheManPageRendersCleanlyAndTheManualAndManPageNameEveryOption) {
  std::string warnings;
  EXPECT_EQ(RunCommand("zcat " + Quote(Installed("share/man/man1/vantorel.1.gz")) + " | groff -ww -man -Tutf8 -z 2>&1",
                       &warnings),
            0);
  EXPECT_EQ(warnings, "");
  std::string page;
  RunCommand("LC_ALL=C MANWIDTH=200 man -l " + Quote(Installed("share/man/man1/vantorel.1.gz")) + " 2>&1 | col -b",
             &page);
  for (const char* section :
       {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "FILES", "ENVIRONMENT", "EXAMPLES"})
    EXPECT_NE(page.find("\n" + std::string(section) + "\n"), std::string::npos) << section;
  const std::string manual = Text(Installed("share/vantorel/vantorel.html"));
  // The page as one line of single spaces, so that a description is found wherever man broke it.
  std::string flat;
  for (const char c : page)
    if (!std::isspace(static_cast<unsigned char>(c))) flat += c;
    else if (!flat.empty() && flat.back() != ' ') flat += ' ';
  for (const OptionRow& row : OptionRows()) {
    if (row.scope == OptionScope::ProfileOnly) continue;
    // Written in lower case, as --help and users write them.
    const std::string name = AsciiLower(row.longName);
    // A name followed by "=" or the end of its entry, so that --width is not found inside --width-unit.
    EXPECT_TRUE(page.find(name + "=") != std::string::npos || page.find(name + "\n") != std::string::npos) << name;
    EXPECT_TRUE(manual.find(name + "</code>") != std::string::npos) << name;
    EXPECT_EQ(page.find(std::string(row.longName)), std::string::npos) << row.longName;
    const std::string description(row.description);
    EXPECT_NE(flat.find(description), std::string::npos) << description;
    // The manual escapes only markup characters, which no description holds.
    EXPECT_NE(manual.find(description), std::string::npos) << description;
  }
  for (const char* text :
       {"--brightness=number Brightness change in percent, -100 to 100; switches colour correction on. Default: 0.",
        "--jpg-quality=number JPEG quality, 1 to 100: a higher one gives a better picture and a larger file. Default: "
        "95.",
        "--png-bpp=number Bit depth of PNG outputs in bits per pixel; 0 picks one from the source image. Depths: 0, 1, "
        "4, 8, 24, 32, 48. Default: 0.",
        "--resize-algorithm=box|bilinear|bspline|bicubic|catmullrom|lanczos Filter used to resize. Default: bicubic.",
        "These four stand only as the first parameter", "VANTOREL_RANDOM_SEED", "VANTOREL_UPDATE_URL", "TMPDIR",
        "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "HOME"})
    EXPECT_NE(flat.find(text), std::string::npos) << text;
  EXPECT_EQ(manual.find('@'), std::string::npos) << "a template marker was left";
}

TEST_F(InstalledProgram, ConvertsFromItsBinFolder) {
  ScratchFolder work;
  SaveBmp(MakeColourful(12, 8), work.File("a.bmp"));
  std::string output;
  EXPECT_EQ(RunCommand("cd " + Quote(work.Path()) + " && XDG_RUNTIME_DIR=" + Quote(work.Path()) + " " +
                           Quote(Installed("bin/vantorel")) + " -q -i a.bmp -c png",
                       &output),
            0)
      << output;
  EXPECT_EQ(IdentifySize(work.File("a.png"), "PNG"), "12x8");
}

// Packs the build folder with cpack into `folder` and returns the .deb's path ("" if cpack failed,
// with its output in `log`).
std::string PackDeb(const ScratchFolder& folder, std::string* log) {
  if (RunCommand("cd " + Quote(folder.Path()) + " && cpack -G DEB --config " +
                     Quote(std::string(BUILD_DIR) + "/CPackConfig.cmake") + " -B " + Quote(folder.Path()),
                 log) != 0)
    return "";
  return folder.File("vantorel_2.5_amd64.deb");
}

// The package holds the installed tree under /usr and names the packages of the libraries the
// program and its modules link, which dpkg-shlibdeps reads from the ELF files.
TEST_F(InstalledProgram, TheDebianPackageHoldsTheSameTreeAndNamesTheLibrariesPackages) {
  ScratchFolder packing;
  std::string output;
  const std::string deb = PackDeb(packing, &output);
  ASSERT_NE(deb, "") << output;
  std::string depends;
  ASSERT_EQ(RunCommand("dpkg-deb -f " + Quote(deb) + " Depends", &depends), 0) << depends;
  for (const char* package : {"libfreeimage3", "libdevil1c2", "libjxr0", "libopenjp2-7", "libarchive13", "libcairo2",
                              "libpangocairo-1.0-0", "libpng16-16", "libqt6widgets6", "fonts-liberation", "xdg-utils"})
    EXPECT_NE(depends.find(package), std::string::npos) << package << " in " << depends;

  ASSERT_EQ(RunCommand("dpkg-deb -x " + Quote(deb) + " " + Quote(packing.File("root")), &output), 0) << output;
  std::string packed, installed;
  RunCommand("cd " + Quote(packing.File("root/usr")) + " && find . -type f | sort", &packed);
  RunCommand("cd " + Quote(prefix_->Path()) + " && find . -type f | sort", &installed);
  EXPECT_EQ(packed, installed);

  SaveBmp(MakeColourful(10, 6), packing.File("b.bmp"));
  EXPECT_EQ(RunCommand("cd " + Quote(packing.Path()) + " && XDG_RUNTIME_DIR=" + Quote(packing.Path()) + " " +
                           Quote(packing.File("root/usr/bin/vantorel")) + " -q -i b.bmp -c jpg",
                       &output),
            0)
      << output;
  EXPECT_EQ(IdentifySize(packing.File("b.jpg"), "JPEG"), "10x6");
}

// Debian's own checker finds nothing to object to: a machine-readable copyright file, a changelog,
// and no maintainer scripts, as the modules in /usr/lib/vantorel are private and need no ldconfig.
TEST_F(InstalledProgram, LintianPassesTheDebianPackage) {
  if (RunCommand("command -v lintian") != 0) GTEST_SKIP() << "lintian is not installed";
  ScratchFolder packing;
  std::string output;
  const std::string deb = PackDeb(packing, &output);
  ASSERT_NE(deb, "") << output;
  // Exit status 2 means a tag of those levels; the lines starting "E:" and "W:" say which.
  EXPECT_EQ(
      RunCommand("HOME=" + Quote(packing.Path()) + " lintian --fail-on error,warning " + Quote(deb) + " 2>&1", &output),
      0)
      << output;
  for (const std::string& line : TextLines(output)) EXPECT_NE(line.substr(0, 3), "W: ") << line;

  std::string control;
  ASSERT_EQ(RunCommand("dpkg-deb -e " + Quote(deb) + " " + Quote(packing.File("control")) + " && ls " +
                           Quote(packing.File("control")),
                       &control),
            0)
      << control;
  EXPECT_EQ(control, "control\nmd5sums\n");
}

// A theme whose archive is missing gives way to the last listed one, so the saved configuration
// shows whether the program found the archives; a copy of the executable with its core library and
// window module elsewhere finds none, and the executable with its core library alone opens no window.
TEST_F(InstalledProgram, ItsWindowFindsTheThemesAndF1OpensTheInstalledManual) {
  const std::string config = "[Interface]\r\nUI Theme = missing\r\n";
  const std::string installed = WindowSession(Installed("bin/vantorel"), config);
  EXPECT_NE(installed.find("UI Theme = outline\r\n"), std::string::npos) << installed;
  const std::string manual = Installed("share/vantorel/vantorel.html");
  EXPECT_TRUE(installed.ends_with("opened:file://" + manual + "\n")) << installed;

  // The copies keep the installed layout, bin/ and lib/vantorel/, which the executable finds its core
  // library through.
  const auto copyProgram = [](const ScratchFolder& folder, const std::string& modules) {
    RunCommand("mkdir -p " + Quote(folder.File("bin")) + " " + Quote(folder.File("lib/vantorel")) + " && cp " +
               Quote(Installed("bin/vantorel")) + " " + Quote(folder.File("bin")) + " && cd " +
               Quote(Installed("lib/vantorel")) + " && cp " + modules + " " + Quote(folder.File("lib/vantorel")));
  };
  ScratchFolder copy;
  copyProgram(copy, "libvantorel-core.so vantorel-window.so");
  const std::string copied = WindowSession(copy.File("bin/vantorel"), config);
  EXPECT_NE(copied.find("UI Theme = missing\r\n"), std::string::npos) << copied;

  ScratchFolder lone;
  copyProgram(lone, "libvantorel-core.so");
  std::string output;
  EXPECT_EQ(RunCommand("cd " + Quote(lone.Path()) +
                           " && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + Quote(lone.Path()) + " bin/vantorel",
                       &output),
            1);
  EXPECT_TRUE(output.starts_with("vantorel: the windows cannot be opened: ")) << output;
}

// Console runs never load the window layer, and load the drawing libraries only when they draw: the
// dynamic loader's own report names what a run opened.
TEST_F(InstalledProgram, ConsoleRunsLoadTheWindowsNeverAndDrawingOnlyToDraw) {
  std::string program, windows, drawing;
  RunCommand("ldd " + Quote(Installed("bin/vantorel")), &program);
  RunCommand("ldd " + Quote(Installed("lib/vantorel/vantorel-window.so")), &windows);
  RunCommand("ldd " + Quote(Installed("lib/vantorel/vantorel-drawing.so")), &drawing);
  for (const char* library : {"libQt6", "libarchive", "libcairo", "libpango", "libfontconfig"})
    EXPECT_EQ(program.find(library), std::string::npos) << library << " in " << program;
  EXPECT_NE(windows.find("libQt6Widgets"), std::string::npos) << windows;
  EXPECT_NE(drawing.find("libpangocairo"), std::string::npos) << drawing;
  EXPECT_EQ((program + windows + drawing).find("not found"), std::string::npos) << program << windows << drawing;

  ScratchFolder work;
  SaveBmp(MakeColourful(40, 30), work.File("a.bmp"));
  RunCommand("mkdir " + Quote(work.File("out")));
  const std::string run = "cd " + Quote(work.Path()) + " && LD_DEBUG=files XDG_RUNTIME_DIR=" + Quote(work.Path()) +
                          " " + Quote(Installed("bin/vantorel")) + " -q -i a.bmp -c png";
  std::string plain, watermarked;
  ASSERT_EQ(RunCommand(run, &plain), 0) << plain;
  EXPECT_EQ(plain.find("vantorel-drawing.so"), std::string::npos);
  EXPECT_EQ(plain.find("vantorel-window.so"), std::string::npos);
  ASSERT_EQ(RunCommand(run + " -o out/ --wm-text=Tarnwick --wm-font='DejaVu Sans'", &watermarked), 0) << watermarked;
  EXPECT_NE(watermarked.find("vantorel-drawing.so"), std::string::npos);
  EXPECT_NE(DecodeWithImageMagick(work.File("out/a.png")).pixels, DecodeWithImageMagick(work.File("a.png")).pixels);
}

// The executable opens the one core library itself and both modules link it, found relative to
// them; they share it: the executable exports nothing and each module only its entry point, so that
// no name is resolved across them by chance.
TEST_F(InstalledProgram, OneCoreLibraryAndModulesThatExportOnlyTheirEntryPoints) {
  const struct {
    const char* file;
    const char* runpath;   // "" for none
    const char* exported;  // "" for nothing
  } cases[] = {
      {"bin/vantorel", "", ""},
      {"lib/vantorel/vantorel-drawing.so", "[$ORIGIN]", "vantorel_drawing_interface"},
      {"lib/vantorel/vantorel-window.so", "[$ORIGIN]", "vantorel_window_main"},
  };
  for (const auto& c : cases) {
    std::string dynamic, symbols;
    ASSERT_EQ(RunCommand("readelf -d " + Quote(Installed(c.file)), &dynamic), 0) << dynamic;
    EXPECT_EQ(dynamic.find("(NEEDED)             Shared library: [libvantorel-core.so]") != std::string::npos,
              *c.runpath != '\0')
        << c.file << dynamic;
    if (*c.runpath)
      EXPECT_NE(dynamic.find("(RUNPATH)            Library runpath: " + std::string(c.runpath)), std::string::npos)
          << c.file << dynamic;
    else EXPECT_EQ(dynamic.find("PATH)"), std::string::npos) << c.file << dynamic;
    // The linker's own markers of the data's end are defined in every executable and library.
    RunCommand("nm -D --defined-only --extern-only --format=just-symbols " + Quote(Installed(c.file)) +
                   " | grep -v -x -e __bss_start -e _edata -e _end -e _IO_stdin_used",
               &symbols);
    EXPECT_EQ(symbols, *c.exported ? std::string(c.exported) + "\n" : "") << c.file;
  }
}

// Where /proc is missing (a chroot, a minimal container) neither the loader nor the program can ask
// the system for the program's folder: the installed program finds its core library and modules from
// the command it was started by, a path or a name in PATH, and draws. A private mount namespace with
// an empty /proc shows it for real.
TEST_F(InstalledProgram, StartsAndDrawsWithoutProcByItsPathOrByItsNameInPath) {
  if (RunCommand("unshare -m --propagation private sh -c 'mount -t tmpfs none /proc'") != 0)
    GTEST_SKIP() << "this system does not let the test hide /proc in a mount namespace of its own (unshare, mount)";
  ScratchFolder work;
  SaveBmp(MakeColourful(12, 8), work.File("a.bmp"));
  const std::string options = " -q -i a.bmp -c png --wm-text=T --wm-font='DejaVu Sans'";
  const struct {
    std::string environment;
    std::string command;
    int status;
  } cases[] = {
      {"", Quote(Installed("bin/vantorel")), 0},
      {"PATH=/usr/bin:" + Quote(Installed("bin")) + ":/bin", "vantorel", 0},
      // The shell finds the copy in bin/ through a relative folder in PATH; the program never looks
      // there itself, as that would be whatever lies in the current folder.
      {"PATH=bin:/usr/bin:/bin", "vantorel", 127},
  };
  RunCommand("mkdir " + Quote(work.File("bin")) + " && cp " + Quote(Installed("bin/vantorel")) + " " +
             Quote(work.File("bin")));
  for (const auto& c : cases) {
    RunCommand("rm -f " + Quote(work.File("a.png")));
    std::string output;
    const std::string run = "mount -t tmpfs none /proc && cd " + Quote(work.Path()) +
                            " && env XDG_RUNTIME_DIR=" + Quote(work.Path()) + " " + c.environment + " " + c.command +
                            options;
    EXPECT_EQ(RunCommand("cd / && unshare -m --propagation private sh -c " + Quote(run), &output), c.status)
        << c.command << ": " << output;
    EXPECT_EQ(FileExists(work.File("a.png")), c.status == 0) << c.command;
  }
}

/*
 * Tests how CommandLine splits each parameter into an upper-cased option name and its value, and
 * how Apply turns a parameter list into a CommandLineOutcome while writing into the global job and
 * settings. Parameterised suites cover the name splitting, and the action, error line, quiet and
 * pause flags chosen for each line. Plain tests check which job fields and settings an applied
 * line leaves behind, that a later option beats an earlier one, and that an error stops the
 * options after it.
 */
#include "cli/command_line.h"
#include "cli/option_table.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Parameters = std::vector<std::string>;

struct NameCase {
  const char* parameter;
  const char* name;
  const char* value;
};

// gtest prints a test parameter through this PrintTo, so a failure shows the raw parameter in
// brackets.
void PrintTo(const NameCase& c, std::ostream* out) { *out << "[" << c.parameter << "]"; }

class OptionNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(OptionNameTest, SplitsNameAndValue) {
  const CommandLine line({GetParam().parameter});
  EXPECT_EQ(line.OptionName(0), GetParam().name);
  EXPECT_EQ(line.OptionValue(0), GetParam().value);
}

// The name is the text before the first '=' in upper case and the value is the text after it;
// without '=' the whole parameter is the value, and a parameter not starting with '-' has no name.
// A single-dash option is never split: "-i=x" keeps "=X" in its name and the whole text as its
// value.
INSTANTIATE_TEST_SUITE_P(Parameters, OptionNameTest,
                         ::testing::Values(NameCase{"--Input=Pics/A=B.bmp", "--INPUT", "Pics/A=B.bmp"},
                                           NameCase{"-i", "-I", "-i"}, NameCase{"-i=x", "-I=X", "-i=x"},
                                           NameCase{"  -q  ", "-Q", "-q"}, NameCase{"photo.bmp", "", "photo.bmp"},
                                           NameCase{"--wm-text", "--WM-TEXT", "--wm-text"},
                                           NameCase{"--wm-text=", "--WM-TEXT", ""}, NameCase{"--=x", "--", "x"},
                                           NameCase{"", "", ""}));

TEST(CommandLine, ParametersAreTrimmedOfSpacesAndReadEmptyBeyondTheLast) {
  // Only spaces are trimmed, so the tabs stay; reading past the last parameter yields empty text
  // rather than failing.
  const CommandLine line({"  -o  ", "\ta b\t"});
  EXPECT_EQ(line.Parameter(0), "-o");
  EXPECT_EQ(line.Parameter(1), "\ta b\t");
  EXPECT_EQ(line.Parameter(2), "");
  EXPECT_EQ(line.OptionName(5), "");
}

struct OutcomeCase {
  Parameters parameters;
  CommandLineAction action;
  const char* errorLine;
  bool quiet;
  bool pause;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) {
  for (const std::string& p : c.parameters) *out << "[" << p << "]";
}

class OutcomeTest : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(OutcomeTest, TellsTheCallerWhatToDo) {
  const CommandLineOutcome outcome = CommandLine(GetParam().parameters).Apply();
  EXPECT_EQ(outcome.action, GetParam().action);
  EXPECT_EQ(outcome.errorLine, GetParam().errorLine);
  EXPECT_EQ(outcome.quiet, GetParam().quiet);
  EXPECT_EQ(outcome.pause, GetParam().pause);
}

// Short aliases keep the outcome table below readable.
constexpr auto Window = CommandLineAction::OpenWindow;
constexpr auto Run = CommandLineAction::RunConsole;
constexpr auto Fail = CommandLineAction::ReportError;
constexpr auto Help = CommandLineAction::ShowHelp;
constexpr auto Version = CommandLineAction::ShowVersion;
constexpr auto Uninstall = CommandLineAction::UninstallPage;
constexpr auto Screenshot = CommandLineAction::ScreenshotMode;
// Every missing or unusable value reports this one line: a value that begins with '-' counts as
// missing, whether it follows '=' or comes as the next parameter, and a long option such as
// --width takes its value only after '=', so "--width 800" fails too.
constexpr const char* kMissing = "Error: Incorrect number of parameters";

// A line without -i stays on the window whatever else it holds. -v, -h, -u and -t act only as the
// first parameter and are ignored elsewhere, so "-q -v" opens the window. A switch ignores any
// value, so "--quiet=no" still sets quiet. Parameters after an error are never read, so "-i -p"
// reports no pause.
INSTANTIATE_TEST_SUITE_P(
    Lines, OutcomeTest,
    ::testing::Values(
        OutcomeCase{{}, Window, "", false, false}, OutcomeCase{{"photo.bmp"}, Window, "", false, false},
        OutcomeCase{{"-q"}, Window, "", true, false},
        OutcomeCase{{"--flip-vertical", "-o", "out"}, Window, "", false, false},
        OutcomeCase{{"-i", "photo.bmp"}, Run, "", false, false},
        OutcomeCase{{"--InPuT=photo.bmp", "-Q", "--pause"}, Run, "", true, true},
        OutcomeCase{{"-I", "photo.bmp", "--quiet=no", "-p"}, Run, "", true, true},
        // First-parameter commands.
        OutcomeCase{{"-V"}, Version, "", false, false},
        OutcomeCase{{"--version", "-i", "photo.bmp"}, Version, "", false, false},
        OutcomeCase{{"-h"}, Help, "", false, false}, OutcomeCase{{"-?"}, Help, "", false, false},
        OutcomeCase{{"--Help"}, Help, "", false, false}, OutcomeCase{{"-q", "-v"}, Window, "", true, false},
        OutcomeCase{{"-i", "photo.bmp", "-h"}, Run, "", false, false}, OutcomeCase{{"-U"}, Uninstall, "", false, false},
        OutcomeCase{{"-u", "-i", "photo.bmp"}, Uninstall, "", false, false},
        OutcomeCase{{"-T", "shots"}, Screenshot, "", false, false}, OutcomeCase{{" -t "}, Screenshot, "", false, false},
        OutcomeCase{{"-q", "-U"}, Window, "", true, false},
        OutcomeCase{{"-i", "photo.bmp", "-T", "shots"}, Run, "", false, false},
        // Missing values.
        OutcomeCase{{"-i"}, Fail, kMissing, false, false},
        OutcomeCase{{"-i", "-o", "out"}, Fail, kMissing, false, false},
        OutcomeCase{{"--input"}, Fail, kMissing, false, false}, OutcomeCase{{"--input="}, Fail, kMissing, false, false},
        OutcomeCase{{"--input=-x.bmp"}, Fail, kMissing, false, false},
        OutcomeCase{{"-i", "photo.bmp", "-o"}, Fail, kMissing, false, false},
        OutcomeCase{{"-i", "photo.bmp", "-c", "-png"}, Fail, kMissing, false, false},
        OutcomeCase{{"-i", "photo.bmp", "--output"}, Fail, kMissing, false, false},
        OutcomeCase{{"-i", "photo.bmp", "--width", "800"}, Fail, kMissing, false, false},
        OutcomeCase{{"-i", "photo.bmp", "--width="}, Fail, kMissing, false, false},
        OutcomeCase{{"-i", "photo.bmp", "--brightness=--20"}, Fail, kMissing, false, false},
        OutcomeCase{{"-i", "photo.bmp", "--wm-text=--hello"}, Fail, kMissing, false, false},
        OutcomeCase{{"--profile"}, Fail, kMissing, false, false},
        OutcomeCase{{"--profile="}, Fail, kMissing, false, false}, OutcomeCase{{"-o"}, Fail, kMissing, false, false},
        OutcomeCase{{"-i", "photo.bmp", "--profile=/nonexistent/profile.ini"},
                    Fail,
                    "Error: Invalid profile file",
                    false,
                    false},
        // The pause switch counts only when it was read before the error; quiet never hides the error.
        OutcomeCase{{"-p", "-q", "-i"}, Fail, kMissing, true, true},
        OutcomeCase{{"-i", "-p"}, Fail, kMissing, false, false},
        OutcomeCase{{"--gamma", "-p"}, Fail, kMissing, false, false}));

TEST(CommandLine, InputOutputAndConversionReachTheJobWithTheirCase) {
  for (const Parameters& parameters :
       {Parameters{"-i", "Pics/A.BMP", "-O", "Out/Dir", "-c", "png", "-d"},
        Parameters{"--INPUT=Pics/A.BMP", "--output=Out/Dir", "--Conversion=png", "--debug"}}) {
    // runKeyword is set beforehand, so the check below shows -d leaving DEBUG there; names match
    // without regard to case, while the values keep their own.
    job.runKeyword = "T";
    EXPECT_EQ(CommandLine(parameters).Apply().action, CommandLineAction::RunConsole);
    EXPECT_EQ(job.inputRoot, "Pics/A.BMP");
    EXPECT_EQ(job.outputFolder, "Out/Dir");
    EXPECT_EQ(job.outputExtension, "png");
    EXPECT_EQ(job.runKeyword, "DEBUG");
    EXPECT_EQ(job.consoleMode, 1);
  }
}

TEST(CommandLine, ScreenshotModeTakesTheSecondParameterAsItsFolder) {
  // The folder is the second parameter trimmed of spaces, or the value of an option standing
  // there; later parameters are ignored, and -T alone gives an empty folder.
  const std::vector<std::pair<Parameters, std::string>> cases = {
      {{"-T"}, ""},
      {{"-T", "  my shots  "}, "my shots"},
      {{"-t", "Bilder/Übersicht"}, "Bilder/Übersicht"},
      {{"-T", "--folder=shots", "ignored"}, "shots"},
  };
  for (const auto& [parameters, folder] : cases) {
    job.runKeyword.clear();
    const CommandLineOutcome outcome = CommandLine(parameters).Apply();
    EXPECT_EQ(outcome.action, CommandLineAction::ScreenshotMode);
    EXPECT_EQ(outcome.screenshotFolder, folder);
    EXPECT_EQ(job.runKeyword, "T");
  }
  // Screenshot mode leaves runKeyword at T, while -U leaves it empty.
  job.runKeyword = "T";
  EXPECT_EQ(CommandLine({"-U"}).Apply().action, CommandLineAction::UninstallPage);
  EXPECT_EQ(job.runKeyword, "");
}

TEST(CommandLine, StartsFromAFreshJobAndTheConsoleDefault) {
  ResetSettings(DefaultSet::Window);
  job.outputFolder = "stale/";
  job.runKeyword = "DEBUG";
  // A non-empty line first resets the job and loads the console defaults, under which
  // keepAspectRatio is 0, and only then applies its options.
  CommandLine({"-i", "photo.bmp"}).Apply();
  EXPECT_EQ(settings.transform.keepAspectRatio, 0);
  EXPECT_EQ(job.outputFolder, "");
  EXPECT_EQ(job.runKeyword, "");
}

TEST(CommandLine, WithoutParametersNothingIsTouched) {
  ResetSettings(DefaultSet::Window);
  settings.transform.width = 1234;
  job.outputFolder = "kept/";
  // An empty line returns before any reset, so the values set above and the window default of
  // keepAspectRatio 1 survive.
  EXPECT_EQ(CommandLine({}).Apply().action, CommandLineAction::OpenWindow);
  EXPECT_EQ(settings.transform.width, 1234);
  EXPECT_EQ(settings.transform.keepAspectRatio, 1);
  EXPECT_EQ(job.outputFolder, "kept/");
}

TEST(CommandLine, ALaterOptionOverridesAnEarlierOne) {
  // Options are applied in order, so the second -i and --WIDTH win. Of the two watermark options
  // the later one decides the kind: image after text gives 2, text after image gives 1, and the
  // image path given first is kept.
  CommandLine({"-i", "a.bmp", "--width=800", "-i", "b.bmp", "--WIDTH=600", "--wm-text=Hi", "--wm-image=logo.png"})
      .Apply();
  EXPECT_EQ(job.inputRoot, "b.bmp");
  EXPECT_EQ(settings.transform.width, 600);
  EXPECT_EQ(settings.watermark.kind, 2);
  CommandLine({"--wm-image=logo.png", "--wm-text=Hi"}).Apply();
  EXPECT_EQ(settings.watermark.kind, 1);
  EXPECT_EQ(settings.watermark.image.path, "logo.png");
}

TEST(CommandLine, OptionsBeforeAnErrorStayAppliedAndNoneAfterIt) {
  // --height has no value, so Apply stops there: width and input, read before it, stay set, and
  // --contrast after it is never applied, leaving colorCorrection at 0.
  const CommandLineOutcome outcome = CommandLine({"--width=800", "-i", "a.bmp", "--height", "--contrast=5"}).Apply();
  EXPECT_EQ(outcome.action, CommandLineAction::ReportError);
  EXPECT_EQ(settings.transform.width, 800);
  EXPECT_EQ(job.inputRoot, "a.bmp");
  EXPECT_EQ(settings.adjustment.colorCorrection, 0);
}

TEST(CommandLine, UnknownOptionsAndStrayWordsAreIgnored) {
  const CommandLineOutcome outcome =
      CommandLine({"--sharpen=3", "stray", "-x", "-i", "a.bmp", "extra", "--wm-solid-opacity=9"}).Apply();
  EXPECT_EQ(outcome.action, CommandLineAction::RunConsole);
  EXPECT_EQ(settings.frame.opacity, 255);
}

TEST(CommandLine, TheProgressLineIsOnUntilSwitchedOff) {
  struct Case {
    Parameters parameters;
    bool progress;
  } cases[] = {
      {{"-i", "a.bmp"}, true},
      {{"-i", "a.bmp", "--no-progress"}, false},
      {{"--No-Progress", "-i", "a.bmp", "-q"}, false},
      {{"-i", "a.bmp", "--no-progress=no"}, false},  // a switch takes no value
  };
  for (const Case& c : cases) {
    // Progress is on by default, and --no-progress in any case and at any position turns it off.
    const CommandLineOutcome outcome = CommandLine(c.parameters).Apply();
    EXPECT_EQ(outcome.action, CommandLineAction::RunConsole);
    EXPECT_EQ(outcome.progress, c.progress) << c.parameters.back();
  }
  EXPECT_EQ(FindProfileOption("--NO-PROGRESS"), nullptr);  // how a run reports is not a setting
}

}  // namespace

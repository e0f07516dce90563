/*
 * Prints the console's fixed texts: the banner, the version, the help and the pause at exit. The
 * help is a table of line templates. In each line "%s1%" becomes the program's file name, and
 * "%s2%" becomes a value chosen per line: a random input format or the first output extension. The
 * examples therefore name formats taken from the program's own format lists rather than fixed
 * ones.
 */
#include "cli/console_output.h"

#include "app/program.h"
#include "engine/formats/format_table.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "platform/text_case.h"
#include "settings/input_formats.h"
#include "texts/maker.h"

#include <array>
#include <random>

namespace {

// The generator is seeded once from random_device and kept for the whole process. The empty check
// returns early, before formats.size() - 1 would wrap to the largest size_t.
std::string_view RandomInputFormat() {
  static std::mt19937 generator{std::random_device{}()};
  const auto formats = InputFormats();
  if (formats.empty()) return {};
  std::uniform_int_distribution<size_t> pick(0, formats.size() - 1);
  return formats[pick(generator)];
}

// Gives the extension of the first listed output format, or empty text when none is listed.
std::string_view FirstOutputExtension() {
  const auto formats = OutputFormats();
  return formats.empty() ? std::string_view{} : formats.front().extension;
}

// What a help line's "%s2%" stands for.
enum class HelpArgument { None, RandomInputFormat, FirstOutputExtension };

// A line with no "%s2%" keeps None, and HelpValue then hands FormatTemplate an empty value.
struct HelpLine {
  std::string_view text;  // "%s1%" is the program's file name
  HelpArgument argument = HelpArgument::None;
};

// The table's order is the printed order. The option columns are aligned with spaces inside the
// texts, so a new line must keep the same widths.
constexpr HelpLine HelpLines[] = {
    {" "},
    {"Usage: %s1% -i <filename> [options]"},
    {" "},
    {"  %s1% -i example.%s2%", HelpArgument::RandomInputFormat},
    {"  %s1% -i /home/user/Pictures/example.%s2%", HelpArgument::RandomInputFormat},
    {"  %s1% -i /home/user/Pictures/example.%s2% -o /home/user/converted", HelpArgument::RandomInputFormat},
    {"  %s1% -i /home/user/Pictures/filelist.txt"},
    {"  %s1% -i /home/user/Pictures/ -o /home/user/converted --jpg-quality=95"},
    {"  %s1% -i /home/user/Pictures/ -o /home/user/converted -c %s2% --jpg-quality=95",
     HelpArgument::FirstOutputExtension},
    {" "},
    {"Options:"},
    {" "},
    {"  -h, -?, --help            Display this help and exit"},
    {"  -i FILE, --input=FILE     Set input file/list/folder"},
    {"  -o PATH, --output=PATH    Set output folder"},
    {"  -c STR, --conversion=STR  Set output extension, STR = (jpg | bmp | ...)"},
    {" "},
    {"Advanced options:"},
    {" "},
    {"  --width=NUM               Set output image width"},
    {"  --height=NUM              Set output image height"},
    {"  --filename-mask=STR       Define output filename format"},
    {"  --flip-horizontal         Flip output image horizontally"},
    {"  --flip-vertical           Flip output image vertically"},
    {"  --brightness=NUM          Set output image brightness, NUM = -100..100"},
    {"  --contrast=NUM            Set output image contrast, NUM = -100..100"},
    {"  --gamma=NUM               Set output image gamma, NUM = 0.01..9.99"},
    {"  --invert                  Invert output image"},
    {"  --greyscale               Greyscale output image"},
    {"  --profile=FILE            Set configuration file with required settings"},
    {"    ...                     Refer documentation for all available options"},
    {" "},
    {"Other options:"},
    {" "},
    {"  -q, --quiet               Don't print status messages to stdout"},
    {"  -d, --debug               Print debug information to stdout"},
    {"  -p, --pause               Pause at exit"},
    {"  -v, --version             Display version information and exit"},
};

// The return after the switch covers a value that no case names.
std::string_view HelpValue(HelpArgument argument) {
  switch (argument) {
    case HelpArgument::None: return {};
    case HelpArgument::RandomInputFormat: return RandomInputFormat();
    case HelpArgument::FirstOutputExtension: return FirstOutputExtension();
  }
  return {};
}

}  // namespace

// With withPrompt false, nothing is printed before the wait.
void PauseAtExit(bool withPrompt) {
  if (withPrompt) WriteConsoleLine("Press any key to exit.");
  WaitForKey();
}

// The maker notice has "©" replaced by "(c)", matched without regard to case, and a line of one
// space ends the banner.
void PrintBanner() {
  WriteConsoleLine(ProgramTitle());
  const std::string notice = ReplaceIgnoringCase(MakerNotice, "©", "(c)");
  WriteConsoleLine(notice);
  WriteConsoleLine(MakerWebAddress);
  WriteConsoleLine(" ");
}

void PrintVersion() {
  SetConsoleTitle(ProgramTitle());
  WriteConsoleLine(VersionText(VersionNumber));
}

// Every line is formatted anew, so each "%s2%" that takes a random input format draws its own
// pick, and the example lines may show different formats.
void PrintHelp() {
  SetConsoleTitle(ProgramTitle());
  const std::string name = ProgramFileName();
  for (const HelpLine& line : HelpLines) {
    WriteConsoleLine(FormatTemplate(line.text, name, HelpValue(line.argument)));
  }
}

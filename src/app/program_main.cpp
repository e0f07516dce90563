#include "app/program.h"
#include "app/window_module.h"
#include "cli/command_line.h"
#include "cli/console_output.h"
#include "cli/console_run.h"
#include "platform/console.h"
#include "platform/stop_signals.h"
#include "settings/settings.h"
#include "texts/language_table.h"

#include <string>
#include <vector>

namespace {

// Help, version and a command-line error print and end: they do no work a second copy could spoil.
bool OnlyPrints(CommandLineAction action) {
  return action == CommandLineAction::ShowHelp || action == CommandLineAction::ShowVersion ||
         action == CommandLineAction::ReportError;
}

}  // namespace

// The whole program behind the executable, which only finds this library and calls here.
extern "C" __attribute__((visibility("default"))) int vantorel_main(int argc, char** argv) {
  IgnoreFileSizeSignal();  // both modes: a file too big for the limit fails alone
  StartProgram();
  LoadLanguageTable();
  const CommandLineOutcome outcome = CommandLine(std::vector<std::string>(argv + 1, argv + argc)).Apply();
  if (outcome.action != CommandLineAction::OpenWindow) KeepRunningWhenOutputCloses();
  // A second copy ends at once with a line on standard error; it fails, since it did nothing it was
  // asked.
  if (!OnlyPrints(outcome.action))
    GuardSingleInstance(outcome.action == CommandLineAction::OpenWindow, job.shard, argc, argv);
  switch (outcome.action) {
    case CommandLineAction::OpenWindow: EndProgram(RunWindowProgram(WindowProgram::MainWindow, argc, argv, ""));
    case CommandLineAction::UninstallPage: EndProgram(RunWindowProgram(WindowProgram::UninstallPage, argc, argv, ""));
    case CommandLineAction::ScreenshotMode:
      EndProgram(RunWindowProgram(WindowProgram::Screenshots, argc, argv, outcome.screenshotFolder));
    case CommandLineAction::ShowHelp: PrintHelp(); EndProgram(0);
    case CommandLineAction::ShowVersion: PrintVersion(); EndProgram(0);
    case CommandLineAction::ReportError:
      ExitOnStopSignals();  // a stop during the key wait gives the terminal back as it was
      SetConsoleTitle(ProgramTitle());
      WriteConsoleLine(outcome.errorLine);
      if (outcome.pause) PauseAtExit(false);
      EndProgram(1);
    case CommandLineAction::RunConsole: {
      ExitOnStopSignals();
      SetConsoleTitle(ProgramTitle());
      if (!outcome.quiet) PrintBanner();
      const int status = ConsoleRun({.quiet = outcome.quiet, .progress = outcome.progress, .summary = outcome.summary});
      if (outcome.pause) PauseAtExit(true);
      EndProgram(status);
    }
  }
  EndProgram(1);
}

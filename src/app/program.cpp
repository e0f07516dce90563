#include "app/program.h"

#include "app/window_module.h"
#include "platform/front_requests.h"
#include "platform/instance_lock.h"
#include "platform/memory_reuse.h"
#include "platform/terminal_text.h"
#include "settings/input_formats.h"
#include "texts/format_template.h"
#include "texts/language_table.h"

#include <FreeImage.h>
#include <IL/il.h>
#include <IL/ilu.h>
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>

std::string VersionText(int version) {
  std::string digits = std::to_string(version);
  if (digits.size() > 1) digits.insert(1, ".");
  if (digits.size() > 3) digits.insert(3, ".");
  if (!digits.empty() && digits.back() == '0') digits = digits.substr(0, 3);
  return digits;
}

std::string ProgramTitle() { return "Tarnwick " + VersionText(VersionNumber); }

void StartProgram() {
  KeepFreedMemoryForReuse();
  FreeImage_Initialise(FALSE);
  // FreeImage's TIFF codec would print libtiff's warnings on the console; a conversion reports
  // through its result alone.
  TIFFSetWarningHandler(nullptr);
  TIFFSetErrorHandler(nullptr);
  RebuildAcceptedInputExtensions();
  ilInit();
  iluInit();
}

std::string LockFailureText(const std::string& reason) {
  return FormatTemplate(LangText("Msg", "Lock failed"), reason);
}

void GuardSingleInstance(bool windowMode, const Shard& shard, int& argc, char** argv) {
  // Shard K of N has a slot of its own in the one lock file: N(N−1)/2 + K, from 2 up, never 0.
  const uint64_t n = shard.count;
  const uint64_t slot = shard.Whole() ? 0 : n * (n - 1) / 2 + shard.index;
  const InstanceLockResult lock = AcquireInstanceLock(ProgramTitle(), slot);
  switch (lock.outcome) {
    case LockOutcome::Held: return;
    case LockOutcome::HeldByAnotherCopy:
      if (windowMode && AskRunningCopyToFront(ProgramTitle()))
        std::fprintf(stderr, "vantorel: %s is already running; its window is brought to the front.\n",
                     ProgramTitle().c_str());
      else std::fprintf(stderr, "vantorel: %s is already running.\n", ProgramTitle().c_str());
      break;
    case LockOutcome::Failed:
      // The error names the lock file, in a folder the environment chose.
      std::fprintf(stderr, "vantorel: the lock file that keeps a second copy from starting cannot be made: %s\n",
                   TerminalSafe(lock.error).c_str());
      // A window started from a menu has nobody reading its standard error.
      if (windowMode) RunWindowProgram(WindowProgram::StartRefusal, argc, argv, LockFailureText(lock.error));
      break;
  }
  EndProgram(1);
}

void EndProgram(int exitCode) {
  ilShutDown();
  FreeImage_DeInitialise();
  std::fflush(nullptr);
  std::exit(exitCode);
}

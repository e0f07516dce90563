/*
 * Builds the address of the version file, fetches the number through a function the caller gives,
 * and answers through the message boxes. The scheduled check first compares the stored date of the
 * last check with the interval chosen in the preferences, and records the new date once it has
 * asked.
 */
#include "update/update_check.h"

#include "app/program.h"
#include "platform/shell_open.h"
#include "settings/config_numbers.h"
#include "settings/settings.h"
#include "texts/language_table.h"
#include "texts/maker.h"
#include "texts/message_boxes.h"

#include <cstdlib>

namespace {

constexpr std::string_view kUpdateInformationPath = "files/vantorel.dat";
constexpr int64_t kSecondsPerDay = 24 * 60 * 60;

// The maker's site without its scheme: the information file is fetched over plain HTTP on port 80,
// whatever scheme the site's pages use.
std::string_view MakerHostAndSlash() {
  std::string_view site = MakerWebAddress;
  if (const size_t scheme = site.find("://"); scheme != std::string_view::npos) site.remove_prefix(scheme + 3);
  return site;
}

}  // namespace

std::string UpdateInformationUrl() {
  // A set, non-empty environment value replaces the whole address; an empty one counts as unset.
  if (const char* replacement = std::getenv("VANTOREL_UPDATE_URL"); replacement && *replacement) return replacement;
  return "http://" + std::string(MakerHostAndSlash()) + std::string(kUpdateInformationPath);
}

void CheckForUpdates(const VersionFetch& fetch, CheckOrigin origin) {
  const int32_t latest = ReadLenientInteger(fetch(UpdateInformationUrl(), ProgramTitle()));
  // A reading of 0 counts as no number at all.
  if (latest == 0) {
    if (origin == CheckOrigin::User) ShowError(LangText("Msg", "Internet connection problems"));
  } else if (latest <= VersionNumber) {
    ShowInfo(LangText("Msg", "No Update"), LangText("Msg", "No Update Text"));
  } else if (AskYesNo(LangText("Msg", "New Update"), LangText("Msg", "New Update Text"), MessageIcon::Question)) {
    ShellOpen(std::string(MakerProgramPage));
  }
}

std::optional<int> UpdateIntervalDays(int32_t updateRange) {
  switch (updateRange) {
    case 0: return 1;
    case 1: return 7;
    case 2: return 30;
    case 3: return 90;
    case 4: return 180;
    case 5: return std::nullopt;
    // Values outside 0 to 5 fall back to the 30-day interval.
    default: return 30;
  }
}

void ScheduledUpdateCheck(int64_t now, const VersionFetch& fetch) {
  const std::optional<int> days = UpdateIntervalDays(settings.general.updateRange);
  if (!days) return;
  // E.g. range 1 (7 days, or 604800 s) after a check at 1000000 asks only when now exceeds
  // 1604800.
  if (int64_t{settings.general.updateDate} + *days * kSecondsPerDay >= now) return;
  if (AskYesNo(LangText("Msg", "Check for Updates"), LangText("Msg", "Ask check for updates"), MessageIcon::Question))
    CheckForUpdates(fetch, CheckOrigin::Schedule);
  // Stored on No too, so a refusal is not asked again until a full interval has passed.
  settings.general.updateDate = static_cast<int32_t>(now);
}

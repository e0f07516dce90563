// A theme archive as the window loads it: listed in its folder, its display name and every picture
// set read through libarchive and libpng. The same bytes go through ThemeConfigValue as a
// theme.cfg text, with a group and key taken from the input's front. The chosen theme's key comes
// from the input too: whatever it is, only the one listed archive may be loaded.
#include "pictures/picture_sets.h"
#include "pictures/themes.h"
#include "settings/settings.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string& Folder() {
  static std::string folder = [] {
    // In TMPDIR, which scripts/fuzz.sh points into the build folder and empties after the run.
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantorel-theme-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) abort();
    return pattern + "/";
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  LoadBuiltinPictures();
  SetThemeFolder(Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string group = input.ConsumeRandomLengthString(16);
  const std::string key = input.ConsumeRandomLengthString(16);
  const std::string themeKey = input.ConsumeRandomLengthString(32);
  const std::string rest = input.ConsumeRemainingBytesAsString();
  ThemeConfigValue(rest, group, key);

  const std::string archive = Folder() + "fuzz.zip";
  FILE* file = std::fopen(archive.c_str(), "wb");
  if (!file) abort();
  std::fwrite(rest.data(), 1, rest.size(), file);
  std::fclose(file);
  ListThemes();
  ThemeDisplayName("fuzz");
  settings.interface.theme = themeKey;
  LoadTheme(true, true, true);
  // The setting is a key, never a path: any other key falls back to the only listed theme.
  if (settings.interface.theme != "fuzz") abort();
  return 0;
}

// A profile file: the [CLI] group through the option table, from the console defaults each time.
#include "cli/profile.h"
#include "memory_path.h"
#include "settings/settings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryPath file;
  ResetSettings(DefaultSet::Console);
  ReadProfile(file.Hold(data, size));
  return 0;
}

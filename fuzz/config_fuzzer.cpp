// config.ini as the window reads it at start-up: the INI reader, every setting's parser and the
// migration of older layouts.
#include "memory_path.h"
#include "settings/config_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static MemoryPath file;
  LoadConfiguration(file.Hold(data, size));
  return 0;
}

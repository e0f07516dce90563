// What a web server answers to the check for a new version, and the address it is asked at: the
// response's body is cut out of whatever arrives, and VANTOREL_UPDATE_URL may name any address.
#include "update/version_fetch.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  VersionTextOfResponse(text);
  if (const auto address = SplitUpdateUrl(text)) VersionRequest(*address, "Tarnwick 2.5");
  return 0;
}

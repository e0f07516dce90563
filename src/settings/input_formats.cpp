/*
 * Holds the readable input formats and the extensions known for each, and derives from them one
 * shared list of accepted extensions. RebuildAcceptedInputExtensions fills that list;
 * AcceptedInputExtensions and ExtensionIsAccepted only read it, so until it has run they see it
 * empty.
 */
#include "settings/input_formats.h"

#include "platform/text_case.h"

#include <algorithm>

namespace {

// clang-format off
const char* const kInputFormats[] = {"bmp"};

const InputFormat kKnownExtensions[] = {
    {"bmp", "bmp", "Windows or OS/2 Bitmap"},
    {"rle", "bmp", "Windows or OS/2 Bitmap"},
    {"dib", "bmp", "Windows or OS/2 Bitmap"},
};
// clang-format on

std::vector<std::string> acceptedExtensions;

}  // namespace

std::span<const char* const> InputFormats() { return kInputFormats; }

const InputFormat* FindKnownExtension(std::string_view extension) {
  for (const InputFormat& row : kKnownExtensions)
    if (extension == row.extension) return &row;
  return nullptr;
}

// Each input format, in list order, adds every known extension mapped to it: with "bmp" the list
// becomes bmp, rle, dib.
void RebuildAcceptedInputExtensions() {
  acceptedExtensions.clear();
  for (std::string_view format : kInputFormats)
    for (const InputFormat& row : kKnownExtensions)
      if (format == row.format) acceptedExtensions.emplace_back(row.extension);
}

const std::vector<std::string>& AcceptedInputExtensions() { return acceptedExtensions; }

bool ExtensionIsAccepted(std::string_view extension) {
  const std::string lower = AsciiLower(extension);
  return std::find(acceptedExtensions.begin(), acceptedExtensions.end(), lower) != acceptedExtensions.end();
}

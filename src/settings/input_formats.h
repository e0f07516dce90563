#pragma once
// What the program reads: the input formats and the extensions known for them. The output formats
// are rows of engine/formats/format_table.h.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct InputFormat {
  const char* extension;
  const char* format;
  const char* description;
};

// The input-format list: "bmp".
std::span<const char* const> InputFormats();
const InputFormat* FindKnownExtension(std::string_view extension);

// Rebuilds the accepted input extensions from the input-format list and the known extensions.
void RebuildAcceptedInputExtensions();
const std::vector<std::string>& AcceptedInputExtensions();
// True when the extension, lower-cased, is accepted: "DIB" is, "bmp2" is not.
bool ExtensionIsAccepted(std::string_view extension);

/*
 * Builds output names from the filename mask, adds folder and subfolder, numbers a path's name
 * when needed, and encodes a time into temporary names.
 */
#include "engine/output_naming.h"

#include "engine/tokens.h"
#include "platform/temporary_names.h"
#include "platform/text_case.h"
#include "platform/unicode_case.h"

std::string OutputFileName(const FileState& file, const OutputOptions& output) {
  // Lower-cased before expansion, every letter of it: tokens match in any case, and values keep the
  // case they have.
  std::string mask = UnicodeLower(output.filenameMask);
  // Only an empty mask gets the default; a mask of spaces is used as it stands.
  if (mask.empty()) mask = "%filename%.%ext%";
  return ExpandTokens(mask, file, output.extension);
}

std::string TargetPath(const FileState& file, const OutputOptions& output) {
  return output.folder + (output.keepSubfolders ? file.relativeSubfolder : std::string()) +
         OutputFileName(file, output);
}

bool NameDependsOnImage(const OutputOptions& output) {
  // ASCII lowering suffices here because the three tokens looked for are plain ASCII.
  const std::string mask = AsciiLower(output.filenameMask);
  return mask.find("%width%") != std::string::npos || mask.find("%height%") != std::string::npos ||
         mask.find("%bpp%") != std::string::npos;
}

std::string NumberedPath(const std::string& target, uint64_t n) {
  const size_t slash = target.find_last_of('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = target.find_last_of('.');
  // "out/a.png" has its last slash at 3 and dot at 5, so end is 5 and the result is "out/a
  // (2).png". In "out/.cfg" the dot sits at nameStart, and in "out.d/a" it lies in the folder;
  // both append at the end.
  const size_t end = dot == std::string::npos || dot <= nameStart ? target.size() : dot;
  return target.substr(0, end) + " (" + std::to_string(n) + ")" + target.substr(end);
}

std::string TemporaryName(std::time_t seconds, std::string_view extension) {
  std::string letters;
  // Only digits count, so the minus sign of a negative time is skipped; 1700 gives "bhaa".
  for (char digit : std::to_string(seconds))
    if (std::isdigit(static_cast<unsigned char>(digit))) letters += static_cast<char>('a' + (digit - '0'));
  return TemporaryFileName(letters, extension);
}

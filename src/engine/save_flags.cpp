#include "engine/save_flags.h"

#include "engine/formats/format_table.h"
#include "settings/settings.h"

int32_t SaveFlags(std::string_view extension) {
  const OutputFormat* format = FindOutputFormat(extension);
  return format && format->saveFlags ? format->saveFlags(settings) : 0;
}

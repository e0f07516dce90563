/*
 * Applies the format row's save-flag rule to the settings, or gives 0 when the row has none.
 */
#include "engine/formats/save_flags.h"

#include "engine/formats/format_table.h"

int32_t SaveFlags(const OutputFormat& format, const Settings& from) {
  return format.saveFlags ? format.saveFlags(from) : 0;
}

/*
 * Fills a run's output options from the format row found for an extension and from the settings,
 * including the depth, save flags and colour table.
 */
#include "engine/output_job.h"

#include "engine/formats/format_table.h"
#include "engine/formats/save_flags.h"
#include "settings/settings_table.h"

bool PrepareOutputFormat(std::string_view extension, const Settings& from, OutputOptions& output) {
  const OutputFormat* format = FindOutputFormat(extension);
  // An unknown extension leaves `output` untouched.
  if (!format) return false;
  const SettingRow* depthSetting = DepthSetting(*format);
  output.format = format;
  output.extension = format->extension;
  // A format without a depth setting gets 0, which makes the next line choose automatic depth.
  output.bitDepth = depthSetting ? SettingInt(from, *depthSetting) : 0;
  output.automaticDepth = output.bitDepth == 0;
  output.saveFlags = SaveFlags(*format, from);
  output.colourTable = AsValue<ColourTable>(from.bmpColorTable);
  return true;
}

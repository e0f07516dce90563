#include "engine/output_job.h"

#include "engine/save_flags.h"
#include "settings/format_tables.h"
#include "settings/settings_table.h"

bool PrepareOutputFormat(std::string_view extension, const Settings& from, OutputOptions& output) {
  const OutputFormat* format = FindOutputFormat(extension);
  if (!format) return false;
  const SettingRow* depthSetting = FindSetting("Output", DepthSettingKey(*format));
  output.extension = format->extension;
  output.formatNumber = format->formatNumber;
  output.bitDepth = depthSetting ? SettingInt(from, *depthSetting) : 0;
  output.automaticDepth = output.bitDepth == 0;
  output.saveFlags = SaveFlags(extension, from);
  output.colourTable = AsValue<ColourTable>(from.bmpColorTable);
  return true;
}

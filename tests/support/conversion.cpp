/*
 * Carries out one conversion for ConversionTest the way a front end does. DevIL is started once
 * per suite, each test starts from console defaults and a fresh job, and Convert writes the
 * settings and job before it calls ConvertFile with the run they describe.
 */
#include "support/conversion.h"

#include "engine/formats/format_table.h"
#include "engine/pipeline.h"
#include "engine/run_preparation.h"
#include "settings/settings.h"
#include "settings/settings_table.h"
#include "support/described_run.h"

#include <IL/il.h>
#include <IL/ilu.h>

void ConversionTest::SetUpTestSuite() {
  ilInit();
  iluInit();
}

void ConversionTest::SetUp() {
  ResetSettings(DefaultSet::Console);
  ResetJob();
}

bool ConversionTest::Convert(const std::string& source, const std::string& extension, int depth,
                             const std::string& target) {
  const OutputFormat* format = FindOutputFormat(extension);
  if (!format) return false;
  // The depth goes into the format's own depth setting, found by key in the Output section.
  SetSettingInt(*FindSetting("Output", DepthSettingKey(*format)), depth);
  job.outputExtension = extension;
  // The target is named through the mask: its folder and its name, taken literally.
  const size_t slash = target.find_last_of('/');
  job.outputFolder = target.substr(0, slash + 1);
  settings.advanced.filenameMask = target.substr(slash + 1);
  file = FileState{};
  file.sourcePath = source;
  return ConvertFile(file, DescribedRun());
}

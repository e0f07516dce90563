/*
 * Defines the global settings and job state and resets them: settings row by row through the
 * table, the job afresh.
 */
#include "settings/settings.h"

#include "settings/input_formats.h"
#include "settings/random_numbers.h"
#include "settings/settings_table.h"

Settings settings;
JobState job;

void ResetSettings(DefaultSet set) {
  for (const SettingRow& row : SettingRows()) ApplyDefault(row, set);
}

void ResetJob() {
  job = JobState{};
  job.randomNumber = NewRandomNumber();
  job.sequenceNumber = 1;
  RebuildAcceptedInputExtensions();
}

#include "platform/local_time.h"

int64_t LocalSecondsNow() {
  // The local wall-clock date, counted as if it were a UTC date.
  const std::time_t now = std::time(nullptr);
  std::tm date{};
  localtime_r(&now, &date);
  return timegm(&date);
}

std::time_t LocalSecondsToUtc(int64_t localSeconds) {
  // Read the count as a wall-clock date, then ask which moment showed that date here; the offset
  // then follows daylight saving time at that date, not today's.
  const std::time_t asUtc = static_cast<std::time_t>(localSeconds);
  std::tm date{};
  gmtime_r(&asUtc, &date);
  date.tm_isdst = -1;
  return mktime(&date);
}

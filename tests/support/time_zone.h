#pragma once
// The process's time zone set for the length of a scope, so that local-time code can be tested
// away from UTC; the zone before it comes back at the end.
#include <optional>
#include <string>

class TimeZone {
public:
  explicit TimeZone(const std::string& zone);  // a POSIX TZ value: "XYZ-3", "EST5EDT,M3.2.0,M11.1.0"
  ~TimeZone();
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

private:
  std::optional<std::string> saved_;
};

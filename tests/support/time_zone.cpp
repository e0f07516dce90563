/*
 * Swaps TZ for a scope and back, calling tzset each time so the C library rereads it.
 */
#include "support/time_zone.h"

#include <cstdlib>
#include <ctime>

TimeZone::TimeZone(const std::string& zone) {
  if (const char* old = std::getenv("TZ")) saved_ = old;
  setenv("TZ", zone.c_str(), 1);
  tzset();
}

TimeZone::~TimeZone() {
  if (saved_) setenv("TZ", saved_->c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

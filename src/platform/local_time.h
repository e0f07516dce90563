#pragma once
// Dates as the settings keep them: seconds since 1970-01-01 00:00:00 read on the local clock. The
// system counts the same seconds in UTC; these convert between the two with the local UTC offset.
#include <cstdint>
#include <ctime>

// The local clock now, as such a count.
int64_t LocalSecondsNow();

// The UTC time at which the local clock showed `localSeconds`, with the UTC offset in force then.
std::time_t LocalSecondsToUtc(int64_t localSeconds);

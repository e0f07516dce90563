#pragma once
// DevIL keeps its images, its settings and its file callbacks in static storage: every use of it,
// writing or reading, takes its turn under this lock.
#include <mutex>

std::mutex& DevilTurn();

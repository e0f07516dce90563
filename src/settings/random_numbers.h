#pragma once
// The "%rnd%" values form one sequence per process, so that a run converting several files at once
// can tell which value the k-th written file gets before the files ahead of it are written.
// VANTOREL_RANDOM_SEED, when set to a number, fixes the sequence (tests and reproducible runs).
#include <cstdint>

// The next value of the sequence, 1 to 99999.
int32_t NewRandomNumber();
// How many values have been drawn, and the value of draw `index` (from 0), drawn or not.
uint64_t RandomNumbersDrawn();
int32_t RandomNumberAt(uint64_t index);

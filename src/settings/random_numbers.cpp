#include "settings/random_numbers.h"

#include <atomic>
#include <cstdlib>
#include <random>

namespace {

uint64_t RandomSeed() {
  if (const char* fixed = std::getenv("VANTOREL_RANDOM_SEED"); fixed && *fixed)
    return std::strtoull(fixed, nullptr, 10);
  std::random_device device;
  return (uint64_t{device()} << 32) | device();
}

const uint64_t randomSeed = RandomSeed();
std::atomic<uint64_t> randomDraws = 0;

}  // namespace

int32_t RandomNumberAt(uint64_t index) {
  // SplitMix64 of the seed and the index: any value of the sequence without drawing those before it.
  uint64_t z = randomSeed + (index + 1) * 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return static_cast<int32_t>(z % 99999) + 1;
}

uint64_t RandomNumbersDrawn() { return randomDraws; }

int32_t NewRandomNumber() { return RandomNumberAt(randomDraws++); }

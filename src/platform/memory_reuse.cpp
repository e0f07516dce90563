#include "platform/memory_reuse.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t kMegabyte = size_t{1} << 20;
// What one conversion of a large photograph holds at once, a few times over, for both cores.
constexpr size_t kReservedHeap = 96 * kMegabyte;
constexpr size_t kHugePage = 2 * kMegabyte;

// Grows the heap by `kReservedHeap` and lets the kernel back that part with huge pages where it
// allows them ("madvise" mode): a large image then costs a fault every 2 MB instead of every 4 KB.
// The pages are only taken when first written. Nothing happens where malloc does not use the heap.
void ReserveHugePageHeap() {
  const auto start = reinterpret_cast<uintptr_t>(sbrk(0));
  void* blocks[kReservedHeap / (24 * kMegabyte)];
  for (void*& block : blocks) block = std::malloc(24 * kMegabyte);  // each below the mapping threshold
  for (void* block : blocks) std::free(block);
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the heap's pages at that address
  if (end > first + kHugePage) madvise(reinterpret_cast<void*>(first), (end - first) & ~(kHugePage - 1), MADV_HUGEPAGE);
}

}  // namespace

void KeepFreedMemoryForReuse() {
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // glibc's largest threshold: larger images are mapped as before
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  ReserveHugePageHeap();
}

void ReturnFreedMemory() { malloc_trim(0); }

#include "platform/memory_reuse.h"

#include <malloc.h>

void KeepFreedMemoryForReuse() {
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // glibc's largest threshold: larger images are mapped as before
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

#include "platform/mapping_guard.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

// A range is published by storing its start last and withdrawn by clearing its start first, so the
// handler, which reads the start, then the end, then the start again, only acts on a complete range.
struct MappingGuard::Slot {
  std::atomic<uintptr_t> start{0};  // 0: free; kClaimed: being filled or emptied
  std::atomic<uintptr_t> end{0};
  std::atomic<bool> damaged{false};
};

namespace {

constexpr uintptr_t kClaimed = 1;
// Far more than the files a run reads at once (one source per thread, a list, a watermark).
constexpr size_t kSlots = 512;

std::array<MappingGuard::Slot, kSlots> slots;
struct sigaction previousAction;
uintptr_t pageSize = 0;

static_assert(std::atomic<uintptr_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler may only use lock-free atomics");

// Zero pages in place of the rest of the range holding `address`; false when no guarded range holds it.
bool ReplaceWithZeros(uintptr_t address) {
  for (MappingGuard::Slot& slot : slots) {
    const uintptr_t start = slot.start.load();
    if (start <= kClaimed || address < start) continue;
    const uintptr_t end = slot.end.load();
    if (address >= end || slot.start.load() != start) continue;
    const uintptr_t page = address & ~(pageSize - 1);
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the pages at that address
    if (mmap(reinterpret_cast<void*>(page), end - page, PROT_READ, MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0) ==
        MAP_FAILED)
      return false;
    slot.damaged.store(true);
    return true;
  }
  return false;
}

// What the process did with SIGBUS before: its handler, or its default end.
void PassOn(int signal, siginfo_t* info, void* context) {
  if (previousAction.sa_flags & SA_SIGINFO) return previousAction.sa_sigaction(signal, info, context);
  if (previousAction.sa_handler != SIG_DFL && previousAction.sa_handler != SIG_IGN)
    return previousAction.sa_handler(signal);
  if (previousAction.sa_handler == SIG_IGN && info->si_code <= 0) return;  // sent, and ignored
  // Ends the process by the signal, as it would have ended without this handler: a fault repeats
  // when the handler returns, a sent signal is raised again.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(SIGBUS, &fallback, nullptr);
  if (info->si_code <= 0) raise(signal);
}

void OnBusError(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  // si_code > 0: raised by the memory access itself, so si_addr is the address read.
  const bool repaired = info->si_code > 0 && ReplaceWithZeros(reinterpret_cast<uintptr_t>(info->si_addr));
  errno = savedErrno;
  if (!repaired) PassOn(signal, info, context);
}

bool InstallHandler() {
  static const bool installed = [] {
    pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    return sigaction(SIGBUS, &action, &previousAction) == 0;
  }();
  return installed;
}

}  // namespace

MappingGuard::MappingGuard(const void* start, size_t length) {
  if (!InstallHandler() || length == 0) return;
  for (Slot& slot : slots) {
    uintptr_t free = 0;
    if (!slot.start.compare_exchange_strong(free, kClaimed)) continue;
    const auto begin = reinterpret_cast<uintptr_t>(start);
    slot.damaged.store(false);
    slot.end.store(begin + (length + pageSize - 1) / pageSize * pageSize);
    slot.start.store(begin);
    slot_ = &slot;
    return;
  }
}

MappingGuard::~MappingGuard() {
  if (!slot_) return;
  slot_->start.store(kClaimed);
  slot_->end.store(0);
  slot_->start.store(0);
}

bool MappingGuard::Damaged() const { return slot_ && slot_->damaged.load(); }

/*
 * Starts a body on a detached thread with a 2 MiB stack, reporting only whether the thread
 * started; nothing can join it.
 */
#include "platform/stoppable_call.h"

#include <pthread.h>

namespace {

constexpr size_t kStackBytes = size_t{2} << 20;

void* RunBody(void* argument) {
  // The thread frees the heap copy after the body; when creation fails, StartDetached frees it.
  const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(argument));
  (*body)();
  return nullptr;
}

}  // namespace

bool StartDetached(std::function<void()> body) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setstacksize(&attributes, kStackBytes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  auto* owned = new std::function<void()>(std::move(body));
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, RunBody, owned) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) delete owned;
  return started;
}

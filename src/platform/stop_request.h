#pragma once
// The stop a long piece of work answers as it goes. A run, or the preview, shares one flag between
// the front end that may ask for a stop and the threads doing the work; the encoders and the long
// stages read it through StopAsked() in their loops and output sinks, so that a stop takes effect in
// the middle of a large file instead of after it.
#include <atomic>

// While it lives, the work on the thread that made it answers `keepGoing`: StopAsked() is true once
// the flag is false. Scopes nest; the innermost rules until it ends.
class StopScope {
public:
  explicit StopScope(const std::atomic<bool>& keepGoing);
  ~StopScope();
  StopScope(const StopScope&) = delete;
  StopScope& operator=(const StopScope&) = delete;

private:
  const std::atomic<bool>* outer_;
};

// True when the work on the calling thread was asked to stop; false outside any scope. Cheap enough
// for a loop over rows.
bool StopAsked();

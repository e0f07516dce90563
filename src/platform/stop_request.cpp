/*
 * Each thread points at its innermost scope's flag; ending a scope restores the pointer it
 * replaced.
 */
#include "platform/stop_request.h"

namespace {

thread_local const std::atomic<bool>* followed = nullptr;

}  // namespace

StopScope::StopScope(const std::atomic<bool>& keepGoing) : outer_(followed) { followed = &keepGoing; }

StopScope::~StopScope() { followed = outer_; }

bool StopAsked() { return followed && !followed->load(std::memory_order_relaxed); }

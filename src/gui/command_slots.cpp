/*
 * Holds a slot table indexed by command number; Run skips empty slots.
 */
#include "gui/command_slots.h"

#include <cstddef>
#include <utility>

void CommandSlots::Connect(Command command, Slot slot) { slots_[static_cast<size_t>(command)] = std::move(slot); }

void CommandSlots::Run(Command command) const {
  if (const Slot& slot = slots_[static_cast<size_t>(command)]) slot();
}

#pragma once
// Which part of the main window carries out each command: every command group connects its own
// commands here, and the menus, the toolbar, the side buttons and the keys run them through it.
#include "gui/main_commands.h"

#include <array>
#include <functional>

class CommandSlots {
public:
  using Slot = std::function<void()>;

  void Connect(Command command, Slot slot);
  // Does nothing for a command no part has connected.
  void Run(Command command) const;

private:
  std::array<Slot, kCommandCount> slots_;
};

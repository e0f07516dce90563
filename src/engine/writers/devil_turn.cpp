/*
 * The same function-local static mutex is returned on every call and constructed on first use.
 */
#include "engine/writers/devil_turn.h"

std::mutex& DevilTurn() {
  static std::mutex turn;
  return turn;
}

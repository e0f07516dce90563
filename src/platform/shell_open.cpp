/*
 * Hands each target to the last installed opener; without one, the target is dropped.
 */
#include "platform/shell_open.h"

#include <utility>

namespace {

ShellOpener opener;

}  // namespace

void SetShellOpener(ShellOpener newOpener) { opener = std::move(newOpener); }

void ShellOpen(const std::string& target) {
  if (opener) opener(target);
}

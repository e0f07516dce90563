#pragma once
// The question a window run asks once before it starts when its outputs would replace files that
// are already there and the preferences leave the choice to the user.
#include "settings/setting_values.h"

#include <cstddef>
#include <optional>

class QWidget;

// Replace, Skip Those or Keep Both for `count` existing files; nothing when the user cancels.
std::optional<ExistingFiles> AskAboutExistingFiles(QWidget* parent, size_t count);

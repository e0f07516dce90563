#pragma once
// Opening a document, folder, web or mail address with the desktop's default application. The window
// layer installs the opener (xdg-open through Qt); without one nothing is opened. Nothing is reported
// when the desktop cannot open the target.
#include <functional>
#include <string>

using ShellOpener = std::function<void(const std::string& target)>;
void SetShellOpener(ShellOpener opener);

// `target` is a local path, or an address with a scheme ("https://…", "mailto:…").
void ShellOpen(const std::string& target);

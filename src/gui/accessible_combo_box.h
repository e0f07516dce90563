#pragma once
// Screen readers name a drop-down list by its label ("Output Format:") and read the chosen item as
// its value. Qt on Linux names a non-editable QComboBox by its current item instead; this gives
// boxes with an accessible name that name back.

// Installs the accessibility factory for QComboBox; call once before the first window.
void InstallAccessibleComboBoxes();

#pragma once
// Controls that depend on others: rows enabled while a box is checked or a list shows certain items,
// the option areas and format panels shown for the chosen type or format.
struct PreferencePages;

// Applies every rule to the filled controls, then again whenever a controlling row changes.
void ConnectDependentRules(const PreferencePages& pages);

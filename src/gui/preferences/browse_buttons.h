#pragma once
// What the colour buttons and the "..." buttons do: each asks its chooser and puts the answer into
// its row. The colour lists and the font list also keep a new entry in their setting at once, so
// that it is offered again even when the dialog is then cancelled.
struct Choosers;
struct PreferencePages;

void ConnectBrowseButtons(const PreferencePages& pages, const Choosers& choosers);

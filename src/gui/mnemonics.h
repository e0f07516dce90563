#pragma once
// Keyboard mnemonics for captions shown together (the menu bar, one menu). The language table holds
// the captions as the program shows them; the "&" that marks the underlined letter is added here.
#include <QString>
#include <QStringList>

// Each caption with an "&" before the first letter or digit that no earlier caption of the list and
// no character of `reserved` has taken, case ignored: the first character of a word if one is free,
// else any. A caption whose every letter is taken gets no mnemonic. An "&" the caption itself holds
// is doubled, so that it shows as itself.
QStringList WithMnemonics(const QStringList& captions, const QString& reserved = {});

/*
 * Marks one letter of each caption with '&' for Qt's menu mnemonics. Captions are handled in list
 * order, so earlier captions get first choice, and reserved letters are never used. Each chosen
 * letter is added to the taken set in lowercase, so letter case never makes two captions share a
 * letter.
 */
#include "gui/mnemonics.h"

namespace {

// The position in `caption` of the mnemonic, or -1 when every letter is taken.
qsizetype FreeLetter(const QString& caption, const QString& taken) {
  // Only letters and digits can be chosen. The test ignores case.
  const auto isFree = [&](qsizetype i) {
    return caption[i].isLetterOrNumber() && !taken.contains(caption[i].toLower());
  };
  // The first pass tries word starts. The second pass tries any other free character. For example,
  // with "x" reserved, "Exit" gets &Exit. "Edit" then finds its E taken and gets E&dit.
  for (qsizetype i = 0; i < caption.size(); ++i)
    if ((i == 0 || caption[i - 1].isSpace()) && isFree(i)) return i;
  for (qsizetype i = 0; i < caption.size(); ++i)
    if (isFree(i)) return i;
  return -1;
}

}  // namespace

QStringList WithMnemonics(const QStringList& captions, const QString& reserved) {
  QString taken = reserved.toLower();
  QStringList marked;
  for (const QString& caption : captions) {
    const qsizetype letter = FreeLetter(caption, taken);
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
      if (i == letter) text += '&';
      text += caption[i];
      // A literal '&' is doubled so it shows as text instead of marking a mnemonic.
      if (caption[i] == '&') text += '&';
    }
    // When no letter is free, the caption has no mnemonic and adds nothing to the taken set.
    if (letter >= 0) taken += caption[letter].toLower();
    marked.append(text);
  }
  return marked;
}

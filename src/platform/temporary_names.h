#pragma once
// The one form of every temporary file this program names: ".vantorel-", lower-case letters, six
// check letters, and the extension of the file it becomes. The dot keeps it out of ordinary listings;
// the check letters are a digest of the rest of the name, so that a later run recognises a file a
// killed run left behind and no name a person gives a file by chance (".vantorel-draft.txt" and
// ".vantorel-abcdefghij.png" are not such names).
#include <cstddef>
#include <string>
#include <string_view>

// How many random letters come before the check letters of every temporary name.
inline constexpr size_t kTemporaryRandomLetters = 5;

// `count` letters from "a" to "z", each drawn at random: the part of a temporary name that keeps it
// apart from the names of other writers.
std::string RandomLetters(size_t count);

// ".vantorel-", `letters` (lower case, at most 20), kTemporaryRandomLetters random letters, the
// check letters, then "." and `extension`. An extension that is not 1 to 16 ASCII letters and digits
// is left out, so that every name a run makes is one that IsTemporaryFileName() knows.
std::string TemporaryFileName(std::string_view letters, std::string_view extension);

// `name` (a temporary name, no folder) with its random letters drawn afresh.
std::string WithFreshRandomLetters(std::string_view name);

// True for a name (no folder) of the form TemporaryFileName() makes, check letters included.
bool IsTemporaryFileName(std::string_view name);

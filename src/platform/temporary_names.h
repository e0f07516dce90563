#pragma once
// The one form of every temporary file this program names: ".vantorel-", lower-case letters, and the
// extension of the file it becomes. The dot keeps it out of ordinary listings; the fixed form lets a
// later run recognise a file that a killed run left behind, and nothing else.
#include <cstddef>
#include <string>
#include <string_view>

// How many random letters end the letters of every temporary name.
inline constexpr size_t kTemporaryRandomLetters = 5;

// `count` letters from "a" to "z", each drawn at random: the part of a temporary name that keeps it
// apart from the names of other writers.
std::string RandomLetters(size_t count);

// ".vantorel-", `letters` (lower case), kTemporaryRandomLetters random letters, then "." and
// `extension`. An extension that is not 1 to 16 ASCII letters and digits is left out, so that every
// name a run makes is one that IsTemporaryFileName() knows.
std::string TemporaryFileName(std::string_view letters, std::string_view extension);

// True for a name (no folder) of the form TemporaryFileName() makes.
bool IsTemporaryFileName(std::string_view name);

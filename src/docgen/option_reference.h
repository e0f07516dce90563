#pragma once
// The console options as reference text for the man page, the HTML manual and the README, written from the
// option table, so that neither document can name an option the program does not take or miss one
// it does.
#include <string>

// The OPTIONS section body in roff (man macros): one .TP entry per command-line option, with its
// names in lower case, its meaning, the depths of a bit-depth option and its default.
std::string OptionsAsRoff();
// The same options as an HTML table (<table>…</table>).
std::string OptionsAsHtml();
// The same options as a Markdown table, for the README.
std::string OptionsAsMarkdown();
// The words the shared compression setting accepts, in lower case, comma-separated, in the table's order.
std::string CompressionWords();

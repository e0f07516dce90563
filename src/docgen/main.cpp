// Fills a document template at build time: "@OPTIONS@" becomes the console options from the option
// table (roff for the man page, HTML for the manual, Markdown for the README), "@FORMATS@" the output formats and their
// depths (HTML), "@COMPRESSION_WORDS@" the shared compression words and "@VERSION@" the program's version.
//   vantorel_docgen roff|html|markdown TEMPLATE OUTPUT
#include "app/program.h"
#include "docgen/format_reference.h"
#include "docgen/option_reference.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

void ReplaceAll(std::string& text, const std::string& marker, const std::string& value) {
  for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
    text.replace(at, marker.size(), value);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc == 4 ? argv[1] : "";
  if (kind != "roff" && kind != "html" && kind != "markdown") {
    std::fprintf(stderr, "usage: vantorel_docgen roff|html|markdown TEMPLATE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vantorel_docgen: cannot read %s\n", argv[2]);
    return 1;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ReplaceAll(text, "@OPTIONS@\n",
             kind == "roff"   ? OptionsAsRoff()
             : kind == "html" ? OptionsAsHtml()
                              : OptionsAsMarkdown());
  ReplaceAll(text, "@FORMATS@\n", FormatsAsHtml());
  ReplaceAll(text, "@COMPRESSION_WORDS@", CompressionWords());
  ReplaceAll(text, "@VERSION@", VersionText(VersionNumber));
  std::ofstream out(argv[3], std::ios::binary);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "vantorel_docgen: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}

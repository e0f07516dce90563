#pragma once
// The output formats with their bit depths, as an HTML table for the manual, from the format table.
#include <string>

std::string FormatsAsHtml();

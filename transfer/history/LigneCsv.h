#pragma once
// A line of the history file from its fields: Windows-1252 texts made UTF-8, ";" between
// them, quoted where a spreadsheet would split them or read a formula.

#include <string>
#include <vector>

std::string EnUtf8(const std::string& texteWindows1252);

// The field as the file holds it. One that a spreadsheet would take for a formula (it begins
// with "=", "+", "-", "@", a tab or a carriage return) is quoted with an apostrophe first, so
// that it is read as text: a sender is whatever the sending machine called itself.
std::string ChampCsv(const std::string& texteWindows1252);

// The fields joined, without the line end.
std::string LigneCsv(const std::vector<std::string>& champsWindows1252);

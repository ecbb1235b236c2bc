#pragma once
// Drives the real program, as another process, through one whole transfer: starts it,
// chooses the direction, selects every row (but the oldest, for an import), presses the
// transfer button, answers every box it opens, and closes it. Every wait has a timeout, after which the program is killed.

#include <string>
#include <vector>

enum class Direction { Export, Import };

struct Deroulement {
    std::vector<std::string> evenements; // what was seen, in order (boxes, the end)
    std::string blocage;                 // empty, or why the program had to be killed
};

Deroulement Piloter(const std::string& programme, Direction direction);

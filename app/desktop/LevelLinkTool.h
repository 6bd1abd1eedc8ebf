#pragma once
// --convert-level: a hand-made level from one form into the other, checked against the content
// it would be played with: the JSON of --level-file becomes its link text, a --level-link its
// JSON (what the page's share and import hand over).
#include <ostream>

#include "app/desktop/GameHost.h"

class LevelLinkTool {
public:
    // Prints the converted level to `out` and returns 0, or the reason to `errors` and returns 1.
    static int Convert(const SessionOptions& options, std::ostream& out, std::ostream& errors);
};

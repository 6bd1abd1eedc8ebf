#pragma once
// The game's command line. Parsing never exits the process: it says whether to run, and if not,
// with which exit code and message (the help text, or what was wrong).
#include <string>
#include <vector>

#include "app/desktop/LaunchOptions.h"

struct ParseOutcome {
    bool run = true;
    int exitCode = 0;
    std::string message; // for stdout when exitCode is 0, stderr otherwise
};

class CommandLine {
public:
    static ParseOutcome Parse(int argc, const char* const* argv, LaunchOptions& options);
    // The arguments after the program's name.
    static ParseOutcome Parse(const std::vector<std::string>& arguments, LaunchOptions& options);
};

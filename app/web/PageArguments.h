#pragma once
// The page's parameters reach the game as a short command line (the page's script checks them and
// builds it). This reads exactly the options the page can send, as the desktop's command line reads
// them, without the command-line library: its parser, help and configuration-file code would be a
// large part of the page's download for eight options.
#include <string>
#include <vector>

#include "app/desktop/CommandLine.h"
#include "app/desktop/LaunchOptions.h"

class PageArguments {
public:
    static ParseOutcome Parse(int argc, const char* const* argv, LaunchOptions& options);
    // The arguments after the program's name.
    static ParseOutcome Parse(const std::vector<std::string>& arguments, LaunchOptions& options);
};

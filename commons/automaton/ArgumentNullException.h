#pragma once
// Thrown when a required reference is null. ParamName() names the argument, or for the automaton's
// constructor carries the exact explanation text its callers match on.
#include <stdexcept>
#include <string>

namespace Thornvale::Commons::PushdownAutomaton {

class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : std::invalid_argument("Null argument: " + paramName), _paramName(paramName) {}

    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

} // namespace Thornvale::Commons::PushdownAutomaton

#pragma once
// Thrown when an operation is not allowed in the object's current state (Peek or Pop on an
// empty growable stack). A programming error, hence a logic_error.
#include <stdexcept>
#include <string>

namespace Thornvale::Commons::PushdownAutomaton {

class InvalidOperationException : public std::logic_error {
public:
    explicit InvalidOperationException(const std::string& message) : std::logic_error(message) {}
};

} // namespace Thornvale::Commons::PushdownAutomaton

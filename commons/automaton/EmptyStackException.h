#pragma once
// Thrown by the drop-out stack when Peek or Pop finds it empty. Unlike the growable stack's
// InvalidOperationException this is a run-time error: a drop-out stack can lose entries by design,
// so running out of history is something a caller may reasonably run into and handle.
#include <stdexcept>
#include <string>

namespace Thornvale::Commons::PushdownAutomaton {

class EmptyStackException : public std::runtime_error {
public:
    explicit EmptyStackException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Thornvale::Commons::PushdownAutomaton

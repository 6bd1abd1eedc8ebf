#pragma once
// Counts calls of the global operator new in this process (defined in AllocationCounter.cpp,
// linked into every test program), so tests can prove that a path does not allocate.
#include <cstddef>

class AllocationCounter {
public:
    static std::size_t Count();
};

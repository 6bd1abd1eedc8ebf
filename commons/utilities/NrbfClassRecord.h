#pragma once
// One class instance as the stream reader hands it over: its type, its library and the values of
// its members, in stream order. Record types read these to rebuild themselves.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "commons/utilities/NrbfFormat.h"

namespace Thornvale::Commons::Utilities {

// A value of one of the format's primitive types. Integers of every width are widened to 64 bits
// (signed or unsigned as declared), floats to double; chars and decimals keep their text.
struct NrbfPrimitive {
    NrbfPrimitiveType type = NrbfPrimitiveType::Int32;
    std::variant<bool, std::int64_t, std::uint64_t, double, std::string> value;
};

struct NrbfNull {};

// A member that holds another object (a class instance, an array, or a string written once and
// referenced again) by its object id.
struct NrbfObjectRef {
    std::int32_t id = 0;
};

// A member's value: null, a primitive, a string written in place, or another object.
using NrbfValue = std::variant<NrbfNull, NrbfPrimitive, std::string, NrbfObjectRef>;

struct NrbfMember {
    std::string name;
    NrbfValue value;
};

class NrbfClassRecord {
public:
    std::int32_t objectId = 0;
    std::string className;
    std::string libraryName; // empty for the system's own classes
    std::vector<NrbfMember> members;

    // The first member of that name, or null.
    const NrbfValue* Find(std::string_view name) const;
    // The member's value when it is a 32-bit integer; throws NrbfFormatError naming the member
    // and what it holds instead.
    std::int32_t Int32(std::string_view name) const;
};

} // namespace Thornvale::Commons::Utilities

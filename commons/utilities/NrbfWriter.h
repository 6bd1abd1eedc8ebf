#pragma once
// Writes one object as a .NET remoting binary stream: a header, one library record, one class
// record that declares its members with their types and carries their values, the end record.
// A record type adds its members in order (see SerializationUtility), then Finish() lays out the
// stream. Only primitive members are offered: they are all a flat record needs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "commons/utilities/NrbfFormat.h"

namespace Thornvale::Commons::Utilities {

class NrbfWriter {
public:
    static constexpr std::int32_t kRootId = 1;
    static constexpr std::int32_t kLibraryId = 2;

    void Int32(std::string_view name, std::int32_t value);
    void Int64(std::string_view name, std::int64_t value);
    void Boolean(std::string_view name, bool value);
    void Single(std::string_view name, float value);
    void Double(std::string_view name, double value);

    // The whole stream for an instance of className from libraryName (an identity such as
    // "Name, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null") with the members added so far.
    std::vector<std::uint8_t> Finish(std::string_view className, std::string_view libraryName) const;

private:
    struct Member {
        std::string name;
        NrbfPrimitiveType type;
        std::uint64_t bits; // the value's little-endian bytes, low first
        std::size_t size;
    };
    void Add(std::string_view name, NrbfPrimitiveType type, std::uint64_t bits, std::size_t size);

    std::vector<Member> _members;
};

} // namespace Thornvale::Commons::Utilities

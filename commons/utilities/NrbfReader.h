#pragma once
// Reads a .NET remoting binary stream (header, libraries, objects, end record) and hands back its
// root object. Everything a well-formed stream may carry is parsed, so unknown neighbours of the
// root are stepped over correctly; only the root's own member values are kept.
//
// The bytes come from disk and may be anything, so every count and length is checked against the
// limits below and against the bytes that are left before it is used: a corrupt or hostile
// stream costs at most time and memory in proportion to its own size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "commons/utilities/NrbfClassRecord.h"

namespace Thornvale::Commons::Utilities {

class NrbfReader {
public:
    static constexpr std::size_t kMaxStringBytes = 1 << 16;
    static constexpr std::int32_t kMaxMembers = 1024;
    static constexpr std::int32_t kMaxRecords = 1 << 16;
    static constexpr int kMaxDepth = 64;
    static constexpr std::int32_t kMaxArrayRank = 32;

    // The root object of the stream, which must be a class instance. Reading stops at the end
    // record; bytes after it are not looked at. Throws NrbfFormatError describing the first fault
    // (truncation, unknown record, broken limit, dangling reference, a root that is missing or
    // not a class instance).
    static NrbfClassRecord ReadRoot(std::span<const std::uint8_t> bytes);
};

} // namespace Thornvale::Commons::Utilities

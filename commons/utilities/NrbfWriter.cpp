/*
 * Collects named primitive values and writes them as a stream holding one library and one class
 * instance. The typed methods reduce each value to raw bits and a byte count, which Add stores in
 * call order; Finish then lays out header, library, class and end record through a ByteSink. The
 * order of the calls is therefore the order of the members in the stream.
 */
#include "commons/utilities/NrbfWriter.h"

#include <bit>

namespace Thornvale::Commons::Utilities {

namespace {

class ByteSink {
public:
    void U8(std::uint8_t value) { bytes.push_back(value); }
    void Record(NrbfRecordType type) { U8(static_cast<std::uint8_t>(type)); }
    void Little(std::uint64_t bits, std::size_t size) {
        // Lowest byte first, whatever the host's byte order: the value 298 with size 4 becomes 2A
        // 01 00 00.
        for (std::size_t i = 0; i < size; ++i)
            U8(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void I32(std::int32_t value) { Little(static_cast<std::uint32_t>(value), 4); }
    // Length in 7-bit groups, low group first, the top bit marking that another group follows.
    void String(std::string_view text) {
        std::uint32_t length = static_cast<std::uint32_t>(text.size());
        // A length of 300 first emits AC, its low seven bits with the top bit set, and then 300 >>
        // 7 = 2 as the last byte. A length below 128 skips the loop and takes one byte.
        for (; length >= 0x80; length >>= 7)
            U8(static_cast<std::uint8_t>(length | 0x80));
        U8(static_cast<std::uint8_t>(length));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t> bytes;
};

} // namespace

void NrbfWriter::Int32(std::string_view name, std::int32_t value) {
    // Going through uint32_t keeps the upper half of the bits at zero: -1 is stored as FFFFFFFF
    // and not sign-extended to 64 bits.
    Add(name, NrbfPrimitiveType::Int32, static_cast<std::uint32_t>(value), 4);
}
void NrbfWriter::Int64(std::string_view name, std::int64_t value) {
    Add(name, NrbfPrimitiveType::Int64, static_cast<std::uint64_t>(value), 8);
}
void NrbfWriter::Boolean(std::string_view name, bool value) {
    Add(name, NrbfPrimitiveType::Boolean, value ? 1 : 0, 1);
}
void NrbfWriter::Single(std::string_view name, float value) {
    // bit_cast keeps the exact bit pattern, where a numeric conversion would round 1.5 to an
    // integer.
    Add(name, NrbfPrimitiveType::Single, std::bit_cast<std::uint32_t>(value), 4);
}
void NrbfWriter::Double(std::string_view name, double value) {
    Add(name, NrbfPrimitiveType::Double, std::bit_cast<std::uint64_t>(value), 8);
}

void NrbfWriter::Add(std::string_view name, NrbfPrimitiveType type, std::uint64_t bits, std::size_t size) {
    _members.push_back({std::string(name), type, bits, size});
}

std::vector<std::uint8_t> NrbfWriter::Finish(std::string_view className, std::string_view libraryName) const {
    ByteSink out;
    out.Record(NrbfRecordType::SerializedStreamHeader);
    // The header names the root by the same id that the class record below carries; NrbfReader
    // finds the root by matching the two.
    out.I32(kRootId);
    out.I32(-1); // header id: unused by a plain object stream
    out.I32(1);  // major version
    out.I32(0);  // minor version

    // Has to precede the class record, whose library id is looked up among the libraries already
    // read.
    out.Record(NrbfRecordType::BinaryLibrary);
    out.I32(kLibraryId);
    out.String(libraryName);

    out.Record(NrbfRecordType::ClassWithMembersAndTypes);
    out.I32(kRootId);
    out.String(className);
    out.I32(static_cast<std::int32_t>(_members.size()));
    for (const Member& member : _members)
        out.String(member.name);
    // Names, member types, primitive types and values are four separate runs over _members, all in
    // the same order, since a reader pairs them by position.
    for (std::size_t i = 0; i < _members.size(); ++i)
        out.U8(static_cast<std::uint8_t>(NrbfBinaryType::Primitive));
    for (const Member& member : _members)
        out.U8(static_cast<std::uint8_t>(member.type));
    out.I32(kLibraryId);
    // Values are bare bytes without a type or length, so each size must agree with the primitive
    // type written above.
    for (const Member& member : _members)
        out.Little(member.bits, member.size);

    out.Record(NrbfRecordType::MessageEnd);
    // out.bytes is a member of a local object, so without the move it would be copied. _members is
    // left as it was, and Finish can be called again.
    return std::move(out.bytes);
}

} // namespace Thornvale::Commons::Utilities

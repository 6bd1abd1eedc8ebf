/*
 * Parses a binary object stream in a single forward pass and returns the class instance whose id
 * the header names. Cursor hands out bytes only after checking that they are there, and Parser
 * turns them into records: Run loops over the top-level ones, while ReadClass and the array
 * readers recurse through ReadValueRecord for nested values. Libraries, class layouts and object
 * ids gathered on the way are shared state that later records look up, so the order of reading
 * matters. References are checked only after the end record, because an object may be referred to
 * before it is defined.
 */
#include "commons/utilities/NrbfReader.h"

#include <bit>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Thornvale::Commons::Utilities {

namespace {

std::string Str(std::int64_t value) {
    return std::to_string(value);
}

// Bounds-checked little-endian access to the stream's bytes.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : _bytes(bytes) {}

    std::size_t Position() const { return _position; }
    // Cannot wrap below zero: _position moves forward only after Need has passed for the same
    // number of bytes.
    std::size_t Remaining() const { return _bytes.size() - _position; }

    void Need(std::size_t count, const char* what) const {
        // Compares against what remains instead of adding count to _position, since that sum could
        // wrap around for a huge count and pass the test.
        if (count <= Remaining())
            return;
        throw NrbfFormatError("truncated stream: " + std::string(what) + " at byte " + Str(_position) +
                              " needs " + Str(static_cast<std::int64_t>(count)) + " bytes, " +
                              Str(static_cast<std::int64_t>(Remaining())) + " remain");
    }
    // Leaves the position alone, so a caller can choose a path by the next byte and the method it
    // then calls reads that byte again.
    std::uint8_t Peek(const char* what) const {
        Need(1, what);
        return _bytes[_position];
    }
    void Skip(std::size_t count, const char* what) {
        Need(count, what);
        _position += count;
    }
    // Builds the value byte by byte, so the result does not depend on the host's byte order. The
    // bytes 2A 01 read as a 16-bit integer give 0x2A + (0x01 << 8) = 298.
    template <class T> T Fixed(const char* what) {
        Need(sizeof(T), what);
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= std::uint64_t{_bytes[_position + i]} << (8 * i);
        _position += sizeof(T);
        if constexpr (std::is_floating_point_v<T>) {
            using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
            // The gathered bits are first cut to the float's own width, because bit_cast needs
            // both types to be the same size.
            return std::bit_cast<T>(static_cast<Bits>(bits));
        } else {
            // Narrowing to a signed type brings the sign back: the single byte FF read as int8_t
            // becomes -1.
            return static_cast<T>(bits);
        }
    }
    std::uint8_t U8(const char* what) { return Fixed<std::uint8_t>(what); }
    std::int32_t I32(const char* what) { return Fixed<std::int32_t>(what); }

    // A length-prefixed UTF-8 string: 7 bits of the length per byte, low bits first, at most 5 bytes.
    std::string String(const char* what) {
        std::size_t start = _position;
        std::uint64_t length = 0;
        for (int i = 0;; ++i) {
            if (i == 5)
                throw NrbfFormatError("the length of " + std::string(what) + " at byte " + Str(start) +
                                      " runs past five bytes");
            std::uint8_t part = U8(what);
            // The bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300. The widest case, five groups,
            // fills 35 bits, which is why length is a 64-bit value.
            length |= std::uint64_t{part & 0x7Fu} << (7 * i);
            if ((part & 0x80u) == 0)
                break;
        }
        // Both this limit and the check of the remaining bytes come before the string is built, so
        // a false length cannot cause a large allocation.
        if (length > NrbfReader::kMaxStringBytes) {
            throw NrbfFormatError(std::string(what) + " at byte " + Str(start) + " claims " +
                                  Str(static_cast<std::int64_t>(length)) + " bytes, more than the " +
                                  Str(NrbfReader::kMaxStringBytes) + " a string may hold");
        }
        Need(length, what);
        std::string text(reinterpret_cast<const char*>(_bytes.data() + _position), length);
        _position += length;
        return text;
    }

private:
    std::span<const std::uint8_t> _bytes;
    std::size_t _position = 0;
};

struct MemberType {
    NrbfBinaryType binary = NrbfBinaryType::Object;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::Null; // for Primitive and PrimitiveArray only
};

// What a class record declares once and later instances of the class (ClassWithId) reuse.
struct ClassMetadata {
    std::string name;
    std::string libraryName;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes; // empty when the record declares no types
};

bool IsKnownRecordType(std::uint8_t type) {
    // Tests the upper bound only. A value within the range that has no meaning where it stands is
    // turned away later, by Run or ReadValueRecord.
    return type <= static_cast<std::uint8_t>(NrbfRecordType::ArraySingleString);
}

// Run and ReadValueRecord both use this to decide what may go to ReadObject. A record type added
// here also needs a case there, or it falls to the default and is read as a class.
bool DefinesObject(NrbfRecordType type) {
    switch (type) {
    case NrbfRecordType::ClassWithId:
    case NrbfRecordType::SystemClassWithMembers:
    case NrbfRecordType::ClassWithMembers:
    case NrbfRecordType::SystemClassWithMembersAndTypes:
    case NrbfRecordType::ClassWithMembersAndTypes:
    case NrbfRecordType::BinaryObjectString:
    case NrbfRecordType::BinaryArray:
    case NrbfRecordType::ArraySinglePrimitive:
    case NrbfRecordType::ArraySingleObject:
    case NrbfRecordType::ArraySingleString:
        return true;
    default:
        return false;
    }
}

// Bytes one value of the type takes at least (chars are 1 to 4 bytes, decimals are strings).
std::size_t MinimumSize(NrbfPrimitiveType type) {
    switch (type) {
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16:
        return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single:
        return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime:
        return 8;
    default:
        // Booleans, single bytes, chars and decimals. For the last two this is only a lower bound,
        // so ReadPrimitiveElements must still read them one at a time.
        return 1;
    }
}

bool HasFixedSize(NrbfPrimitiveType type) {
    return type != NrbfPrimitiveType::Char && type != NrbfPrimitiveType::Decimal;
}

class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : _in(bytes) {}

    // Meant to be called once per Parser: it consumes the cursor and TakeRoot moves the result
    // out.
    NrbfClassRecord Run() {
        if (NextRecordType() != NrbfRecordType::SerializedStreamHeader) {
            throw NrbfFormatError("the stream does not start with a header record");
        }
        ReadHeader();
        // Only the end record leaves the loop normally. A stream that stops without one fails in
        // NextRecordType, which finds no byte to read.
        for (NrbfRecordType type = NextRecordType(); type != NrbfRecordType::MessageEnd;
             type = NextRecordType()) {
            if (type == NrbfRecordType::BinaryLibrary) {
                ReadLibrary();
            } else if (DefinesObject(type)) {
                // The returned value is dropped. What has to outlast the call is already in the
                // parser's fields: the ids, the class layouts and, if this was the root, its
                // record.
                ReadObject(type);
            } else {
                throw NrbfFormatError("record type " + Str(static_cast<int>(type)) + " at byte " +
                                      Str(_recordStart) + " cannot stand between objects");
            }
        }
        // Whatever follows the end record is not part of the stream: a writer that overwrote a
        // longer file without truncating it leaves such bytes behind.
        CheckReferences();
        return TakeRoot();
    }

private:
    // Counts recursion into nested objects so a deeply nested stream cannot exhaust the stack.
    class DepthGuard {
    public:
        explicit DepthGuard(Parser& parser) : _parser(parser) {
            // ReadClass, ReadBinaryArray and ReadSingleArray each hold one guard while they read
            // their contents, so classes and arrays count alike. Level 64 is still accepted and
            // level 65 throws.
            if (++_parser._depth > NrbfReader::kMaxDepth) {
                throw NrbfFormatError("objects nested deeper than " + Str(NrbfReader::kMaxDepth) + " levels");
            }
        }
        ~DepthGuard() { --_parser._depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        Parser& _parser;
    };

    NrbfRecordType NextRecordType() {
        // Remembered before the type byte is consumed, so error messages point at the start of the
        // record. Reading a nested record overwrites it.
        _recordStart = static_cast<std::int64_t>(_in.Position());
        std::uint8_t type = _in.U8("record type");
        // Counts nested records and libraries as well as top-level ones. Primitives written inline
        // are not records and do not count.
        if (++_records > NrbfReader::kMaxRecords) {
            throw NrbfFormatError("more than " + Str(NrbfReader::kMaxRecords) + " records");
        }
        if (!IsKnownRecordType(type)) {
            throw NrbfFormatError("unknown record type " + Str(type) + " at byte " + Str(_recordStart));
        }
        return static_cast<NrbfRecordType>(type);
    }

    void ReadHeader() {
        // The root is known by id before any object is read, which lets ReadClass keep that one
        // record and discard the members of the others.
        _rootId = _in.I32("root id");
        // Read only to step past it; the value is not used.
        _in.I32("header id");
        std::int32_t major = _in.I32("major version");
        std::int32_t minor = _in.I32("minor version");
        if (major != 1 || minor != 0) {
            throw NrbfFormatError("format version " + Str(major) + "." + Str(minor) + " is not 1.0");
        }
    }

    void ReadLibrary() {
        std::int32_t id = _in.I32("library id");
        std::string name = _in.String("library name");
        // emplace leaves an existing entry untouched and reports false, so a second definition is
        // an error and never replaces the first.
        if (!_libraries.emplace(id, std::move(name)).second) {
            throw NrbfFormatError("library id " + Str(id) + " is defined twice");
        }
    }

    // Library records may stand directly before a value. This runs only where a record is
    // expected: before an inline primitive, a data byte that happened to equal the library type
    // would be mistaken for one.
    void SkipLibraries() {
        while (_in.Peek("record type") == static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary)) {
            // Consumes the type byte that was only peeked at, and counts the record towards the
            // limit.
            NextRecordType();
            ReadLibrary();
        }
    }

    // Strings, arrays and class instances share one set of ids, so an array cannot reuse the id of
    // a string.
    void Register(std::int32_t id) {
        if (!_objects.insert(id).second) {
            throw NrbfFormatError("object id " + Str(id) + " is used twice");
        }
    }

    // A record that defines an object: a class instance, a string or an array.
    NrbfValue ReadObject(NrbfRecordType type) {
        switch (type) {
        // A string written in place comes back as its text. A later reference to the same string
        // yields only an NrbfObjectRef, because the text is not stored under its id.
        case NrbfRecordType::BinaryObjectString: {
            std::int32_t id = _in.I32("string id");
            std::string text = _in.String("string");
            Register(id);
            return text;
        }
        case NrbfRecordType::BinaryArray:
            return NrbfObjectRef{ReadBinaryArray()};
        case NrbfRecordType::ArraySinglePrimitive:
        case NrbfRecordType::ArraySingleObject:
        case NrbfRecordType::ArraySingleString:
            return NrbfObjectRef{ReadSingleArray(type)};
        default:
            return NrbfObjectRef{ReadClass(type)};
        }
    }

    // A member value or array element that is written as a record of its own.
    NrbfValue ReadValueRecord() {
        SkipLibraries();
        NrbfRecordType type = NextRecordType();
        switch (type) {
        case NrbfRecordType::MemberPrimitiveTyped:
            // The value carries its own type byte here, unlike an inline member, whose type comes
            // from the class layout.
            return ReadPrimitive(ReadPrimitiveType("boxed value"));
        case NrbfRecordType::MemberReference: {
            std::int32_t id = _in.I32("reference id");
            // The id may belong to an object further on in the stream, so it is only noted here
            // and CheckReferences judges it at the end.
            _references.push_back(id);
            return NrbfObjectRef{id};
        }
        case NrbfRecordType::ObjectNull:
            return NrbfNull{};
        default:
            // End records, headers and runs of nulls fail this test. Runs are valid only inside
            // arrays, where ReadRecordElements takes them before calling this method.
            if (DefinesObject(type))
                return ReadObject(type);
            throw NrbfFormatError("record type " + Str(static_cast<int>(type)) + " at byte " +
                                  Str(_recordStart) + " cannot stand for a value");
        }
    }

    std::int32_t ReadClass(NrbfRecordType type) {
        // Taken before anything is read, since the member loop below can come back here through
        // ReadValueRecord and ReadObject.
        DepthGuard guard(*this);
        std::int32_t id = _in.I32("object id");
        std::shared_ptr<const ClassMetadata> metadata;
        if (type == NrbfRecordType::ClassWithId) {
            std::int32_t metadataId = _in.I32("metadata id");
            // Only records that declare a layout are entered in _metadata. If object 2 reuses the
            // class of object 1, object 3 must name 1 as well, not 2.
            auto found = _metadata.find(metadataId);
            if (found == _metadata.end()) {
                throw NrbfFormatError("object " + Str(id) + " reuses the class of object " + Str(metadataId) +
                                      ", which no earlier class record declared");
            }
            metadata = found->second;
        } else {
            metadata = ReadClassMetadata(type);
            // An id that is already present leaves the old layout in place, but Register then
            // throws for it, so no later record is read with the wrong layout.
            _metadata.emplace(id, metadata);
        }
        Register(id);

        // The root need not be a top-level record; it is recognised by id at any depth. Register
        // refuses duplicate ids, so at most one record matches.
        bool isRoot = id == _rootId;
        NrbfClassRecord record;
        if (isRoot) {
            record.objectId = id;
            record.className = metadata->name;
            record.libraryName = metadata->libraryName;
            record.members.reserve(metadata->memberNames.size());
        }
        for (std::size_t i = 0; i < metadata->memberNames.size(); ++i) {
            // Called for objects other than the root too, because their bytes must be consumed to
            // find where the next record starts. Only the result is thrown away.
            NrbfValue value = ReadMemberValue(*metadata, i);
            if (isRoot)
                record.members.push_back({metadata->memberNames[i], std::move(value)});
        }
        if (isRoot)
            _root = std::move(record);
        return id;
    }

    std::shared_ptr<const ClassMetadata> ReadClassMetadata(NrbfRecordType type) {
        auto metadata = std::make_shared<ClassMetadata>();
        metadata->name = _in.String("class name");
        std::int32_t count = _in.I32("member count");
        // Checked before reserve: a negative count cast to size_t would ask for an enormous amount
        // of memory.
        if (count < 0 || count > NrbfReader::kMaxMembers) {
            throw NrbfFormatError("class " + metadata->name + " declares " + Str(count) +
                                  " members, the limit is " + Str(NrbfReader::kMaxMembers));
        }
        metadata->memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            metadata->memberNames.push_back(_in.String("member name"));
        // The order of the parts is fixed: names, then types, then the library id. For the two
        // kinds without types memberTypes stays empty, which tells ReadMemberValue to expect a
        // record for each member.
        if (type == NrbfRecordType::SystemClassWithMembersAndTypes ||
            type == NrbfRecordType::ClassWithMembersAndTypes) {
            ReadMemberTypes(*metadata, count);
        }
        // The system kinds carry no library id. Reading one for them would eat the first four
        // bytes of the member values.
        if (type == NrbfRecordType::ClassWithMembers || type == NrbfRecordType::ClassWithMembersAndTypes) {
            std::int32_t libraryId = _in.I32("library id");
            auto library = _libraries.find(libraryId);
            if (library == _libraries.end()) {
                throw NrbfFormatError("class " + metadata->name + " belongs to library " + Str(libraryId) +
                                      ", which no earlier library record defined");
            }
            // Copied into the layout, so an instance that reuses the class gets its library name
            // without another lookup.
            metadata->libraryName = library->second;
        }
        return metadata;
    }

    // All binary types come first, then the extra information of those that carry any.
    void ReadMemberTypes(ClassMetadata& metadata, std::int32_t count) {
        // The type bytes are collected first because the extras do not alternate with them.
        // Members of type Primitive, Object and Primitive are written as three type bytes followed
        // by two primitive type bytes.
        std::vector<std::uint8_t> binaryTypes;
        binaryTypes.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            binaryTypes.push_back(_in.U8("member type"));
        metadata.memberTypes.reserve(binaryTypes.size());
        for (std::uint8_t binaryType : binaryTypes)
            metadata.memberTypes.push_back(ReadTypeInfo(binaryType));
    }

    // Also used for the element type of a BinaryArray, where the type byte and its extras follow
    // each other directly.
    MemberType ReadTypeInfo(std::uint8_t binaryType) {
        if (binaryType > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
            throw NrbfFormatError("unknown member type " + Str(binaryType) + " before byte " +
                                  Str(static_cast<std::int64_t>(_in.Position())));
        }
        MemberType type{static_cast<NrbfBinaryType>(binaryType)};
        switch (type.binary) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray:
            type.primitive = ReadPrimitiveType("member primitive type");
            break;
        case NrbfBinaryType::SystemClass:
            // The declared class is not kept, but it has to be read so that the cursor lands on
            // the next member's information.
            _in.String("member class name");
            break;
        case NrbfBinaryType::Class:
            _in.String("member class name");
            _in.I32("member library id");
            break;
        default:
            break;
        }
        return type;
    }

    // A primitive type that carries a value (null and string are written as records instead).
    NrbfPrimitiveType ReadPrimitiveType(const char* what) {
        std::int64_t at = static_cast<std::int64_t>(_in.Position());
        std::uint8_t type = _in.U8(what);
        // Besides the range, 4 is refused although it lies between the two ends.
        bool valid = type >= static_cast<std::uint8_t>(NrbfPrimitiveType::Boolean) &&
                     type <= static_cast<std::uint8_t>(NrbfPrimitiveType::UInt64) && type != 4;
        if (!valid)
            throw NrbfFormatError("invalid primitive type " + Str(type) + " at byte " + Str(at));
        return static_cast<NrbfPrimitiveType>(type);
    }

    NrbfValue ReadMemberValue(const ClassMetadata& metadata, std::size_t index) {
        // Only a declared Primitive is written as bare bytes. Every other member type,
        // PrimitiveArray included, is a record, and so is each member of a class that declared no
        // types. The index is valid because ReadMemberTypes adds one entry per member name.
        bool inline_ =
            !metadata.memberTypes.empty() && metadata.memberTypes[index].binary == NrbfBinaryType::Primitive;
        if (inline_)
            return ReadPrimitive(metadata.memberTypes[index].primitive);
        return ReadValueRecord();
    }

    // The alternative stored must match the type: signed integers as int64_t, unsigned ones as
    // uint64_t. NrbfClassRecord::Int32 relies on this when it fetches the value.
    NrbfPrimitive ReadPrimitive(NrbfPrimitiveType type) {
        switch (type) {
        case NrbfPrimitiveType::Boolean:
            return {type, _in.U8("boolean") != 0};
        case NrbfPrimitiveType::Byte:
            return {type, std::uint64_t{_in.U8("byte")}};
        case NrbfPrimitiveType::SByte:
            return {type, std::int64_t{_in.Fixed<std::int8_t>("signed byte")}};
        case NrbfPrimitiveType::Int16:
            return {type, std::int64_t{_in.Fixed<std::int16_t>("16-bit integer")}};
        case NrbfPrimitiveType::Int32:
            return {type, std::int64_t{_in.I32("32-bit integer")}};
        case NrbfPrimitiveType::Int64:
        case NrbfPrimitiveType::TimeSpan:
        case NrbfPrimitiveType::DateTime:
            // Time spans and dates are kept as their raw 64 bits; the type field is what tells
            // them from a plain integer.
            return {type, _in.Fixed<std::int64_t>("64-bit integer")};
        case NrbfPrimitiveType::UInt16:
            return {type, std::uint64_t{_in.Fixed<std::uint16_t>("16-bit integer")}};
        case NrbfPrimitiveType::UInt32:
            return {type, std::uint64_t{_in.Fixed<std::uint32_t>("32-bit integer")}};
        case NrbfPrimitiveType::UInt64:
            return {type, _in.Fixed<std::uint64_t>("64-bit integer")};
        case NrbfPrimitiveType::Single:
            return {type, double{_in.Fixed<float>("float")}};
        case NrbfPrimitiveType::Double:
            return {type, _in.Fixed<double>("double")};
        case NrbfPrimitiveType::Decimal:
            return {type, _in.String("decimal")};
        case NrbfPrimitiveType::Char:
            return {type, ReadChar()};
        default:
            break;
        }
        throw NrbfFormatError("primitive type " + Str(static_cast<int>(type)) + " carries no value");
    }

    // One character as UTF-8: its first byte tells how many bytes follow.
    std::string ReadChar() {
        std::int64_t at = static_cast<std::int64_t>(_in.Position());
        // Only peeked at, so the loop below reads this byte again as the first of the sequence. A
        // first byte of E2 gives E2 & F0 = E0 and so three bytes in all, while a continuation byte
        // such as 80 matches no pattern and is refused.
        std::uint8_t first = _in.Peek("char");
        std::size_t length = first < 0x80             ? 1
                             : (first & 0xE0) == 0xC0 ? 2
                             : (first & 0xF0) == 0xE0 ? 3
                             : (first & 0xF8) == 0xF0 ? 4
                                                      : 0;
        if (length == 0)
            throw NrbfFormatError("invalid UTF-8 char at byte " + Str(at));
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(static_cast<char>(_in.U8("char")));
        return text;
    }

    std::int32_t ReadBinaryArray() {
        DepthGuard guard(*this);
        std::int32_t id = _in.I32("array id");
        std::uint8_t shape = _in.U8("array shape");
        if (shape > 5)
            throw NrbfFormatError("array " + Str(id) + " has unknown shape " + Str(shape));
        // Shapes 2 and 5 may have several dimensions, the others exactly one. Shapes 3 to 5 also
        // carry a lower bound for each dimension.
        bool rectangular = shape == 2 || shape == 5;
        bool hasLowerBounds = shape >= 3;
        std::int32_t rank = _in.I32("array rank");
        // The rank is limited before it drives the loop over the lengths and the size of the skip
        // below.
        if (rank < 1 || rank > NrbfReader::kMaxArrayRank || (!rectangular && rank != 1)) {
            throw NrbfFormatError("array " + Str(id) + " has rank " + Str(rank));
        }
        // The dimensions are folded into one element count, as the elements follow in one flat
        // sequence. Rank 2 with lengths 3 and 4 gives 12 elements.
        std::int64_t count = 1;
        for (std::int32_t i = 0; i < rank; ++i)
            count = CheckedProduct(id, count, _in.I32("array length"));
        // One 32-bit bound per dimension, so 8 bytes for rank 2. They do not change the number of
        // elements.
        if (hasLowerBounds)
            _in.Skip(4 * static_cast<std::size_t>(rank), "array lower bounds");
        // PrimitiveArray here means that each element is itself an array, so only Primitive
        // selects the bare layout below.
        MemberType elementType = ReadTypeInfo(_in.U8("array element type"));
        Register(id);
        if (elementType.binary == NrbfBinaryType::Primitive) {
            ReadPrimitiveElements(count, elementType.primitive);
        } else {
            ReadRecordElements(count);
        }
        return id;
    }

    // Called once per dimension, with the product so far as count. A zero length makes the total
    // zero, yet later lengths are still checked for being negative.
    static std::int64_t CheckedProduct(std::int32_t id, std::int64_t count, std::int32_t length) {
        if (length < 0)
            throw NrbfFormatError("array " + Str(id) + " has negative length " + Str(length));
        std::int64_t product = count * length; // both below 2^31, so this cannot overflow
        if (product > INT32_MAX)
            throw NrbfFormatError("array " + Str(id) + " holds more than 2^31 elements");
        return product;
    }

    std::int32_t ReadSingleArray(NrbfRecordType type) {
        DepthGuard guard(*this);
        std::int32_t id = _in.I32("array id");
        std::int32_t length = _in.I32("array length");
        if (length < 0)
            throw NrbfFormatError("array " + Str(id) + " has negative length " + Str(length));
        // Only the primitive form names its element type. Object and string arrays hold records
        // that say what they are, so both are read the same way.
        if (type == NrbfRecordType::ArraySinglePrimitive) {
            NrbfPrimitiveType elementType = ReadPrimitiveType("array element type");
            Register(id);
            ReadPrimitiveElements(length, elementType);
        } else {
            Register(id);
            ReadRecordElements(length);
        }
        return id;
    }

    // Array contents are validated and stepped over, not kept: nothing the reader serves needs them.
    void ReadPrimitiveElements(std::int64_t count, NrbfPrimitiveType type) {
        // An array of 3 doubles needs 3 * 8 = 24 bytes. For types of fixed size that is the exact
        // size and can be skipped whole; for chars and decimals it only rules out counts that
        // cannot fit.
        std::uint64_t least = static_cast<std::uint64_t>(count) * MinimumSize(type);
        _in.Need(least, "array elements");
        if (HasFixedSize(type)) {
            _in.Skip(least, "array elements");
            return;
        }
        for (std::int64_t i = 0; i < count; ++i)
            ReadPrimitive(type);
    }

    // Every element is a record (at least one byte), or a run of nulls counted by one record.
    void ReadRecordElements(std::int64_t count) {
        // The step depends on what was read, so it is taken in the body. With 10 elements, three
        // single records and then a run of 7 nulls bring done to 10.
        for (std::int64_t done = 0; done < count;) {
            // Must come before the peek, or a library record ahead of a null run would hide the
            // run and send it to ReadValueRecord, which refuses it.
            SkipLibraries();
            std::uint8_t next = _in.Peek("array element");
            if (next == static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple256) ||
                next == static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple)) {
                done += ReadNullRun(count - done);
            } else {
                ReadValueRecord();
                ++done;
            }
        }
    }

    std::int64_t ReadNullRun(std::int64_t left) {
        NrbfRecordType type = NextRecordType();
        // The two record types differ only in the width of the count: one byte or four.
        std::int64_t nulls =
            type == NrbfRecordType::ObjectNullMultiple256 ? _in.U8("null count") : _in.I32("null count");
        // A run of zero would leave done where it was, and a run longer than what is left would
        // swallow elements the array does not have.
        if (nulls < 1 || nulls > left) {
            throw NrbfFormatError("a run of " + Str(nulls) + " nulls at byte " + Str(_recordStart) +
                                  " does not fit the " + Str(left) + " elements left");
        }
        return nulls;
    }

    void CheckReferences() const {
        // Runs after the whole stream is read, when _objects is complete, so references forwards
        // and backwards are treated alike.
        for (std::int32_t id : _references) {
            if (!_objects.contains(id)) {
                throw NrbfFormatError("a member refers to object " + Str(id) +
                                      ", which the stream does not hold");
            }
        }
    }

    NrbfClassRecord TakeRoot() {
        // Tested in this order to tell two faults apart: an id that was never defined, and one
        // that belongs to a string or an array, which never sets _root.
        if (!_objects.contains(_rootId))
            throw NrbfFormatError("the root object " + Str(_rootId) + " is missing");
        if (!_root)
            throw NrbfFormatError("the root object " + Str(_rootId) + " is not a class instance");
        return std::move(*_root);
    }

    Cursor _in;
    std::int32_t _rootId = 0;
    std::optional<NrbfClassRecord> _root;
    std::map<std::int32_t, std::string> _libraries;
    // Keyed by the id of the object whose record declared the layout, since that is the number a
    // ClassWithId record quotes.
    std::map<std::int32_t, std::shared_ptr<const ClassMetadata>> _metadata;
    std::set<std::int32_t> _objects; // ids of every object defined so far
    std::vector<std::int32_t> _references;
    std::int64_t _recordStart = 0;
    std::int32_t _records = 0;
    int _depth = 0;
};

} // namespace

NrbfClassRecord NrbfReader::ReadRoot(std::span<const std::uint8_t> bytes) {
    return Parser(bytes).Run();
}

} // namespace Thornvale::Commons::Utilities

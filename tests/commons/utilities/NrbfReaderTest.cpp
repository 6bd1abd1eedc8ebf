/*
 * Feeds byte streams to NrbfReader::ReadRoot and checks the class record it returns or the
 * NrbfFormatError it throws. Bytes chains small appenders into a stream; Simple() and Rich() build
 * valid ones, which the truncation, trailing-data and damage tests then cut, extend or corrupt.
 * One test takes its stream from NrbfWriter instead, so that reader and writer are checked against
 * each other. Many expected messages quote byte offsets, so changing the layout a builder writes,
 * Header() above all, shifts the numbers in the malformed cases.
 */
#include "commons/utilities/NrbfReader.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "commons/utilities/NrbfWriter.h"

using namespace Thornvale::Commons::Utilities;

namespace {

using R = NrbfRecordType;

// Builds streams byte by byte, so tests can write every record kind and every malformation.
struct Bytes {
    std::vector<std::uint8_t> data;

    // Keeps the low 8 bits and returns the object itself, as the other appenders do, so a stream
    // reads as one chain in the order of its bytes.
    Bytes& U8(int value) {
        data.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    Bytes& Rec(R type) { return U8(static_cast<int>(type)); }
    Bytes& Le(std::uint64_t bits, int size) {
        // Lowest byte first: 300 is 0x012C, so with size 4 it becomes 2C 01 00 00. The signed
        // callers first cast to the unsigned type of the same width, which keeps the two's
        // complement bits of a negative value.
        for (int i = 0; i < size; ++i)
            U8(static_cast<int>((bits >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& I16(std::int16_t value) { return Le(static_cast<std::uint16_t>(value), 2); }
    Bytes& I32(std::int32_t value) { return Le(static_cast<std::uint32_t>(value), 4); }
    Bytes& I64(std::int64_t value) { return Le(static_cast<std::uint64_t>(value), 8); }
    Bytes& F32(float value) { return Le(std::bit_cast<std::uint32_t>(value), 4); }
    Bytes& F64(double value) { return Le(std::bit_cast<std::uint64_t>(value), 8); }
    Bytes& Raw(std::string_view text) {
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Str(std::string_view text) {
        std::size_t length = text.size();
        // The length prefix holds seven bits a byte, low bits first, with the top bit set while
        // more follow. 300 gives AC 02: 300 & 0x7F is 0x2C, or 0xAC with the top bit, and 300 >> 7
        // is 2. Lengths up to 127 skip the loop and take one byte.
        for (; length >= 0x80; length >>= 7)
            U8(static_cast<int>((length & 0x7F) | 0x80));
        return U8(static_cast<int>(length)).Raw(text);
    }
    Bytes& Header(std::int32_t root = 1) {
        // One type byte and four 32-bit numbers make 17 bytes, which is why messages about the
        // first record after the header name byte 17. The last two numbers are the major and minor
        // version, 1.0.
        return Rec(R::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0);
    }
    Bytes& Library(std::int32_t id, std::string_view name) { return Rec(R::BinaryLibrary).I32(id).Str(name); }
    // A class record up to its member names; the caller writes types, library id and values.
    Bytes& Class(R type, std::int32_t id, std::string_view name,
                 std::initializer_list<std::string_view> members) {
        // The count comes from the list, so it agrees with the names; the cases with a wrong count
        // write the record by hand.
        Rec(type).I32(id).Str(name).I32(static_cast<std::int32_t>(members.size()));
        for (std::string_view member : members)
            Str(member);
        return *this;
    }
    Bytes& String(std::int32_t id, std::string_view text) {
        return Rec(R::BinaryObjectString).I32(id).Str(text);
    }
    // The value carries its own primitive type, 8 for Int32, which a member without a declared
    // type needs.
    Bytes& BoxedInt32(std::int32_t value) { return Rec(R::MemberPrimitiveTyped).U8(8).I32(value); }
    Bytes& End() { return Rec(R::MessageEnd); }
};

constexpr std::string_view kLibrary =
    "Elsewhere.Module, Version=3.1.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef";

// The shortest typical stream: a typed class record in a library with one Int32 member.
Bytes Simple(std::int32_t level) {
    Bytes b;
    b.Header().Library(2, kLibrary).Class(R::ClassWithMembersAndTypes, 1, "PlayerData", {"Level"});
    // Member type 0 means a primitive and 8 says which one, Int32. Then come the library id and
    // the bare value, with no record around it.
    return b.U8(0).U8(8).I32(2).I32(level).End();
}

// A stream that uses every record kind and every member and primitive type, with the root
// neither first nor last, a forward reference and libraries inside member lists.
Bytes Rich() {
    Bytes b;
    b.Header(1).Library(2, kLibrary);
    b.Class(R::ClassWithMembersAndTypes, 10, "Other",
            {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n"});
    for (int i = 0; i < 14; ++i)
        b.U8(0);
    // Type 8 is left out because the root's Level uses it, and 4 is not a valid primitive type.
    for (int type : {1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16})
        b.U8(type);
    b.I32(2);
    // One value for each type listed above, in the same order. The char is a single character of
    // three UTF-8 bytes, and type 5 is written as a string.
    b.U8(1).U8(7).Raw("\xE2\x82\xAC").Str("12.5").F64(0.5).I16(-3).I64(1LL << 40).U8(0xFE).F32(1.5f);
    b.I64(10).I64(20).Le(65535, 2).Le(4000000000u, 4).Le(~0ull, 8);

    b.Class(R::ClassWithMembersAndTypes, 1, "PlayerData",
            {"Name", "Nothing", "Later", "Boxed", "Level", "Child", "Scores", "Things", "Tags", "When",
             "Grid", "Jagged"});
    // One type per root member. Four of them need the extra information written next: Level (0)
    // and Scores (7) a primitive type, Child (4) a class name with its library id, and When (3) a
    // class name alone.
    for (int type : {1, 2, 1, 2, 0, 4, 7, 5, 6, 3, 2, 2})
        b.U8(type);
    b.U8(8).Str("Child").I32(3).U8(8).Str("System.Version"); // extra type information, in member order
    b.I32(2);
    b.String(20, "Ada");
    b.Rec(R::ObjectNull);
    // Object 30 is defined only after the root ends, so whether this reference is valid cannot be
    // known while the root is being read.
    b.Rec(R::MemberReference).I32(30);
    b.Rec(R::MemberPrimitiveTyped).U8(6).F64(2.5);
    b.I32(300);
    // Child's type information already named library 3. Its record arrives here, inside the member
    // list, and must not be taken for a member's value.
    b.Library(3, "Kids, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    // This record kind declares no member types, so Age has to be a boxed value.
    b.Class(R::ClassWithMembers, 21, "Child", {"Age"}).I32(3).BoxedInt32(9);
    b.Rec(R::ArraySinglePrimitive).I32(22).I32(3).U8(8).I32(1).I32(2).I32(3);
    b.Rec(R::ArraySingleObject).I32(23).I32(5);
    // Five elements from four records: a run of 2 nulls, a string, a run of 1 null, and the
    // instance on the next line.
    b.Rec(R::ObjectNullMultiple256).U8(2).String(24, "x").Rec(R::ObjectNullMultiple).I32(1);
    // Reuses the layout of object 21, which declared no member types, so this instance boxes its
    // value too.
    b.Rec(R::ClassWithId).I32(25).I32(21).BoxedInt32(4);
    b.Rec(R::ArraySingleString).I32(26).I32(2).Rec(R::MemberReference).I32(20).Rec(R::ObjectNull);
    b.Class(R::SystemClassWithMembersAndTypes, 27, "System.Version", {"_Major", "_Minor"});
    b.U8(0).U8(0).U8(8).U8(8).I32(4).I32(8);
    // A 2 x 3 array of Int16 with lower bounds, then a jagged array of Int32 arrays.
    b.Rec(R::BinaryArray).I32(28).U8(5).I32(2).I32(2).I32(3).I32(0).I32(1).U8(0).U8(7);
    // Lengths 2 and 3 make six values; the lower bounds 0 and 1 that follow the lengths do not
    // change the count.
    for (int i = 0; i < 6; ++i)
        b.I16(static_cast<std::int16_t>(i));
    b.Rec(R::BinaryArray).I32(29).U8(1).I32(1).I32(2).U8(7).U8(8);
    b.Rec(R::ArraySinglePrimitive).I32(31).I32(1).U8(8).I32(5).Rec(R::ObjectNull);

    b.String(30, "defined after its first use");
    return b.End();
}

NrbfClassRecord Read(const Bytes& b) {
    return NrbfReader::ReadRoot(b.data);
}

} // namespace

TEST(NrbfReader, ReadsTheRootOfEveryWellFormedShape) {
    struct Case {
        const char* name;
        Bytes stream;
        std::int32_t level;
        std::string library;
    };
    std::vector<Case> cases;
    cases.push_back({"typed class in a library", Simple(300), 300, std::string(kLibrary)});
    cases.push_back({"every record kind around the root", Rich(), 300, std::string(kLibrary)});
    {
        Bytes b; // the root reuses the class declared by an earlier instance
        b.Header(1).Library(2, "L").Class(R::ClassWithMembersAndTypes, 2, "PlayerData", {"Level"});
        // The declaring instance has id 2 and Level 1, the root id 1 and Level 42, so a reader
        // that took the first instance of the class would fail. The reusing record holds only its
        // id, the declaring id and the bare value.
        b.U8(0).U8(8).I32(2).I32(1).Rec(R::ClassWithId).I32(1).I32(2).I32(42).End();
        cases.push_back({"instance of an earlier class", b, 42, "L"});
    }
    {
        Bytes b;
        b.Header(1)
            .Class(R::SystemClassWithMembersAndTypes, 1, "PlayerData", {"Level"})
            .U8(0)
            .U8(8)
            .I32(7)
            .End();
        cases.push_back({"system class", b, 7, ""});
    }
    {
        Bytes b; // no member types: every value is a record of its own
        b.Header(1).Library(5, "L").Class(R::ClassWithMembers, 1, "PlayerData", {"Skin", "Level"}).I32(5);
        b.Rec(R::ObjectNull).BoxedInt32(5).End();
        cases.push_back({"untyped members", b, 5, "L"});
    }
    {
        Bytes b;
        b.Header(1).Class(R::SystemClassWithMembers, 1, "PlayerData", {"Level"}).BoxedInt32(11).End();
        cases.push_back({"untyped system class", b, 11, ""});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NrbfClassRecord root = Read(c.stream);
        EXPECT_EQ(root.className, "PlayerData");
        EXPECT_EQ(root.objectId, 1);
        EXPECT_EQ(root.libraryName, c.library);
        EXPECT_EQ(root.Int32("Level"), c.level);
    }
}

TEST(NrbfReader, KeepsTheRootsMembersInStreamOrder) {
    NrbfClassRecord root = Read(Rich());
    // The library record inside the list and the array elements do not count as members.
    ASSERT_EQ(root.members.size(), 12u);
    EXPECT_EQ(root.members[4].name, "Level");
    EXPECT_EQ(std::get<std::string>(*root.Find("Name")), "Ada");
    EXPECT_TRUE(std::holds_alternative<NrbfNull>(*root.Find("Nothing")));
    EXPECT_EQ(std::get<NrbfObjectRef>(*root.Find("Later")).id, 30);
    // Child was written inline and Later as a reference, yet both come back as an object id only.
    EXPECT_EQ(std::get<NrbfObjectRef>(*root.Find("Child")).id, 21);
    const auto& boxed = std::get<NrbfPrimitive>(*root.Find("Boxed"));
    EXPECT_EQ(boxed.type, NrbfPrimitiveType::Double);
    EXPECT_EQ(std::get<double>(boxed.value), 2.5);
    EXPECT_EQ(root.Find("Missing"), nullptr);
}

TEST(NrbfReader, ReadsBackEveryPrimitiveTheWriterOffers) {
    NrbfWriter writer;
    writer.Int32("i", -7);
    writer.Int64("l", -(1LL << 50));
    writer.Boolean("b", true);
    writer.Single("f", 0.25f);
    writer.Double("d", -1e300);
    // A name longer than 127 bytes needs a two-byte length prefix.
    std::string library(300, 'n');
    NrbfClassRecord root = NrbfReader::ReadRoot(writer.Finish("Mixed", library));
    EXPECT_EQ(root.className, "Mixed");
    EXPECT_EQ(root.libraryName, library);
    EXPECT_EQ(root.Int32("i"), -7);
    EXPECT_EQ(std::get<std::int64_t>(std::get<NrbfPrimitive>(*root.Find("l")).value), -(1LL << 50));
    EXPECT_EQ(std::get<bool>(std::get<NrbfPrimitive>(*root.Find("b")).value), true);
    // Written as a single but held as a double; 0.25 is exact in both, so plain equality works.
    EXPECT_EQ(std::get<double>(std::get<NrbfPrimitive>(*root.Find("f")).value), 0.25);
    EXPECT_EQ(std::get<double>(std::get<NrbfPrimitive>(*root.Find("d")).value), -1e300);
}

TEST(NrbfReader, Int32AccessorNamesWhatTheMemberHolds) {
    Bytes b;
    b.Header().Class(R::SystemClassWithMembersAndTypes, 1, "PlayerData", {"Level", "Name"});
    // Only Level has extra type information, 9 for a 64-bit integer. Its value 3 would fit in 32
    // bits, but the accessor goes by the stored type.
    b.U8(0).U8(1).U8(9).I64(3).String(2, "x").End();
    NrbfClassRecord root = Read(b);
    struct Case {
        const char* member;
        const char* message;
    };
    for (Case c :
         {Case{"Level", "member \"Level\" of PlayerData holds a primitive of type 9, not a 32-bit integer"},
          Case{"Name", "member \"Name\" of PlayerData holds a string, not a 32-bit integer"},
          Case{"Gold", "member \"Gold\" of PlayerData is missing"}}) {
        try {
            root.Int32(c.member);
            ADD_FAILURE() << c.member << " was accepted";
        } catch (const NrbfFormatError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(NrbfReader, RefusesMalformedStreamsWithADescription) {
    struct Case {
        const char* name;
        Bytes stream;
        std::string message; // a part of the description
    };
    auto header = [] { return Bytes().Header(1); };
    auto withRoot = [] { // a root whose second member is an object, followed by that member's record
        Bytes b;
        // The finished prefix is 55 bytes, the offset that several messages quote: 17 for the
        // header, 31 for the record up to its member names, 3 for the types and 4 for Level.
        b.Header(1).Class(R::SystemClassWithMembersAndTypes, 1, "PlayerData", {"Level", "Junk"});
        return b.U8(0).U8(2).U8(8).I32(1);
    };
    // How some expected numbers arise: the length bytes FF FF FF FF 07 decode to 2^31 - 1 =
    // 2147483647; INT32_MAX elements of 8 bytes need 17179869176 bytes; 65536 x 65536 is 2^32,
    // past the limit although each length alone is modest; the null run starts at 26, after 17
    // header bytes and 9 of the array record; and 'h', read as a record type, is 104. Absurd
    // counts must end in a format error and not in a failed allocation, since only NrbfFormatError
    // is caught below.
    std::vector<Case> cases = {
        {"empty", Bytes(), "truncated stream: record type at byte 0 needs 1 bytes, 0 remain"},
        {"text", Bytes().Raw("hello world"), "unknown record type 104 at byte 0"},
        {"no header", Bytes().Library(2, "L").End(), "does not start with a header"},
        {"version 2.0", Bytes().Rec(R::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0).End(),
         "format version 2.0 is not 1.0"},
        {"no end record", header().String(1, "x"), "truncated stream: record type"},
        {"no root", header().String(7, "x").End(), "the root object 1 is missing"},
        {"root is a string", header().String(1, "x").End(), "the root object 1 is not a class instance"},
        {"root is an array", header().Rec(R::ArraySinglePrimitive).I32(1).I32(0).U8(8).End(),
         "not a class instance"},
        {"absurd string length",
         header().Rec(R::BinaryObjectString).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(7),
         "claims 2147483647 bytes, more than the 65536"},
        {"string length past five bytes",
         header().Rec(R::BinaryObjectString).I32(2).Raw("\xFF\xFF\xFF\xFF\xFF\x01"), "runs past five bytes"},
        {"string longer than the stream", header().Rec(R::BinaryObjectString).I32(2).U8(100).Raw("abc"),
         "needs 100 bytes, 3 remain"},
        {"negative member count", header().Rec(R::SystemClassWithMembers).I32(1).Str("C").I32(-1),
         "class C declares -1 members"},
        {"absurd member count", header().Rec(R::SystemClassWithMembers).I32(1).Str("C").I32(1 << 30),
         "class C declares 1073741824 members, the limit is 1024"},
        {"absurd primitive array", header().Rec(R::ArraySinglePrimitive).I32(2).I32(INT32_MAX).U8(9).I64(0),
         "needs 17179869176 bytes"},
        {"absurd object array", header().Rec(R::ArraySingleObject).I32(2).I32(INT32_MAX).Rec(R::ObjectNull),
         "truncated stream"},
        {"array elements overflow",
         header().Rec(R::BinaryArray).I32(2).U8(2).I32(2).I32(65536).I32(65536).U8(0).U8(8),
         "array 2 holds more than 2^31 elements"},
        {"absurd rank", header().Rec(R::BinaryArray).I32(2).U8(2).I32(1000), "array 2 has rank 1000"},
        {"single array of rank 2", header().Rec(R::BinaryArray).I32(2).U8(0).I32(2), "array 2 has rank 2"},
        {"unknown array shape", header().Rec(R::BinaryArray).I32(2).U8(6), "array 2 has unknown shape 6"},
        {"negative array length", header().Rec(R::ArraySingleObject).I32(2).I32(-1),
         "array 2 has negative length -1"},
        {"null run past the array",
         header().Rec(R::ArraySingleObject).I32(2).I32(2).Rec(R::ObjectNullMultiple256).U8(3),
         "a run of 3 nulls at byte 26 does not fit the 2 elements left"},
        {"empty null run", header().Rec(R::ArraySingleObject).I32(2).I32(2).Rec(R::ObjectNullMultiple).I32(0),
         "a run of 0 nulls"},
        {"unknown library", header().Class(R::ClassWithMembers, 1, "C", {}).I32(9),
         "class C belongs to library 9, which no earlier library record defined"},
        {"library defined twice", header().Library(2, "A").Library(2, "B"), "library id 2 is defined twice"},
        {"unknown class metadata", header().Rec(R::ClassWithId).I32(1).I32(5),
         "object 1 reuses the class of object 5, which no earlier class record declared"},
        {"object id used twice", header().String(3, "a").String(3, "b"), "object id 3 is used twice"},
        {"dangling reference", withRoot().Rec(R::MemberReference).I32(99).End(),
         "a member refers to object 99, which the stream does not hold"},
        {"reference between objects", header().Rec(R::MemberReference).I32(1),
         "record type 9 at byte 17 cannot stand between objects"},
        {"end record as a value", withRoot().End(), "record type 11 at byte 55 cannot stand for a value"},
        {"header as a value", withRoot().Header(), "record type 0 at byte 55 cannot stand for a value"},
        {"null run as a member", withRoot().Rec(R::ObjectNullMultiple256).U8(1), "cannot stand for a value"},
        {"unknown record type", header().U8(21), "unknown record type 21 at byte 17"},
        {"unknown member type", header().Class(R::SystemClassWithMembersAndTypes, 1, "C", {"m"}).U8(8),
         "unknown member type 8"},
        {"primitive type 4", header().Class(R::SystemClassWithMembersAndTypes, 1, "C", {"m"}).U8(0).U8(4),
         "invalid primitive type 4"},
        {"boxed value between objects", header().Rec(R::MemberPrimitiveTyped).U8(18),
         "cannot stand between objects"},
        {"boxed string", withRoot().Rec(R::MemberPrimitiveTyped).U8(18), "invalid primitive type 18"},
        {"bad UTF-8 char", withRoot().Rec(R::MemberPrimitiveTyped).U8(3).U8(0xFF), "invalid UTF-8 char"},
    };
    {
        Bytes b; // a chain of objects each holding the next
        b.Header(1);
        // Each object after the first is the member value of the one before, so the depth grows by
        // one per round and 100 rounds pass the limit of 64.
        for (int i = 1; i <= 100; ++i)
            b.Class(R::SystemClassWithMembersAndTypes, i, "Node", {"next"}).U8(2);
        cases.push_back({"nesting bomb", b.Rec(R::ObjectNull).End(), "objects nested deeper than 64 levels"});
    }
    {
        Bytes b = withRoot();
        // Junk becomes an array whose length matches its 70000 nulls, so the number of records is
        // the only thing wrong with this stream.
        b.Rec(R::ArraySingleObject).I32(2).I32(70000);
        for (int i = 0; i < 70000; ++i)
            b.Rec(R::ObjectNull);
        cases.push_back({"record bomb", b.End(), "more than 65536 records"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Read(c.stream);
            ADD_FAILURE() << "accepted";
        } catch (const NrbfFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// A writer that overwrites a longer file without truncating it leaves the old file's tail after
// the new end record; the stream is complete at its end record, whatever follows.
TEST(NrbfReader, StopsAtTheEndRecordWhateverFollows) {
    struct Case {
        const char* name;
        Bytes stale;
    };
    const Case cases[] = {
        {"one zero byte", Bytes().U8(0)},
        {"the tail of an older, longer stream", Bytes().Raw("lic, PublicKeyToken=null").I32(7).End()},
        {"a whole second stream", Simple(9)},
        {"garbage", Bytes().Raw("\xFF\x13garbage")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream = Simple(300);
        // The stale bytes follow a complete stream whose Level is 300. The second whole stream
        // holds Level 9, so reading on into it would show.
        stream.data.insert(stream.data.end(), c.stale.data.begin(), c.stale.data.end());
        EXPECT_EQ(Read(stream).Int32("Level"), 300);
    }
}

TEST(NrbfReader, RefusesEveryTruncationOfAValidStream) {
    for (const Bytes& whole : {Simple(300), Rich()}) {
        // Stops one short of the full size: the longest prefix lacks only the single byte of the
        // end record, and even that must be refused.
        for (std::size_t length = 0; length < whole.data.size(); ++length) {
            std::span<const std::uint8_t> prefix(whole.data.data(), length);
            EXPECT_THROW(NrbfReader::ReadRoot(prefix), NrbfFormatError) << "length " << length;
        }
    }
}

// Random damage must end in a root or a format error: no crash, hang or other exception
// (the sanitizer build checks for out-of-bounds reads along the way).
TEST(NrbfReader, SurvivesRandomDamage) {
    // The fixed seed repeats the same damage on every run, so a failure can be reproduced.
    std::mt19937 random(12345);
    const Bytes rich = Rich();
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> damaged = rich.data;
        // Overwrites 1 to 4 bytes. A new byte may equal the old one or merely change a plain value
        // such as Level, which is why getting a root back is a pass as well.
        int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i)
            damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        // An exception of another type is not caught here and fails the test.
        try {
            NrbfReader::ReadRoot(damaged);
        } catch (const NrbfFormatError&) {
        }
    }
}

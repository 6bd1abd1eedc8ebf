/*
 * Looks up members of a parsed class record by name and turns one into a plain integer. A missing
 * member and one of the wrong kind both end in an NrbfFormatError that names the member and its
 * class.
 */
#include "commons/utilities/NrbfClassRecord.h"

namespace Thornvale::Commons::Utilities {

namespace {
std::string Describe(const NrbfValue& value) {
    struct Describer {
        std::string operator()(const NrbfNull&) const { return "null"; }
        std::string operator()(const NrbfPrimitive& p) const {
            return "a primitive of type " + std::to_string(static_cast<int>(p.type));
        }
        std::string operator()(const std::string&) const { return "a string"; }
        std::string operator()(const NrbfObjectRef& r) const { return "object " + std::to_string(r.id); }
    };
    // visit picks the overload by the alternative held, so a new alternative in NrbfValue will not
    // compile until it is described here.
    return std::visit(Describer{}, value);
}
} // namespace

const NrbfValue* NrbfClassRecord::Find(std::string_view name) const {
    for (const NrbfMember& member : members) {
        if (member.name == name)
            return &member.value;
    }
    return nullptr;
}

std::int32_t NrbfClassRecord::Int32(std::string_view name) const {
    const NrbfValue* value = Find(name);
    std::string where = "member \"" + std::string(name) + "\" of " + className;
    if (value == nullptr)
        throw NrbfFormatError(where + " is missing");
    // get_if yields null for a null, string or object member, so the type is read only when there
    // is a primitive.
    const auto* primitive = std::get_if<NrbfPrimitive>(value);
    if (primitive == nullptr || primitive->type != NrbfPrimitiveType::Int32) {
        throw NrbfFormatError(where + " holds " + Describe(*value) + ", not a 32-bit integer");
    }
    // The reader stores an Int32 widened to int64_t, so this alternative is the one held and
    // narrowing it back loses nothing.
    return static_cast<std::int32_t>(std::get<std::int64_t>(primitive->value));
}

} // namespace Thornvale::Commons::Utilities

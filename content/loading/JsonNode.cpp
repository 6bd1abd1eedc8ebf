/*
 * Checks one JSON value at a time and converts it to the type the game keeps. Indexing a node by
 * field or position gives a child node with a longer path, and the accessors on that child test
 * type first, then range. Each refusal ends in Fail, which throws with the file and path, so code
 * after a check may assume it held. Nodes only point at the file name and the parsed JSON, and
 * both must outlive them.
 */
#include "content/loading/JsonNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/loading/ContentError.h"

void JsonNode::Fail(const std::string& problem) const {
    throw ContentError(*_file, _path, problem);
}

const char* JsonNode::WhatItIs(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::string:
        return "a string";
    case nlohmann::json::value_t::boolean:
        return "true or false";
    case nlohmann::json::value_t::null:
        return "null";
    // The library has separate kinds for signed, unsigned and floating numbers; all three land
    // here.
    default:
        return "a number";
    }
}

// Nine significant digits tell any two floats apart, so a value just past a limit does not print
// as the limit itself: 0.1 held as a float shows as 0.100000001.
std::string JsonNode::Show(double number) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", number);
    return text;
}

void JsonNode::Expect(bool ok, const char* wanted) const {
    if (!ok)
        Fail(std::string("must be ") + wanted + ", is " + WhatItIs(*_value));
}

// Missing fields are reported before unknown ones, so a misspelt required field is first reported
// as missing under its right name. Returns this node so that a check and a field read can be
// chained.
const JsonNode& JsonNode::Object(std::initializer_list<const char*> required,
                                 std::initializer_list<const char*> optional) const {
    Expect(_value->is_object(), "an object");
    for (const char* field : required)
        if (!_value->contains(field))
            Fail(std::string("the field \"") + field + "\" is missing");
    for (const auto& item : _value->items()) {
        const std::string& name = item.key();
        const auto named = [&name](const char* field) { return name == field; };
        // The failure is raised on a node for the unknown field itself, so the path ends in the
        // field's name; at the root the path is empty and no leading dot is added.
        if (std::none_of(required.begin(), required.end(), named) &&
            std::none_of(optional.begin(), optional.end(), named))
            JsonNode(*_file, item.value(), _path.empty() ? name : _path + "." + name)
                .Fail("is not a known field");
    }
    return *this;
}

// False for a value that is not an object, where operator[] would throw; meant for asking about
// optional fields.
bool JsonNode::Has(const char* field) const {
    return _value->is_object() && _value->contains(field);
}

JsonNode JsonNode::operator[](const char* field) const {
    Expect(_value->is_object(), "an object");
    const auto found = _value->find(field);
    if (found == _value->end())
        Fail(std::string("the field \"") + field + "\" is missing");
    return JsonNode(*_file, *found, _path.empty() ? field : _path + "." + field);
}

std::size_t JsonNode::Array(std::size_t min, std::size_t max) const {
    Expect(_value->is_array(), "an array");
    const std::size_t size = _value->size();
    if (size < min || size > max)
        Fail("must hold " +
             (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
             " elements, holds " + std::to_string(size));
    return size;
}

JsonNode JsonNode::operator[](std::size_t index) const {
    // Call Array first: an index past the end makes at() throw the library's own exception, which
    // carries no file or path.
    return JsonNode(*_file, _value->at(index), _path + "[" + std::to_string(index) + "]");
}

float JsonNode::Float(NumberRange range) const {
    Expect(_value->is_number(), "a number");
    const double read = _value->get<double>();
    // The game keeps every value as a float: the checks apply to what it will hold, and a value
    // that narrows to infinity or to a denormal (1e-40 still passes "above 0" as a double) would
    // reach the physics as something no range check meant.
    const float f = static_cast<float>(read);
    if (!std::isfinite(f) || (f != 0.0f && !std::isnormal(f)))
        Fail("is " + Show(read) + ", which a float cannot hold (it keeps 1.2e-38 to 3.4e+38 and 0)");
    const double v = f;
    // With bounds 0 and 5, Above refuses 0 and From accepts it; the upper bound is included in
    // both.
    const bool low = range.aboveMin ? !(v > range.min) : !(v >= range.min);
    if (low || !(v <= range.max))
        Fail("must be " + std::string(range.aboveMin ? "above " : "from ") + Show(range.min) +
             (range.aboveMin ? " and at most " : " to ") + Show(range.max) + ", is " + Show(v));
    return f;
}

int JsonNode::Int(int min, int max) const {
    Expect(_value->is_number(), "a whole number");
    // Goes by how the number was written: 3 is an integer to the parser, while 3.0 is a floating
    // value and is refused.
    if (!_value->is_number_integer())
        Fail("must be a whole number, is " + Show(_value->get<double>()));
    // Compared as doubles: an unsigned 64-bit value above the int range must not wrap.
    const double v = _value->is_number_unsigned() ? static_cast<double>(_value->get<std::uint64_t>())
                                                  : static_cast<double>(_value->get<std::int64_t>());
    if (v < min || v > max)
        Fail("must be from " + std::to_string(min) + " to " + std::to_string(max) + ", is " + Show(v));
    // Exact, because a double holds every 32-bit int without rounding and v is already within int
    // bounds.
    return static_cast<int>(v);
}

bool JsonNode::Bool() const {
    Expect(_value->is_boolean(), "true or false");
    return _value->get<bool>();
}

std::string JsonNode::Name() const {
    Expect(_value->is_string(), "a string");
    const std::string& name = _value->get_ref<const std::string&>();
    // Spelt out as ASCII ranges because isalnum depends on the locale and is undefined for
    // negative chars. An empty string passes all_of, hence the separate test for it below.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
    if (name.empty() || name.size() > 40 || !plain)
        Fail("must be a name of 1 to 40 letters, digits, '-' or '_'");
    return name;
}

std::string JsonNode::Text(std::size_t maxLength) const {
    Expect(_value->is_string(), "a string");
    const std::string& text = _value->get_ref<const std::string&>();
    if (text.size() > maxLength)
        Fail("is " + std::to_string(text.size()) + " long, at most " + std::to_string(maxLength) +
             " is allowed");
    // Refuses control characters, line breaks and every byte of a multi-byte UTF-8 character,
    // whether char is signed or not.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; }))
        Fail("must hold only printable ASCII characters");
    return text;
}

engine::Vec2 JsonNode::Point(NumberRange x, NumberRange y) const {
    Array(2, 2);
    // A bare 0 could also convert to a null const char*, making the call ambiguous between the two
    // operator[] overloads; size_t{0} picks the array one.
    return {(*this)[std::size_t{0}].Float(x), (*this)[std::size_t{1}].Float(y)};
}

engine::Vec3 JsonNode::Vector3(NumberRange each) const {
    Array(3, 3);
    return {(*this)[std::size_t{0}].Float(each), (*this)[std::size_t{1}].Float(each),
            (*this)[std::size_t{2}].Float(each)};
}

engine::Rgba JsonNode::Colour() const {
    // Three channels leave alpha at 1, fully opaque; a fourth replaces it and has the same 0 to 1
    // range.
    const std::size_t channels = Array(3, 4);
    const NumberRange unit = NumberRange::From(0, 1);
    engine::Rgba c{(*this)[std::size_t{0}].Float(unit), (*this)[std::size_t{1}].Float(unit),
                   (*this)[std::size_t{2}].Float(unit), 1.0f};
    if (channels == 4)
        c.a = (*this)[std::size_t{3}].Float(unit);
    return c;
}

#pragma once
// One value of a content file, with the path that leads to it ("templates[3].circles[0]"), read
// strictly: every accessor checks the type, range and presence it needs and throws a ContentError
// naming the file and the path. Objects are read through Object(), which also refuses any field
// it was not told about, so a misspelt name never passes silently.
#include <cstddef>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

// The values a number may take: from `min` to `max`, with `min` itself left out when `aboveMin`.
struct NumberRange {
    double min;
    double max;
    bool aboveMin = false;

    static NumberRange Above(double min, double max) { return {min, max, true}; }
    static NumberRange From(double min, double max) { return {min, max, false}; }
};

class JsonNode {
public:
    JsonNode(const std::string& file, const nlohmann::json& value, std::string path = {})
        : _file(&file), _value(&value), _path(std::move(path)) {}

    [[noreturn]] void Fail(const std::string& problem) const;
    const std::string& Path() const { return _path; }
    const std::string& File() const { return *_file; }

    // This value as an object holding exactly `required` and, if present, some of `optional`.
    const JsonNode& Object(std::initializer_list<const char*> required,
                           std::initializer_list<const char*> optional = {}) const;
    JsonNode operator[](const char* field) const; // a field Object() allowed; absent is an error
    bool Has(const char* field) const;

    // This value as an array of `min` to `max` elements.
    std::size_t Array(std::size_t min, std::size_t max) const;
    JsonNode operator[](std::size_t index) const;

    float Float(NumberRange range) const;
    int Int(int min, int max) const;
    bool Bool() const;
    std::string Name() const; // a non-empty string of letters, digits, '-' and '_', at most 40 long
    std::string Text(std::size_t maxLength) const;          // any string of printable ASCII up to maxLength
    engine::Vec2 Point(NumberRange x, NumberRange y) const; // [x, y]
    engine::Vec3 Vector3(NumberRange each) const;           // [x, y, z]
    engine::Rgba Colour() const;                            // [r, g, b] or [r, g, b, a], 0 to 1

private:
    // What a value is, as an error message says it ("an array", "a string").
    static const char* WhatItIs(const nlohmann::json& value);
    static std::string Show(double number);
    void Expect(bool ok, const char* wanted) const;

    const std::string* _file;
    const nlohmann::json* _value;
    std::string _path;
};

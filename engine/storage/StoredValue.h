#pragma once
// The typed values both stores keep, and their file form: one JSON object whose members are
// tagged by type, {"key": {"b": true}}, {"i": 3}, {"f": 0.5}, {"s": "text"}. The tag keeps an
// int 1 and a float 1.0 apart. Floats that JSON cannot hold are written as the strings
// "nan", "inf" and "-inf" under "f".
#include <map>
#include <string>
#include <variant>

namespace engine {

using StoredValue = std::variant<bool, int, float, std::string>;
using StoredValues = std::map<std::string, StoredValue>;

// "bool", "int", "float" or "string".
const char* StoredTypeName(const StoredValue& value);

std::string EncodeStoredValues(const StoredValues& values);

// False (with a reason) when text is not such an object or any member is not a tagged value;
// a file is used whole or not at all.
bool DecodeStoredValues(const std::string& text, StoredValues& out, std::string& error);

}  // namespace engine

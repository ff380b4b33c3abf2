#pragma once
// Values written as text in scripts: the type comes from the form. A whole number is an int,
// a decimal a float, true/false a bool, anything else (or anything in double quotes) text.
#include <string>
#include <string_view>

#include "engine/storage/StoredValue.h"

namespace engine {

StoredValue ValueFromText(std::string_view text);

// 3, 0.5, true, "text": how failures show a value.
std::string DescribeValue(const StoredValue& value);

// Same type and value; an int and a float compare by number, so `3` matches 3.0.
bool ValuesMatch(const StoredValue& expected, const StoredValue& seen);

}  // namespace engine

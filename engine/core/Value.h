#pragma once
// A handler argument: none, bool, int, float, string or an object.
#include <string>
#include <variant>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;

enum class ArgKind { None, Bool, Int, Float, String, Object };
const char* ArgKindName(ArgKind kind);

using ArgValue = std::variant<std::monostate, bool, int, float, std::string, Handle<GameObject>>;

inline ArgKind KindOf(const ArgValue& v) { return static_cast<ArgKind>(v.index()); }

}  // namespace engine

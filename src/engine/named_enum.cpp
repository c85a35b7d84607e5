/*
 * Converts between an enum's integer value and its name in content. A name's position in `names`
 * is its value, so the list must follow the enum's order.
 */
#include "engine/named_enum.h"

#include <string>

namespace engine {

int enum_from_json(const Json& j, std::initializer_list<const char*> names, const char* what) {
  int n = int(names.size());
  if (j.is_number_integer()) {
    int v = j.get<int>();
    // An integer outside the list ends in the same error as an unknown name.
    if (v >= 0 && v < n) return v;
  } else if (j.is_string()) {
    int i = 0;
    for (const char* name : names) {
      if (j.get<std::string>() == name) return i;
      ++i;
    }
  }
  std::string list;
  for (const char* name : names) list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  throw ContentError(std::string("expected ") + what + " (" + list + "), got " + j.dump());
}

Json enum_to_json(int value, std::initializer_list<const char*> names) {
  if (value >= 0 && value < int(names.size())) return names.begin()[value];
  return value;
}

}  // namespace engine

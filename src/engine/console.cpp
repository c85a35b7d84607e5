/*
 * Runs text commands against a live engine, one line at a time, and prints their results as JSON
 * text. run_script feeds run_line, which strips comments, splits off the command word and picks
 * the branch for it; words it does not know are looked up in the registry. Commands that name a
 * component go through resolve, and its fields and operations are then reached through the
 * TypeInfo found there. Bad input is reported by throwing, which run_line turns into an error line
 * and a false result.
 */
#include "engine/console.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/engine.h"
#include "engine/registry.h"

namespace engine {
namespace {

std::string format_float(double v) {
  if (std::isnan(v) || std::isinf(v)) return "null";
  if (v == 0) v = 0;  // no "-0.0" for a negated zero
  char buf[40];
  // Rounding to float moves a value by at most about 6e-8 of itself, so doubles in float's normal
  // range pass the test below: 0.1 prints as 0.1, not with 17 digits. The long form is left for
  // values beyond that range, such as 1e300.
  float f = float(v);
  if (double(f) == v || std::fabs(double(f) - v) <= std::fabs(v) * 1e-7) {
    // The shortest text that reads back as the same float.
    for (int digits = 6; digits <= 9; ++digits) {
      // Nine significant digits are enough to bring back any float exactly, so the loop ends with
      // a text that does.
      std::snprintf(buf, sizeof buf, "%.*g", digits, double(f));
      if (std::strtof(buf, nullptr) == f) break;
    }
  } else {
    std::snprintf(buf, sizeof buf, "%.17g", v);
  }
  std::string s = buf;
  // A whole number gets ".0" so that it still reads as a float: 3 prints as 3.0, while 1e+20 has
  // its 'e' and stays as it is.
  if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
  return s;
}

void format_into(const Json& v, std::string& out) {
  switch (v.type()) {
    case Json::value_t::number_float:
      out += format_float(v.get<double>());
      break;
    case Json::value_t::array: {
      out += '[';
      bool first = true;
      for (auto& e : v) {
        if (!first) out += ", ";
        first = false;
        format_into(e, out);
      }
      out += ']';
      break;
    }
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto& [k, e] : v.items()) {
        if (!first) out += ", ";
        first = false;
        // Dumping the key as a JSON string adds the quotes and escapes what needs it.
        out += Json(k).dump();
        out += ": ";
        format_into(e, out);
      }
      out += '}';
      break;
    }
    default:
      // Invalid UTF-8 in a string is replaced here; the default handler would throw instead.
      out += v.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

// What the helpers and commands throw for input they refuse. parse_on_off can be called from
// elsewhere, where this type has no name, so callers there catch it as std::runtime_error.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string trim(std::string s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// "Type", "Type#k" or "Type@ID" to a component.
Component& resolve(Engine& engine, const std::string& wanted, const TypeInfo** type_out) {
  std::string name = wanted;
  // -1 means that no index was asked for.
  long index = -1;
  if (size_t at = wanted.find('@'); at != std::string::npos) {
    // One object by its instance id: the type's component on it or, first found, below it. Ids stay
    // with their object, where "#k" counts the live ones and shifts as others go.
    name = wanted.substr(0, at);
    std::string digits = wanted.substr(at + 1);
    char* end = nullptr;
    long id = std::strtol(digits.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so *end catches trailing text such as
    // "12x".
    if (digits.empty() || *end || id < 0) throw Failure("bad object id in \"" + wanted + "\"");
    const TypeInfo* type = engine.registry().find(name);
    if (!type) throw Failure("unknown type \"" + name + "\"");
    *type_out = type;
    GameObject* object = engine.find_object(int(id));
    if (!object) throw Failure("no live object " + digits);
    // Starts at the parent, so a component on the object itself does not count as below it; the
    // loop handles that case first.
    auto below = [object](const GameObject& o) {
      for (const Transform* t = o.transform().parent(); t; t = t->parent())
        if (&t->game_object() == object) return true;
      return false;
    };
    Component* found = nullptr;
    // A component on the object itself wins and ends the search. One below it is only kept as a
    // fallback, the first in the engine's order, because a direct match may still follow.
    for (Component* c : engine.components()) {
      if (!type->is(*c)) continue;
      if (&c->game_object() == object) {
        found = c;
        break;
      }
      if (!found && below(c->game_object())) found = c;
    }
    if (!found) throw Failure("no " + name + " on object " + digits + " (" + object->name() + ")");
    return *found;
  }
  if (size_t hash = wanted.find('#'); hash != std::string::npos) {
    name = wanted.substr(0, hash);
    char* end = nullptr;
    std::string digits = wanted.substr(hash + 1);
    index = std::strtol(digits.c_str(), &end, 10);
    if (digits.empty() || *end || index < 0) throw Failure("bad component index in \"" + wanted + "\"");
  }
  const TypeInfo* type = engine.registry().find(name);
  if (!type) throw Failure("unknown type \"" + name + "\"");
  *type_out = type;
  // A bare type name prefers the instance its type offers, if there is one. "Type#0" skips this
  // and takes the first live component in the engine's order.
  if (index < 0 && type->instance) {
    if (Component* c = type->instance()) return *c;
  }
  long k = 0;
  for (Component* c : engine.components())
    if (type->is(*c)) {
      if (index < 0 || k == index) return *c;
      ++k;
    }
  if (index >= 0) throw Failure("no live " + name + " #" + std::to_string(index) + " (there are " + std::to_string(k) + ")");
  throw Failure("no live " + name);
}

// An object by name, or a path of names from it ("EnemySpawner/Second"), for a place to go to.
const Transform& object_at(Engine& engine, const std::string& path) {
  // Without a '/', find gives npos and head is the whole path. "A/B/C" looks up "A" in the engine
  // and then "B/C" from its transform.
  std::string head = path.substr(0, path.find('/'));
  GameObject* root = engine.find_object(head);
  if (!root) throw Failure("no object \"" + head + "\"");
  if (head.size() == path.size()) return root->transform();
  const Transform* t = root->transform().find(path.substr(head.size() + 1));
  if (!t) throw Failure("no object \"" + path + "\"");
  return *t;
}

std::pair<std::string, std::string> split_member(const std::string& arg) {
  size_t dot = arg.find('.');
  // The first dot splits, so "A.b.c" gives "A" and "b.c". An empty part on either side is refused.
  if (dot == std::string::npos || dot == 0 || dot + 1 == arg.size())
    throw Failure("expected Type.member, got \"" + arg + "\"");
  return {arg.substr(0, dot), arg.substr(dot + 1)};
}

}  // namespace

Json world_transform_json(const Transform& t) {
  return Json{{"position", Codec<Vec3>::to_json(t.position())},
              {"rotation", Codec<Vec3>::to_json(t.euler())},
              {"scale", Codec<Vec3>::to_json(t.lossy_scale())}};
}

bool parse_on_off(const std::string& command, const std::string& word) {
  std::string w = trim(word);
  if (w == "on" || w == "true" || w == "1") return true;
  if (w == "off" || w == "false" || w == "0") return false;
  throw Failure(command + " takes on or off");
}

std::string format_json(const Json& value) {
  std::string out;
  format_into(value, out);
  return out;
}

bool Console::run_line(const std::string& raw) {
  std::string line = raw;
  if (size_t hash = line.find('#'); hash != std::string::npos) {
    // '#' also picks a component ("Type#1"): only a '#' at the start or after a blank starts a comment.
    size_t pos = hash;
    // In "get Door#1.open # note" the first '#' follows a letter and is passed over; the second
    // follows a blank, and the line is cut there.
    while (pos != std::string::npos && pos > 0 && line[pos - 1] != ' ' && line[pos - 1] != '\t')
      pos = line.find('#', pos + 1);
    if (pos != std::string::npos) line = line.substr(0, pos);
  }
  line = trim(line);
  // Blank lines and lines with only a comment count as success.
  if (line.empty()) return true;
  std::string cmd = line.substr(0, line.find_first_of(" \t"));
  std::string rest = trim(line.substr(cmd.size()));
  RefContext ctx;  // console references: {"id": n} or an object's name
  try {
    if (cmd == "step") {
      char* end = nullptr;
      double s = std::strtod(rest.c_str(), &end);
      // NaN fails both comparisons, and "1e400" reads as infinity: neither is a length of time.
      if (rest.empty() || *end || !(s >= 0 && s <= kMaxConsoleSeconds))
        throw Failure("step takes a number of seconds from 0 to " + std::to_string(long(kMaxConsoleSeconds)));
      engine_.step_seconds(float(s));
    } else if (cmd == "frames") {
      char* end = nullptr;
      long long n = std::strtoll(rest.c_str(), &end, 10);
      if (rest.empty() || *end || n < 0 || n > kMaxConsoleFrames)
        throw Failure("frames takes a whole number from 0 to " + std::to_string(kMaxConsoleFrames));
      // Each frame lasts 1/60 s, so "frames 120" steps through two seconds.
      for (long long i = 0; i < n; ++i) engine_.step_frame(1.0f / 60.0f);
    } else if (cmd == "seed") {
      char* end = nullptr;
      unsigned long long n = std::strtoull(rest.c_str(), &end, 10);
      // strtoull accepts a minus sign and wraps the value, so '-' is refused by hand. A number too
      // long for 64 bits comes back as the largest one and fails the upper bound.
      if (rest.empty() || rest[0] == '-' || *end || n > 0xFFFFFFFFull)
        throw Failure("seed takes a whole number from 0 to 4294967295");
      engine_.random().seed(uint32_t(n));
    } else if (cmd == "scene") {
      if (rest.empty()) throw Failure("scene takes a scene name");
      engine_.load_scene(rest);
      // One frame is stepped as part of the command, so the next line of a script sees the engine
      // after it.
      engine_.step_frame(1.0f / 60.0f);
    } else if (cmd == "get" || cmd == "set") {
      std::string target = rest.substr(0, rest.find_first_of(" \t"));
      auto [type_spec, field] = split_member(target);
      const TypeInfo* type = nullptr;
      Component& c = resolve(engine_, type_spec, &type);
      const FieldInfo* f = type->field(field);
      if (!f) throw Failure("unknown field " + type->name + "." + field);
      if (cmd == "get") {
        out_ << format_json(f->get(c)) << "\n";
      } else {
        if (!f->set) throw Failure("field " + type->name + "." + field + " is read-only");
        // The value is all that follows the target, blanks included, so "set A.b [1, 2]" parses
        // "[1, 2]".
        std::string text = trim(rest.substr(target.size()));
        Json value;
        try {
          value = Json::parse(text);
        } catch (const nlohmann::json::parse_error&) {
          throw Failure("set " + target + ": \"" + text + "\" is not JSON");
        }
        f->set(c, value, ctx);
      }
    } else if (cmd == "dump") {
      const TypeInfo* type = nullptr;
      Component& c = resolve(engine_, rest, &type);
      Json all = Json::object();
      for (auto& f : type->fields) all[f.name] = f.get(c);
      out_ << format_json(all) << "\n";
    } else if (cmd == "call") {
      size_t open = rest.find('(');
      std::string head = trim(rest.substr(0, open));
      auto [type_spec, op] = split_member(head);
      // Binding::parse reads the operation and its arguments. The component is found separately
      // from type_spec, which may carry "#k" or "@ID", so a fixed "X" takes the type's place:
      // "Door#1.open(2)" is parsed as "X.open(2)".
      Binding b = Binding::parse("X." + op + (open == std::string::npos ? "" : rest.substr(open)));
      const TypeInfo* type = nullptr;
      Component& c = resolve(engine_, type_spec, &type);
      if (!type->has_op(b.op)) throw Failure("unknown operation " + type->name + "." + b.op);
      out_ << format_json(engine_.registry().call(c, b.op, b.args, ctx)) << "\n";
    } else if (cmd == "live") {
      const TypeInfo* type = engine_.registry().find(rest);
      if (!type) throw Failure("unknown type \"" + rest + "\"");
      // Counts with the same test and list as "Type#k", so the valid k run from 0 to one less than
      // this number.
      long n = 0;
      for (Component* c : engine_.components())
        if (type->is(*c)) ++n;
      out_ << n << "\n";
    } else if (cmd == "transform") {
      // With numbers after the type, the object is first put there (z stays unless given).
      std::istringstream words(rest);
      std::string target;
      words >> target;
      const TypeInfo* type = nullptr;
      Component& c = resolve(engine_, target, &type);
      const char* usage = "transform takes a type and, to move it there, X Y [Z] or an object (\"Name\" or \"Name/Child\")";
      std::vector<std::string> given;
      for (std::string w; words >> w;) given.push_back(w);
      Transform& moved = c.game_object().transform();
      // A single word is taken as an object even if it looks like a number; the whole position is
      // copied, z included.
      if (given.size() == 1) {
        moved.set_position(object_at(engine_, given[0]).position());
      } else if (!given.empty()) {
        if (given.size() > 3) throw Failure(usage);
        // All the words are parsed before the object is moved, so a bad one leaves it where it
        // was.
        std::vector<float> at;
        for (const std::string& w : given) {
          char* end = nullptr;
          float v = std::strtof(w.c_str(), &end);
          if (*end || !std::isfinite(v)) throw Failure(std::string(usage) + "; not \"" + w + "\"");
          at.push_back(v);
        }
        // With "3 4" and a current z of 7 the object goes to (3, 4, 7).
        moved.set_position({at[0], at[1], at.size() == 3 ? at[2] : moved.position().z});
      }
      Json t = world_transform_json(c.game_object().transform());
      t["object"] = c.game_object().name();
      out_ << format_json(t) << "\n";
    } else if (cmd == "focus") {
      engine_.set_focus(parse_on_off(cmd, rest));
    } else if (cmd == "background") {
      engine_.set_background(parse_on_off(cmd, rest));
    } else if (cmd == "timescale") {
      out_ << format_json(Json(engine_.time().time_scale)) << "\n";
    } else if (cmd == "echo") {
      out_ << rest << "\n";
    } else if (cmd == "active") {
      out_ << format_json(Json(engine_.active_scene())) << "\n";
    } else if (const ConsoleCommand* extra = engine_.registry().command(cmd)) {
      // The built-in words are compared first, so a registered command with the same name as one
      // of them is not reached.
      std::string printed = (*extra)(engine_, rest);
      if (!printed.empty()) out_ << printed << "\n";
    } else {
      throw Failure("unknown command \"" + cmd + "\"");
    }
  } catch (const std::exception& e) {
    // Shows the line as it was run, without its comment and outer blanks.
    err_ << "error: " << line << ": " << e.what() << "\n";
    return false;
  }
  out_.flush();
  return true;
}

int Console::run_script(std::istream& in) {
  int code = 0;
  std::string line;
  while (std::getline(in, line)) {
    // A failed line sets the result to 1 for the whole script, but the lines after it still run. A
    // request to quit ends the script after the current line and keeps the result so far.
    if (!run_line(line)) code = 1;
    if (engine_.quit_requested()) break;
  }
  return code;
}

}  // namespace engine

// The console's view of the event bus: dispatching a named event with a payload written as JSON, and
// listing who listens to a name.
//   event NAME [JSON]   dispatches NAME; the payload is read as the event's own type (none, boolean,
//                       integer, real, text); a name the game does not know takes its type from the JSON
//   listeners NAME      [{"owner": id, "type": "Component", "payload": "integer"}, ...] in call order
//   events              the names that have listeners now
#include "game/core/BusConsole.h"

#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/console.h"
#include "engine/registry.h"
#include "game/core/EventManager.h"
#include "game/core/EventNames.h"

namespace {

using Dispatcher = void (*)(const std::string& name, const engine::Json& payload, bool given);

// Each payload type accepts only its matching JSON kind, and a mismatch falls through to the throw
// at the end. A real accepts 3 as well as 3.5, but an integer refuses 3.0, and a boolean refuses
// 1.
template <class P>
P Decode(const std::string& name, const engine::Json& v) {
  if constexpr (std::is_same_v<P, bool>) {
    if (v.is_boolean()) return v.get<bool>();
  } else if constexpr (std::is_same_v<P, int>) {
    if (v.is_number_integer()) return v.get<int>();
  } else if constexpr (std::is_same_v<P, float>) {
    if (v.is_number()) return v.get<float>();
  } else if constexpr (std::is_same_v<P, std::string>) {
    if (v.is_string()) return v.get<std::string>();
  }
  throw std::invalid_argument(name + " takes " + EventPayloadName(typeid(P)) + ", not " + engine::format_json(v));
}

// Every instance has the same signature, so one table can hold them all as a Dispatcher. The
// payload type picks the branch at compile time, which keeps Decode from being built for void or
// pointer payloads.
template <class P>
void DispatchAs(const std::string& name, const engine::Json& payload, bool given) {
  if constexpr (std::is_void_v<P>) {
    if (given) throw std::invalid_argument(name + " carries nothing");
    EventManager::DispatchEvent(name);
  } else if constexpr (std::is_pointer_v<P>) {
    throw std::invalid_argument(name + " carries " + EventPayloadName(typeid(P)) + ", which the console cannot make");
  } else {
    if (!given) throw std::invalid_argument(name + " takes " + EventPayloadName(typeid(P)));
    P value = Decode<P>(name, payload);
    // The type and the address are passed separately, so both must come from the same P.
    EventManager::Dispatch(name, typeid(P), &value);
  }
}

// A name the game does not know: the payload's own JSON type decides.
void DispatchByJson(const std::string& name, const engine::Json& payload, bool given) {
  if (!given) return DispatchAs<void>(name, payload, given);
  if (payload.is_boolean()) return DispatchAs<bool>(name, payload, given);
  // Integers are tested before numbers because is_number is true for them too. So 5 goes out as an
  // integer and 5.5 as a real; in the other order 5 would become a real.
  if (payload.is_number_integer()) return DispatchAs<int>(name, payload, given);
  if (payload.is_number()) return DispatchAs<float>(name, payload, given);
  if (payload.is_string()) return DispatchAs<std::string>(name, payload, given);
  throw std::invalid_argument("a payload is a boolean, a number or a text, not " + engine::format_json(payload));
}

// P is deduced from the event's own declaration, so the table entry cannot disagree with it.
template <class P>
void Know(std::map<std::string, Dispatcher>& table, const EventName<P>& event) {
  table[event.name] = &DispatchAs<P>;
}

const std::map<std::string, Dispatcher>& KnownEvents() {
  // Built once, on the first call. An event left out of this list is still dispatched, but by its
  // JSON type: a real event given 5 would then go out as an integer.
  static const std::map<std::string, Dispatcher> table = [] {
    std::map<std::string, Dispatcher> t;
    using namespace Events;
    Know(t, ActiveSkill);
    Know(t, AddEnergy);
    Know(t, BloodChange);
    Know(t, BossBloodChange);
    Know(t, ChoosePlayerNum);
    Know(t, DamageToAllEnemy);
    Know(t, Diamond);
    Know(t, EnemyDamaged);
    Know(t, ExpChange);
    Know(t, FallOut);
    Know(t, GameOver);
    Know(t, IsInGame);
    Know(t, JumpNum);
    Know(t, LanguageChange);
    Know(t, LevelUp);
    Know(t, PlayerDamaged);
    Know(t, ShowBossButton);
    Know(t, ShowLoading);
    Know(t, StartChangeLevel);
    return t;
  }();
  return table;
}

// Strips spaces and tabs from both ends and keeps inner ones. For " a b " the first kept index is
// 1 and the last is 3, so 3 - 1 + 1 = 3 characters remain: "a b". A blank text gives "".
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string EventCommand(engine::Engine&, const std::string& args) {
  std::string rest = Trim(args);
  // Only the first blank splits, so a payload may contain blanks itself. With no blank,
  // find_first_of gives npos and the whole text is the name.
  std::string name = rest.substr(0, rest.find_first_of(" \t"));
  if (name.empty()) throw std::invalid_argument("event takes a name and, for most events, a payload");
  std::string text = Trim(rest.substr(name.size()));
  // Stays null when no payload was typed. A typed null looks the same, so the dispatcher is told
  // separately whether text was given.
  engine::Json payload;
  if (!text.empty()) {
    try {
      // A text payload needs its JSON quotes: "hello" in quotes parses, the bare word does not.
      payload = engine::Json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
      throw std::invalid_argument("event " + name + ": \"" + text + "\" is not JSON");
    }
  }
  auto known = KnownEvents().find(name);
  (known != KnownEvents().end() ? known->second : &DispatchByJson)(name, payload, !text.empty());
  return "";
}

std::string ListenersCommand(engine::Engine&, const std::string& args) {
  std::string name = Trim(args);
  if (name.empty()) throw std::invalid_argument("listeners takes an event name");
  // Made an array at once, so that a name without listeners yields an empty list and not null.
  engine::Json list = engine::Json::array();
  for (const auto& l : EventManager::Listeners(name))
    list.push_back({{"owner", l.owner_id}, {"type", l.owner_type}, {"payload", l.payload}});
  return engine::format_json(list);
}

std::string EventsCommand(engine::Engine&, const std::string& args) {
  // Extra words are refused, so that "events NAME" is not mistaken for a question about one name.
  if (!Trim(args).empty()) throw std::invalid_argument("events takes nothing");
  engine::Json list = engine::Json::array();
  for (const auto& n : EventManager::Names()) list.push_back(n);
  return engine::format_json(list);
}

}  // namespace

void RegisterBusConsole(engine::Registry& registry) {
  registry.add_command("event", EventCommand);
  registry.add_command("listeners", ListenersCommand);
  registry.add_command("events", EventsCommand);
}

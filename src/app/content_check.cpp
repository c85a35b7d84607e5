/*
 * Collects one line of text for everything in the content that does not load, is out of range or
 * names something absent. Tables are held against TableRules field by field. Template and scene
 * trees are checked in two ways: built in a throwaway engine, then walked as plain JSON for the
 * resources their texts name. Animation state machines are read through an Animator on a dummy
 * object. The passes report through fault() or note(), which share one set of lines already said,
 * and go on after a fault so that one run lists as much as it can.
 */
#include "app/content_check.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/resources.h"
#include "game/core/ConfigManager.h"
#include "game/core/EventManager.h"
#include "game/core/table_fields.h"
#include "game/register.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

const std::vector<std::string> kSpriteFiles{".svg", ".png"};
const std::vector<std::string> kSoundFiles{".ogg", ".wav"};

// Nine significant digits without trailing zeros: 0.5 gives "0.5" and 100 gives "100". The longest
// result, with sign and exponent, fits well inside the buffer.
std::string number_text(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

// A record key is its id in plain decimal, as ConfigManager looks it up.
bool parse_id(const std::string& key, int& id) {
  // Refusing a leading zero leaves each id a single spelling, so "0" and "007" both fail. The
  // limit of ten digits keeps std::stoll below from overflowing, and the empty test must come
  // before key[0].
  if (key.empty() || key.size() > 10 || key[0] == '0' || key.find_first_not_of("0123456789") != std::string::npos)
    return false;
  const long long v = std::stoll(key);
  // Ten digits can still exceed an int: "2147483648" stops here, before the narrowing. On any
  // refusal id keeps the value the caller gave it.
  if (v > 2147483647) return false;
  id = int(v);
  return true;
}

// One object serves one run: faults_, notes_ and seen_ are filled but not cleared, so a second
// run() would return the first one's lines again.
class Checker {
 public:
  std::vector<std::string> run() {
    tables();
    for (const char* folder : {"Prefab", "UI"})
      for (const std::string& path : resources_under(folder)) build_template(path);
    for (const std::string& path : resources_under("Scenes")) build_scene(path);
    for (const std::string& path : resources_under("Animation")) animation(path);
    return faults_;
  }

 private:
  void fault(const std::string& line) {
    // insert() reports true only for a line not said before, so a repeated fault is listed once
    // while the vector keeps the order of discovery.
    if (seen_.insert(line).second) faults_.push_back(line);
  }
  // Not a fault: content that a later step of the game's making brings.
  void note(const std::string& line) {
    if (seen_.insert(line).second) notes_.push_back(line);
  }

 public:
  // Filled during run(), so it has to be read afterwards; run() itself returns the faults alone.
  std::vector<std::string> notes_;

 private:

  // Every "Folder/.../Name" of the JSON files under a folder of the content roots, sorted.
  static std::vector<std::string> resources_under(const std::string& folder) {
    // The set sorts the names and folds a file present under several roots into one entry, so it
    // is checked once.
    std::set<std::string> found;
    for (const std::string& root : engine::Resources::roots()) {
      std::error_code ec;
      const fs::path base = fs::path(root);
      // The error_code form makes a root without this folder a plain skip instead of an exception.
      if (!fs::is_directory(base / folder, ec)) continue;
      for (auto it = fs::recursive_directory_iterator(base / folder, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path rel = fs::relative(it->path(), base, ec);
        // The name is relative to the root and loses its extension: "<root>/Prefab/A/B.json"
        // becomes "Prefab/A/B", the form that is passed to Resources::json.
        found.insert(rel.replace_extension().generic_string());
      }
    }
    return {found.begin(), found.end()};
  }

  static bool folder_exists(const std::string& folder) {
    for (const std::string& root : engine::Resources::roots()) {
      std::error_code ec;
      if (fs::is_directory(fs::path(root) / folder, ec)) return true;
    }
    return false;
  }

  // ---- tables ----

  void tables() {
    for (const TableRule& rule : TableRules()) table(rule);
  }

  void table(const TableRule& rule) {
    const std::string name = std::string("table \"") + rule.table + "\"";
    const Json* json = nullptr;
    try {
      // A table that cannot be loaded gives one fault and ends its check, since there are no
      // records to look at.
      json = &ConfigManager::GetAllConfig(rule.table);
    } catch (const std::exception& e) {
      fault(e.what());
      return;
    }
    if (json->empty()) fault(name + ": has no records");
    std::set<int> ids;
    for (auto it = json->begin(); it != json->end(); ++it) {
      int id = 0;
      if (!parse_id(it.key(), id)) {
        fault(name + ": record key \"" + it.key() + "\" is not a positive decimal id");
        continue;
      }
      // Recorded before the record's shape is checked, so that a malformed record is not reported
      // as missing too.
      ids.insert(id);
      const std::string where = name + ", record " + it.key();
      if (!it->is_object()) {
        fault(where + ": is not an object of fields");
        continue;
      }
      for (const FieldRule& f : rule.fields) field(rule, id, where, *it, f);
    }
    for (int id = 1; id <= rule.required_ids; ++id)
      if (!ids.count(id)) fault(name + ", record " + std::to_string(id) + ": missing (the game uses ids 1 to " +
                                std::to_string(rule.required_ids) + ")");
    // The highest id present sets the end: ids 1, 2 and 5 report 3 and 4. An empty set has no last
    // element to read, hence the guard.
    if (rule.contiguous && !ids.empty()) {
      for (int id = 1; id <= *ids.rbegin(); ++id)
        if (!ids.count(id)) fault(name + ", record " + std::to_string(id) + ": missing (the levels run without a gap)");
    }
  }

  void field(const TableRule& rule, int id, const std::string& where, const Json& record, const FieldRule& f) {
    const std::string at = where + ", field \"" + f.name + "\": ";
    auto it = record.find(f.name);
    if (it == record.end()) {
      fault(at + "missing");
      return;
    }
    if (f.kind == FieldKind::Text) {
      if (!it->is_string()) {
        fault(at + "expected a text, found " + it->type_name());
        return;
      }
      const std::string text = it->get<std::string>();
      // Empty text is a fault only where the field refers to something; the lookups below skip it,
      // so it is reported once.
      if (f.ref != FieldRef::None && text.empty()) fault(at + "is empty");
      if (f.ref == FieldRef::Template && !text.empty() && !template_exists(std::string(f.ref_prefix) + text)) {
        // A whole kind of template still to be made is one fault, not one per record.
        const std::string folder = std::string(f.ref_prefix).substr(0, std::string(f.ref_prefix).size() - 1);
        // The folder is the prefix without its last character, "Prefab/X/" giving "Prefab/X". The
        // note names no record, so seen_ reduces the notes of a whole table field to one line,
        // while the fault names the record and appears for each.
        if (folder_exists(folder))
          fault(at + "names the template \"" + f.ref_prefix + text + "\", which does not exist");
        else
          note(std::string("table \"") + rule.table + "\", field \"" + f.name + "\": the templates under \"" + folder +
               "\" are not made yet");
      }
      if (f.ref == FieldRef::Sprite && !text.empty() && !engine::Resources::exists(f.ref_prefix + text, kSpriteFiles))
        fault(at + "names the sprite \"" + f.ref_prefix + text + "\", which does not exist");
      // Independent of f.ref, so one text can be checked as a reference and as an icon. An empty
      // icon_prefix turns this off; the pointer is dereferenced, so it must not be null.
      if (*f.icon_prefix && !text.empty() && !engine::Resources::exists(f.icon_prefix + text, kSpriteFiles))
        fault(at + "names the icon \"" + f.icon_prefix + text + "\", which does not exist");
      return;
    }
    if (!it->is_number()) {
      fault(at + "expected a number, found " + std::string(it->type_name()));
      return;
    }
    const double v = it->get<double>();
    // An integer field is judged by its truncated value: 3.7 counts as 3 and passes a maximum of
    // 3, while 0.5 counts as 0 and fails a minimum of 1.
    const double read = f.kind == FieldKind::Integer ? std::trunc(v) : v;
    // Written as a negation so that a NaN, for which both comparisons are false, is also out of
    // range. The int casts further down rely on this test having passed.
    if (!(read >= f.min && read <= f.max)) {
      fault(at + it->dump() + " is outside its range, " + number_text(f.min) + " to " + number_text(f.max));
      return;
    }
    if (std::string(f.name) == "id" && int(read) != id) fault(at + it->dump() + " is not the record's own id");
    // With zero_is_none a 0 means no reference and is not looked up; without it, 0 must be a
    // record like any other value.
    if (f.ref == FieldRef::Record && !(f.zero_is_none && read == 0)) {
      try {
        if (!ConfigManager::HasRecord(f.ref_table, int(read)))
          fault(at + "names record " + number_text(read) + " of table \"" + f.ref_table + "\", which it does not hold");
      } catch (const std::exception&) {
        // The table itself is missing or broken: its own check says so.
      }
    }
  }

  static bool template_exists(const std::string& path) {
    try {
      return engine::Resources::json(path) != nullptr;
    } catch (const engine::ContentError&) {
      return true;  // it exists but does not parse: building it says so
    }
  }

  // ---- templates, screens and scenes ----

  // Builds the tree in an engine of its own, as the game would, and reports what stops it.
  void build(const std::string& path, const Json& tree) {
    engine::Engine e;
    RegisterGame(e);
    // The first exception ends the build, so a tree yields at most one fault here. The catch does
    // not return, so the listeners are removed after a failure as well.
    try {
      e.instantiate(tree, path);
    } catch (const std::exception& ex) {
      const std::string what = ex.what();
      // The path is put in front only when the message does not already begin with it.
      fault(what.compare(0, path.size(), path) == 0 ? what : path + ": " + what);
    }
    EventManager::RemoveAllEvents();  // the managers built here listen no longer
  }

  // Turns both a null result and an exception into a fault, so callers just return on null without
  // reporting again.
  const Json* parse(const std::string& path) {
    try {
      const Json* json = engine::Resources::json(path);
      if (!json) fault(path + ": cannot be read");
      return json;
    } catch (const std::exception& e) {
      fault(e.what());
      return nullptr;
    }
  }

  void build_template(const std::string& path) {
    const Json* json = parse(path);
    if (!json) return;
    build(path, *json);
    // Runs even if the build failed, because the walk needs only the JSON and can find further
    // faults.
    references(path, *json, "");
  }

  // A scene is its objects side by side; built under one root, their references read the same.
  void build_scene(const std::string& path) {
    const Json* json = parse(path);
    if (!json) return;
    // The order matters: the object test guards contains(), which in turn guards reading "objects"
    // from a const value.
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
      fault(path + ": is not {\"name\", \"objects\": [...]}");
      return;
    }
    Json root = {{"name", ""}, {"children", (*json)["objects"]}};
    build(path, root);
    // Walks the scene's own JSON rather than the made-up root, so a name given to the scene heads
    // the object paths in the faults.
    references(path, *json, "");
  }

  // Every text that names a resource by its folder must name one that exists; an Animator's frames
  // must exist for the art folder it is given.
  void references(const std::string& file, const Json& j, const std::string& where) {
    if (j.is_object()) {
      if (j.value("type", "") == "Animator") animator_frames(file, j, where);
      // Names build up the path shown in faults: "B" inside "A" gives "A/B". A part without a
      // name, such as a component, keeps the path of the object around it.
      const std::string here = j.contains("name") && j["name"].is_string()
                                   ? (where.empty() ? "" : where + "/") + j["name"].get<std::string>()
                                   : where;
      for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "frames_dir") continue;  // a folder of frames, checked with its Animator
        if (it->is_string()) {
          resource_text(file, here, it.key(), it->get<std::string>());
        } else {
          references(file, *it, here);
        }
      }
    } else if (j.is_array()) {
      for (const Json& e : j) references(file, e, where);
    }
  }

  void resource_text(const std::string& file, const std::string& where, const std::string& key, const std::string& text) {
    if (text.find('{') != std::string::npos) return;  // a pattern, filled in by code
    auto starts = [&](const char* prefix) { return text.rfind(prefix, 0) == 0; };
    // Stays empty when the resource exists and also when the text begins with none of these
    // folders, so ordinary texts pass without a word.
    std::string missing;
    if (starts("Image/")) {
      if (!engine::Resources::exists(text, kSpriteFiles)) missing = "sprite";
    } else if (starts("Sound/")) {
      if (!engine::Resources::exists(text, kSoundFiles)) missing = "sound";
    } else if (starts("Prefab/") || starts("UI/") || starts("Animation/")) {
      if (!template_exists(text)) missing = "resource";
    }
    if (!missing.empty())
      fault(file + ": object \"" + where + "\", field \"" + key + "\": the " + missing + " \"" + text +
            "\" does not exist");
  }

  void animator_frames(const std::string& file, const Json& component, const std::string& where) {
    const std::string controller = component.value("controller", "");
    const std::string dir = component.value("frames_dir", "");
    if (controller.empty()) return;
    const Json* c = nullptr;
    try {
      c = engine::Resources::json(controller);
    } catch (const std::exception&) {
      return;  // reported by the animation check
    }
    // Silent on a null, because references() also hands the controller text to resource_text,
    // which reports a missing "Animation/" path.
    if (!c || !c->contains("states") || !(*c)["states"].is_array()) return;
    for (const Json& state : (*c)["states"]) {
      if (!state.is_object() || !state.contains("frames")) continue;
      for (const std::string& sprite : frame_names(state["frames"], dir)) {
        if (!engine::Resources::exists(sprite, kSpriteFiles)) {
          fault(file + ": object \"" + where + "\", Animator of \"" + controller + "\": state \"" +
                state.value("name", "") + "\" shows the sprite \"" + sprite + "\", which does not exist");
          break;  // one line a state
        }
      }
    }
  }

  // Lists the sprites a state shows, from an array of names or from a pattern. With dir
  // "Image/cat", pattern "{dir}/run{i}", first 1 and count 3, it gives "Image/cat/run1" to
  // "Image/cat/run3". A count outside 1 to 1000 or another shape gives an empty list, and so no
  // sprite faults.
  static std::vector<std::string> frame_names(const Json& frames, const std::string& dir) {
    std::vector<std::string> out;
    auto fill = [&](std::string text, long long i) {
      for (size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}"))
        text.replace(at, 5, dir);
      if (i >= 0)
        for (size_t at = text.find("{i}"); at != std::string::npos; at = text.find("{i}"))
          text.replace(at, 3, std::to_string(i));
      return text;
    };
    if (frames.is_array()) {
      // Listed names have no frame number; the -1 tells fill to leave any "{i}" alone.
      for (const Json& f : frames)
        if (f.is_string()) out.push_back(fill(f.get<std::string>(), -1));
    } else if (frames.is_object() && frames.contains("pattern") && frames["pattern"].is_string() &&
               frames.value("count", 0) >= 1 && frames.value("count", 0) <= 1000) {
      // In 64 bits: a first frame near the top of an int, which the check reports, must not overflow here.
      const long long first = frames.value("first", 1LL);
      for (int i = 0; i < frames.value("count", 0); ++i) out.push_back(fill(frames["pattern"].get<std::string>(), first + i));
    }
    return out;
  }

  // An animation state machine, read as an Animator reads it: each state on its own, so that every
  // broken state is named, then the whole machine (its entry state).
  void animation(const std::string& path) {
    const Json* json = parse(path);
    if (!json) return;
    // The count shows below whether any single state added a fault. Only if none did is the whole
    // machine read, so a broken state is not met a second time through the controller.
    const size_t before = faults_.size();
    if (json->is_object() && json->contains("states") && (*json)["states"].is_array()) {
      for (const Json& state : (*json)["states"])
        read_animator(path, {{"type", "Animator"}, {"states", Json::array({state})}});
    }
    if (faults_.size() == before) read_animator(path, {{"type", "Animator"}, {"controller", path}});
  }

  void read_animator(const std::string& path, const Json& animator) {
    Json holder = {{"name", "Check"}, {"components", Json::array({animator})}};
    engine::Engine e;
    RegisterGame(e);
    try {
      e.instantiate(holder, path);
    } catch (const std::exception& ex) {
      const std::string what = ex.what();
      const std::string prefix = path + ": object \"Check\": ";
      // Removes the dummy object from the message, so that 'path: object "Check": reason' reads
      // 'path: reason'. Messages of another form are kept as they are.
      fault(what.compare(0, prefix.size(), prefix) == 0 ? path + ": " + what.substr(prefix.size()) : what);
    }
    EventManager::RemoveAllEvents();
  }

  std::vector<std::string> faults_;
  std::set<std::string> seen_;
};

}  // namespace

// The notes are dropped with the temporary Checker; only the faults reach the caller.
std::vector<std::string> CheckContent() { return Checker().run(); }

int RunContentCheck(std::ostream& out, std::ostream& err) {
  Checker checker;
  const std::vector<std::string> faults = checker.run();
  for (const std::string& n : checker.notes_) out << "tailrun check: note: " << n << "\n";
  for (const std::string& f : faults) err << "tailrun check: " << f << "\n";
  // Notes do not count here: content with notes alone is still reported as having no faults and
  // returns 0.
  if (faults.empty()) {
    out << "tailrun check: the content has no faults\n";
    return 0;
  }
  out << "tailrun check: " << faults.size() << (faults.size() == 1 ? " fault" : " faults") << "\n";
  return 1;
}

/*
 * Turns the words after "save" into one of two conversions between a save file and JSON. show
 * reads the file, decodes it and prints it; import_json parses and checks the JSON, then hands the
 * record to SaveFile to write. Both read through read_whole, which caps the size. Failures below
 * run_save_command travel as exceptions, and it turns them into one line on `err` and exit code 1.
 */
#include "app/save_command.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/data_file.h"
#include "game/core/save_file.h"
#include "game/core/save_format.h"
#include "game/core/save_json.h"

namespace {

const char kUsage[] = "usage: tailrun save show [FILE] | tailrun save import JSONFILE [FILE]";

// A JSON file for import larger than this is no save.
constexpr size_t kMaxJsonBytes = 4 * kMaxSaveFileBytes;

class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parser messages can span lines; each break becomes a space so an error stays on one line.
std::string one_line(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// The whole of a file; a folder, a FIFO or a device at the path is refused without waiting on it.
std::string read_whole(const std::string& path, size_t limit) {
  std::string bytes;
  const int err = engine::read_data_file(path, limit, bytes);
  if (err == EFBIG) throw CommandError(path + " is larger than any save");
  if (err == EINVAL) throw CommandError("cannot read " + path + ": it is not a regular file");
  if (err != 0) throw CommandError("cannot open " + path + ": " + std::strerror(err));
  return bytes;
}

// Parses JSON, refusing an object that names a key twice (a plain parse would keep one silently).
nlohmann::ordered_json parse_json(const std::string& text, const std::string& path) {
  using Json = nlohmann::ordered_json;
  // One set of keys for each object still open, innermost last, so {"a": {"a": 1}} passes while
  // {"a": 1, "a": 2} is caught.
  std::vector<std::set<std::string>> keys;
  std::string twice;
  auto check = [&](int, Json::parse_event_t event, Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      keys.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      if (!keys.empty()) keys.pop_back();
    } else if (event == Json::parse_event_t::key && !keys.empty()) {
      const std::string key = parsed.get<std::string>();
      if (!keys.back().insert(key).second && twice.empty()) twice = key;
    }
    // True keeps the value: the callback only watches and filters nothing out.
    return true;
  };
  Json json;
  try {
    json = Json::parse(text, check);
  } catch (const Json::parse_error& e) {
    throw CommandError(path + " is not valid JSON: " + e.what());
  }
  // Reported after the parse, so a syntax error takes precedence over a repeated key.
  if (!twice.empty()) throw CommandError(path + ": the key \"" + twice + "\" comes twice");
  return json;
}

int show(const std::string& path, std::ostream& out) {
  const std::string bytes = read_whole(path, kMaxSaveFileBytes);
  SaveData data;
  try {
    data = decode_save(bytes);
  } catch (const SaveFormatError& e) {
    throw CommandError(path + ": " + e.what());
  }
  out << save_to_json(data).dump() << "\n";
  return 0;
}

int import_json(const std::string& json_path, const std::string& save_path, std::ostream& err) {
  // The JSON is parsed and converted in full before a SaveFile exists, so bad input leaves the
  // present save untouched.
  const nlohmann::ordered_json json = parse_json(read_whole(json_path, kMaxJsonBytes), json_path);
  SaveData data;
  try {
    data = save_from_json(json);
  } catch (const SaveFormatError& e) {
    throw CommandError(json_path + ": " + e.what());
  }
  // "saves/one" splits into "saves" and "one", a bare "one" into "." and "one"; "saves/" leaves no
  // name and is refused.
  const size_t slash = save_path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : save_path.substr(0, slash);
  const std::string name = slash == std::string::npos ? save_path : save_path.substr(slash + 1);
  if (name.empty()) throw CommandError(save_path + " names a folder, not a file");
  SaveFile file(dir, name);
  try {
    file.write(data);
  } catch (const SaveFileError& e) {
    throw CommandError(e.what());
  }
  // Only a notice: the new save has been written by now, so the command still returns 0.
  if (!file.last_set_aside_path().empty()) {
    err << "tailrun save: the old " << save_path << " could not be read; it was moved to "
        << file.last_set_aside_path() << "\n";
  }
  return 0;
}

}  // namespace

int run_save_command(const std::vector<std::string>& args, const std::string& default_save_path,
                     std::ostream& out, std::ostream& err) {
  // The word count is part of the match, so a surplus argument gives the usage line and 2 instead
  // of being ignored.
  const bool is_show = !args.empty() && args[0] == "show" && args.size() <= 2;
  const bool is_import = !args.empty() && args[0] == "import" && args.size() >= 2 && args.size() <= 3;
  if (!is_show && !is_import) {
    err << kUsage << "\n";
    return 2;
  }
  try {
    if (is_show) return show(args.size() == 2 ? args[1] : default_save_path, out);
    return import_json(args[1], args.size() == 3 ? args[2] : default_save_path, err);
  } catch (const std::exception& e) {
    err << "tailrun save: " << one_line(e.what()) << "\n";
    return 1;
  }
}

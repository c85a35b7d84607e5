#include "engine/resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#ifndef __EMSCRIPTEN__
#include <future>
#endif

#include "engine/engine.h"
#include "engine/errors.h"
#include "engine/folders.h"
#include "engine/resource_read.h"

namespace engine {
namespace {

class DiskFiles : public FileSource {
 public:
  std::optional<std::string> read(const std::string& file_path) override {
    // Read straight into a string of the file's size: a growing buffer copied out at the end would
    // need three times a large file's bytes for a moment (a font is megabytes).
    std::ifstream in(file_path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::streamoff size = in.tellg();
    // tellg gives -1 when the position cannot be had, which would turn into a huge size below.
    if (size < 0) return std::nullopt;
    std::string out(size_t(size), '\0');
    in.seekg(0);
    if (size > 0 && !in.read(out.data(), size)) return std::nullopt;
    // A file that grew while it was read is read whole all the same.
    if (in.peek() != std::char_traits<char>::eof()) {
      std::ostringstream rest;
      rest << in.rdbuf();
      out += rest.str();
    }
    return out;
  }
  bool exists(const std::string& file_path) override {
    return is_file(file_path);
  }
  std::vector<std::string> list(const std::string& folder_path) override { return files_in(folder_path); }
};

// What a new engine's resources start from: the roots and the reader set while no engine ran.
struct Setup {
  std::vector<std::string> roots{"content"};
  std::shared_ptr<FileSource> files = std::make_shared<DiskFiles>();
};

// Built on first call, so it is ready even for code that runs during static initialisation.
Setup& setup() {
  static Setup s;
  return s;
}

struct State {
  std::vector<std::string> roots = setup().roots;
  std::shared_ptr<FileSource> files = setup().files;
  std::map<std::string, std::unique_ptr<std::string>, std::less<>> texts;
  std::map<std::string, std::unique_ptr<Json>, std::less<>> jsons;
  std::map<std::string, std::unique_ptr<std::string>, std::less<>> blobs;
  std::map<std::string, std::optional<std::string>, std::less<>> located;
#ifndef __EMSCRIPTEN__
  // JSON read and parsed off the frame's thread: the file's path and, once parsed, the result or
  // the parser's complaint. Declared last, so an engine that goes waits for them before the rest goes.
  struct Ahead {
    std::string file;
    std::future<std::pair<std::unique_ptr<Json>, std::string>> parsed;
  };
  std::map<std::string, Ahead, std::less<>> ahead;
#endif
};

// With no engine running (tools, table tests), one standing state serves.
State& state() {
  if (Engine::has_current()) return Engine::area_state<State>();
  static State standing;
  return standing;
}

// Path "A/B" with {".ogg", ".wav"} gives "A/B|.ogg|.wav", so the same path asked for with other
// extensions, or in another order, is a separate entry.
std::string cache_key(std::string_view path, const std::vector<std::string>& extensions) {
  std::string key(path);
  for (const auto& e : extensions) key += "|" + e;
  return key;
}

}  // namespace

void Resources::set_roots(std::vector<std::string> roots) {
  // With no engine both copies must change: the setup feeds later engines, while the standing
  // state may have taken its copy already.
  if (!Engine::has_current()) setup().roots = roots;
  state().roots = std::move(roots);
  clear_cache();
}

const std::vector<std::string>& Resources::roots() { return state().roots; }

void Resources::set_file_source(std::unique_ptr<FileSource> source) {
  // Shared, because the setup and the states made from it hold the same reader.
  std::shared_ptr<FileSource> shared = std::move(source);
  if (!Engine::has_current()) setup().files = shared;
  state().files = std::move(shared);
  clear_cache();
}

FileSource& Resources::files() { return *state().files; }

std::optional<std::string> Resources::locate(std::string_view path,
                                             const std::vector<std::string>& extensions) {
  auto& s = state();
  std::string key = cache_key(path, extensions);
  if (auto it = s.located.find(key); it != s.located.end()) return it->second;
  std::optional<std::string> found;
  // A path that climbs out of the content roots is not a resource.
  bool safe = path.find("..") == std::string_view::npos && !path.empty() && path.front() != '/';
  for (const auto& root : s.roots) {
    // Roots are the outer loop, so an earlier root wins whatever the extension: with {".ogg",
    // ".wav"}, x.wav in the first root beats x.ogg in the second.
    if (!safe || found) break;
    for (const auto& ext : extensions) {
      std::string candidate = root + "/" + std::string(path) + ext;
      if (s.files->exists(candidate)) {
        found = candidate;
        break;
      }
    }
  }
  s.located.emplace(key, found);
  return found;
}

std::vector<std::string> Resources::list(std::string_view folder, const std::string& extension) {
  auto& s = state();
  std::vector<std::string> out;
  if (folder.find("..") != std::string_view::npos || folder.empty() || folder.front() == '/') return out;
  for (const auto& root : s.roots)
    for (const std::string& name : s.files->list(root + "/" + std::string(folder))) {
      // The <= also drops a file named by the extension alone, which would leave an empty resource
      // name. With ".json", "EnemyHit.json" passes and is cut to "EnemyHit".
      if (name.size() <= extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        continue;
      out.push_back(std::string(folder) + "/" + name.substr(0, name.size() - extension.size()));
    }
  std::sort(out.begin(), out.end());
  // unique drops only neighbours that are equal, so the sort has to come first.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool Resources::exists(std::string_view path, const std::vector<std::string>& extensions) {
  return locate(path, extensions).has_value();
}

const std::string* Resources::bytes(std::string_view path, const std::vector<std::string>& extensions) {
  auto& s = state();
  std::string key = cache_key(path, extensions);
  if (auto it = s.blobs.find(key); it != s.blobs.end()) return it->second.get();
  auto file = locate(path, extensions);
  if (!file) return nullptr;
  auto data = s.files->read(*file);
  // A failed read stores nothing, so the next call tries the file again.
  if (!data) return nullptr;
  auto& slot = s.blobs[key];
  slot = std::make_unique<std::string>(std::move(*data));
  return slot.get();
}

std::optional<std::string> read_resource_once(std::string_view path, const std::vector<std::string>& extensions) {
  auto& s = state();
  std::string key = cache_key(path, extensions);
  if (auto it = s.blobs.find(key); it != s.blobs.end()) {
    // The bytes are moved out and the entry erased, so a pointer bytes() gave for this key is no
    // longer valid.
    std::optional<std::string> out(std::move(*it->second));
    s.blobs.erase(it);
    return out;
  }
  auto file = Resources::locate(path, extensions);
  if (!file) return std::nullopt;
  return s.files->read(*file);
}

// Bytes already in the cache also give nullopt: the caller then turns to read_resource_once(),
// which hands those over instead of opening the file a second time.
std::optional<std::string> resource_disk_file(std::string_view path, const std::vector<std::string>& extensions) {
  auto& s = state();
  // Only the machine's own files can be opened by name; another reader's paths are its own.
  if (!dynamic_cast<DiskFiles*>(s.files.get()) || s.blobs.count(cache_key(path, extensions))) return std::nullopt;
  return Resources::locate(path, extensions);
}

const std::string* Resources::text(std::string_view path) {
  auto& s = state();
  if (auto it = s.texts.find(path); it != s.texts.end()) return it->second.get();
  // Within one root a .json file hides a .txt file of the same name.
  auto file = locate(path, {".json", ".txt"});
  if (!file) return nullptr;
  auto data = s.files->read(*file);
  if (!data) return nullptr;
  auto& slot = s.texts[std::string(path)];
  slot = std::make_unique<std::string>(std::move(*data));
  return slot.get();
}

namespace {

// The JSON in a file's bytes, or the parser's complaint.
std::pair<std::unique_ptr<Json>, std::string> parse_json(const std::string& data) {
  try {
    return {std::make_unique<Json>(Json::parse(data)), ""};
  } catch (const nlohmann::json::parse_error& e) {
    return {nullptr, e.what()};
  }
}

}  // namespace

void Resources::read_ahead(std::string_view path) {
#ifndef __EMSCRIPTEN__
  auto& s = state();
  // Only the machine's own files are read from two threads at once; another reader may not allow it.
  if (!dynamic_cast<DiskFiles*>(s.files.get()) || s.jsons.count(path) || s.ahead.count(path)) return;
  auto file = locate(path, {".json"});
  if (!file) return;
  std::shared_ptr<FileSource> files = s.files;
  auto parsed = std::async(std::launch::async, [files, file = *file]() -> std::pair<std::unique_ptr<Json>, std::string> {
    auto data = files->read(file);
    if (!data) return {nullptr, ""};
    return parse_json(*data);
  });
  s.ahead.emplace(std::string(path), State::Ahead{*file, std::move(parsed)});
#else
  (void)path;
#endif
}

const Json* Resources::json(std::string_view path) {
  auto& s = state();
  if (auto it = s.jsons.find(path); it != s.jsons.end()) return it->second.get();
  std::optional<std::string> file;
  std::pair<std::unique_ptr<Json>, std::string> parsed;
#ifndef __EMSCRIPTEN__
  if (auto it = s.ahead.find(path); it != s.ahead.end()) {
    file = it->second.file;
    parsed = it->second.parsed.get();
    s.ahead.erase(it);
  }
#endif
  if (!file) {
    file = locate(path, {".json"});
    if (!file) return nullptr;
    auto data = s.files->read(*file);
    if (!data) return nullptr;
    parsed = parse_json(*data);
  }
  if (!parsed.first && parsed.second.empty()) return nullptr;  // the file went before it was read
  if (!parsed.first)
    throw ContentError("resource \"" + std::string(path) + "\" (" + *file + ") is not valid JSON: " + parsed.second);
  auto& slot = s.jsons[std::string(path)];
  slot = std::move(parsed.first);
  return slot.get();
}

void Resources::clear_cache() {
  auto& s = state();
#ifndef __EMSCRIPTEN__
  s.ahead.clear();  // waits for what is still being read
#endif
  s.texts.clear();
  s.jsons.clear();
  s.blobs.clear();
  s.located.clear();
}

}  // namespace engine

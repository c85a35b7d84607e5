// Resources by path: "Folder/Name" without extension, looked up under the content roots and cached.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Reads the bytes of a file. The desktop reads folders; a phone or a browser build swaps in its own.
class FileSource {
 public:
  virtual ~FileSource() = default;
  virtual std::optional<std::string> read(const std::string& file_path) = 0;
  virtual bool exists(const std::string& file_path) = 0;
  // The names of the files in a folder; a reader that cannot list folders lists none.
  virtual std::vector<std::string> list(const std::string& /*folder_path*/) { return {}; }
};

// The roots, the file reader and the caches belong to the current engine: a new engine reads its
// content afresh. Roots and a reader set while no engine runs are where every later engine starts.
class Resources {
 public:
  // The folders searched in order; the first that holds the path wins. Clears every cache.
  static void set_roots(std::vector<std::string> roots);
  static const std::vector<std::string>& roots();
  // Replaces the file reader (tests, Android assets, the browser's preloaded files).
  static void set_file_source(std::unique_ptr<FileSource> source);
  static FileSource& files();

  // The file that holds a resource: the first root and extension (in the order given) that exists.
  static std::optional<std::string> locate(std::string_view path, const std::vector<std::string>& extensions);
  // True when a resource with one of the extensions exists.
  static bool exists(std::string_view path, const std::vector<std::string>& extensions);

  // The resources in a folder of the content ("Prefab/Effect") with the extension (".json"), as
  // paths without it ("Prefab/Effect/EnemyHit"), sorted, each once whichever roots hold it.
  static std::vector<std::string> list(std::string_view folder, const std::string& extension);

  // The text of "path.json" or "path.txt", cached; nullptr when missing.
  static const std::string* text(std::string_view path);
  // The parsed JSON of "path.json", cached; nullptr when missing; ContentError naming the path when
  // it does not parse.
  static const Json* json(std::string_view path);
  // Starts reading and parsing "path.json" off the calling thread, where the platform has threads, so
  // that a later json(path) finds it parsed or waits only for the rest (a large table wanted by the
  // first frame, parsed while the window opens). Nothing happens without threads, for a path already
  // cached or asked ahead, or for a missing file; errors are told by json(path) as ever.
  static void read_ahead(std::string_view path);
  // Raw bytes of a resource with one of the extensions, cached; nullptr when missing.
  static const std::string* bytes(std::string_view path, const std::vector<std::string>& extensions);

  // Forgets everything cached (content reloaded in a test).
  static void clear_cache();
};

}  // namespace engine

/*
 * Asks the disk through std::filesystem and turns failures into plain answers: the calls get an
 * error_code, so a path that cannot be read gives false, "." or no names.
 */
#include "engine/folders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

bool is_folder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool is_file(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string program_folder() {
  // Linux names the running program in /proc; elsewhere the link is missing and "." serves.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return ".";
  return exe.parent_path().string();
}

bool make_folders(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Looks at the disk again, because create_directories also returns false when the folder was
  // already there.
  return is_folder(path);
}

std::vector<std::string> files_in(const std::string& path) {
  std::vector<std::string> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(path, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(it->path().filename().string());
  // A directory iterator gives the names in no set order.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine

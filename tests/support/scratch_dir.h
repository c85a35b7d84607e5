// A private folder for a test's files, removed when the test ends, with small file helpers.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Creation can fail without throwing, so test ok() before passing at() paths to put() and get().
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tailrun-scratch-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern then holds the real folder name; on failure
    // dir_ stays empty.
    if (::mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~ScratchDir() {
    // Collects removal errors that would otherwise be thrown from the destructor.
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  // With two owners, the first destroyed would delete the folder under the other.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  bool ok() const { return !dir_.empty(); }
  const std::string& path() const { return dir_; }
  std::string at(const std::string& name) const { return dir_ + "/" + name; }

  static void put(const std::string& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  // A file that can't be opened gives an empty string, just like an empty file.
  static std::string get(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string dir_;
};

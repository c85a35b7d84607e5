// A throw-away content folder for tests: files written into it shadow the game's own content.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources.h"

class TempContent {
 public:
  TempContent() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tailrun-test-XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data());
    engine::Resources::set_roots({dir_, TAILRUN_CONTENT_DIR});
  }
  ~TempContent() {
    engine::Resources::set_roots({TAILRUN_CONTENT_DIR});
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  // Writes `path` (relative, with extension) and forgets cached resources.
  void write(const std::string& path, const std::string& text) {
    std::filesystem::path p = std::filesystem::path(dir_) / path;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    engine::Resources::clear_cache();
  }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

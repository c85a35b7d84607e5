// Replays the fuzzer's seed corpus: every file either reads or is refused with nrbf::Error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "nrbf/nrbf.h"

namespace {

TEST(NrbfCorpus, EveryFileReadsOrIsRefusedCleanly) {
  const std::filesystem::path dir = std::filesystem::path(TAILRUN_SOURCE_DIR) / "fuzz" / "corpus" / "nrbf";
  // Stops the test here, because directory_iterator throws when its path is not a directory.
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int files = 0, read = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    ++files;
    try {
      // Only nrbf::Error is swallowed, so another exception type leaves the body and fails the
      // test. A refused file skips the increment below and counts in files alone.
      nrbf::read(bytes.str());
      ++read;
    } catch (const nrbf::Error&) {
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_GT(read, 0) << "the corpus should hold good streams as well as bad ones";
}

}  // namespace

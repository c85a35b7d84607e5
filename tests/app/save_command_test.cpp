// `tailrun save show` and `tailrun save import`: output, exit codes and one-line errors.
#include "app/save_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/core/save_format.h"
#include "game/core/save_json.h"

#include "../support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the save command in process against a scratch folder, with `SaveData` in that folder as the
// default save and string streams in place of the terminal. Each test gets a new fixture, so files
// left by one test are not seen by the next.
class SaveCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(scratch_.ok()); }

  std::string at(const std::string& name) const { return scratch_.at(name); }
  static void put(const std::string& path, const std::string& bytes) { ScratchDir::put(path, bytes); }
  static std::string get(const std::string& path) { return ScratchDir::get(path); }
  // Both streams are emptied first, so the checks after a call see the output of that call alone.
  int run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return run_save_command(args, at("SaveData"), out_, err_);
  }
  // The error output is exactly one line.
  void expect_one_line_error(const std::string& part) {
    // Counting line ends catches both a message without its final newline and one that spills over
    // several lines.
    const std::string e = err_.str();
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    EXPECT_NE(e.find(part), std::string::npos) << e;
    EXPECT_EQ(out_.str(), "");
  }

  ScratchDir scratch_;
  std::ostringstream out_, err_;
};

TEST_F(SaveCommandTest, ShowPrintsTheRecordAsOneJsonObject) {
  SaveData d;
  d.DiamondNum = 70;
  d.AnimalsDic["1"] = true;
  put(at("SaveData"), encode_save(d));
  ASSERT_EQ(run({"show"}), 0) << err_.str();
  EXPECT_EQ(out_.str(), save_to_json(d).dump() + "\n");
  // The default save still holds 70 diamonds, so a command that ignored its path argument would
  // print the wrong record.
  put(at("other"), encode_save(SaveData{}));
  ASSERT_EQ(run({"show", at("other")}), 0);
  EXPECT_EQ(out_.str(), save_to_json(SaveData{}).dump() + "\n");
}

TEST_F(SaveCommandTest, ImportWritesTheSaveThatShowPrints) {
  // The name is a three-byte UTF-8 character and the animals are listed as 2 before 1, so the
  // round trip covers text beyond ASCII and keys out of sorted order.
  const std::string json =
      "{\"PlayerName\":\"\xE7\x8E\xA9\",\"LanguageType\":1,\"DiamondNum\":5,\"BgVlu\":0.5,\"EffectVlu\":1,"
      "\"AnimalsDic\":{\"2\":true,\"1\":true},\"PermitLevel\":1,\"PermitExp\":0,\"PermitDic\":{},"
      "\"FreeDic\":{},\"HaveMaxLV\":0}";
  put(at("in.json"), json);
  ASSERT_EQ(run({"import", at("in.json")}), 0) << err_.str();
  EXPECT_EQ(decode_save(get(at("SaveData"))).AnimalsDic, (BoolDic{{"2", true}, {"1", true}}));
  ASSERT_EQ(run({"show"}), 0);
  // ordered_json compares the order of keys as well as their values, so `show` must print them in
  // the order of the imported text.
  EXPECT_EQ(nlohmann::ordered_json::parse(out_.str()), nlohmann::ordered_json::parse(json));

  // With a second path the import writes there instead, into a folder this test does not make
  // itself, and the bytes must equal those of the default save.
  ASSERT_EQ(run({"import", at("in.json"), at("sub/x.sav")}), 0) << err_.str();
  EXPECT_EQ(get(at("sub/x.sav")), get(at("SaveData")));
}

TEST_F(SaveCommandTest, ImportSetsAsideAFileItCannotRead) {
  put(at("SaveData"), "not a save");
  put(at("in.json"), save_to_json(SaveData{}).dump());
  // An unreadable old save does not fail the import: its bytes move to a numbered name, the new
  // save takes its place, and the move is reported on the error stream.
  ASSERT_EQ(run({"import", at("in.json")}), 0);
  EXPECT_EQ(get(at("SaveData.damaged-1")), "not a save");
  EXPECT_NE(err_.str().find("moved to"), std::string::npos);
}

TEST_F(SaveCommandTest, ErrorsAreOneLineAndExitOne) {
  // The line break inside the content would show up in the error if the command quoted the file as
  // it is.
  put(at("SaveData"), "garbage\nwith lines");
  EXPECT_EQ(run({"show"}), 1);
  expect_one_line_error("not a save record");
  EXPECT_EQ(run({"show", at("missing")}), 1);
  expect_one_line_error("cannot open");
  put(at("empty"), "");
  EXPECT_EQ(run({"show", at("empty")}), 1);
  expect_one_line_error("the file is empty");
  // Opening a fifo for reading normally blocks until a writer appears, and none does here, so the
  // command has to look at the file type first or the test would hang.
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  EXPECT_EQ(run({"show", at("fifo")}), 1);  // refused at once, never waited on
  expect_one_line_error("not a regular file");

  const std::vector<std::pair<std::string, std::string>> bad_json = {
      {"{\"PlayerName\":", "is not valid JSON"},
      {"{\"PlayerName\":\"a\",\"PlayerName\":\"b\"}", "the key \"PlayerName\" comes twice"},
      {"[]", "must be a JSON object"},
      {"{\"DiamondNum\":1}", "missing key"},
  };
  // `SaveData` still holds the garbage from above, so an import that set the old file aside before
  // checking its input would leave the `.damaged-1` file tested for below.
  for (const auto& [text, message] : bad_json) {
    put(at("bad.json"), text);
    EXPECT_EQ(run({"import", at("bad.json")}), 1) << text;
    expect_one_line_error(message);
  }
  EXPECT_FALSE(fs::exists(at("SaveData.damaged-1")));  // nothing was written
}

TEST_F(SaveCommandTest, BadUsageExitsTwo) {
  // No command, an unknown one, too many paths for `show`, then none and three for `import`. Usage
  // mistakes exit with 2, which keeps them apart from the failures above that exit with 1.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {}, {"list"}, {"show", "a", "b"}, {"import"}, {"import", "a", "b", "c"}}) {
    EXPECT_EQ(run(args), 2);
    EXPECT_NE(err_.str().find("usage: tailrun save"), std::string::npos);
  }
}

}  // namespace

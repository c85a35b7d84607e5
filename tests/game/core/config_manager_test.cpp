// Reading the data tables: records by id, file order, number kinds, and errors that say where.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../support/temp_content.h"
#include "game/core/ConfigManager.h"

namespace {

// Tables written into a private content folder; the game's own tables are out of reach, so a table
// missing here is missing for the reader too.
class ConfigTables : public ::testing::Test {
 protected:
  // Members are built before this body runs, so `content` already has its folder although it is
  // declared last.
  ConfigTables() { engine::Resources::set_roots({content.dir()}); }

  // Write a table before its first read: once parsed it is kept, and a later write goes unseen
  // until the cache is cleared.
  void table(const std::string& name, const std::string& json) {
    content.write("Config/" + name + ".json", json);
  }

  // The error text of `read`, or a failure when it does not throw ConfigError.
  template <class F>
  std::string error_of(F read) {
    // Just ConfigError is caught. An exception of another type leaves this function and fails the
    // test by itself, so a wrong error type is not mistaken for a right one.
    try {
      read();
    } catch (const ConfigError& e) {
      return e.what();
    }
    // This failure is not fatal: the caller goes on with an empty text, which then fails its
    // Mentions check as well.
    ADD_FAILURE() << "no ConfigError";
    return {};
  }

  // GoogleTest builds a new fixture for each test, so each starts with a content folder of its
  // own.
  TempContent content;
};

::testing::AssertionResult Mentions(const std::string& message, const std::vector<std::string>& parts) {
  // Plain substring search in any order; the first part not found ends it and is the one reported.
  for (const auto& p : parts)
    if (message.find(p) == std::string::npos)
      return ::testing::AssertionFailure() << "\"" << message << "\" does not mention " << p;
  return ::testing::AssertionSuccess();
}

TEST_F(ConfigTables, RecordIsFoundByItsKeyWhateverItsPlaceInTheFile) {
  // The ids have gaps and run backwards, so a lookup by position would show: the third entry is
  // Cat, while key 3 is Fox.
  table("Animals", R"({"5": {"Animal": "Pig"}, "3": {"Animal": "Fox"}, "1": {"Animal": "Cat"}})");
  ConfigRecord r = ConfigManager::GetConfigById("Animals", 3);
  EXPECT_EQ(r.GetString("Animal"), "Fox");
  EXPECT_EQ(r.Id(), 3);
  EXPECT_EQ(r.Table(), "Animals");
  // The raw record is the inner object alone; its key is available through Id() and not among the
  // fields.
  EXPECT_EQ(r.Raw(), engine::Json::parse(R"({"Animal": "Fox"})"));
}

TEST_F(ConfigTables, WholeTableAndIdsKeepFileOrder) {
  // The order 2, 1, 10 is neither numeric (1, 2, 10) nor alphabetical (1, 10, 2), so sorting of
  // either kind would fail the checks below.
  table("Permit", R"({"2": {"Exp": 20}, "1": {"Exp": 10}, "10": {"Exp": 99}})");
  const engine::Json& all = ConfigManager::GetAllConfig("Permit");
  std::vector<std::string> keys;
  for (auto it = all.begin(); it != all.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"2", "1", "10"}));
  EXPECT_EQ(ConfigManager::Ids("Permit"), (std::vector<int>{2, 1, 10}));
}

TEST_F(ConfigTables, NumbersReadAsTheKindTheGameAsksFor) {
  // Fractions are cut towards zero, not rounded down: 1.9 gives 1, -1.9 gives -1 and -0.5 gives 0.
  // "big" and "low" are the two ends of a 32-bit int and must still pass.
  table("Nums", R"({"1": {"frac": 1.9, "neg": -1.9, "whole": 7, "big": 2147483647, "low": -2147483648,
                         "zero": -0.5, "text": "3"}})");
  ConfigRecord r = ConfigManager::GetConfigById("Nums", 1);
  // The lowest int is spelled -2147483647 - 1 because the literal 2147483648 does not fit an int,
  // even with a minus in front.
  struct Case {
    const char* field;
    int as_int;
    float as_float;
  } cases[] = {{"frac", 1, 1.9f},
               {"neg", -1, -1.9f},
               {"whole", 7, 7.0f},
               {"big", 2147483647, 2147483647.0f},
               {"low", -2147483647 - 1, -2147483648.0f},
               {"zero", 0, -0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(r.GetInt(c.field), c.as_int);
    // A float cannot hold 2147483647 exactly and stores 2147483648, so the expected value is
    // rounded in the same way as the one read.
    EXPECT_FLOAT_EQ(r.GetFloat(c.field), c.as_float);
  }
  // Has asks about presence alone: "text" counts although it holds a string.
  EXPECT_TRUE(r.Has("text"));
  EXPECT_FALSE(r.Has("nothing"));
}

TEST_F(ConfigTables, WrongKindsAndMissingFieldsNameTableRecordAndField) {
  // "huge" is 2 to the power 32, too big for an int as a whole number; "far" and "below" leave the
  // int range as reals. Converting such a real to int is undefined in C++, so the range has to be
  // checked before the conversion.
  table("Enemy", R"({"4": {"name": "Beetle", "blood": "lots", "level": null, "flag": true,
                          "huge": 4294967296, "far": 1e30, "below": -3e9, "list": [1]}})");
  ConfigRecord r = ConfigManager::GetConfigById("Enemy", 4);
  struct Case {
    const char* what;
    // The lambdas hold `r` by reference and run later, inside error_of, so a throw happens where
    // it can be caught and not while the array is built.
    std::function<void()> read;
    const char* field;
  } cases[] = {
      {"text read as integer", [&] { r.GetInt("blood"); }, "blood"},
      {"text read as real", [&] { r.GetFloat("blood"); }, "blood"},
      {"number read as text", [&] { r.GetString("huge"); }, "huge"},
      {"null read as integer", [&] { r.GetInt("level"); }, "level"},
      {"boolean read as real", [&] { r.GetFloat("flag"); }, "flag"},
      {"array read as text", [&] { r.GetString("list"); }, "list"},
      {"integer beyond int", [&] { r.GetInt("huge"); }, "huge"},
      {"real beyond int", [&] { r.GetInt("far"); }, "far"},
      {"real below int", [&] { r.GetInt("below"); }, "below"},
      {"missing field", [&] { r.GetInt("damage"); }, "damage"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Mentions(error_of(c.read), {"\"Enemy\"", "record 4", std::string("\"") + c.field + "\""}));
  }
  // A real read of a huge integer is still a number.
  EXPECT_FLOAT_EQ(r.GetFloat("huge"), 4294967296.0f);
}

// A field the game's table rules know is read only inside its range; the error names the range.
TEST_F(ConfigTables, RuledFieldsAreHeldToTheirRange) {
  // The values sit at or near the limits: Level 5 passes and 6 fails, ActiveSkill 37 passes and 38
  // fails, AttackInterval fails at 0 as well as at -1, yet CD may be 0. Damage 1e39 is a valid
  // JSON number but more than a float can hold, whose maximum is about 3.4e38.
  table("Animals", R"({"3": {"AttackInterval": 0, "CD": 5, "Level": 6, "ActiveSkill": 37, "Damage": 1e39},
                       "4": {"AttackInterval": -1, "CD": 0, "Level": 5, "ActiveSkill": 38}})");
  table("Permit", R"({"1": {"Exp": -5}, "2": {"Exp": 2147483647}})");
  struct Case {
    const char* table;
    int id;
    const char* field;
    // `real` picks the getter, GetFloat or GetInt; `ok` says whether the read must succeed.
    bool real;
    bool ok;
  } cases[] = {{"Animals", 3, "AttackInterval", true, false}, {"Animals", 4, "AttackInterval", true, false},
               {"Animals", 3, "CD", true, true},              {"Animals", 4, "CD", true, true},
               {"Animals", 3, "Level", false, false},         {"Animals", 4, "Level", false, true},
               {"Animals", 3, "ActiveSkill", false, true},    {"Animals", 4, "ActiveSkill", false, false},
               {"Animals", 3, "Damage", true, false},         {"Permit", 1, "Exp", false, false},
               {"Permit", 2, "Exp", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.id) + " " + c.field);
    ConfigRecord r = ConfigManager::GetConfigById(c.table, c.id);
    // error_of would report a failure for the reads that are meant to succeed, so the text is
    // gathered by hand and stays empty when nothing is thrown.
    std::string err;
    try {
      // Both branches are cast to void because the value does not matter, just whether reading it
      // throws.
      c.real ? void(r.GetFloat(c.field)) : void(r.GetInt(c.field));
    } catch (const ConfigError& e) {
      err = e.what();
    }
    if (c.ok) {
      EXPECT_EQ(err, "");
    } else {
      EXPECT_TRUE(Mentions(err, {std::string("\"") + c.table + "\"", "record " + std::to_string(c.id),
                                 std::string("\"") + c.field + "\"", "range"}));
    }
  }
}

TEST_F(ConfigTables, MissingOrMalformedTablesAndRecordsAreConfigErrors) {
  // Each table is bad in one way: a record that is a string, text that breaks off inside an
  // object, an array at the top, and a padded key. Record 1 of "Prop" is sound, so the errors for
  // 2 and 6 concern those records and not the table.
  table("Prop", R"({"1": {"prop": "BloodBag"}, "2": "DamageArea"})");
  table("Broken", R"({"1": {"prop": )");
  table("List", R"([{"prop": "BloodBag"}])");
  table("Keys", R"({"1": {}, "07": {}})");
  struct Case {
    const char* what;
    std::function<void()> read;
    // Errors about a whole table need to name just the table; those about a record must give its
    // number too.
    std::vector<std::string> mentions;
  } cases[] = {
      {"missing table", [] { ConfigManager::GetAllConfig("Nothing"); }, {"\"Nothing\""}},
      {"missing table by id", [] { ConfigManager::GetConfigById("Nothing", 1); }, {"\"Nothing\""}},
      {"missing record", [] { ConfigManager::GetConfigById("Prop", 6); }, {"\"Prop\"", "record 6"}},
      {"record that is not an object",
       [] { ConfigManager::GetConfigById("Prop", 2); },
       {"\"Prop\"", "record 2"}},
      {"table that does not parse", [] { ConfigManager::GetAllConfig("Broken"); }, {"\"Broken\""}},
      {"table that is not an object", [] { ConfigManager::GetConfigById("List", 1); }, {"\"List\""}},
      {"key that is not a plain id", [] { ConfigManager::Ids("Keys"); }, {"\"Keys\"", "\"07\""}},
      {"record made from nothing", [] { ConfigRecord("Prop", 9, nullptr); }, {"\"Prop\"", "record 9"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(Mentions(error_of(c.read), c.mentions));
  }
  // Callers that guard against any bad content catch these as content errors.
  EXPECT_THROW(ConfigManager::GetConfigById("Prop", 6), engine::ContentError);
  // Ids are never looked up by a padded key: "07" is not record 7.
  EXPECT_THROW(ConfigManager::GetConfigById("Keys", 7), ConfigError);
}

TEST_F(ConfigTables, TableStaysParsedAfterFirstUse) {
  table("Enemy", R"({"1": {"blood": 100}})");
  // The address is kept as well as the value: the same pointer later shows that the table was not
  // parsed again into a new object.
  const engine::Json* first = &ConfigManager::GetAllConfig("Enemy");
  EXPECT_EQ(ConfigManager::GetConfigById("Enemy", 1).GetInt("blood"), 100);
  // Rewrite the file behind the cache's back: readers keep the table they parsed.
  std::ofstream(std::filesystem::path(content.dir()) / "Config/Enemy.json", std::ios::binary)
      << R"({"1": {"blood": 5}})";
  // The file now says 5, so a read that went back to the disk would show here as a new address or
  // a changed value.
  EXPECT_EQ(&ConfigManager::GetAllConfig("Enemy"), first);
  EXPECT_EQ(ConfigManager::GetConfigById("Enemy", 1).GetInt("blood"), 100);
  // Reloading content is the one way to see new tables.
  engine::Resources::clear_cache();
  // The record is looked up afresh and not through `first`, which points into the table parsed
  // before the reload.
  EXPECT_EQ(ConfigManager::GetConfigById("Enemy", 1).GetInt("blood"), 5);
}

}  // namespace

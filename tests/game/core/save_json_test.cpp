// The save tool's JSON: field order, numbers that read back as the same floats, strict validation.
#include <gtest/gtest.h>

#include <limits>

#include "game/core/save_json.h"

namespace {

using Json = nlohmann::ordered_json;

// Checks the conversion between SaveData and ordered JSON in both directions. One filled record,
// built here, serves as the known good input: it is compared as dumped text, read back into an
// equal struct, and then spoiled in one place per case, which must end in a SaveFormatError whose
// message says what was wrong. PermitDic is left unset so that an empty map is covered too.
SaveData sample() {
  SaveData d;
  d.PlayerName = "\xE5\xB0\x8F\xE6\x98\x8E";
  d.LanguageType = LanguageType::English;
  d.DiamondNum = -30;
  d.BgVlu = 0.3f;
  d.EffectVlu = 1;
  d.AnimalsDic = {{"3", true}, {"1", true}};
  d.PermitLevel = 2;
  d.PermitExp = 40;
  d.FreeDic = {{"2", false}};
  d.HaveMaxLV = 7;
  return d;
}

TEST(SaveJson, ListsTheFieldsInOrderWithMapsAsObjects) {
  // The text is compared whole, so order counts: AnimalsDic must keep "3" before "1" as inserted,
  // not sorted.
  EXPECT_EQ(
      save_to_json(sample()).dump(),
      "{\"PlayerName\":\"\xE5\xB0\x8F\xE6\x98\x8E\",\"LanguageType\":1,\"DiamondNum\":-30,\"BgVlu\":0.3,"
      "\"EffectVlu\":1.0,\"AnimalsDic\":{\"3\":true,\"1\":true},\"PermitLevel\":2,\"PermitExp\":40,"
      "\"PermitDic\":{},\"FreeDic\":{\"2\":false},\"HaveMaxLV\":7}");
}

TEST(SaveJson, RoundTripsAndKeepsEveryFloat) {
  EXPECT_EQ(save_from_json(save_to_json(sample())), sample());
  // The shortest text that reads back as the same float, however many digits that takes.
  for (float f : {0.0f, 0.1f, 0.7f, 1.0f / 3.0f, 1.00000012f, 1e-40f, std::numeric_limits<float>::max()}) {
    SaveData d;
    d.BgVlu = f;
    const Json j = save_to_json(d);
    // Going through dump and parse puts the printed digits to the test, not just the value in
    // memory: 1.00000012f is the next float after 1, and 1e-40f is subnormal.
    EXPECT_EQ(save_from_json(Json::parse(j.dump())).BgVlu, f) << j["BgVlu"].dump();
  }
  SaveData d;
  d.EffectVlu = 0.7f;
  // Widened to double, 0.7f would print as 0.699999988079071.
  EXPECT_EQ(save_to_json(d)["EffectVlu"].dump(), "0.7");
}

TEST(SaveJson, RefusesJsonThatIsNoSaveNamingTheKey) {
  const Json good = save_to_json(sample());
  auto with = [&](const char* key, Json value) {
    Json j = good;
    j[key] = std::move(value);
    return j;
  };
  Json missing = good;
  missing.erase("HaveMaxLV");
  // The integer limits are tried one step outside: 2147483648 is 2^31. PermitExp 40.0 equals the
  // good value, so only its type can be refused, and 1e300 is finite as a double but above the
  // largest float, about 3.4e38.
  const std::vector<std::tuple<const char*, Json, const char*>> cases = {
      {"an array", Json::array(), "must be a JSON object"},
      {"an unknown key", with("Diamonds", 3), "unknown key \"Diamonds\""},
      {"a missing key", missing, "missing key \"HaveMaxLV\""},
      {"a number for a name", with("PlayerName", 5), "\"PlayerName\" must be a string"},
      {"a language past English", with("LanguageType", 2),
       "\"LanguageType\" must be 0 (Chinese) or 1 (English)"},
      {"a language by name", with("LanguageType", "English"), "\"LanguageType\" must be an integer"},
      {"a fraction of a diamond", with("DiamondNum", 1.5), "\"DiamondNum\" must be an integer"},
      {"a whole number written as a real", with("PermitExp", 40.0), "\"PermitExp\" must be an integer"},
      {"more than 32 bits", with("PermitLevel", 2147483648LL), "\"PermitLevel\" must be an integer from"},
      {"less than 32 bits", with("HaveMaxLV", -2147483649LL), "\"HaveMaxLV\" must be an integer from"},
      {"a huge unsigned", with("DiamondNum", 18446744073709551615ULL),
       "\"DiamondNum\" must be an integer from"},
      {"a volume as text", with("BgVlu", "0.5"), "\"BgVlu\" must be a finite number"},
      {"a volume past float", with("EffectVlu", 1e300), "\"EffectVlu\" must be a finite number"},
      {"a map as a list", with("AnimalsDic", Json::array({"1"})), "\"AnimalsDic\" must be an object"},
      {"a map of numbers", with("FreeDic", Json{{"1", 1}}), "\"FreeDic\".\"1\" must be true or false"},
  };
  for (const auto& [name, json, message] : cases) {
    try {
      save_from_json(json);
      ADD_FAILURE() << name << ": accepted";
    } catch (const SaveFormatError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << name << ": " << e.what();
    }
  }
}

}  // namespace

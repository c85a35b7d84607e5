/*
 * Shows a SaveData as a JSON object and reads such an object back. save_to_json writes the members
 * one by one, shortening floats so that they read well and still return to the same value.
 * save_from_json first settles the set of keys, then converts each value through a helper that
 * checks type and range and names the key when it refuses. Both directions and kJsonKeys list the
 * same names, so a new member belongs in all three.
 */
#include "game/core/save_json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// The shortest text that reads back as the same float, as a JSON number.
double json_number(float f, const char* key) {
  // JSON has no way to write NaN or infinity, so stop here instead of producing something that
  // cannot be read back.
  if (!std::isfinite(f)) throw SaveFormatError(std::string("\"") + key + "\" is not a finite number");
  char text[32];
  // Nine significant digits are enough to identify any float, so the loop ends with a matching
  // text. For 0.1f one digit already does: "0.1" reads back as the same float, whereas widening it
  // directly would show 0.10000000149011612.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(text, nullptr) == f) break;
  }
  // Parsed again as a double so that the JSON library prints the short form.
  return std::strtod(text, nullptr);
}

nlohmann::ordered_json dictionary_json(const BoolDic& dic) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [key, value] : dic) j[key] = value;
  return j;
}

// Used both to refuse unknown keys and to find missing ones.
const char* const kJsonKeys[] = {"PlayerName", "LanguageType", "DiamondNum",  "BgVlu",
                                 "EffectVlu",  "AnimalsDic",   "PermitLevel", "PermitExp",
                                 "PermitDic",  "FreeDic",      "HaveMaxLV"};

// The key is put between quotes, so json_dictionary passes a path with inner quotes, giving
// "FreeDic"."name". Long values are cut to 37 characters plus three dots, 40 in all.
[[noreturn]] void bad_json(const std::string& key, const std::string& what,
                           const nlohmann::ordered_json& got) {
  std::string shown = got.dump();
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  throw SaveFormatError("\"" + key + "\" " + what + ", got " + shown);
}

int32_t json_int32(const nlohmann::ordered_json& j, const std::string& key) {
  constexpr int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  const char* what = "must be an integer from -2147483648 to 2147483647";
  // Unsigned values are tested first, because one above the 64-bit signed range would wrap if read
  // as int64_t. Numbers with a fraction or exponent, such as 3.0, count as floats and are refused.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(hi)) bad_json(key, what, j);
    return static_cast<int32_t>(j.get<uint64_t>());
  }
  if (!j.is_number_integer()) bad_json(key, what, j);
  const int64_t n = j.get<int64_t>();
  if (n < lo || n > hi) bad_json(key, what, j);
  return static_cast<int32_t>(n);
}

float json_float(const nlohmann::ordered_json& j, const std::string& key) {
  const char* what = "must be a finite number";
  if (!j.is_number()) bad_json(key, what, j);
  const double d = j.get<double>();
  // Past the largest float by less than half a step still rounds to it, as the text of that float does.
  const double largest = std::numeric_limits<float>::max();
  // Steps between the largest floats are 2^104, so half a step is 2^103. The bound itself is
  // refused, as it would round up to infinity.
  if (!std::isfinite(d) || std::fabs(d) >= largest + std::ldexp(1.0, 103)) bad_json(key, what, j);
  // The largest float is shown as 3.4028235e+38, slightly above its true value, so bring it back
  // to the limit before narrowing.
  if (std::fabs(d) > largest) return static_cast<float>(std::copysign(largest, d));
  return static_cast<float>(d);
}

BoolDic json_dictionary(const nlohmann::ordered_json& j, const std::string& key) {
  if (!j.is_object()) bad_json(key, "must be an object of true and false", j);
  std::vector<BoolDic::value_type> entries;
  for (const auto& [name, value] : j.items()) {
    if (!value.is_boolean()) bad_json(key + "\".\"" + name, "must be true or false", value);
    entries.emplace_back(name, value.get<bool>());
  }
  return BoolDic(std::move(entries));
}

}  // namespace

nlohmann::ordered_json save_to_json(const SaveData& d) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["PlayerName"] = d.PlayerName;
  j["LanguageType"] = static_cast<int32_t>(d.LanguageType);
  j["DiamondNum"] = d.DiamondNum;
  j["BgVlu"] = json_number(d.BgVlu, "BgVlu");
  j["EffectVlu"] = json_number(d.EffectVlu, "EffectVlu");
  j["AnimalsDic"] = dictionary_json(d.AnimalsDic);
  j["PermitLevel"] = d.PermitLevel;
  j["PermitExp"] = d.PermitExp;
  j["PermitDic"] = dictionary_json(d.PermitDic);
  j["FreeDic"] = dictionary_json(d.FreeDic);
  j["HaveMaxLV"] = d.HaveMaxLV;
  return j;
}

SaveData save_from_json(const nlohmann::ordered_json& j) {
  if (!j.is_object())
    throw SaveFormatError("a save must be a JSON object, got " + std::string(j.type_name()));
  // Unknown keys are looked for before missing ones, so a misspelt key is reported by the name the
  // user typed.
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* k : kJsonKeys) known = known || key == k;
    if (!known) throw SaveFormatError("unknown key \"" + key + "\"");
  }
  for (const char* k : kJsonKeys) {
    if (!j.contains(k)) throw SaveFormatError(std::string("missing key \"") + k + "\"");
  }
  SaveData d;
  // From here on at() finds its key, since the loop above has checked them all.
  const auto& name = j.at("PlayerName");
  if (!name.is_string()) bad_json("PlayerName", "must be a string", name);
  d.PlayerName = name.get<std::string>();
  const auto& language = j.at("LanguageType");
  const int32_t lang = json_int32(language, "LanguageType");
  if (lang != 0 && lang != 1) bad_json("LanguageType", "must be 0 (Chinese) or 1 (English)", language);
  d.LanguageType = static_cast<::LanguageType>(lang);
  d.DiamondNum = json_int32(j.at("DiamondNum"), "DiamondNum");
  d.BgVlu = json_float(j.at("BgVlu"), "BgVlu");
  d.EffectVlu = json_float(j.at("EffectVlu"), "EffectVlu");
  d.AnimalsDic = json_dictionary(j.at("AnimalsDic"), "AnimalsDic");
  d.PermitLevel = json_int32(j.at("PermitLevel"), "PermitLevel");
  d.PermitExp = json_int32(j.at("PermitExp"), "PermitExp");
  d.PermitDic = json_dictionary(j.at("PermitDic"), "PermitDic");
  d.FreeDic = json_dictionary(j.at("FreeDic"), "FreeDic");
  d.HaveMaxLV = json_int32(j.at("HaveMaxLV"), "HaveMaxLV");
  return d;
}

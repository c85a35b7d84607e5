// The save file's bytes: exactly what the .NET formatter writes for the game's SaveData, record by
// record; round trips; the formatter's legitimate variations accepted; damaged and hostile files refused.
#include "game/core/save_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <tuple>

#include "../../libs/nrbf/nrbf_bytes.h"
#include "nrbf/nrbf.h"

namespace {

using namespace nrbf_test;

// The strings below are built from one another while the program starts, in the order they stand
// here. Each must stay after the ones it uses.
const std::string kCorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kArgs = "[[System.String, " + kCorlib + "],[System.Boolean, " + kCorlib + "]]";
const std::string kDictionary = "System.Collections.Generic.Dictionary`2" + kArgs;
const std::string kPair = "System.Collections.Generic.KeyValuePair`2" + kArgs;
const std::string kComparer =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + kCorlib + "]]";
const std::string kGameLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// SerializationHeader, the game's BinaryLibrary and the SaveData class record: the same in every save.
Records save_head() {
  // The order matters: the type codes, the extra type information and later the values follow
  // these names one for one, and the 11 in the record is their count.
  const char* names[] = {"PlayerName",  "LanguageType", "DiamondNum", "BgVlu",   "EffectVlu", "AnimalsDic",
                         "PermitLevel", "PermitExp",    "PermitDic",  "FreeDic", "HaveMaxLV"};
  // Record type 5 is a class with its library, and 1 is its object id. The header below names the
  // same 1 as the root of the graph.
  std::string cls = u8(5) + i32(1) + lps("SaveData") + i32(11);
  for (const char* n : names) cls += lps(n);
  // String, Class, Primitive x3, SystemClass, Primitive x2, SystemClass x2, Primitive
  cls += u8(1) + u8(4) + u8(0) + u8(0) + u8(0) + u8(3) + u8(0) + u8(0) + u8(3) + u8(3) + u8(0);
  cls += lps("LanguageType") + i32(2);                 // LanguageType: a class of library 2
  cls += u8(8) + u8(11) + u8(11);                      // Int32, Single, Single
  cls += lps(kDictionary) + u8(8) + u8(8);             // AnimalsDic, Int32, Int32
  cls += lps(kDictionary) + lps(kDictionary) + u8(8);  // PermitDic, FreeDic, Int32
  cls += i32(2);                                       // the class's library
  // After the record type come the root id 1, the header id -1 and the format version 1.0.
  return {{"SerializationHeader", u8(0) + i32(1) + i32(-1) + i32(1) + i32(0)},
          {"BinaryLibrary", u8(12) + i32(2) + lps(kGameLibrary)},
          {"ClassWithMembersAndTypes SaveData", cls}};
}

// PlayerName inline, then the enum as a nested class record of its own with a negative id.
Records save_members_head(const std::string& name, int32_t language) {
  // Ids come from one counter: 1 is the root, 2 the library, 3 this string, and the enum takes 4,
  // negated because it is a value type. The dictionaries go on with 5, 6 and 7.
  return {
      {"BinaryObjectString PlayerName", u8(6) + i32(3) + lps(name)},
      {"ClassWithMembersAndTypes LanguageType", u8(5) + i32(-4) + lps("LanguageType") + i32(1) +
                                                    lps("value__") + u8(0) + u8(8) + i32(2) + i32(language)}};
}

// Builds the metadata only; the caller appends the values. The pair array is a fourth member that
// exists only when the dictionary has entries, so an empty and a filled dictionary are different
// classes to the format.
std::string dictionary_class(int32_t id, bool with_pairs) {
  std::string s = u8(4) + i32(id) + lps(kDictionary) + i32(with_pairs ? 4 : 3) + lps("Version") +
                  lps("Comparer") + lps("HashSize");
  if (with_pairs) s += lps("KeyValuePairs");
  // All type codes come first, then the extra information for the members in the same order: Int32
  // for Version, the comparer's class name, Int32 for HashSize, and the array's class name if
  // there is one.
  s += u8(0) + u8(3) + u8(0);
  if (with_pairs) s += u8(3);
  s += u8(8) + lps(kComparer) + u8(8);
  if (with_pairs) s += lps(kPair + "[]");
  return s;
}

std::string pair_class(int32_t id) {
  // Two type codes, string and primitive, are followed by a single piece of extra information,
  // Boolean for the value, because a string needs none.
  return u8(4) + i32(id) + lps(kPair) + i32(2) + lps("key") + lps("value") + u8(1) + u8(0) + u8(1);
}

TEST(SaveFormat, DefaultRecordIsWhatTheFormatterWrites) {
  Records r = save_head();
  for (auto& m : save_members_head("", 0)) r.push_back(m);
  // A fresh record has both volumes at full, 1, and not at zero.
  r.push_back({"DiamondNum, BgVlu, EffectVlu", i32(0) + f32(1) + f32(1)});
  // The dictionary itself comes only after the whole root record, so this reference points forward
  // to an id not yet seen.
  r.push_back({"AnimalsDic reference", u8(9) + i32(5)});
  r.push_back({"PermitLevel, PermitExp", i32(1) + i32(0)});
  r.push_back({"PermitDic, FreeDic references", u8(9) + i32(6) + u8(9) + i32(7)});
  r.push_back({"HaveMaxLV", i32(0)});
  // Empty dictionaries have no pair array; the second and third reuse the first one's metadata, and
  // all three share one comparer object.
  r.push_back({"SystemClassWithMembersAndTypes AnimalsDic",
               dictionary_class(5, false) + i32(0) + u8(9) + i32(8) + i32(0)});
  // A ClassWithId record gives its own id, 6, then the id whose metadata it borrows, 5, and then
  // just the values: Version 0, the comparer 8, HashSize 0.
  r.push_back({"ClassWithId PermitDic", u8(1) + i32(6) + i32(5) + i32(0) + u8(9) + i32(8) + i32(0)});
  r.push_back({"ClassWithId FreeDic", u8(1) + i32(7) + i32(5) + i32(0) + u8(9) + i32(8) + i32(0)});
  // The comparer has no members, so its record ends with a member count of 0 and no values follow.
  r.push_back({"SystemClassWithMembersAndTypes comparer", u8(4) + i32(8) + lps(kComparer) + i32(0)});
  r.push_back({"MessageEnd", u8(11)});
  expect_records(encode_save(SaveData{}), r);
}

SaveData filled_record() {
  SaveData d;
  d.PlayerName = "\xE5\xB0\x8F\xE6\x98\x8E Zo\xC3\xAB \xF0\x9F\x90\xBE";  // CJK, Latin-1 and an emoji
  d.LanguageType = LanguageType::English;
  d.DiamondNum = 1234;
  d.BgVlu = 0.5f;
  d.EffectVlu = 0.25f;
  // The keys are neither in text nor in number order on purpose. The expected stream lists the
  // pairs as 1, 3, 12, 7, so the encoder must keep the order in which they were added.
  d.AnimalsDic = {{"1", true}, {"3", true}, {"12", true}, {"7", true}};
  d.PermitLevel = 3;
  d.PermitExp = 40;
  d.PermitDic = {{"1", true}};
  d.HaveMaxLV = 4;
  return d;
}

TEST(SaveFormat, FilledRecordIsWhatTheFormatterWrites) {
  const SaveData d = filled_record();
  Records r = save_head();
  // English is stored as 1, the enum's underlying value.
  for (auto& m : save_members_head(d.PlayerName, 1)) r.push_back(m);
  r.push_back({"DiamondNum, BgVlu, EffectVlu", i32(1234) + f32(0.5f) + f32(0.25f)});
  r.push_back({"AnimalsDic reference", u8(9) + i32(5)});
  r.push_back({"PermitLevel, PermitExp", i32(3) + i32(40)});
  r.push_back({"PermitDic, FreeDic references", u8(9) + i32(6) + u8(9) + i32(7)});
  r.push_back({"HaveMaxLV", i32(4)});
  // Four additions grow the buckets from 3 to 7. Each lookup of the shared comparer moves the id
  // counter on (8, then 10 is skipped for it, then 12), so the arrays get 9 and 11.
  r.push_back({"AnimalsDic", dictionary_class(5, true) + i32(4) + u8(9) + i32(8) + i32(7) + u8(9) + i32(9)});
  // One entry gives Version 1 and the smallest bucket count, 3. The borrowed metadata of id 5 has
  // the KeyValuePairs member, so a reference to array 11 has to follow.
  r.push_back({"PermitDic reuses the metadata",
               u8(1) + i32(6) + i32(5) + i32(1) + u8(9) + i32(8) + i32(3) + u8(9) + i32(11)});
  // Metadata can be borrowed only from a class with the same members. FreeDic is empty and lacks
  // KeyValuePairs, so it cannot use id 5 as it does in the default record.
  r.push_back({"FreeDic has one member fewer, so full metadata",
               dictionary_class(7, false) + i32(0) + u8(9) + i32(8) + i32(0)});
  r.push_back({"comparer", u8(4) + i32(8) + lps(kComparer) + i32(0)});
  // The fields are the array's id 9, its kind (single-dimensional), rank 1, length 4, and the
  // element type, a system class given by name.
  const std::string pair_array = u8(7) + i32(9) + u8(0) + i32(1) + i32(4) + u8(3) + lps(kPair);
  r.push_back({"BinaryArray AnimalsDic pairs", pair_array});
  // Pairs are value types written inline with negative ids; their keys get the positive ids between.
  r.push_back({"pair 1", pair_class(-13) + u8(6) + i32(14) + lps("1") + u8(1)});
  // Ids go on counting across pairs and keys: the first pair took 13 and its key 14, so this pair
  // is -15 and its key 16. The -13 in between names the pair whose metadata is reused.
  r.push_back({"pair 3", u8(1) + i32(-15) + i32(-13) + u8(6) + i32(16) + lps("3") + u8(1)});
  r.push_back({"pair 12", u8(1) + i32(-17) + i32(-13) + u8(6) + i32(18) + lps("12") + u8(1)});
  r.push_back({"pair 7", u8(1) + i32(-19) + i32(-13) + u8(6) + i32(20) + lps("7") + u8(1)});
  r.push_back(
      {"BinaryArray PermitDic pairs", u8(7) + i32(11) + u8(0) + i32(1) + i32(1) + u8(3) + lps(kPair)});
  // The metadata of the first pair serves this array too. The key "1" is written out again under
  // id 22 although id 14 holds the same text: the encoder does not share equal strings.
  r.push_back({"pair 1 of PermitDic", u8(1) + i32(-21) + i32(-13) + u8(6) + i32(22) + lps("1") + u8(1)});
  r.push_back({"MessageEnd", u8(11)});
  expect_records(encode_save(d), r);
}

TEST(SaveFormat, GrowsTheRecordedBucketCountAsTheFormatterDoes) {
  // 3 buckets hold 3 entries; then 7, 17, 37, 89, 197: the next prime of the table at or above twice.
  const std::vector<std::pair<int, int32_t>> cases = {{1, 3},   {3, 3},   {4, 7},   {7, 7},    {8, 17},
                                                      {17, 17}, {18, 37}, {38, 89}, {90, 197}, {198, 431}};
  // Growth happens when an entry no longer fits. The 4th finds 3 buckets full, twice that is 6,
  // and the next prime is 7; the 198th finds 197 full, twice that is 394, and the table's next
  // prime is 431.
  for (const auto& [count, buckets] : cases) {
    SaveData d;
    for (int i = 0; i < count; ++i) d.AnimalsDic[std::to_string(i)] = true;
    const nrbf::Graph g = nrbf::read(encode_save(d));
    // The member holds only a reference, so the dictionary has to be looked up by the id stored
    // there.
    const nrbf::Object& dic = g.at(g.member(g.root(), "AnimalsDic")->object_id);
    EXPECT_EQ(g.member(dic, "HashSize")->as_int32(), buckets) << count;
    // Version goes up by one with each addition, so a dictionary filled without removals has it
    // equal to its entry count.
    EXPECT_EQ(g.member(dic, "Version")->as_int32(), count) << count;
  }
}

TEST(SaveFormat, RoundTripsEveryField) {
  SaveData extremes;
  // String lengths are stored seven bits to a byte, so anything over 127 bytes needs a second
  // length byte. This name has 300 + 3 = 303.
  extremes.PlayerName = std::string(300, 'x') + "\xE7\x8E\xA9";  // a name past one length byte
  extremes.DiamondNum = std::numeric_limits<int32_t>::min();
  extremes.PermitLevel = std::numeric_limits<int32_t>::max();
  extremes.PermitExp = -1;
  extremes.HaveMaxLV = 99;
  extremes.BgVlu = 0;
  extremes.EffectVlu = 0.3f;
  // Covers an empty key, a false value and a key outside ASCII. None of them may be dropped or
  // taken for a missing entry.
  extremes.FreeDic = {{"2", true}, {"", false}, {"\xE4\xB8\x80", true}};
  SaveData large;
  // Keys run down from 500 to 1, and every third value, starting with the first, is false.
  for (int i = 0; i < 500; ++i) large.PermitDic[std::to_string(500 - i)] = i % 3 != 0;
  for (const SaveData& d : {SaveData{}, filled_record(), extremes, large}) {
    const SaveData back = decode_save(encode_save(d));
    EXPECT_EQ(back, d);
    // Encoding once more compares the bytes as well, whatever SaveData's own comparison looks at.
    EXPECT_EQ(encode_save(back), encode_save(d));
  }
}

// Builds save streams the way another writer, or the formatter in another state, may lay them out.
struct Variant {
  bool separate_comparers = false;  // each dictionary with its own comparer object
  // A null string has to come out as an empty name.
  bool null_name = false;
  // FreeDic's member is then a null record, and neither the dictionary 302 nor its comparer 402 is
  // written.
  bool null_free_dic = false;
  bool emptied_permit_dic = false;  // a dictionary that held pairs once: buckets and an empty array
  bool reuse_key_string = false;    // PermitDic's key is a reference to AnimalsDic's
  bool reversed_members = false;    // SaveData's members in the opposite order
  std::string corlib = kCorlib;
};

// The ids are picked to differ from the formatter's: root 100, library 7, dictionaries from 300,
// comparers from 400, arrays from 500, pairs from -600. A decoder that counted on fixed ids or on
// their order would fail here.
std::string variant_stream(const Variant& v) {
  using nrbf::MemberType;
  using nrbf::PrimitiveType;
  // The type names are built again from v.corlib instead of taken from the constants above, so one
  // field changes the version in every one of them.
  const std::string args = "[[System.String, " + v.corlib + "],[System.Boolean, " + v.corlib + "]]";
  const std::string dictionary = "System.Collections.Generic.Dictionary`2" + args;
  const std::string pair = "System.Collections.Generic.KeyValuePair`2" + args;
  const std::string comparer =
      "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + v.corlib + "]]";
  nrbf::Writer w;
  w.header(100);
  w.library(7, kGameLibrary);
  struct M {
    const char* name;
    MemberType type;
  };
  std::vector<M> members = {
      {"PlayerName", MemberType::of_string()},
      {"LanguageType", MemberType::of_class("LanguageType", 7)},
      {"DiamondNum", MemberType::of_primitive(PrimitiveType::Int32)},
      {"BgVlu", MemberType::of_primitive(PrimitiveType::Single)},
      {"EffectVlu", MemberType::of_primitive(PrimitiveType::Single)},
      {"AnimalsDic", MemberType::of_system_class(dictionary)},
      {"PermitLevel", MemberType::of_primitive(PrimitiveType::Int32)},
      {"PermitExp", MemberType::of_primitive(PrimitiveType::Int32)},
      {"PermitDic", MemberType::of_system_class(dictionary)},
      {"FreeDic", MemberType::of_system_class(dictionary)},
      {"HaveMaxLV", MemberType::of_primitive(PrimitiveType::Int32)},
  };
  // Reversing has to happen before the metadata is built. Both that loop and the one writing the
  // values walk this list, and a class record's values must stand in the order of its member
  // names.
  if (v.reversed_members) std::reverse(members.begin(), members.end());
  nrbf::ClassInfo save;
  save.name = "SaveData";
  save.library_id = 7;
  for (const M& m : members) {
    save.member_names.push_back(m.name);
    save.member_types.push_back(m.type);
  }
  w.class_with_members_and_types(100, save);
  for (const M& m : members) {
    const std::string n = m.name;
    if (n == "PlayerName") {
      v.null_name ? w.object_null() : w.object_string(200, "Ann");
    } else if (n == "LanguageType") {
      nrbf::ClassInfo e;
      e.name = "LanguageType";
      e.library_id = 7;
      e.member_names = {"value__"};
      e.member_types = {MemberType::of_primitive(PrimitiveType::Int32)};
      // The enum's record stands inside the root's values, right where its member is due, and not
      // after the root as the dictionaries do.
      w.class_with_members_and_types(-201, e);
      w.int32(1);
    } else if (n == "DiamondNum") {
      w.int32(77);
    } else if (n == "BgVlu" || n == "EffectVlu") {
      w.single(0.75f);
    } else if (n == "AnimalsDic") {
      w.member_reference(300);
    } else if (n == "PermitDic") {
      w.member_reference(301);
    } else if (n == "FreeDic") {
      v.null_free_dic ? w.object_null() : w.member_reference(302);
    } else {
      // PermitLevel, PermitExp and HaveMaxLV end up here, so the tests expect 5 for them.
      w.int32(5);
    }
  }
  // The dictionaries in another order than the members name them: FreeDic, PermitDic, AnimalsDic.
  auto dictionary_info = [&](bool with_pairs) {
    nrbf::ClassInfo c;
    c.name = dictionary;
    c.member_names = {"Version", "Comparer", "HashSize"};
    c.member_types = {MemberType::of_primitive(PrimitiveType::Int32), MemberType::of_system_class(comparer),
                      MemberType::of_primitive(PrimitiveType::Int32)};
    if (with_pairs) {
      c.member_names.push_back("KeyValuePairs");
      c.member_types.push_back(MemberType::of_system_class(pair + "[]"));
    }
    return c;
  };
  if (!v.null_free_dic) {
    // This one is written without KeyValuePairs, so 301 cannot borrow its metadata and must bring
    // its own.
    w.class_with_members_and_types(302, dictionary_info(false));
    w.int32(0);
    w.member_reference(v.separate_comparers ? 402 : 400);
    w.int32(0);
  }
  w.class_with_members_and_types(301, dictionary_info(true));
  // Version counts changes and not entries, so an emptied dictionary may well say 9 while holding
  // no pairs.
  w.int32(v.emptied_permit_dic ? 9 : 1);
  w.member_reference(v.separate_comparers ? 401 : 400);
  w.int32(3);
  w.member_reference(501);
  // Borrows the metadata of 301, which therefore has to be written first and with KeyValuePairs,
  // even when PermitDic is the emptied one.
  w.class_with_id(300, 301);
  w.int32(2);
  // AnimalsDic uses comparer 400 in both layouts; with separate comparers, only the other two
  // dictionaries move to 401 and 402.
  w.member_reference(400);
  w.int32(3);
  w.member_reference(500);
  nrbf::ClassInfo comparer_info;
  comparer_info.name = comparer;
  w.class_with_members_and_types(400, comparer_info);
  if (v.separate_comparers) {
    w.class_with_id(401, 400);
    if (!v.null_free_dic) w.class_with_id(402, 400);
  }
  nrbf::ClassInfo pair_info;
  pair_info.name = pair;
  pair_info.member_names = {"key", "value"};
  pair_info.member_types = {MemberType::of_string(), MemberType::of_primitive(PrimitiveType::Boolean)};
  // The array is written even with length 0, because dictionary 301 refers to id 501 either way.
  w.binary_array(501, v.emptied_permit_dic ? 0 : 1, MemberType::of_system_class(pair));
  if (!v.emptied_permit_dic) {
    w.class_with_members_and_types(-600, pair_info);
    w.object_string(601, "9");
    w.boolean(true);
  }
  w.binary_array(500, 2, MemberType::of_system_class(pair));
  // The pair class's metadata belongs to the first pair in the stream. That is -600 in PermitDic's
  // array, or -602 here if that array is empty, and the pairs after it must borrow from whichever
  // was written.
  if (v.emptied_permit_dic) {
    w.class_with_members_and_types(-602, pair_info);
  } else {
    w.class_with_id(-602, -600);
  }
  w.object_string(603, "1");
  w.boolean(true);
  w.class_with_id(-604, v.emptied_permit_dic ? -602 : -600);
  // String 601 exists only if PermitDic's pair was written, so without the second condition the
  // reference could point at nothing.
  if (v.reuse_key_string && !v.emptied_permit_dic) {
    w.member_reference(601);
  } else {
    w.object_string(605, "9");
  }
  w.boolean(false);
  w.message_end();
  return w.take();
}

TEST(SaveFormat, AcceptsTheWaysTheFormatterVaries) {
  const std::vector<std::pair<const char*, Variant>> cases = {
      {"plain", {}},
      {"a comparer per dictionary", {.separate_comparers = true}},
      {"null text and a null map", {.null_name = true, .null_free_dic = true}},
      {"an emptied dictionary", {.emptied_permit_dic = true}},
      {"a key string reused by reference", {.reuse_key_string = true}},
      {"members in another order", {.reversed_members = true}},
      {"an older corlib",
       {.corlib = "mscorlib, Version=2.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"}},
  };
  for (const auto& [name, v] : cases) {
    SCOPED_TRACE(name);
    SaveData d;
    // A refused variant ends the whole test here, not just its own case, since the checks below
    // would only look at a default record.
    ASSERT_NO_THROW(d = decode_save(variant_stream(v)));
    EXPECT_EQ(d.PlayerName, v.null_name ? "" : "Ann");
    EXPECT_EQ(d.LanguageType, LanguageType::English);
    EXPECT_EQ(d.DiamondNum, 77);
    EXPECT_EQ(d.BgVlu, 0.75f);
    EXPECT_EQ(d.PermitLevel, 5);
    EXPECT_EQ(d.HaveMaxLV, 5);
    EXPECT_EQ(d.AnimalsDic, (BoolDic{{"1", true}, {"9", false}}));
    // The emptied dictionary must give no entries in spite of its Version 9 and its 3 buckets.
    EXPECT_EQ(d.PermitDic, v.emptied_permit_dic ? BoolDic() : BoolDic({{"9", true}}));
    EXPECT_TRUE(d.FreeDic.empty());
  }
}

// `stream` with the first `from` replaced by `to`; fails the test when `from` is not there.
std::string replaced(std::string stream, const std::string& from, const std::string& to) {
  // Only the first match is replaced, so callers include enough of the surrounding bytes to hit
  // the right spot. Patterns made with lps() carry their length prefix, so the new text may have
  // another length.
  const size_t at = stream.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) stream.replace(at, from.size(), to);
  return stream;
}

TEST(SaveFormat, RefusesWhatIsNotASaveRecord) {
  const std::string good = encode_save(filled_record());
  // Needed where AnimalsDic itself must be empty: in the filled save the same run of zero Version,
  // comparer 8 and zero HashSize would first match FreeDic.
  const std::string empty_dics = encode_save(SaveData{});
  const std::vector<std::tuple<const char*, std::string, const char*>> cases = {
      {"empty", "", "the file is empty"},
      {"garbage", "SaveData\n1234\n", "serialization header"},
      {"another root class", replaced(good, lps("SaveData"), lps("SaveDatx")),
       "found a SaveDatx where a SaveData"},
      {"another library", replaced(good, lps(kGameLibrary), lps("Other, Version=0.0.0.0")), "game's library"},
      {"another enum",
       replaced(good, u8(5) + i32(-4) + lps("LanguageType"), u8(5) + i32(-4) + lps("LanguageTypf")),
       "found a LanguageTypf where a LanguageType"},
      {"an enum value past English",
       replaced(good, lps("value__") + u8(0) + u8(8) + i32(2) + i32(1),
                lps("value__") + u8(0) + u8(8) + i32(2) + i32(2)),
       "LanguageType 2 is neither"},
      {"a dictionary of another type",
       replaced(empty_dics, u8(4) + i32(5) + lps(kDictionary),
                u8(4) + i32(5) + lps(replaced(kDictionary, "Boolean", "Int32_"))),
       "AnimalsDic is a System.Collections.Generic.Dictionary`2[[System.String, mscorlib"},
      {"a member of another type",
       replaced(good, lps("LanguageType") + i32(2) + u8(8) + u8(11),
                lps("LanguageType") + i32(2) + u8(11) + u8(11)),
       "SaveData.DiamondNum is declared as Single, not Int32"},
      {"a renamed member", replaced(good, lps("HaveMaxLV"), lps("HaveMaxLW")),
       "SaveData has no member HaveMaxLV"},
      {"a volume that is no number", replaced(good, f32(0.5f), f32(std::numeric_limits<float>::quiet_NaN())),
       "BgVlu is not a finite number"},
      {"a key twice", replaced(good, lps("3"), lps("1")), "AnimalsDic: the key \"1\" comes twice"},
      {"a null key", replaced(good, u8(6) + i32(16) + lps("3"), u8(10)), "AnimalsDic key is null"},
      {"buckets without pairs",
       replaced(empty_dics, i32(0) + u8(9) + i32(8) + i32(0), i32(0) + u8(9) + i32(8) + i32(3)),
       "AnimalsDic has buckets but no KeyValuePairs"},
      {"a cut-off file", good.substr(0, good.size() - 1), "ends before its MessageEnd"},
  };
  for (const auto& [name, bytes, message] : cases) {
    try {
      decode_save(bytes);
      ADD_FAILURE() << name << ": accepted";
    } catch (const SaveFormatError& e) {
      // Checking the message shows that a case was refused for its own fault and not because the
      // edit broke something earlier in the stream.
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << name << ": " << e.what();
    }
  }
}

TEST(SaveFormat, RefusesEveryCutOffSave) {
  const std::string good = encode_save(filled_record());
  // Starts with the empty file and stops one byte short of the whole save, so the last case lacks
  // only the MessageEnd record.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_THROW(decode_save(good.substr(0, n)), SaveFormatError) << n;
  }
}

TEST(SaveFormat, CorpusFilesDecodeOrAreRefusedCleanly) {
  const std::filesystem::path dir = std::filesystem::path(TAILRUN_SOURCE_DIR) / "fuzz" / "corpus" / "nrbf";
  // Checked first because directory_iterator throws on a folder that does not exist, which would
  // hide the path from the report.
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int decoded = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    try {
      const SaveData d = decode_save(bytes.str());
      // Only the data is compared, not the bytes: a corpus file may be laid out differently from
      // what encode_save() writes.
      EXPECT_EQ(decode_save(encode_save(d)), d) << entry.path();
      ++decoded;
    } catch (const SaveFormatError&) {
    }
  }
  // Without this the test would pass on an empty folder, or if every file were refused.
  EXPECT_GT(decoded, 0);
}

}  // namespace

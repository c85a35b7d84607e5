/*
 * Converts a SaveData to the bytes of a .NET BinaryFormatter record and back. encode_save writes
 * the records in one pass and draws object ids from a single FormatterIds counter, so the order of
 * the id calls shapes the bytes as much as the order of the writes. decode_save has nrbf::read
 * build an object graph, and SaveReader then checks classes, members and types before it copies
 * values out. Both directions take their member lists from the same helpers, such as save_fields,
 * and follow the positions in them by hand.
 */
#include "game/core/save_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "nrbf/nrbf.h"

namespace {

using nrbf::BinaryType;
using nrbf::MemberType;
using nrbf::PrimitiveType;

// Written whole into the library record, while the reader compares just the simple name below, so
// the two must agree.
constexpr char kGameLibrary[] = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr char kGameLibraryName[] = "Assembly-CSharp";

// The .NET names of the system types the record uses, spelt as that formatter spells them.
struct SystemNames {
  std::string dictionary, pair, pair_array, comparer;
};

// Built once, on the first call, and constant afterwards. SaveReader::checked_ remembers the
// addresses of these strings, so pass the members themselves to check_system_class, not copies.
const SystemNames& system_names() {
  static const SystemNames names = [] {
    const std::string corlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
    const std::string args = "[[System.String, " + corlib + "],[System.Boolean, " + corlib + "]]";
    SystemNames n;
    n.dictionary = "System.Collections.Generic.Dictionary`2" + args;
    n.pair = "System.Collections.Generic.KeyValuePair`2" + args;
    n.pair_array = n.pair + "[]";
    n.comparer = "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + corlib + "]]";
    return n;
  }();
  return names;
}

// The fields of SaveData as the file declares them, in order.
struct Field {
  const char* name;
  MemberType type;
};

// Positions matter here: SaveReader::read picks values by index (0 is PlayerName, 10 is HaveMaxLV)
// and encode_save writes them in this order, so a change needs all three places. The library id
// goes into the LanguageType entry alone; the reader passes 0 because fits() compares libraries by
// name.
std::vector<Field> save_fields(int32_t library_id) {
  const std::string& dictionary = system_names().dictionary;
  const MemberType i32 = MemberType::of_primitive(PrimitiveType::Int32);
  const MemberType f32 = MemberType::of_primitive(PrimitiveType::Single);
  return {
      {"PlayerName", MemberType::of_string()},
      {"LanguageType", MemberType::of_class("LanguageType", library_id)},
      {"DiamondNum", i32},
      {"BgVlu", f32},
      {"EffectVlu", f32},
      {"AnimalsDic", MemberType::of_system_class(dictionary)},
      {"PermitLevel", i32},
      {"PermitExp", i32},
      {"PermitDic", MemberType::of_system_class(dictionary)},
      {"FreeDic", MemberType::of_system_class(dictionary)},
      {"HaveMaxLV", i32},
  };
}

// Names and types are filled in step, so index i describes the same member in both lists. A
// library_id of 0 marks a system class, which is what check_system_class expects to find.
nrbf::ClassInfo class_info(std::string name, const std::vector<Field>& fields, int32_t library_id) {
  nrbf::ClassInfo cls;
  cls.name = std::move(name);
  cls.library_id = library_id;
  for (const Field& f : fields) {
    cls.member_names.push_back(f.name);
    cls.member_types.push_back(f.type);
  }
  return cls;
}

std::vector<Field> dictionary_fields(bool with_pairs) {
  std::vector<Field> fields = {
      {"Version", MemberType::of_primitive(PrimitiveType::Int32)},
      {"Comparer", MemberType::of_system_class(system_names().comparer)},
      {"HashSize", MemberType::of_primitive(PrimitiveType::Int32)},
  };
  // KeyValuePairs has to stay last, since SaveReader::dictionary takes back() of this list as its
  // one optional member.
  if (with_pairs) fields.push_back({"KeyValuePairs", MemberType::of_system_class(system_names().pair_array)});
  return fields;
}

std::vector<Field> pair_fields() {
  return {{"key", MemberType::of_string()}, {"value", MemberType::of_primitive(PrimitiveType::Boolean)}};
}

// The bucket count of a .NET dictionary after `count` additions to an empty one: its first addition
// makes 3 buckets, and each time the entries fill them it grows to the next prime of its table at or
// above twice as many. The file records it, so a file we write matches one the game once wrote.
int32_t dictionary_hash_size(size_t count) {
  static const int32_t primes[] = {
      3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
      107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
      919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
      7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
      52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
      389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
      2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  // Trial division by odd numbers up to the square root; the even case is settled first.
  auto is_prime = [](int64_t n) {
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2) {
      if (n % d == 0) return false;
    }
    return true;
  };
  auto prime_at_least = [&](int64_t min) -> int64_t {
    for (int32_t p : primes) {
      if (p >= min) return p;
    }
    // Past the end of the table, walk the odd numbers from min | 1, passing over primes for which
    // n - 1 is a multiple of 101.
    for (int64_t n = min | 1; n < std::numeric_limits<int32_t>::max(); n += 2) {
      if (is_prime(n) && (n - 1) % 101 != 0) return n;
    }
    // Reached when no such prime lies below the 32-bit maximum.
    return min;
  };
  // A dictionary that never had an entry has no buckets, and the reader relies on the same link
  // between 0 and "no pairs".
  if (count == 0) return 0;
  // For 8 entries the size goes 3, then 7 (first prime at or above 6), then 17 (at or above 14).
  // The test is strict, so exactly 3 entries still fit in 3 buckets and a fourth moves to 7.
  int64_t size = 3;
  while (static_cast<uint64_t>(size) < count) size = prime_at_least(2 * size);
  return static_cast<int32_t>(size);
}

// Hands out object ids as the .NET formatter does: one counter moves on for every object it is asked
// about, even one it has seen (unless it was the very last one asked about), and a value type written
// inline gets the counter negated and no entry. Keys name the objects of one record.
class FormatterIds {
 public:
  // The id drawn for a known key is thrown away: emplace keeps the first entry and that older id
  // is returned, leaving a gap in the numbering. Asking for the same key twice running takes the
  // early return and leaves no gap.
  int32_t reference(int key) {
    if (key == previous_) return previous_id_;
    const int32_t id = next_++;
    previous_ = key;
    previous_id_ = ids_.emplace(key, id).first->second;
    return previous_id_;
  }
  // An object asked about only once, such as each string.
  int32_t fresh() {
    // Forget the last key, so a reference() that follows a string moves the counter even if its
    // key was the last one before the string.
    previous_ = kFresh;
    return next_++;
  }
  int32_t value_type() { return -(next_++); }

 private:
  // Neither this nor the initial previous_ of -2 equals an ObjectKey, which start at 0, so the
  // shortcut in reference() cannot match by accident.
  static constexpr int kFresh = -1;
  int32_t next_ = 1;
  int previous_ = kFresh - 1;
  int32_t previous_id_ = 0;
  std::map<int, int32_t> ids_;
};

// The dictionaries take keys 3 to 5 and their arrays 6 to 8, one for each map, reached by adding
// the map's index.
enum ObjectKey : int { kRoot, kLibrary, kComparer, kDictionaries, kArrays = kDictionaries + 3 };

// pair_metadata is shared by the calls for all the maps: the first pair written anywhere carries
// the full class description, and later pairs name that pair's negative id instead.
void write_dictionary_pairs(nrbf::Writer& w, FormatterIds& ids, std::optional<int32_t>& pair_metadata,
                            const BoolDic& dic) {
  for (const auto& [key, value] : dic) {
    // Draw the pair's id before the key string's, because the counter runs through both: a pair
    // with -14 has a key with 15.
    const int32_t id = ids.value_type();
    if (pair_metadata) {
      w.class_with_id(id, *pair_metadata);
    } else {
      w.class_with_members_and_types(id, class_info(system_names().pair, pair_fields(), 0));
      pair_metadata = id;
    }
    w.object_string(ids.fresh(), key);
    w.boolean(value);
  }
}

// Being noreturn, it can end a branch of a function that returns a value, as in dictionary().
[[noreturn]] void bad(const std::string& what) { throw SaveFormatError("not a save record: " + what); }

// Reads a SaveData out of a decoded stream, checking every class, member and type on the way.
class SaveReader {
 public:
  // One empty slot for each class record, indexed later by an object's class_index.
  explicit SaveReader(const nrbf::Graph& graph) : graph_(graph), checked_(graph.classes().size(), nullptr) {}

  SaveData read() {
    const nrbf::Object& root = graph_.root();
    if (root.kind != nrbf::Object::Kind::Class) bad("the root object is not a class instance");
    check_game_class(root, "SaveData");
    const std::vector<Field> fields = save_fields(0);
    // members() answers in the order of `fields`, whatever order the file declares, so the fixed
    // indexes below hold.
    const std::vector<const nrbf::Value*> v = members(root, fields, {}, "SaveData");
    SaveData d;
    d.PlayerName = text(*v[0], "PlayerName", true);
    d.LanguageType = language(*v[1]);
    d.DiamondNum = v[2]->as_int32();
    d.BgVlu = volume(*v[3], "BgVlu");
    d.EffectVlu = volume(*v[4], "EffectVlu");
    d.AnimalsDic = dictionary(*v[5], "AnimalsDic");
    d.PermitLevel = v[6]->as_int32();
    d.PermitExp = v[7]->as_int32();
    d.PermitDic = dictionary(*v[8], "PermitDic");
    d.FreeDic = dictionary(*v[9], "FreeDic");
    d.HaveMaxLV = v[10]->as_int32();
    return d;
  }

 private:
  // Decides whether a declared member type is acceptable. Class types are matched by name and
  // library name rather than by library id, as ids are free to differ between files.
  bool fits(const MemberType& actual, const MemberType& expected) const {
    if (actual.binary != expected.binary) return false;
    switch (expected.binary) {
      case BinaryType::Primitive:
        return actual.primitive == expected.primitive;
      case BinaryType::SystemClass:
        return nrbf::same_type(actual.class_name, expected.class_name);
      case BinaryType::Class: {
        const std::string* library = graph_.library(actual.library_id);
        return actual.class_name == expected.class_name && library &&
               nrbf::simple_library_name(*library) == kGameLibraryName;
      }
      // The remaining kinds, such as String, carry no further detail to compare.
      default:
        return true;
    }
  }

  static std::string describe(const MemberType& t) {
    switch (t.binary) {
      case BinaryType::Primitive:
        return nrbf::name_of(t.primitive);
      case BinaryType::SystemClass:
      case BinaryType::Class:
        return t.class_name;
      default:
        return nrbf::name_of(t.binary);
    }
  }

  // The values of `object`'s members `fields` (then `optional`, nullptr when absent), after checking
  // that its class has exactly these members, of these types, in whatever order.
  std::vector<const nrbf::Value*> members(const nrbf::Object& object, const std::vector<Field>& fields,
                                          const std::vector<Field>& optional, const std::string& what) const {
    // The pointers returned lead into object.values and live as long as the graph. The result has
    // one slot for each requested field, required ones first, so callers can index it without
    // searching.
    const nrbf::ClassInfo& cls = graph_.class_of(object);
    std::vector<const nrbf::Value*> values;
    size_t found = 0;
    auto take = [&](const Field& f, bool required) {
      for (size_t i = 0; i < cls.member_names.size(); ++i) {
        if (cls.member_names[i] != f.name) continue;
        if (!fits(cls.member_types[i], f.type)) {
          bad(what + "." + f.name + " is declared as " + describe(cls.member_types[i]) + ", not " +
              describe(f.type));
        }
        ++found;
        values.push_back(&object.values[i]);
        return;
      }
      if (required) bad(what + " has no member " + f.name);
      values.push_back(nullptr);
    };
    for (const Field& f : fields) take(f, true);
    for (const Field& f : optional) take(f, false);
    // The search for a stranger is needed only when the class declares more members than were
    // taken.
    if (found != cls.member_names.size()) {
      for (const std::string& name : cls.member_names) {
        bool known = false;
        for (const Field& f : fields) known = known || name == f.name;
        for (const Field& f : optional) known = known || name == f.name;
        if (!known) bad(what + " has an unexpected member " + name);
      }
    }
    return values;
  }

  // Follows a reference to its object and insists on the kind, so callers can use the text, class
  // or values without testing again.
  const nrbf::Object& object(const nrbf::Value& v, nrbf::Object::Kind kind, const std::string& what) const {
    if (v.kind != nrbf::Value::Kind::Object) bad(what + " holds no object");
    const nrbf::Object& o = graph_.at(v.object_id);
    if (o.kind != kind) {
      // Indexed by the numeric value of Kind, so these texts must keep the order of that enum.
      static const char* const kinds[] = {"a string", "a class instance", "an array"};
      bad(what + " is not " + kinds[static_cast<int>(kind)]);
    }
    return o;
  }

  void check_game_class(const nrbf::Object& o, const std::string& name) const {
    const nrbf::ClassInfo& cls = graph_.class_of(o);
    if (cls.name != name) bad("found a " + cls.name + " where a " + name + " belongs");
    // A library id of 0 gives no library here, so a system class that happens to bear the right
    // name is refused.
    const std::string* library = cls.library_id ? graph_.library(cls.library_id) : nullptr;
    if (!library || nrbf::simple_library_name(*library) != kGameLibraryName) {
      bad(name + " does not come from the game's library " + kGameLibraryName);
    }
  }

  void check_system_class(const nrbf::Object& o, const std::string& name, const std::string& what) {
    // Every pair of a dictionary shares one class record: compare its long name once.
    if (checked_[o.class_index] == &name) return;
    const nrbf::ClassInfo& cls = graph_.class_of(o);
    if (cls.library_id != 0 || !nrbf::same_type(cls.name, name)) {
      bad(what + " is a " + cls.name + ", not a " + nrbf::without_assembly_names(name));
    }
    // Recorded after the check has passed, so a slot holds nothing but a confirmed name.
    checked_[o.class_index] = &name;
  }

  // Null is accepted for PlayerName, where it reads as empty text, but not for a map key.
  std::string text(const nrbf::Value& v, const std::string& what, bool null_is_empty) const {
    if (v.is_null()) {
      if (null_is_empty) return {};
      bad(what + " is null");
    }
    return object(v, nrbf::Object::Kind::String, what).text;
  }

  ::LanguageType language(const nrbf::Value& v) const {
    // The enum arrives as a class instance whose one Int32 member, value__, holds the number. The
    // number is checked before the cast, so 2 is refused rather than becoming an unnamed
    // LanguageType.
    const nrbf::Object& o = object(v, nrbf::Object::Kind::Class, "LanguageType");
    check_game_class(o, "LanguageType");
    const std::vector<const nrbf::Value*> value =
        members(o, {{"value__", MemberType::of_primitive(PrimitiveType::Int32)}}, {}, "LanguageType");
    const int32_t n = value[0]->as_int32();
    if (n != static_cast<int32_t>(LanguageType::Chinese) &&
        n != static_cast<int32_t>(LanguageType::English)) {
      bad("LanguageType " + std::to_string(n) + " is neither Chinese (0) nor English (1)");
    }
    return static_cast<::LanguageType>(n);
  }

  // Refuses NaN and infinities but sets no other limit on the value.
  static float volume(const nrbf::Value& v, const char* what) {
    const float f = v.as_single();
    if (!std::isfinite(f)) bad(std::string(what) + " is not a finite number");
    return f;
  }

  // A null map reads as an empty one. Otherwise the checks go from the outside in: the
  // dictionary's class, its members, the comparer, the array and then each pair.
  BoolDic dictionary(const nrbf::Value& v, const std::string& what) {
    if (v.is_null()) return {};
    const nrbf::Object& dic = object(v, nrbf::Object::Kind::Class, what);
    check_system_class(dic, system_names().dictionary, what);
    const std::vector<Field> pairs_field = {dictionary_fields(true).back()};
    const std::vector<const nrbf::Value*> m = members(dic, dictionary_fields(false), pairs_field, what);
    const nrbf::Object& comparer = object(*m[1], nrbf::Object::Kind::Class, what + ".Comparer");
    check_system_class(comparer, system_names().comparer, what + ".Comparer");
    const int32_t hash_size = m[2]->as_int32();
    if (hash_size < 0) bad(what + ".HashSize is negative");
    // Two kinds of absence meet here: a null pointer means the class declares no KeyValuePairs,
    // while is_null() means the member is there but empty.
    const nrbf::Value* pairs = m[3];
    // Buckets and pairs must tell the same story. HashSize 0 goes with no array or an empty one,
    // and HashSize 3 needs an array, though that array may be empty. The exact bucket count is not
    // compared with the number of pairs.
    if (hash_size != 0 && (!pairs || pairs->is_null())) bad(what + " has buckets but no KeyValuePairs");
    if (!pairs || pairs->is_null()) return {};

    const nrbf::Object& array = object(*pairs, nrbf::Object::Kind::Array, what + ".KeyValuePairs");
    const MemberType& item = array.item_type;
    // The array may declare its items as plain objects or as pairs; either way each element's own
    // class is checked in the loop.
    if (!(item.binary == BinaryType::Object || (item.binary == BinaryType::SystemClass &&
                                                nrbf::same_type(item.class_name, system_names().pair)))) {
      bad(what + ".KeyValuePairs holds " + describe(item) + " items");
    }
    if (hash_size == 0 && !array.values.empty()) bad(what + " has KeyValuePairs but no buckets");
    std::vector<BoolDic::value_type> entries;
    entries.reserve(array.values.size());
    const std::string pair_what = what + ".KeyValuePairs item";
    for (const nrbf::Value& element : array.values) {
      const nrbf::Object& pair = object(element, nrbf::Object::Kind::Class, pair_what);
      check_system_class(pair, system_names().pair, pair_what);
      const std::vector<const nrbf::Value*> kv = members(pair, pair_fields(), {}, pair_what);
      entries.emplace_back(text(*kv[0], what + " key", false), kv[1]->as_bool());
    }
    // BoolDic reports entries it refuses with std::invalid_argument; add the map's name and turn
    // that into this format's error.
    try {
      return BoolDic(std::move(entries));
    } catch (const std::invalid_argument& e) {
      bad(what + ": " + e.what());
    }
  }

  // Not owned: the graph must outlive the reader, as decode_save arranges by keeping it in a
  // local.
  const nrbf::Graph& graph_;
  // Per class record, the system class name it was found to be, or nullptr.
  std::vector<const std::string*> checked_;
};

}  // namespace

std::string encode_save(const SaveData& d) {
  FormatterIds ids;
  nrbf::Writer w;
  // Ids follow the order of the calls: the root is 1, the library 2, PlayerName 3, LanguageType -4
  // and the dictionaries 5 to 7.
  const int32_t root = ids.reference(kRoot);
  w.header(root);
  const int32_t library = ids.reference(kLibrary);
  w.library(library, kGameLibrary);
  w.class_with_members_and_types(root, class_info("SaveData", save_fields(library), library));

  // The members, in field order: text and the enum inline, the dictionaries by reference.
  w.object_string(ids.fresh(), d.PlayerName);
  w.class_with_members_and_types(
      ids.value_type(),
      class_info("LanguageType", {{"value__", MemberType::of_primitive(PrimitiveType::Int32)}}, library));
  w.int32(static_cast<int32_t>(d.LanguageType));
  w.int32(d.DiamondNum);
  w.single(d.BgVlu);
  w.single(d.EffectVlu);
  const BoolDic* dics[3] = {&d.AnimalsDic, &d.PermitDic, &d.FreeDic};
  int32_t dic_ids[3];
  // The first dictionary stands apart from the loop below because PermitLevel and PermitExp come
  // between it and the other two. Just the references are written here; the ids are kept for the
  // objects themselves.
  dic_ids[0] = ids.reference(kDictionaries + 0);
  w.member_reference(dic_ids[0]);
  w.int32(d.PermitLevel);
  w.int32(d.PermitExp);
  for (int i = 1; i < 3; ++i) {
    dic_ids[i] = ids.reference(kDictionaries + i);
    w.member_reference(dic_ids[i]);
  }
  w.int32(d.HaveMaxLV);

  // Then the objects referred to, in the order the formatter queues them: the three dictionaries, the
  // comparer they share, then their pair arrays. A class's metadata is written once and reused by
  // ClassWithId, as long as the member list is the same (a dictionary without pairs has one fewer).
  std::optional<std::pair<int32_t, bool>> dic_metadata;
  // Pair arrays wait here until the comparer is out, and empty maps add none.
  std::vector<std::pair<int32_t, const BoolDic*>> arrays;
  int32_t comparer = 0;
  for (int i = 0; i < 3; ++i) {
    const bool with_pairs = !dics[i]->empty();
    if (dic_metadata && dic_metadata->second == with_pairs) {
      w.class_with_id(dic_ids[i], dic_metadata->first);
    } else {
      w.class_with_members_and_types(dic_ids[i],
                                     class_info(system_names().dictionary, dictionary_fields(with_pairs), 0));
      // The first layout stays the one offered for reuse. If AnimalsDic is empty and the other two
      // are not, the second and third dictionaries both differ from it, and both write their
      // metadata in full.
      if (!dic_metadata) dic_metadata = std::make_pair(dic_ids[i], with_pairs);
    }
    w.int32(static_cast<int32_t>(dics[i]->size()));  // a fresh dictionary's version counts its additions
    // Asked again in each round on purpose, since the call moves the counter. With three filled
    // maps the comparer gets 8 and the arrays 9, 11 and 13, with 10 and 12 used up by the repeated
    // questions; moving this out of the loop would change the ids.
    comparer = ids.reference(kComparer);
    w.member_reference(comparer);
    w.int32(dictionary_hash_size(dics[i]->size()));
    if (with_pairs) {
      arrays.emplace_back(ids.reference(kArrays + i), dics[i]);
      w.member_reference(arrays.back().first);
    }
  }
  // The comparer has no members, so its record is the class description with no values after it.
  w.class_with_members_and_types(comparer, class_info(system_names().comparer, {}, 0));
  std::optional<int32_t> pair_metadata;
  // Arrays go out in the order their ids were drawn, each followed directly by its pairs.
  for (const auto& [id, dic] : arrays) {
    w.binary_array(id, static_cast<int32_t>(dic->size()), MemberType::of_system_class(system_names().pair));
    write_dictionary_pairs(w, ids, pair_metadata, *dic);
  }
  w.message_end();
  return w.take();
}

SaveData decode_save(std::string_view bytes) {
  if (bytes.empty()) throw SaveFormatError("not a save record: the file is empty");
  // Errors from the nrbf layer are reworded as SaveFormatError, so callers have one type to catch
  // for a malformed record; those thrown by SaveReader already have it.
  try {
    const nrbf::Graph graph = nrbf::read(bytes);
    return SaveReader(graph).read();
  } catch (const nrbf::Error& e) {
    throw SaveFormatError(std::string("not a save record: ") + e.what());
  }
}

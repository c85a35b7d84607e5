/*
 * Decodes a serialized stream in one forward pass into a flat graph, then answers lookups on that
 * graph. The header comes first, then records are dispatched one by one; class and array records
 * recurse for the values nested in them. A nested object lands in the same table as the top-level
 * ones, and its parent keeps just the id. References are collected on the way and checked after
 * the last record, since they may point forward. The steps share one cursor and one field
 * position, and a failure throws with that position, so no partial graph is returned.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

#include "nrbf/nrbf.h"
#include "nrbf/nrbf_internal.h"

namespace nrbf {

namespace {

// Inline objects inside inline objects: a save needs two levels; anything this deep is hostile.
constexpr int kMaxDepth = 32;

std::string describe(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Object:
      return "an object";
    case Value::Kind::Primitive:
      return std::string("a ") + name_of(v.primitive);
  }
  return "a value";
}

// There is no widening between types: an Int16 read through as_int32 throws, although its value
// would fit.
void expect(const Value& v, PrimitiveType type) {
  if (v.kind != Value::Kind::Primitive || v.primitive != type) {
    throw Error(std::string("expected a ") + name_of(type) + ", got " + describe(v));
  }
}

std::string record_name(uint8_t type) {
  const char* name = name_of(static_cast<RecordType>(type));
  // When name_of has no name for the byte, the number itself goes into the message.
  if (std::strcmp(name, "unknown") == 0) return "unknown record type " + std::to_string(type);
  return std::string(name) + " record";
}

}  // namespace

bool Value::as_bool() const {
  expect(*this, PrimitiveType::Boolean);
  return bits != 0;
}

int32_t Value::as_int32() const {
  expect(*this, PrimitiveType::Int32);
  // The bits are zero-extended, so -1 is held as 0xFFFFFFFF; narrowing to 32 bits before the
  // signed cast gives -1 back.
  return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

int64_t Value::as_int64() const {
  expect(*this, PrimitiveType::Int64);
  return static_cast<int64_t>(bits);
}

float Value::as_single() const {
  expect(*this, PrimitiveType::Single);
  const auto raw = static_cast<uint32_t>(bits);
  float f;
  // Copies the bit pattern rather than converting the number: 0x3F800000 becomes 1.0, not
  // 1065353216.0.
  std::memcpy(&f, &raw, sizeof f);
  return f;
}

double Value::as_double() const {
  expect(*this, PrimitiveType::Double);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

const Object* Graph::find(int32_t id) const {
  const auto it = index_.find(id);
  // The pointer goes into objects_, so it lasts only while that table lives and does not grow.
  return it == index_.end() ? nullptr : &objects_[it->second];
}

const Object& Graph::at(int32_t id) const {
  const Object* object = find(id);
  if (!object) throw Error("the stream defines no object with id " + std::to_string(id));
  return *object;
}

const ClassInfo& Graph::class_of(const Object& object) const {
  if (object.kind != Object::Kind::Class) {
    throw Error("object " + std::to_string(object.id) + " is not a class instance");
  }
  return classes_[object.class_index];
}

// Throws through class_of for a string or an array; nullptr means only that the class lacks the
// member. The parser refuses duplicate member names and stores values in metadata order, so the
// first match is the sole one and `i` fits both lists.
const Value* Graph::member(const Object& object, std::string_view name) const {
  const ClassInfo& cls = class_of(object);
  for (size_t i = 0; i < cls.member_names.size(); ++i) {
    if (cls.member_names[i] == name) return &object.values[i];
  }
  return nullptr;
}

const std::string* Graph::library(int32_t library_id) const {
  const auto it = libraries_.find(library_id);
  return it == libraries_.end() ? nullptr : &it->second;
}

// Reads one stream front to back. Every field read first checks that its bytes are there; every count
// is held against the bytes left before anything is reserved for it.
class Parser {
 public:
  // Keeps a view, not a copy: the caller's bytes must stay alive until run() returns.
  explicit Parser(std::string_view in) : in_(in) {}

  Graph run() {
    if (in_.empty()) fail("the stream is empty");
    if (u8("the header") != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
      fail("the stream does not start with a serialization header");
    }
    const int32_t root_id = i32("the root id");
    i32("the header id");  // names header objects only in remoting calls
    const int32_t major = i32("the major version");
    const int32_t minor = i32("the minor version");
    if (major != 1 || minor != 0) {
      fail("format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    }
    for (;;) {
      if (remaining() == 0) {
        // No field read has moved field_ to the end yet, so it is set by hand. Without this test
        // the end of input would be reported as a cut-off record type instead of a missing
        // MessageEnd.
        field_ = pos_;
        fail("the stream ends before its MessageEnd record");
      }
      const uint8_t type = u8("a record type");
      switch (static_cast<RecordType>(type)) {
        case RecordType::BinaryLibrary:
          read_library();
          continue;
        case RecordType::MessageEnd:
          // Leaves only the switch; the break below it then ends the loop, which the handled
          // records skip with continue.
          break;
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySingleObject:
          // The returned id is not needed at the top level, because the object has already been
          // entered in the graph.
          read_object(static_cast<RecordType>(type), 0);
          continue;
        default:
          fail("a " + record_name(type) + " cannot stand between objects" + unsupported_note(type));
      }
      break;
    }
    // The .NET reader stops at MessageEnd and leaves whatever follows in the stream; so does this one.
    graph_.trailing_bytes_ = remaining();
    // Has to wait until the loop is over, as a reference may name an object defined later. The
    // stored offset puts the error at the reference itself rather than at the end of the stream.
    for (const auto& [id, offset] : references_) {
      if (!graph_.find(id)) {
        field_ = offset;
        fail("a MemberReference names object " + std::to_string(id) + ", which the stream never defines");
      }
    }
    if (!graph_.find(root_id)) {
      // The root id follows the single record type byte of the header, so it starts at byte 1.
      field_ = 1;
      fail("the header names root object " + std::to_string(root_id) + ", which the stream never defines");
    }
    graph_.root_id_ = root_id;
    // The graph is moved out, so a Parser can be run only once.
    return std::move(graph_);
  }

 private:
  // Reports field_, the start of the field in question, not pos_, which has usually moved past it.
  [[noreturn]] void fail(const std::string& what) const {
    throw Error("at byte " + std::to_string(field_) + ": " + what);
  }

  static std::string unsupported_note(uint8_t type) {
    switch (static_cast<RecordType>(type)) {
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
        return " (classes without member types are not supported)";
      case RecordType::ObjectNullMultiple:
      case RecordType::ObjectNullMultiple256:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleString:
      case RecordType::MethodCall:
      case RecordType::MethodReturn:
        return " (not supported)";
      default:
        return "";
    }
  }

  size_t remaining() const { return in_.size() - pos_; }

  // Sets field_ even when the bytes are there, so a later check on the value still reports its
  // start. An i32 read at byte 10 leaves pos_ at 14 and field_ at 10, and a bad value is then
  // reported at byte 10.
  void need(size_t n, const char* what) {
    field_ = pos_;
    if (remaining() < n) {
      fail(std::string("the stream ends inside ") + what + " (" + std::to_string(n) + " bytes needed, " +
           std::to_string(remaining()) + " left)");
    }
  }

  // Builds the number from its lowest byte up: the bytes 01 02 give 0x0201. `size` must not exceed
  // 8, or the shift would run past 64 bits. The unsigned char cast keeps bytes from 0x80 up from
  // being sign-extended over the higher ones.
  uint64_t fixed(size_t size, const char* what) {
    need(size, what);
    uint64_t v = 0;
    for (size_t i = 0; i < size; ++i) v |= uint64_t{static_cast<unsigned char>(in_[pos_ + i])} << (8 * i);
    pos_ += size;
    return v;
  }

  uint8_t u8(const char* what) { return static_cast<uint8_t>(fixed(1, what)); }

  int32_t i32(const char* what) { return static_cast<int32_t>(static_cast<uint32_t>(fixed(4, what))); }

  // A count of things that each take at least one byte further on: never more than the bytes left.
  int32_t count(const char* what) {
    const int32_t n = i32(what);
    if (n < 0) fail(std::string(what) + " is negative (" + std::to_string(n) + ")");
    if (static_cast<size_t>(n) > remaining()) {
      fail(std::string(what) + " is " + std::to_string(n) + " but only " + std::to_string(remaining()) +
           " bytes are left");
    }
    return n;
  }

  // LengthPrefixedString: a byte length in 7-bit groups (one to five bytes), then that much UTF-8.
  std::string lps(const char* what) {
    const size_t start = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
      // Each byte carries seven bits, lowest group first, and its top bit says that another
      // follows. AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300.
      const uint8_t b = u8(what);
      if (i == 4) {
        // The fifth byte lands at bit 28, so only its low three bits fit into 31. The mask also
        // covers the continuation bit, so a sixth length byte is refused here and the loop ends.
        if (b & 0xF8) {
          field_ = start;
          fail(std::string("the length of ") + what + " does not fit in 31 bits");
        }
        length |= uint32_t{b} << 28;
        break;
      }
      length |= uint32_t{b & 0x7Fu} << (7 * i);
      if (!(b & 0x80)) break;
    }
    // Reading the prefix moved field_ to its last byte; the errors below should point to where the
    // string begins.
    field_ = start;
    if (length > remaining()) {
      fail(std::string("the length of ") + what + " is " + std::to_string(length) + " but only " +
           std::to_string(remaining()) + " bytes are left");
    }
    std::string s(in_.substr(pos_, length));
    if (!is_valid_utf8(s)) fail(std::string(what) + " is not valid UTF-8");
    pos_ += length;
    return s;
  }

  // Negative ids pass here, unlike in array_id. A MemberReference cannot name such an object,
  // since read_value takes only positive ids.
  int32_t object_id(const char* record) {
    const int32_t id = i32("an object id");
    if (id == 0) fail(std::string("a ") + record + " record has object id 0");
    return id;
  }

  // Enters the object before its contents are read, so a parent stands before its nested objects
  // in the table. Callers get an index rather than a reference because a nested define can grow
  // objects_ and move its elements.
  size_t define(int32_t id, Object::Kind kind) {
    const auto [it, inserted] = graph_.index_.emplace(id, graph_.objects_.size());
    if (!inserted) fail("object id " + std::to_string(id) + " is defined twice");
    Object object;
    object.kind = kind;
    object.id = id;
    graph_.objects_.push_back(std::move(object));
    return it->second;
  }

  void read_library() {
    const int32_t id = i32("a library id");
    if (id <= 0) fail("library id " + std::to_string(id) + " is not positive");
    std::string name = lps("a library name");
    if (!graph_.libraries_.emplace(id, std::move(name)).second) {
      fail("library id " + std::to_string(id) + " is defined twice");
    }
  }

  // Looks only among the libraries read so far, so a library record must come before its first
  // use, while an object may be referenced ahead of its definition. The error points to the
  // library id, which must be the field read last.
  void check_library(int32_t id) {
    if (!graph_.library(id)) {
      fail("library id " + std::to_string(id) + " names no earlier BinaryLibrary record");
    }
  }

  PrimitiveType primitive_type() {
    const uint8_t p = u8("a primitive type");
    // Size 0 stands for both unknown and unsupported types; the name only decides which message is
    // given. Types that pass have a size that read_primitive can use.
    if (internal::primitive_size(p) == 0) {
      const char* name = name_of(static_cast<PrimitiveType>(p));
      fail(std::strcmp(name, "unknown") == 0 ? "unknown primitive type " + std::to_string(p)
                                             : std::string("primitive type ") + name + " is not supported");
    }
    return static_cast<PrimitiveType>(p);
  }

  BinaryType binary_type() {
    const uint8_t b = u8("a member type");
    if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray))
      fail("unknown member type " + std::to_string(b));
    const auto type = static_cast<BinaryType>(b);
    if (type == BinaryType::ObjectArray || type == BinaryType::StringArray ||
        type == BinaryType::PrimitiveArray) {
      fail(std::string("members of type ") + name_of(type) + " are not supported");
    }
    return type;
  }

  // The additional information that follows the member types, for the ones that carry some.
  void type_extra(MemberType& type) {
    switch (type.binary) {
      case BinaryType::Primitive:
        type.primitive = primitive_type();
        break;
      case BinaryType::SystemClass:
        type.class_name = lps("a member's class name");
        break;
      case BinaryType::Class:
        type.class_name = lps("a member's class name");
        type.library_id = i32("a member's library id");
        check_library(type.library_id);
        break;
      default:
        break;
    }
  }

  Value read_primitive(PrimitiveType type) {
    Value v;
    v.kind = Value::Kind::Primitive;
    v.primitive = type;
    v.bits = fixed(internal::primitive_size(static_cast<uint8_t>(type)), name_of(type));
    // as_bool takes any non-zero value as true, so the strict 0 or 1 rule has to be kept here.
    if (type == PrimitiveType::Boolean && v.bits > 1) {
      fail("a Boolean holds " + std::to_string(v.bits) + " instead of 0 or 1");
    }
    return v;
  }

  Value read_value(const MemberType& type, int depth) {
    // A member declared primitive has its bare value in the stream, with no record byte in front,
    // so this must come before the record type is read.
    if (type.binary == BinaryType::Primitive) return read_primitive(type.primitive);
    uint8_t record = u8("a member value");
    // Library records may stand in front of a value. They are registered and skipped, and do not
    // count as the value itself.
    while (record == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
      read_library();
      record = u8("a member value");
    }
    Value v;
    bool fits = false;
    switch (static_cast<RecordType>(record)) {
      case RecordType::ObjectNull:
        // A fresh Value is already null.
        return v;
      case RecordType::MemberReference: {
        const int32_t id = i32("a referenced id");
        if (id <= 0)
          fail("a MemberReference names id " + std::to_string(id) + "; referenced ids are positive");
        // field_ still points to the id just read, and is kept for the check at the end of run().
        // Whether the object exists cannot be told yet.
        references_.emplace_back(id, field_);
        v.kind = Value::Kind::Object;
        v.object_id = id;
        v.by_reference = true;
        return v;
      }
      case RecordType::MemberPrimitiveTyped:
        // Leaves the switch with `fits` still false, so the mismatch is reported below. Only a
        // member declared as Object may carry its own primitive type in the stream.
        if (type.binary != BinaryType::Object) break;
        return read_primitive(primitive_type());
      case RecordType::BinaryObjectString:
        fits = type.binary == BinaryType::String || type.binary == BinaryType::Object;
        break;
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryArray:
      case RecordType::ArraySingleObject:
        // Array records fit class types too, because an array can be declared as a class whose
        // name carries the array suffix.
        fits = type.binary != BinaryType::String;
        break;
      default:
        fail("a " + record_name(record) + " cannot stand for a value" + unsupported_note(record));
    }
    if (!fits) {
      fail("a " + record_name(record) + " cannot stand for a value of type " + name_of(type.binary));
    }
    v.kind = Value::Kind::Object;
    // Only inline objects add to the depth; a reference returns above without recursing, so cycles
    // made of references cannot exhaust the limit.
    v.object_id = read_object(static_cast<RecordType>(record), depth + 1);
    return v;
  }

  // Reads `n` values of the types `type_of(i)` into the object at `index`.
  template <class TypeOf>
  void read_values(size_t index, size_t n, int depth, TypeOf type_of) {
    // Collected in a local list, because reading a value can add objects and move the table; a
    // reference into objects_[index] held across the loop would dangle.
    std::vector<Value> values;
    // A ClassWithId takes its member count from older metadata, which was never held against the
    // bytes left now, so the reservation is capped. A value takes at least one byte, so a larger
    // list would fail while being read anyway.
    values.reserve(std::min(n, remaining()));
    for (size_t i = 0; i < n; ++i) values.push_back(read_value(type_of(i), depth));
    graph_.objects_[index].values = std::move(values);
  }

  void read_members(size_t index, size_t class_index, int depth) {
    graph_.objects_[index].class_index = class_index;
    const size_t n = graph_.classes_[class_index].member_types.size();
    // Copied per member: nested objects may add classes and move the table.
    read_values(index, n, depth, [&](size_t i) { return graph_.classes_[class_index].member_types[i]; });
  }

  // Expects the record type byte to be consumed already, reads the rest of the record with
  // everything nested in it, and returns the object's id for the parent to keep.
  int32_t read_object(RecordType record, int depth) {
    // Top-level objects have depth 0, so depth 32 is still read and depth 33 is refused before the
    // stack grows further.
    if (depth > kMaxDepth) fail("objects nest more than " + std::to_string(kMaxDepth) + " levels deep");
    switch (record) {
      case RecordType::BinaryObjectString: {
        const int32_t id = object_id("BinaryObjectString");
        std::string text = lps("a string");
        // define appends the object before the index is applied, so the text goes into the new
        // element.
        graph_.objects_[define(id, Object::Kind::String)].text = std::move(text);
        return id;
      }
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::SystemClassWithMembersAndTypes: {
        const int32_t id = object_id(name_of(record));
        ClassInfo cls;
        cls.name = lps("a class name");
        const int32_t n = count("the member count");
        // Each member takes at least a name length and a type byte.
        if (2 * static_cast<size_t>(n) > remaining()) {
          fail("the member count is " + std::to_string(n) + " but only " + std::to_string(remaining()) +
               " bytes are left");
        }
        cls.member_names.reserve(n);  // before `seen` points into the names
        std::unordered_set<std::string_view> seen;
        for (int32_t i = 0; i < n; ++i) {
          cls.member_names.push_back(lps("a member name"));
          if (!seen.insert(cls.member_names.back()).second) {
            fail("class " + cls.name + " names member " + cls.member_names.back() + " twice");
          }
        }
        // The names have used up bytes since the count was checked, so the room for one type byte
        // per member is checked anew before the list is resized.
        need(static_cast<size_t>(n), "the member types");
        cls.member_types.resize(n);
        // The type bytes of all members come first and their additional information follows in the
        // same order, hence two passes. An Int32 member followed by a string member is stored as
        // 00 01 08: two member types, then the primitive type of the first.
        for (MemberType& type : cls.member_types) type.binary = binary_type();
        for (MemberType& type : cls.member_types) type_extra(type);
        if (record == RecordType::ClassWithMembersAndTypes) {
          cls.library_id = i32("the class's library id");
          check_library(cls.library_id);
        }
        // The object and its metadata are registered before the members are read, so an object
        // nested inside may already reuse this class through ClassWithId, such as a list node that
        // holds the next node inline.
        const size_t index = define(id, Object::Kind::Class);
        const size_t class_index = graph_.classes_.size();
        graph_.classes_.push_back(std::move(cls));
        // Keyed by the object's id, which define has just shown to be unique, so the entry cannot
        // clash with an earlier one.
        graph_.metadata_.emplace(id, class_index);
        read_members(index, class_index, depth);
        return id;
      }
      case RecordType::ClassWithId: {
        const int32_t id = object_id("ClassWithId");
        const int32_t metadata_id = i32("a metadata id");
        // Only records that carry full metadata are entered in this map; the id of an object that
        // was itself a ClassWithId is not accepted.
        const auto it = graph_.metadata_.find(metadata_id);
        if (it == graph_.metadata_.end()) {
          fail("ClassWithId refers to metadata " + std::to_string(metadata_id) +
               ", which no earlier class record defines");
        }
        const size_t class_index = it->second;
        read_members(define(id, Object::Kind::Class), class_index, depth);
        return id;
      }
      case RecordType::BinaryArray: {
        const int32_t id = array_id();
        const uint8_t shape = u8("the array shape");
        if (shape != 0) fail("only single-dimensional arrays with lower bound 0 are supported");
        const int32_t rank = i32("the array rank");
        if (rank != 1) fail("a single-dimensional array has rank " + std::to_string(rank));
        // An item takes at least one byte, even a null, so a length above the bytes left cannot be
        // honest.
        const int32_t length = count("the array length");
        MemberType item;
        item.binary = binary_type();
        type_extra(item);
        if (item.binary == BinaryType::Primitive) fail("arrays of primitives are not supported");
        const size_t index = define(id, Object::Kind::Array);
        graph_.objects_[index].item_type = item;
        // The lambda refers to the local `item`, not to the copy in the table, which may move
        // while nested items are read.
        read_values(index, static_cast<size_t>(length), depth,
                    [&](size_t) -> const MemberType& { return item; });
        return id;
      }
      case RecordType::ArraySingleObject: {
        const int32_t id = array_id();
        const int32_t length = count("the array length");
        const size_t index = define(id, Object::Kind::Array);
        graph_.objects_[index].item_type = MemberType::of_object();
        // A second, local copy for the same reason: the one in objects_ may move during the loop.
        const MemberType item = MemberType::of_object();
        read_values(index, static_cast<size_t>(length), depth,
                    [&](size_t) -> const MemberType& { return item; });
        return id;
      }
      default:
        fail("a " + record_name(static_cast<uint8_t>(record)) + " is no object");
    }
  }

  int32_t array_id() {
    const int32_t id = i32("an array id");
    if (id <= 0) fail("array id " + std::to_string(id) + " is not positive");
    return id;
  }

  std::string_view in_;
  // Advanced only after a check against the bytes left, so it cannot pass the end and remaining()
  // cannot wrap round.
  size_t pos_ = 0;
  // Where the field being read or checked starts, for messages.
  size_t field_ = 0;
  Graph graph_;
  // Every MemberReference with where it stands, checked once the whole stream is read.
  std::vector<std::pair<int32_t, size_t>> references_;
};

// The graph owns copies of its strings, so the result may outlive `bytes`.
Graph read(std::string_view bytes) { return Parser(bytes).run(); }

}  // namespace nrbf

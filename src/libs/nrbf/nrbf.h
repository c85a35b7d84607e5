// The .NET Remoting Binary Format (MS-NRBF): a record writer and a strict, bounded reader.
//
// The reader takes the records that serializable classes, strings, nested value types, generic
// collections and their single-dimensional arrays need, with member types always transmitted (the
// formatter's default), and nothing else. It checks every length, count and object id against the bytes
// that are there, allocates only in proportion to the input, never recurses without a limit, and turns
// no type name into anything but text. Anything it does not accept raises nrbf::Error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nrbf {

// A stream the reader does not accept, or a value asked for as the wrong type; the message says where.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The first byte of every record.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a member's or array item's type is described.
enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// The primitive types; None marks "not a primitive".
enum class PrimitiveType : uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// A readable name of a record type, binary type or primitive type, for messages.
const char* name_of(RecordType type);
const char* name_of(BinaryType type);
const char* name_of(PrimitiveType type);

// The declared type of a class member or of an array's items.
struct MemberType {
  BinaryType binary = BinaryType::Object;
  // For Primitive: which one.
  PrimitiveType primitive = PrimitiveType::None;
  // For SystemClass and Class: the full type name, generic arguments and array suffix included.
  std::string class_name;
  // For Class: the BinaryLibrary record that holds the type.
  int32_t library_id = 0;

  static MemberType of_primitive(PrimitiveType type);
  static MemberType of_string();
  static MemberType of_object();
  static MemberType of_system_class(std::string name);
  static MemberType of_class(std::string name, int32_t library_id);

  bool operator==(const MemberType&) const = default;
};

// The metadata of a class record: the class's full name, its members in stream order and the
// library it comes from (0 for the system library, written without a library record).
struct ClassInfo {
  std::string name;
  std::vector<std::string> member_names;
  std::vector<MemberType> member_types;
  int32_t library_id = 0;
};

// Appends records to a byte string. It writes what it is told: ids, order and member values are the
// caller's, so the caller can reproduce another writer's stream exactly. Text that is not valid UTF-8
// is written with each bad byte replaced by U+FFFD, as .NET's own encoder does.
class Writer {
 public:
  // SerializationHeaderRecord, format version 1.0; header_id -1 means no header objects.
  void header(int32_t root_id, int32_t header_id = -1);
  // BinaryLibrary: names a library for later class records.
  void library(int32_t library_id, std::string_view name);
  // ClassWithMembersAndTypes, or SystemClassWithMembersAndTypes when cls.library_id is 0. The member
  // values follow, written by the caller in member order.
  void class_with_members_and_types(int32_t object_id, const ClassInfo& cls);
  // ClassWithId: an object that reuses the metadata of the earlier class record `metadata_id`.
  void class_with_id(int32_t object_id, int32_t metadata_id);
  // BinaryObjectString.
  void object_string(int32_t object_id, std::string_view utf8);
  // MemberReference: the value is the object with id `id_ref`, defined before or after.
  void member_reference(int32_t id_ref);
  // ObjectNull.
  void object_null();
  // BinaryArray of one dimension with lower bound 0; `length` item values follow.
  void binary_array(int32_t object_id, int32_t length, const MemberType& item_type);
  // ArraySingleObject: an object[] of `length` items.
  void array_single_object(int32_t object_id, int32_t length);
  // MessageEnd.
  void message_end();

  // Primitive member values, written untyped as members of a class with transmitted types are.
  void boolean(bool value);
  void int32(int32_t value);
  void int64(int64_t value);
  void single(float value);
  void float64(double value);

  // The bytes written so far.
  const std::string& bytes() const { return out_; }
  // Hands the bytes over and leaves the writer empty.
  std::string take();

 private:
  void byte(uint8_t value);
  void little_endian(uint64_t value, int size);
  void text(std::string_view utf8);
  void type_info(const MemberType& type);
  void type_extra(const MemberType& type);

  std::string out_;
};

// One member value or array item as read.
struct Value {
  enum class Kind : uint8_t { Null, Primitive, Object };

  Kind kind = Kind::Null;
  // For Primitive: the type; the value's little-endian bytes are in `bits`, zero-extended.
  PrimitiveType primitive = PrimitiveType::None;
  uint64_t bits = 0;
  // For Object: the object meant, whether it stood inline or came as a MemberReference.
  int32_t object_id = 0;
  bool by_reference = false;

  bool is_null() const { return kind == Kind::Null; }
  // The primitive value; Error when the value is of any other type.
  bool as_bool() const;
  int32_t as_int32() const;
  int64_t as_int64() const;
  float as_single() const;
  double as_double() const;
};

// An object defined in the stream: a string, a class instance or an array.
struct Object {
  enum class Kind : uint8_t { String, Class, Array };

  Kind kind = Kind::String;
  int32_t id = 0;
  // For String: the text, valid UTF-8.
  std::string text;
  // For Class: the index of its metadata in Graph::classes().
  size_t class_index = 0;
  // For Array: the declared item type.
  MemberType item_type;
  // For Class: the member values in metadata order; for Array: the items.
  std::vector<Value> values;
};

// Everything a stream defines: its objects by id, the class metadata and the libraries.
class Graph {
 public:
  // The id the header names as the root, and that object.
  int32_t root_id() const { return root_id_; }
  // How many bytes followed the MessageEnd record; they are not read.
  size_t trailing_bytes() const { return trailing_bytes_; }
  const Object& root() const { return at(root_id_); }

  // The object with `id`, or nullptr / Error when the stream defines none.
  const Object* find(int32_t id) const;
  const Object& at(int32_t id) const;
  // Every object in the order the stream defines them.
  const std::vector<Object>& objects() const { return objects_; }

  // The metadata of a class object; Error for a string or an array.
  const ClassInfo& class_of(const Object& object) const;
  const std::vector<ClassInfo>& classes() const { return classes_; }
  // The value of the member `name` of a class object, or nullptr when its class has no such member.
  const Value* member(const Object& object, std::string_view name) const;
  // The name a BinaryLibrary record gave `library_id`, or nullptr.
  const std::string* library(int32_t library_id) const;

 private:
  friend class Parser;

  int32_t root_id_ = 0;
  size_t trailing_bytes_ = 0;
  std::vector<Object> objects_;
  std::unordered_map<int32_t, size_t> index_;
  std::vector<ClassInfo> classes_;
  std::unordered_map<int32_t, size_t> metadata_;
  std::unordered_map<int32_t, std::string> libraries_;
};

// Reads a stream: the header and the records up to MessageEnd; bytes after it are left unread, as the
// .NET reader leaves them (Graph::trailing_bytes counts them). Every
// MemberReference must name an object the stream defines, every object id is defined once, and the
// root must be there. Raises Error for anything else.
Graph read(std::string_view bytes);

// A type name with the assembly part of every generic argument removed, so that
// "List`1[[System.String, mscorlib, Version=4.0.0.0, ...]]" becomes "List`1[[System.String]]".
std::string without_assembly_names(std::string_view type_name);
// True when two type names name the same type, whatever the versions of the assemblies they cite.
bool same_type(std::string_view a, std::string_view b);
// The simple name of a library ("Assembly-CSharp" of "Assembly-CSharp, Version=0.0.0.0, ...").
std::string_view simple_library_name(std::string_view library_name);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool is_valid_utf8(std::string_view text);

}  // namespace nrbf

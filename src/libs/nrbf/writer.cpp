/*
 * Appends the records of a .NET binary serialization stream to one growing string, out_.
 * Multi-byte numbers pass through little_endian and strings through text, which also repairs
 * malformed UTF-8. The MemberType factories describe members and array items; type_info and
 * type_extra turn those descriptions into bytes. Neither record order nor ids are checked, so the
 * caller has to begin with header, write the values that each class or array record announces, end
 * with message_end and then collect the bytes with take.
 */
#include <cstring>
#include <limits>

#include "nrbf/nrbf.h"
#include "nrbf/nrbf_internal.h"

namespace nrbf {

MemberType MemberType::of_primitive(PrimitiveType type) {
  MemberType t;
  t.binary = BinaryType::Primitive;
  t.primitive = type;
  return t;
}

MemberType MemberType::of_string() {
  MemberType t;
  t.binary = BinaryType::String;
  return t;
}

MemberType MemberType::of_object() { return MemberType{}; }

MemberType MemberType::of_system_class(std::string name) {
  MemberType t;
  t.binary = BinaryType::SystemClass;
  t.class_name = std::move(name);
  return t;
}

MemberType MemberType::of_class(std::string name, int32_t library_id) {
  MemberType t;
  t.binary = BinaryType::Class;
  t.class_name = std::move(name);
  t.library_id = library_id;
  return t;
}

void Writer::byte(uint8_t value) { out_.push_back(static_cast<char>(value)); }

// Shifting the value makes the output independent of the byte order of the machine. With size 4,
// 300 (0x12C) is written as 2C 01 00 00.
void Writer::little_endian(uint64_t value, int size) {
  for (int i = 0; i < size; ++i) byte(static_cast<uint8_t>(value >> (8 * i)));
}

void Writer::int32(int32_t value) { little_endian(static_cast<uint32_t>(value), 4); }

void Writer::int64(int64_t value) { little_endian(static_cast<uint64_t>(value), 8); }

void Writer::boolean(bool value) { byte(value ? 1 : 0); }

void Writer::single(float value) {
  uint32_t bits;
  // Copying the bytes is the defined way to get at the bit pattern; a pointer cast would break the
  // aliasing rules. 1.0f is 0x3F800000 and goes out as 00 00 80 3F.
  std::memcpy(&bits, &value, sizeof bits);
  little_endian(bits, 4);
}

void Writer::float64(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  little_endian(bits, 8);
}

void Writer::text(std::string_view utf8) {
  // An empty repaired string means "use the input as it is". That is unambiguous, since malformed
  // input has at least one byte and its repair is never empty. The string has to stay alive as
  // long as the view taken from it below.
  const std::string repaired = is_valid_utf8(utf8) ? std::string() : internal::repair_utf8(utf8);
  const std::string_view bytes = repaired.empty() ? utf8 : std::string_view(repaired);
  // Checked after the repair, which can lengthen the text, and before the length prefix is
  // written.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    throw std::length_error("nrbf: a string longer than 2 GiB cannot be written");
  }
  // The length in bytes, seven bits at a time, low bits first; the top bit says another byte follows.
  auto length = static_cast<uint32_t>(bytes.size());
  // A length of 300 gives AC (the low seven bits, 0x2C, plus the top bit) and then 02. The limit
  // above keeps the prefix to five bytes at most.
  while (length >= 0x80) {
    byte(static_cast<uint8_t>(length | 0x80));
    length >>= 7;
  }
  byte(static_cast<uint8_t>(length));
  out_.append(bytes.data(), bytes.size());
}

void Writer::header(int32_t root_id, int32_t header_id) {
  byte(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
  int32(root_id);
  int32(header_id);
  int32(1);  // major version
  int32(0);  // minor version
}

void Writer::library(int32_t library_id, std::string_view name) {
  byte(static_cast<uint8_t>(RecordType::BinaryLibrary));
  int32(library_id);
  text(name);
}

void Writer::type_info(const MemberType& type) { byte(static_cast<uint8_t>(type.binary)); }

// Writes what follows the kind byte of type_info. The two are separate because a class record
// lists the kinds of all its members before the first extra.
void Writer::type_extra(const MemberType& type) {
  switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      byte(static_cast<uint8_t>(type.primitive));
      break;
    case BinaryType::SystemClass:
      text(type.class_name);
      break;
    case BinaryType::Class:
      text(type.class_name);
      int32(type.library_id);
      break;
    default:
      break;  // String, Object and their arrays need nothing more
  }
}

// A library_id of 0 selects the system record, which carries no library id at its end. The member
// count comes from member_names alone, so member_types must hold exactly one entry for each name,
// in the same order. The member values are not written here.
void Writer::class_with_members_and_types(int32_t object_id, const ClassInfo& cls) {
  const bool system = cls.library_id == 0;
  byte(static_cast<uint8_t>(system ? RecordType::SystemClassWithMembersAndTypes
                                   : RecordType::ClassWithMembersAndTypes));
  int32(object_id);
  text(cls.name);
  int32(static_cast<int32_t>(cls.member_names.size()));
  for (const std::string& name : cls.member_names) text(name);
  for (const MemberType& type : cls.member_types) type_info(type);
  for (const MemberType& type : cls.member_types) type_extra(type);
  if (!system) int32(cls.library_id);
}

// Reuses the names and types of an earlier class record: metadata_id is the object id of that
// record, which must already be in the stream.
void Writer::class_with_id(int32_t object_id, int32_t metadata_id) {
  byte(static_cast<uint8_t>(RecordType::ClassWithId));
  int32(object_id);
  int32(metadata_id);
}

void Writer::object_string(int32_t object_id, std::string_view utf8) {
  byte(static_cast<uint8_t>(RecordType::BinaryObjectString));
  int32(object_id);
  text(utf8);
}

void Writer::member_reference(int32_t id_ref) {
  byte(static_cast<uint8_t>(RecordType::MemberReference));
  int32(id_ref);
}

void Writer::object_null() { byte(static_cast<uint8_t>(RecordType::ObjectNull)); }

void Writer::binary_array(int32_t object_id, int32_t length, const MemberType& item_type) {
  byte(static_cast<uint8_t>(RecordType::BinaryArray));
  int32(object_id);
  // This array kind carries no lower bounds, so the rank and the single length are followed
  // directly by the item type.
  byte(0);   // single-dimensional, lower bound 0
  int32(1);  // rank
  int32(length);
  type_info(item_type);
  type_extra(item_type);
}

void Writer::array_single_object(int32_t object_id, int32_t length) {
  byte(static_cast<uint8_t>(RecordType::ArraySingleObject));
  int32(object_id);
  int32(length);
}

void Writer::message_end() { byte(static_cast<uint8_t>(RecordType::MessageEnd)); }

// The swap leaves out_ empty, so the same writer can start another stream afterwards.
std::string Writer::take() {
  std::string out;
  out.swap(out_);
  return out;
}

}  // namespace nrbf

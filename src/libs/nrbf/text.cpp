// UTF-8 checks, type-name comparison and readable names of the enumerations.
#include <vector>

#include "nrbf/nrbf.h"
#include "nrbf/nrbf_internal.h"

namespace nrbf {
namespace internal {

// Measures only the first sequence of the text and returns its length in bytes, or 0 if it is
// empty or malformed. The callers loop while text is left, so for them 0 means malformed. For
// example, E2 82 AC gives 3, while C0 80 gives 0 because C0 falls in none of the lead ranges.
size_t utf8_sequence_length(std::string_view text) {
  if (text.empty()) return 0;
  auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // This must come before at(1), since a sequence cut off by the end of the text would otherwise
  // be read past its last byte.
  if (text.size() < length) return 0;
  // The narrowed range applies to the second byte alone; the bytes after it take the full 0x80 to
  // 0xBF. E0 80 80 fails here because 0x80 is below 0xA0.
  if (at(1) < low || at(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (at(i) < 0x80 || at(i) > 0xBF) return 0;
  }
  return length;
}

// Copies well-formed sequences and puts U+FFFD in place of each byte that starts none, then tries
// again at the very next byte. A cut-off E2 82 therefore becomes two replacement characters, not
// one. Each replacement takes three bytes, so the result can outgrow the reserved size.
std::string repair_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const size_t n = utf8_sequence_length(text);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      text.remove_prefix(1);
    } else {
      out.append(text.data(), n);
      text.remove_prefix(n);
    }
  }
  return out;
}

// Takes the raw type byte, so a value that names no enumerator is possible; it ends in the default
// and gives 0 as well. Callers must treat 0 as "no fixed size" before multiplying or dividing by
// it.
size_t primitive_size(unsigned char primitive_type) {
  switch (static_cast<PrimitiveType>(primitive_type)) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
      return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
      return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
      return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
      return 8;
    default:
      return 0;  // Char and Decimal vary in size; Null and String are no member types
  }
}

}  // namespace internal

// Empty text counts as valid. Unlike repair_utf8, this stops at the first malformed sequence and
// builds nothing.
bool is_valid_utf8(std::string_view text) {
  while (!text.empty()) {
    // ASCII bytes are complete sequences, so they are passed over without the call below.
    if (static_cast<unsigned char>(text.front()) < 0x80) {
      text.remove_prefix(1);
      continue;
    }
    const size_t n = internal::utf8_sequence_length(text);
    if (n == 0) return false;
    text.remove_prefix(n);
  }
  return true;
}

// Traced on "List`1[[A, x],[B, y]]": the first '[' opens Arguments and the second an Argument, the
// comma after A starts its assembly name, and " x" is dropped up to the bracket. The comma between
// the arguments is kept because the innermost level is then Arguments. The result is
// "List`1[[A],[B]]". A comma outside all brackets is kept too.
std::string without_assembly_names(std::string_view type_name) {
  // A '[' opens one of three things: the list of generic arguments ("[[" ... "]]"), one argument
  // inside that list, or an array suffix ("[]", "[,]"). Inside an argument, the first comma at its own
  // level starts the assembly name, which runs to the argument's closing bracket.
  enum class Open : uint8_t { Arguments, Argument, Array };
  // One entry for each bracket still open, innermost last. Only an Argument level ever gets
  // in_assembly set.
  struct Level {
    Open open;
    bool in_assembly;
  };
  std::vector<Level> levels;
  std::string out;
  out.reserve(type_name.size());
  for (size_t i = 0; i < type_name.size(); ++i) {
    const char c = type_name[i];
    // While an assembly name is being skipped, only ']' has a meaning. It closes the argument and
    // must still be copied, or the brackets of the result would not balance.
    if (!levels.empty() && levels.back().in_assembly) {
      if (c == ']') {
        levels.pop_back();
        out += c;
      }
      continue;
    }
    if (c == '[') {
      Open open = Open::Array;
      // Looking one character ahead tells the outer bracket of "[[" from the others. The inner one
      // is then recognised by the Arguments level pushed for the outer.
      if (i + 1 < type_name.size() && type_name[i + 1] == '[') {
        open = Open::Arguments;
      } else if (!levels.empty() && levels.back().open == Open::Arguments) {
        open = Open::Argument;
      }
      levels.push_back({open, false});
    } else if (c == ']') {
      // An unmatched ']' is copied without popping, because pop_back on an empty vector is
      // undefined.
      if (!levels.empty()) levels.pop_back();
    } else if (c == ',' && !levels.empty() && levels.back().open == Open::Argument) {
      levels.back().in_assembly = true;
      continue;
    }
    out += c;
  }
  return out;
}

// The plain comparison comes first and spares equal names the two temporary strings. Names that
// differ only in the assemblies of their generic arguments count as the same type.
bool same_type(std::string_view a, std::string_view b) {
  return a == b || without_assembly_names(a) == without_assembly_names(b);
}

// The result is a view into the caller's characters and must not outlive them. Without a comma,
// find gives npos and substr keeps the whole name. " Foo , Version=1" gives "Foo".
std::string_view simple_library_name(std::string_view library_name) {
  const size_t comma = library_name.find(',');
  std::string_view name = library_name.substr(0, comma);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  return name;
}

// The switch has no default, so compilers that check enum switches can report an enumerator
// without a case. A value cast from an unknown byte passes through to "unknown". The results are
// string literals, so nobody has to free them.
const char* name_of(RecordType type) {
  switch (type) {
    case RecordType::SerializedStreamHeader:
      return "SerializationHeader";
    case RecordType::ClassWithId:
      return "ClassWithId";
    case RecordType::SystemClassWithMembers:
      return "SystemClassWithMembers";
    case RecordType::ClassWithMembers:
      return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes:
      return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes:
      return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString:
      return "BinaryObjectString";
    case RecordType::BinaryArray:
      return "BinaryArray";
    case RecordType::MemberPrimitiveTyped:
      return "MemberPrimitiveTyped";
    case RecordType::MemberReference:
      return "MemberReference";
    case RecordType::ObjectNull:
      return "ObjectNull";
    case RecordType::MessageEnd:
      return "MessageEnd";
    case RecordType::BinaryLibrary:
      return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256:
      return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple:
      return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive:
      return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject:
      return "ArraySingleObject";
    case RecordType::ArraySingleString:
      return "ArraySingleString";
    case RecordType::MethodCall:
      return "MethodCall";
    case RecordType::MethodReturn:
      return "MethodReturn";
  }
  return "unknown";
}

// Never returns null: a value outside the listed ones gives "unknown", as with record types.
const char* name_of(BinaryType type) {
  switch (type) {
    case BinaryType::Primitive:
      return "Primitive";
    case BinaryType::String:
      return "String";
    case BinaryType::Object:
      return "Object";
    case BinaryType::SystemClass:
      return "SystemClass";
    case BinaryType::Class:
      return "Class";
    case BinaryType::ObjectArray:
      return "ObjectArray";
    case BinaryType::StringArray:
      return "StringArray";
    case BinaryType::PrimitiveArray:
      return "PrimitiveArray";
  }
  return "unknown";
}

// None and Null are separate values and stay distinguishable in the output, as "none" and "Null".
const char* name_of(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::None:
      return "none";
    case PrimitiveType::Boolean:
      return "Boolean";
    case PrimitiveType::Byte:
      return "Byte";
    case PrimitiveType::Char:
      return "Char";
    case PrimitiveType::Decimal:
      return "Decimal";
    case PrimitiveType::Double:
      return "Double";
    case PrimitiveType::Int16:
      return "Int16";
    case PrimitiveType::Int32:
      return "Int32";
    case PrimitiveType::Int64:
      return "Int64";
    case PrimitiveType::SByte:
      return "SByte";
    case PrimitiveType::Single:
      return "Single";
    case PrimitiveType::TimeSpan:
      return "TimeSpan";
    case PrimitiveType::DateTime:
      return "DateTime";
    case PrimitiveType::UInt16:
      return "UInt16";
    case PrimitiveType::UInt32:
      return "UInt32";
    case PrimitiveType::UInt64:
      return "UInt64";
    case PrimitiveType::Null:
      return "Null";
    case PrimitiveType::String:
      return "String";
  }
  return "unknown";
}

}  // namespace nrbf

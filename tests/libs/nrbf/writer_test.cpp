// Each record the writer emits, byte for byte against the record layouts.
#include <gtest/gtest.h>

#include <functional>

#include "nrbf/nrbf.h"
#include "nrbf_bytes.h"

namespace {

using namespace nrbf_test;
using nrbf::MemberType;
using nrbf::PrimitiveType;

struct RecordCase {
  const char* name;
  // Each callback gets a fresh Writer, so the bytes hold that one record or run of values and
  // nothing before it.
  std::function<void(nrbf::Writer&)> write;
  std::string bytes;
};

TEST(NrbfWriter, WritesEachRecordInItsLayout) {
  nrbf::ClassInfo user;
  user.name = "Game.Thing";
  user.member_names = {"s", "n", "other", "list"};
  // One member of each supported shape. The layout lists all the type bytes first, 1, 0, 4 and 3,
  // and then the details in the same order: none for the string, 8 for Int32, name and library id
  // for the class, the name alone for the system class.
  user.member_types = {MemberType::of_string(), MemberType::of_primitive(PrimitiveType::Int32),
                       MemberType::of_class("Game.Other", 2), MemberType::of_system_class("System.X")};
  user.library_id = 2;
  // No library id is set here, so record 4 is expected in place of 5, without the library id that
  // ends a record 5.
  nrbf::ClassInfo system;
  system.name = "System.Empty";

  const std::vector<RecordCase> cases = {
      {"header", [](auto& w) { w.header(1); }, u8(0) + i32(1) + i32(-1) + i32(1) + i32(0)},
      {"library", [](auto& w) { w.library(2, "Lib, Version=1.0.0.0"); },
       u8(12) + i32(2) + lps("Lib, Version=1.0.0.0")},
      {"class with members and types", [&](auto& w) { w.class_with_members_and_types(5, user); },
       u8(5) + i32(5) + lps("Game.Thing") + i32(4) + lps("s") + lps("n") + lps("other") + lps("list") +
           u8(1) + u8(0) + u8(4) + u8(3) + u8(8) + lps("Game.Other") + i32(2) + lps("System.X") + i32(2)},
      {"system class, no members", [&](auto& w) { w.class_with_members_and_types(-3, system); },
       u8(4) + i32(-3) + lps("System.Empty") + i32(0)},
      {"class with id", [](auto& w) { w.class_with_id(-7, -5); }, u8(1) + i32(-7) + i32(-5)},
      {"object string", [](auto& w) { w.object_string(3, "h\xC3\xA9"); }, u8(6) + i32(3) + lps("h\xC3\xA9")},
      {"member reference", [](auto& w) { w.member_reference(9); }, u8(9) + i32(9)},
      {"null", [](auto& w) { w.object_null(); }, u8(10)},
      {"binary array of a system class",
       [](auto& w) { w.binary_array(9, 2, MemberType::of_system_class("P")); },
       u8(7) + i32(9) + u8(0) + i32(1) + i32(2) + u8(3) + lps("P")},
      {"array of objects", [](auto& w) { w.array_single_object(4, 3); }, u8(16) + i32(4) + i32(3)},
      {"end", [](auto& w) { w.message_end(); }, u8(11)},
      {"primitives",
       [](auto& w) { w.boolean(true), w.int32(-2), w.single(0.5f), w.int64(1), w.float64(2.0); },
       u8(1) + i32(-2) + f32(0.5f) + i32(1) + i32(0) + i32(0) + i32(0x40000000)},
  };
  for (const RecordCase& c : cases) {
    nrbf::Writer w;
    c.write(w);
    EXPECT_EQ(hex(w.bytes()), hex(c.bytes)) << c.name;
  }
}

TEST(NrbfWriter, PrefixesStringsWithASevenBitLength) {
  // The length groups: one byte up to 127, two up to 16383, three beyond.
  const std::vector<std::pair<size_t, std::string>> cases = {
      {0, std::string(1, '\0')}, {127, "\x7F"},       {128, std::string("\x80\x01")},
      {300, "\xAC\x02"},         {16383, "\xFF\x7F"}, {16384, std::string("\x80\x80\x01", 3)}};
  // For 300 the low seven bits are 44, or 0x2C, and the continuation bit makes that AC; the
  // remaining 2 follows as the last byte.
  for (const auto& [length, prefix] : cases) {
    nrbf::Writer w;
    w.object_string(1, std::string(length, 'a'));
    const std::string bytes = w.bytes();
    // The 5 is the record type byte plus the four bytes of the object id, so the prefix starts at
    // offset 5.
    ASSERT_EQ(bytes.size(), 5 + prefix.size() + length) << length;
    EXPECT_EQ(hex(bytes.substr(5, prefix.size())), hex(prefix)) << length;
  }
}

TEST(NrbfWriter, ReplacesBytesThatAreNotUtf8) {
  nrbf::Writer w;
  // The four input bytes become eight, since each bad one turns into the three bytes of U+FFFD,
  // and the length prefix must count the replaced text. The literal is split because \xFF would
  // otherwise take the b as another hex digit.
  w.object_string(1,
                  "a\xFF"
                  "b\xC3");  // a stray byte and a cut-off sequence
  EXPECT_EQ(hex(w.bytes()), hex(u8(6) + i32(1) +
                                lps("a\xEF\xBF\xBD"
                                    "b\xEF\xBF\xBD")));
  // The reader refuses text that is not UTF-8, so this shows that the replaced string can be read
  // back.
  EXPECT_NO_THROW(nrbf::read(u8(0) + i32(1) + i32(-1) + i32(1) + i32(0) + w.bytes() + u8(11)));
}

}  // namespace

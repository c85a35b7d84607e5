// The reader: what it builds from a stream that uses every supported record, and how it refuses
// streams that are cut short, malformed or hostile.
#include <gtest/gtest.h>

#include "nrbf/nrbf.h"
#include "nrbf_bytes.h"

namespace {

using namespace nrbf_test;
using nrbf::MemberType;
using nrbf::Object;
using nrbf::PrimitiveType;
using nrbf::Value;

// Record type 0, root id 1, header id -1, then version 1 and 0. A stream that starts with it must
// define object 1 to be accepted.
const std::string kHeader = u8(0) + i32(1) + i32(-1) + i32(1) + i32(0);
const std::string kLibrary = u8(12) + i32(2) + lps("Shop, Version=1.0.0.0");
const std::string kEnd = u8(11);

// A shop with a reused string, an inline value type, an array of system objects whose second item
// reuses the first one's metadata, a typed primitive in an object member and a null.
std::string shop_stream() {
  // Member values carry no names, so the calls below must follow the order of member_names
  // exactly. The stream comes from two writers with a few handwritten bytes spliced between them.
  nrbf::Writer w;
  w.header(1);
  w.library(2, "Shop, Version=1.0.0.0");
  nrbf::ClassInfo shop;
  shop.name = "Shop";
  shop.member_names = {"title", "owner", "spot", "count", "open", "items", "extra", "nothing"};
  shop.member_types = {MemberType::of_string(),
                       MemberType::of_string(),
                       MemberType::of_class("Spot", 2),
                       MemberType::of_primitive(PrimitiveType::Int64),
                       MemberType::of_primitive(PrimitiveType::Boolean),
                       MemberType::of_system_class("System.Item[]"),
                       MemberType::of_object(),
                       MemberType::of_object()};
  shop.library_id = 2;
  w.class_with_members_and_types(1, shop);
  // The title defines string 3 in place, and the owner then only points back to it. That gives the
  // graph test one string reached in two ways.
  w.object_string(3, "Caf\xC3\xA9 \xE2\x98\x95");
  w.member_reference(3);
  nrbf::ClassInfo spot;
  spot.name = "Spot";
  spot.member_names = {"x", "y"};
  spot.member_types = {MemberType::of_primitive(PrimitiveType::Int32),
                       MemberType::of_primitive(PrimitiveType::Single)};
  spot.library_id = 2;
  // The Spot value sits inline, so its whole class record takes the place of the third member
  // value, and its own x and y come before the shop's count.
  w.class_with_members_and_types(-4, spot);
  w.int32(-7);
  w.single(1.5f);
  w.int64(-5000000000);
  w.boolean(true);
  // A forward reference: array 5 is not defined until the shop's last member has been written, so
  // the reader has to accept an id it has not met yet.
  w.member_reference(5);
  std::string typed = w.take();
  // The double goes out low half first. 2.5 is 1.25 * 2, which gives the high half 0x40040000 and
  // a low half of 0.
  typed += u8(8) + u8(6) + i32(0) + i32(0x40040000);  // MemberPrimitiveTyped Double 2.5
  typed += u8(10);
  nrbf::Writer rest;
  // Array 5 announces three items, and exactly three must follow: object -6, object -8 and a null.
  rest.binary_array(5, 3, MemberType::of_system_class("System.Item"));
  nrbf::ClassInfo item;
  item.name = "System.Item";
  item.member_names = {"name", "price"};
  item.member_types = {MemberType::of_string(), MemberType::of_primitive(PrimitiveType::Int32)};
  rest.class_with_members_and_types(-6, item);
  rest.object_string(7, "tea");
  rest.int32(3);
  // Object -8 borrows the names and types of object -6, so its two values follow at once. This
  // works only after the record for -6.
  rest.class_with_id(-8, -6);
  rest.member_reference(3);
  rest.int32(4);
  rest.object_null();
  rest.message_end();
  return typed + rest.bytes();
}

TEST(NrbfReader, BuildsTheObjectGraph) {
  const nrbf::Graph g = nrbf::read(shop_stream());
  const Object& shop = g.root();
  ASSERT_EQ(shop.kind, Object::Kind::Class);
  EXPECT_EQ(g.class_of(shop).name, "Shop");
  ASSERT_NE(g.library(g.class_of(shop).library_id), nullptr);
  EXPECT_EQ(*g.library(2), "Shop, Version=1.0.0.0");

  const Value& title = *g.member(shop, "title");
  const Value& owner = *g.member(shop, "owner");
  // Both members resolve to object 3, but by_reference keeps apart the place that defines the
  // string and the place that points to it.
  EXPECT_FALSE(title.by_reference);
  EXPECT_TRUE(owner.by_reference);
  EXPECT_EQ(title.object_id, owner.object_id);
  EXPECT_EQ(g.at(owner.object_id).text, "Caf\xC3\xA9 \xE2\x98\x95");

  const Object& spot = g.at(g.member(shop, "spot")->object_id);
  EXPECT_EQ(spot.id, -4);
  EXPECT_EQ(g.member(spot, "x")->as_int32(), -7);
  EXPECT_EQ(g.member(spot, "y")->as_single(), 1.5f);
  EXPECT_EQ(g.member(shop, "count")->as_int64(), -5000000000);
  EXPECT_TRUE(g.member(shop, "open")->as_bool());
  EXPECT_EQ(g.member(shop, "extra")->as_double(), 2.5);
  // A member that holds null still yields a Value, whereas a name the class does not have yields a
  // null pointer, as the next check shows.
  EXPECT_TRUE(g.member(shop, "nothing")->is_null());
  EXPECT_EQ(g.member(shop, "absent"), nullptr);
  // The accessors do not convert: asking a Boolean for an Int32 throws instead of returning 1.
  EXPECT_THROW(g.member(shop, "open")->as_int32(), nrbf::Error);

  const Object& items = g.at(g.member(shop, "items")->object_id);
  ASSERT_EQ(items.kind, Object::Kind::Array);
  EXPECT_EQ(items.item_type, MemberType::of_system_class("System.Item"));
  ASSERT_EQ(items.values.size(), 3u);
  const Object& second = g.at(items.values[1].object_id);
  EXPECT_EQ(g.class_of(second).name, "System.Item");
  EXPECT_EQ(g.member(second, "price")->as_int32(), 4);
  EXPECT_EQ(g.at(g.member(second, "name")->object_id).text, "Caf\xC3\xA9 \xE2\x98\x95");
  EXPECT_TRUE(items.values[2].is_null());
}

TEST(NrbfReader, RefusesEveryCutOffStreamAndSurvivesEveryFlippedByte) {
  const std::string stream = shop_stream();
  // The loop stops one short of the full size. MessageEnd is the last byte of the stream, so every
  // prefix lacks it and has to be refused, the empty one included.
  for (size_t n = 0; n < stream.size(); ++n) {
    EXPECT_THROW(nrbf::read(stream.substr(0, n)), nrbf::Error) << "cut after " << n << " bytes";
  }
  // A flipped byte may still leave a readable stream, for instance when it only alters a price, so
  // both outcomes pass. What fails is a crash or an exception other than nrbf::Error. The masks
  // change the lowest bit, the highest bit and all eight bits.
  for (size_t i = 0; i < stream.size(); ++i) {
    for (const unsigned char mask : {0x01, 0x80, 0xFF}) {
      std::string flipped = stream;
      flipped[i] = static_cast<char>(flipped[i] ^ mask);
      try {
        nrbf::read(flipped);
      } catch (const nrbf::Error&) {
      }
    }
  }
}

struct HostileCase {
  const char* name;
  std::string bytes;
  // Matching a part of the text ties each refusal to its intended cause, so a stream that is
  // refused for some other reason still fails its case.
  const char* message;  // a part of the error
};

// A root class of the system library with one member of type `type`, whose value follows.
std::string one_member_class(const std::string& type_bytes, const std::string& extra,
                             const std::string& value) {
  // The extra bytes are whatever the type byte calls for: u8(1) after type 0 for a Boolean, a
  // class name after type 3, nothing after type 2. The caller appends kEnd.
  return kHeader + u8(4) + i32(1) + lps("C") + i32(1) + lps("m") + type_bytes + extra + value;
}

// Object 1 has a single object member, and each pass fills the innermost open member with another
// object that reuses the metadata of object 1. With levels 3 the stream holds objects 1, 2 and 3
// inside each other, and the last member is null, so the depth equals levels.
std::string deep_nesting(int levels) {
  std::string s = kHeader + u8(4) + i32(1) + lps("N") + i32(1) + lps("next") + u8(2);
  for (int i = 2; i <= levels; ++i) s += u8(1) + i32(i) + i32(1);
  return s + u8(10) + kEnd;
}

TEST(NrbfReader, RefusesMalformedAndHostileStreams) {
  const std::string string_root = u8(6) + i32(1) + lps("x");
  // In the length cases, FF FF FF FF 07 carries 28 one bits and then three more, which is
  // 2147483647, while a last byte of 7F needs 35 bits. The huge counts have only a few bytes
  // behind them, so the expected messages show that they are refused as counts.
  const std::vector<HostileCase> cases = {
      {"empty", "", "empty"},
      {"garbage", "hello, world", "does not start with a serialization header"},
      {"header only", kHeader, "ends before its MessageEnd"},
      {"other version", u8(0) + i32(1) + i32(-1) + i32(2) + i32(0) + string_root + kEnd,
       "format version 2.0"},
      {"huge string length", kHeader + u8(6) + i32(1) + "\xFF\xFF\xFF\xFF\x07" + "abc",
       "is 2147483647 but only 3 bytes are left"},
      {"string length past 31 bits", kHeader + u8(6) + i32(1) + "\xFF\xFF\xFF\xFF\x7F",
       "does not fit in 31 bits"},
      {"huge member count", kHeader + u8(4) + i32(1) + lps("C") + i32(0x7FFFFFFF),
       "member count is 2147483647"},
      {"negative member count", kHeader + u8(4) + i32(1) + lps("C") + i32(-1), "member count is negative"},
      {"huge array length", kHeader + u8(7) + i32(1) + u8(0) + i32(1) + i32(1000000) + u8(2) + u8(10),
       "array length is 1000000 but only"},
      {"object id defined twice", kHeader + string_root + string_root + kEnd, "object id 1 is defined twice"},
      {"dangling reference", one_member_class(u8(2), "", u8(9) + i32(9)) + kEnd,
       "names object 9, which the stream never"},
      {"reference to a negative id", one_member_class(u8(2), "", u8(9) + i32(-4)) + kEnd,
       "referenced ids are positive"},
      {"root never defined", u8(0) + i32(7) + i32(-1) + i32(1) + i32(0) + string_root + kEnd,
       "root object 7"},
      {"object id 0", kHeader + u8(6) + i32(0) + lps("x") + kEnd, "object id 0"},
      {"metadata of nothing", kHeader + u8(1) + i32(1) + i32(5) + kEnd, "no earlier class record defines"},
      {"unknown library", kHeader + u8(5) + i32(1) + lps("C") + i32(0) + i32(5) + kEnd,
       "names no earlier BinaryLibrary"},
      {"library twice", kHeader + kLibrary + kLibrary, "library id 2 is defined twice"},
      {"text that is not UTF-8", kHeader + u8(6) + i32(1) + lps("\xC0\xAF") + kEnd, "not valid UTF-8"},
      {"Boolean of 2", one_member_class(u8(0), u8(1), u8(2)) + kEnd, "Boolean holds 2"},
      {"members without types", kHeader + u8(3) + i32(1) + lps("C") + i32(0) + i32(2) + kEnd,
       "without member types are not supported"},
      {"primitive array record", kHeader + u8(15) + i32(1) + i32(0) + u8(8) + kEnd, "not supported"},
      {"unknown record", kHeader + u8(0x42), "unknown record type 66"},
      {"nesting past the limit", deep_nesting(40), "nest more than 32 levels"},
      {"string for a class member", one_member_class(u8(3), lps("System.X"), string_root) + kEnd,
       "cannot stand for a value of type SystemClass"},
      {"member named twice", kHeader + u8(4) + i32(1) + lps("C") + i32(2) + lps("a") + lps("a"),
       "names member a twice"},
      {"array-typed member", one_member_class(u8(5), "", u8(10)) + kEnd, "ObjectArray are not supported"},
      {"Decimal member", one_member_class(u8(0), u8(5), lps("1.5")) + kEnd, "Decimal is not supported"},
      {"unknown member type", one_member_class(u8(9), "", u8(10)) + kEnd, "unknown member type 9"},
      {"jagged array", kHeader + u8(7) + i32(1) + u8(1) + i32(1) + i32(0) + u8(2) + kEnd,
       "only single-dimensional"},
      {"array of rank 2", kHeader + u8(7) + i32(1) + u8(0) + i32(2) + i32(0) + i32(0) + u8(2) + kEnd,
       "rank 2"},
      {"negative array id", kHeader + u8(16) + i32(-1) + i32(0) + kEnd, "array id -1 is not positive"},
      {"run of nulls", kHeader + u8(16) + i32(1) + i32(3) + u8(13) + u8(3) + kEnd,
       "ObjectNullMultiple256 record"},
      {"null at top level", kHeader + u8(10) + kEnd, "ObjectNull record cannot stand between objects"},
  };
  for (const HostileCase& c : cases) {
    try {
      nrbf::read(c.bytes);
      // Reached only if read returned, which means the malformed stream was taken for a good one.
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const nrbf::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

// Whatever follows MessageEnd is not part of the message, so a stream with a tail reads like one without.
TEST(NrbfReader, StopsAtTheEndRecordAsTheDotNetReaderDoes) {
  const std::string string_root = u8(6) + i32(1) + lps("x");
  // The last tail is a complete second message. Its object 1 would clash with the first if reading
  // went on, so success shows that it is left alone and only counted.
  for (const std::string& tail : {std::string(), std::string("x"), std::string(5000, '\0'), kHeader + string_root + kEnd}) {
    const nrbf::Graph g = nrbf::read(kHeader + string_root + kEnd + tail);
    EXPECT_EQ(g.trailing_bytes(), tail.size());
    EXPECT_EQ(g.root().text, "x");
  }
}

// The accepting side of the limit, 32 levels exactly. The refusing side is the case with 40 levels
// above.
TEST(NrbfReader, AcceptsNestingUpToTheLimit) { EXPECT_NO_THROW(nrbf::read(deep_nesting(32))); }

}  // namespace

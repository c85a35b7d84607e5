// Type-name comparison across assembly versions, library names and the UTF-8 check.
#include <gtest/gtest.h>

#include "nrbf/nrbf.h"

namespace {

TEST(NrbfTypeNames, DropTheAssemblyOfEveryGenericArgument) {
  // Inside each argument's brackets the text from the first comma on is dropped, at every depth:
  // [D, y] becomes [D], and the outer argument loses z and its version after its own arguments are
  // done. The comma in Grid[,] marks array rank and has to stay. An unclosed name is still cut at
  // its comma and not rejected.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SaveData", "SaveData"},
      {"System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
       "PublicKeyToken=b77a5c561934e089],[System.Boolean, mscorlib, Version=4.0.0.0, Culture=neutral, "
       "PublicKeyToken=b77a5c561934e089]]",
       "System.Collections.Generic.Dictionary`2[[System.String],[System.Boolean]]"},
      {"System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib],[System.Boolean, mscorlib]][]",
       "System.Collections.Generic.KeyValuePair`2[[System.String],[System.Boolean]][]"},
      {"A`1[[B`1[[C, x, Version=1],[D, y]], z, Version=2]]", "A`1[[B`1[[C],[D]]]]"},
      {"Grid[,]", "Grid[,]"},
      {"Broken`1[[X, y", "Broken`1[[X"},
  };
  for (const auto& [name, plain] : cases) EXPECT_EQ(nrbf::without_assembly_names(name), plain) << name;
  EXPECT_TRUE(nrbf::same_type("L`1[[System.String, mscorlib, Version=2.0.0.0]]",
                              "L`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral]]"));
  // Only the assembly part is ignored; different argument types still make different types.
  EXPECT_FALSE(nrbf::same_type("L`1[[System.String, mscorlib]]", "L`1[[System.Int32, mscorlib]]"));
  EXPECT_EQ(nrbf::simple_library_name("Assembly-CSharp, Version=0.0.0.0, Culture=neutral"),
            "Assembly-CSharp");
  // With no comma the whole text is the name, with the spaces on both sides trimmed.
  EXPECT_EQ(nrbf::simple_library_name("  Plain "), "Plain");
}

// The refused cases sit next to the limits: C1 BF would decode to U+007F, which fits in one byte,
// E0 9F BF to U+07FF, which fits in two, and ED A0 80 to U+D800.
TEST(NrbfText, TellsWellFormedUtf8) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", true},
      {"plain", true},
      {"\xE7\x8E\xA9\xE5\xAE\xB6", true},  // two CJK characters
      {"\xF0\x9F\x90\xBE", true},          // a code point past U+FFFF
      {"\xF4\x8F\xBF\xBF", true},          // U+10FFFF, the last one
      {"\xF4\x90\x80\x80", false},         // past U+10FFFF
      {"\xED\xA0\x80", false},             // a surrogate
      {"\xC1\xBF", false},                 // overlong
      {"\xE0\x9F\xBF", false},             // overlong
      {"\xE7\x8E", false},                 // cut short
      {"\x80", false},                     // a continuation byte alone
      {"\xFF", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(nrbf::is_valid_utf8(text), valid) << text;
}

}  // namespace

// Texts in the player's language from the "Language" table.
#pragma once

#include <string>

class LanguageManager {
 public:
  // The text of record ID in the column of the save's current language; "" when it is null there.
  static std::string GetText(int ID);
};

#pragma once
// The texts the player sees, one language at a time. Each language has a table in the assets
// folder (data/lang/<code>.json: texts by key, one line a key); English is the fallback for a key
// another table lacks, and the key itself the last resort. Log lines never come from here, so a
// run logs the same in every language.
//
// The language is chosen once at start (the command line, else the stored choice "Language",
// else the system's locale, else English) and may be changed from the main menu, which stores it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"

namespace pf {
class SettingsStore;
}

namespace deepline::strings {

// The languages the game has tables for; a stored "Language" is an index into this list.
inline constexpr std::array<std::string_view, 2> kLanguages{"en", "zh"};
inline constexpr const char* kLanguageKey = "Language";

// The game's language for a locale or language name ("zh_CN.UTF-8", "zh-Hans", "en-GB", "en"),
// or empty when the game has none for it.
std::string_view LanguageOfLocale(std::string_view locale);

// The language to play in: `requested` when given (a --lang value), else the stored choice, else
// the first of `systemLocales` the game has, else English.
std::string_view ChooseLanguage(std::string_view requested, const pf::SettingsStore* store,
                                const std::vector<std::string_view>& systemLocales);

// Loads the language's table from the current assets folder and makes it the one shown; raises
// LanguageChanged. An unreadable table is logged and English is shown instead.
void Use(std::string_view language);
// Use, then keep the choice in the store.
void UseAndStore(std::string_view language);
// The language shown now ("en" before any Use).
std::string_view Current();
// The language after the current one in kLanguages, for the menu's switch.
std::string_view Next();

// The text of the key in the current language; English when the table lacks it (logged once),
// else the key.
const std::string& Text(std::string_view key);
// The text of the key, or `fallback` when no table has it; silent.
std::string TextOr(std::string_view key, std::string_view fallback);

// A whole number as shown where room is short: in full up to four digits, else in the current
// language's units ("12.3K", "1.2万"); see ShortNumber.
std::string Short(int64_t value);

// Raised after the language shown has changed.
pf::Event<>& LanguageChanged();

}  // namespace deepline::strings

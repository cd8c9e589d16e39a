/*
 * Holds the language in use and finds texts by key, first in that language's table, then in the
 * English one. Use fills the shared state with tables and units and then raises LanguageChanged;
 * Text, TextOr and Short read from that state. ChooseLanguage only picks a language, while
 * UseAndStore applies one and stores its index, which ChooseLanguage can read back. Before the
 * first Use there are no units, so Short writes numbers in full.
 */
#include "Script/UI/Strings.h"

#include <optional>
#include <unordered_set>

#include "Script/UI/ShortNumber.h"
#include "platform/base/log.h"
#include "platform/io/asset_library.h"
#include "platform/io/settings_store.h"
#include "platform/io/text_table.h"

namespace deepline::strings {

namespace {

constexpr std::string_view kEnglish = kLanguages[0];

struct Shown {
    std::string language{kEnglish};
    std::optional<pf::TextTable> table;    // the language's own
    std::optional<pf::TextTable> english;  // the fallback, read once
    std::vector<NumberUnit> units;
    std::unordered_set<std::string> reported;  // keys whose lack was logged
    std::string lastResort;                    // Text's answer for a key no table has
};

Shown& State() {
    static Shown shown;
    return shown;
}

std::optional<pf::TextTable> ReadTable(std::string_view language) {
    pf::AssetLibrary* library = pf::AssetLibrary::Current();
    if (!library) return std::nullopt;
    return pf::TextTable::Read(*library, "data/lang/" + std::string(language) + ".json");
}

const std::string* Lookup(std::string_view key) {
    Shown& s = State();
    // Before any Use (unit tests, tools) English is read on first need.
    if (!s.english && !s.table && pf::AssetLibrary::Current()) s.english = ReadTable(kEnglish);
    if (s.table)
        if (const std::string* text = s.table->Find(key)) return text;
    if (s.english)
        if (const std::string* text = s.english->Find(key)) return text;
    return nullptr;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

std::string_view LanguageOfLocale(std::string_view locale) {
    const std::string lowered = Lowered(locale);
    // "en_US.UTF-8" is cut to "en"; a plain "en" has no separator, and substr with npos keeps it
    // whole.
    const size_t end = lowered.find_first_of("_-.@");
    const std::string_view code = std::string_view(lowered).substr(0, end);
    for (std::string_view language : kLanguages)
        if (code == language) return language;
    return {};
}

// A requested language wins if it is known, then a stored index within range, then the first
// system locale that matches a language, and English last.
std::string_view ChooseLanguage(std::string_view requested, const pf::SettingsStore* store,
                                const std::vector<std::string_view>& systemLocales) {
    if (const std::string_view language = LanguageOfLocale(requested); !language.empty()) return language;
    if (store) {
        const int32_t stored = store->GetInt(kLanguageKey, -1);
        if (stored >= 0 && static_cast<size_t>(stored) < kLanguages.size()) return kLanguages[static_cast<size_t>(stored)];
    }
    for (std::string_view locale : systemLocales)
        if (const std::string_view language = LanguageOfLocale(locale); !language.empty()) return language;
    return kEnglish;
}

void Use(std::string_view language) {
    Shown& s = State();
    if (!s.english) s.english = ReadTable(kEnglish);
    s.language = std::string(LanguageOfLocale(language).empty() ? kEnglish : LanguageOfLocale(language));
    // English reuses the fallback table already read instead of reading the file again.
    s.table = s.language == kEnglish ? s.english : ReadTable(s.language);
    // When the language's table cannot be read, the name goes back to English too, so Current
    // agrees with the texts shown.
    if (!s.table) s.language = std::string(kEnglish);
    // Lets a key missing in the new language be logged again.
    s.reported.clear();
    const std::string* units = Lookup("number.units");
    s.units = ParseNumberUnits(units ? *units : std::string_view());
    // Raised last, so a listener asking for texts or short numbers already gets the new language.
    LanguageChanged().Raise();
}

void UseAndStore(std::string_view language) {
    Use(language);
    pf::SettingsStore* store = pf::SettingsStore::Current();
    if (!store) return;
    // Matches against Current, not the argument, because Use may have fallen back to English; the
    // index stored is that of the language really in use.
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i] == Current()) store->SetInt(kLanguageKey, static_cast<int32_t>(i));
    store->Flush();
}

// The view points into the shared state, so copy it if it must outlast the next Use.
std::string_view Current() { return State().language; }

std::string_view Next() {
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i] == Current()) return kLanguages[(i + 1) % kLanguages.size()];
    return kEnglish;
}

const std::string& Text(std::string_view key) {
    if (const std::string* text = Lookup(key)) return *text;
    Shown& s = State();
    // emplace tells whether the key is new, so a missing key asked for on every tick is logged
    // once until the next Use.
    if (s.reported.emplace(key).second)
        pf::LogWarning("[Strings] no text for the key '" + std::string(key) + "' in data/lang/" + s.language +
                       ".json or en.json: the key is shown");
    // All missing keys share this one string: the returned reference shows the latest of them, so
    // a caller keeping the text must copy it.
    s.lastResort = std::string(key);
    return s.lastResort;
}

std::string TextOr(std::string_view key, std::string_view fallback) {
    const std::string* text = Lookup(key);
    return text ? *text : std::string(fallback);
}

std::string Short(int64_t value) { return ShortNumber(value, State().units); }

pf::Event<>& LanguageChanged() {
    static pf::Event<> changed;
    return changed;
}

}  // namespace deepline::strings

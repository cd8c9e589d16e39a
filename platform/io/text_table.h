#pragma once
// A table of texts by key, read from a data file that is one flat JSON object of strings
// ({"menu.start": "Start", …}): the form a translator edits, one line a key.
//
// The file is read through the asset library; a missing file, bad JSON, a value that is not a
// string or an empty key is logged naming the file (and the key) and reads as no table.
#include <optional>
#include <map>
#include <string>
#include <string_view>

namespace pf {

class AssetLibrary;

struct TextTable {
    std::map<std::string, std::string, std::less<>> texts;  // looked up by view, without a copy of the key

    // The text of the key, or none.
    const std::string* Find(std::string_view key) const;

    static std::optional<TextTable> Read(AssetLibrary& library, std::string_view assetPath);
};

}  // namespace pf

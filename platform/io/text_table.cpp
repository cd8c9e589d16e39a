/*
 * Turns one JSON asset into a map of texts in stages: read the text, parse it, check the root,
 * then copy the entries. The first problem is logged and ends the read, so a caller gets a
 * complete table or nothing, and one bad entry discards those already copied.
 */
#include "platform/io/text_table.h"

#include "platform/base/log.h"
#include "platform/base/quoted_name.h"
#include "platform/io/asset_library.h"
#include "platform/io/json_text.h"

namespace pf {

const std::string* TextTable::Find(std::string_view key) const {
    const auto found = texts.find(key);
    // The pointer aims into the map itself, so it holds only while the table lives and that entry
    // stays.
    return found == texts.end() ? nullptr : &found->second;
}

std::optional<TextTable> TextTable::Read(AssetLibrary& library, std::string_view assetPath) {
    const std::string file(assetPath);
    std::string error;
    const std::optional<std::string> text = library.ReadText(assetPath, error);
    if (!text) {
        LogError(file + ": " + error);
        return std::nullopt;
    }
    nlohmann::ordered_json document;
    if (!ParseJsonText(*text, document, error)) {
        LogError(file + ": not valid JSON: " + error);
        return std::nullopt;
    }
    if (!document.is_object()) {
        LogError(file + ": must be one JSON object of texts by key");
        return std::nullopt;
    }
    TextTable table;
    for (const auto& [key, value] : document.items()) {
        if (key.empty()) {
            LogError(file + ": a key is empty");
            return std::nullopt;
        }
        if (!value.is_string()) {
            LogError(file + ": key " + QuoteName(key) + ": the text must be a string");
            return std::nullopt;
        }
        table.texts.emplace(key, value.get<std::string>());
    }
    return table;
}

}  // namespace pf

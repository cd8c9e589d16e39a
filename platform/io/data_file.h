#pragma once
// Data files of the assets folder: a JSON object read into a plain struct that names its fields
// with DescribeFields, the same way scene and template files set a behaviour's fields.
//
// The file is read through the asset library (paths stay inside the assets folder), parsed with
// the bounded JSON reader and checked field by field; every fault is logged naming the file and
// the field ("data/upgrades.json: field upgrades[1].prices[0]: ..."). Fields the file leaves out
// keep the struct's defaults. Nothing of `out` changes unless the whole file reads.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/asset_library.h"
#include "platform/io/json_text.h"
#include "platform/base/log.h"
#include "platform/core/serialize.h"

namespace pf {

template <DescribedStruct S>
bool ReadDataFile(AssetLibrary& library, std::string_view assetPath, S& out) {
    const std::string file(assetPath);
    std::string error;
    const std::optional<std::string> text = library.ReadText(assetPath, error);
    if (!text) {
        LogError(file + ": " + error);
        return false;
    }
    Json document;
    if (!ParseJsonText(*text, document, error)) {
        LogError(file + ": not valid JSON: " + error);
        return false;
    }
    ReadContext ctx(file, nullptr, &library);
    std::vector<typename FieldList<S>::Setter> setters;
    if (!FieldsOf<S>().ReadObject(document, setters, ctx)) return false;
    S read = out;
    const InstanceContext noObjects;
    FieldList<S>::Apply(setters, read, noObjects);
    out = std::move(read);
    return true;
}

}  // namespace pf

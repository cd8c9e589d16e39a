/*
 * Loads the sprite atlas and answers which rectangle of its page a piece of art occupies. Load
 * reads the index through ParseIndex into a temporary atlas, adds the decoded pixels and replaces
 * the live atlas only when the two sizes agree. ArtResolver sits in front and caches pointers into
 * the atlas's region map by texture id. The revision number tells it when that map was replaced,
 * so a change to the map must raise it.
 */
#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "platform/base/file_text.h"
#include "platform/base/log.h"

namespace pf {

bool SpriteAtlas::ParseIndex(std::string_view json, const std::string& indexName, std::string& error) {
    const nlohmann::ordered_json index = nlohmann::ordered_json::parse(json, nullptr, false);
    if (index.is_discarded() || !index.is_object()) {
        error = "sprite atlas index '" + indexName + "' is not valid JSON";
        return false;
    }
    const auto sprites = index.find("sprites");
    // A missing width or height reads as a null value here, which is not an integer, so one test
    // covers both absent and wrongly typed.
    if (sprites == index.end() || !sprites->is_object() || !index.value("width", nlohmann::ordered_json()).is_number_integer() ||
        !index.value("height", nlohmann::ordered_json()).is_number_integer()) {
        error = "sprite atlas index '" + indexName + "' lacks its width, height or sprites";
        return false;
    }
    // Filled apart from regions_, so a bad rectangle halfway through leaves the atlas as it was.
    std::unordered_map<std::string, AtlasRegion, Hash, std::equal_to<>> regions;
    const int width = index["width"].get<int>();
    const int height = index["height"].get<int>();
    for (const auto& [path, rect] : sprites->items()) {
        AtlasRegion r;
        bool ok = rect.is_object();
        for (auto [key, field] : {std::pair{"x", &r.x}, {"y", &r.y}, {"w", &r.width}, {"h", &r.height}}) {
            const auto it = ok ? rect.find(key) : rect.end();
            ok = ok && it != rect.end() && it->is_number_integer();
            if (ok) *field = it->get<int>();
        }
        // On a page 1024 wide, x 1000 with width 24 ends at 1024 and passes; width 25 fails.
        if (!ok || r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > width || r.y + r.height > height) {
            error = "sprite atlas index '" + indexName + "': the rectangle of '" + path + "' is missing or off the page";
            return false;
        }
        regions.emplace(path, r);
    }
    regions_ = std::move(regions);
    width_ = width;
    height_ = height;
    padding_ = index.value("padding", 0);
    pixels_.clear();
    ++revision_;
    return true;
}

bool SpriteAtlas::Load(const std::string& indexFile, std::string& error) {
    std::string readError;
    const std::optional<std::string> text = ReadFileText(indexFile, readError);
    if (!text) {
        error = "sprite atlas index '" + indexFile + "' " + readError + "; sprites draw their built-in shapes";
        return false;
    }
    SpriteAtlas loaded;
    if (!loaded.ParseIndex(*text, indexFile, error)) return false;
    // Parsed a second time for the image name, which ParseIndex does not keep; by now the text is
    // known to be a JSON object.
    const nlohmann::ordered_json index = nlohmann::ordered_json::parse(*text, nullptr, false);
    const std::string image =
        (std::filesystem::path(indexFile).parent_path() / index.value("image", std::string("atlas.png"))).string();
    int w = 0;
    int h = 0;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    unsigned char* pixels = stbi_load(image.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = "sprite atlas image '" + image + "' cannot be read: " + stbi_failure_reason();
        return false;
    }
    const bool sized = w == loaded.width_ && h == loaded.height_;
    if (sized) loaded.pixels_.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    if (!sized) {
        error = "sprite atlas image '" + image + "' is not the size its index gives";
        return false;
    }
    // The temporary atlas counted from 0 and stands at 1, which may equal the live atlas's number.
    // Counting on from the live one makes ArtResolver notice the change.
    loaded.revision_ = revision_ + 1;
    *this = std::move(loaded);
    return true;
}

const AtlasRegion* SpriteAtlas::Find(std::string_view assetPath) const {
    const auto it = regions_.find(assetPath);
    return it == regions_.end() ? nullptr : &it->second;
}

SpriteAtlas& DefaultSpriteAtlas() {
    static SpriteAtlas atlas;
    return atlas;
}

std::string BuiltAtlasPath(const std::string& binaryDir) { return binaryDir + "/art/atlas.json"; }

const AtlasRegion* ArtResolver::Find(TextureId id) {
    if (id == 0 || !builder_) return nullptr;
    if (atlas_->Revision() != seenRevision_) {
        // A new page: every id is asked again, and a name still missing is not reported twice.
        std::fill(known_.begin(), known_.end(), uint8_t{0});
        seenRevision_ = atlas_->Revision();
    }
    // Ids start at 1, so id 5 uses slot 4 and, when new, grows the three lists to 5 entries
    // together.
    const size_t slot = id - 1;
    if (slot >= known_.size()) {
        known_.resize(slot + 1, 0);
        warned_.resize(slot + 1, 0);
        regions_.resize(slot + 1, nullptr);
    }
    if (known_[slot]) return regions_[slot];
    const std::string& path = builder_->TexturePath(id);
    const AtlasRegion* region = atlas_->Find(path);
    if (!region && !warned_[slot]) {
        warned_[slot] = 1;
        LogWarning("Sprite art '" + path + "' is not in the sprite atlas; drawing its built-in shape instead");
    }
    regions_[slot] = region;
    known_[slot] = 1;
    return region;
}

}  // namespace pf

// Any bytes as the game's font: refused with a reason, or loaded and then measured and drawn into
// the glyph atlas for a few characters, never read past their end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/glyph_atlas.h"
#include "platform/render/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    pf::UnloadDefaultFont();
    if (!pf::LoadDefaultFontBytes(std::vector<unsigned char>(data, data + size), "fuzzed font", error)) return 0;
    for (const uint32_t codepoint : {0x20u, 0x30u, 0x41u, 0x67u, 0x3000u, 0x91d1u, 0x9c7cu, 0xFFFDu, 0x1F41Fu, 0x110000u})
        (void)pf::FontHasGlyph(codepoint);
    (void)pf::MeasureText("Gold: 35 金币 \xF0\x9F\x90\x9F", 32.0f);
    // Drawing is the slow part, so only a letter, an ideograph and a missing character are drawn.
    static pf::GlyphAtlas atlas;
    for (const uint32_t codepoint : {0x41u, 0x9c7cu, 0x1F41Fu}) (void)atlas.Find(codepoint);
    pf::UnloadDefaultFont();
    return 0;
}

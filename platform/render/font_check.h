#pragma once
// The font check: whether every part of a font file that the TrueType decoder reads lies inside
// the file, before the decoder is given it.
//
// The decoder trusts the offsets and counts it finds (table places, the character map, the glyph
// places and each glyph's points), so a cut or damaged file would be read past its end. This
// check walks the same structures once, with bounds: the table directory, the head, horizontal
// header, metrics and glyph-count tables, the character map the decoder will choose, every glyph
// place and every glyph's outline (composite glyphs without loops or deep nesting). Only single
// fonts with TrueType outlines pass; collections and compact (CFF) outlines are refused, as the
// decoder reads the latter without a bound. Text code must still treat a character map's glyph
// number at or past GlyphCount() as missing: the map may name glyphs the font does not have.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pf {

// What is wrong with the font in bytes[0, size), or none when the decoder may read it.
std::optional<std::string> FontFileProblem(const unsigned char* bytes, size_t size);

}  // namespace pf

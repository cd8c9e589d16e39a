/*
 * Walks the raw bytes of a font through bounded views and returns the first problem found, worded
 * as the rest of a sentence, or nothing. The tables are located first, then the header counts are
 * read, because the metrics, glyph places and components are measured against them. Glyphs take
 * two passes: one reads each outline on its own and records its points, reach and components, the
 * next adds components into the glyphs that use them. The byte readers check nothing themselves,
 * so each step leans on bounds proven just before it, and the order of the checks matters.
 */
#include "platform/render/font_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pf {

namespace {

using Problem = std::optional<std::string>;

constexpr int kMostComponentDepth = 8;  // composite glyphs nest a level or two in real fonts
constexpr uint32_t kMostGlyphPoints = 2048;  // a dense ideograph has a few hundred
// The decoder keeps coordinates in 16 bits and converts a composed one without a check, so every
// point, once placed, must stay inside that range (with room for float rounding).
constexpr double kMostCoordinate = 32766.0;

// Big-endian reads inside one range of the file; callers check Has() first.
struct Range {
    const unsigned char* data = nullptr;
    size_t size = 0;

    // Compares count with the bytes left instead of adding at and count, which could wrap for huge
    // values read from the file. With size 100, at 96 allows a count of 4 but not 5, and at 100
    // allows only 0.
    bool Has(size_t at, size_t count) const { return at <= size && count <= size - at; }
    uint8_t U8(size_t at) const { return data[at]; }
    uint16_t U16(size_t at) const { return static_cast<uint16_t>(data[at] << 8 | data[at + 1]); }
    int16_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    // The high half is widened to unsigned before the shift; as a plain int, a value of 0x8000 or
    // more would be shifted into the sign bit.
    uint32_t U32(size_t at) const { return static_cast<uint32_t>(U16(at)) << 16 | U16(at + 2); }
    // Shares the bytes rather than copying them, so the file buffer must outlive every view. It
    // checks nothing: the caller has to prove that at and count fit first.
    Range Sub(size_t at, size_t count) const { return {data + at, count}; }
};

// Packs a four-letter literal (the fifth char is its terminator) in the big-endian order U32
// reads, so the two compare directly: Tag("cmap") is 0x636D6170. Going through unsigned char keeps
// a negative char from spreading its sign over the higher bytes.
constexpr uint32_t Tag(const char (&name)[5]) {
    return static_cast<uint32_t>(static_cast<unsigned char>(name[0])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(name[1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(name[2])) << 8 | static_cast<unsigned char>(name[3]);
}

struct Tables {
    Range cmap, head, hhea, hmtx, maxp, loca, glyf;
};

// Fills `out` from the table directory. The first 12 bytes must already be known to exist, as the
// version and table count are read without a check.
Problem FindTables(const Range& file, Tables& out) {
    const uint32_t version = file.U32(0);
    if (version == Tag("OTTO")) return "it has compact (CFF) outlines; only TrueType outlines are supported";
    if (version == Tag("ttcf")) return "it is a font collection; only single fonts are supported";
    if (version != 0x00010000u && version != Tag("true")) return "it does not start as a TrueType font";
    const uint16_t count = file.U16(4);
    if (!file.Has(12, size_t{16} * count)) return "its table directory runs past the end of the file";
    struct Wanted {
        uint32_t tag;
        const char* name;
        Range* range;
        size_t least;  // bytes the decoder reads from the table's start
    };
    // The least sizes let later code read fixed fields without asking again: 54 bytes of 'head'
    // cover the place format at 50, and 36 of 'hhea' cover the metrics count at 34. Tables with 0
    // depend on the glyph count and are measured once that is known.
    const std::array<Wanted, 7> wanted{{{Tag("cmap"), "cmap", &out.cmap, 4},
                                        {Tag("head"), "head", &out.head, 54},
                                        {Tag("hhea"), "hhea", &out.hhea, 36},
                                        {Tag("hmtx"), "hmtx", &out.hmtx, 0},
                                        {Tag("maxp"), "maxp", &out.maxp, 6},
                                        {Tag("loca"), "loca", &out.loca, 0},
                                        {Tag("glyf"), "glyf", &out.glyf, 0}}};
    std::array<bool, wanted.size()> found{};
    for (size_t i = 0; i < count; ++i) {
        // A directory record is 16 bytes: tag, checksum, offset and length, after a 12-byte
        // header. The third record thus starts at 44, with its offset at 52 and its length at 56.
        const size_t record = 12 + 16 * i;
        const uint32_t offset = file.U32(record + 8);
        const uint32_t length = file.U32(record + 12);
        const uint32_t tag = file.U32(record);
        const std::string name{static_cast<char>(tag >> 24), static_cast<char>(tag >> 16 & 0xFF),
                               static_cast<char>(tag >> 8 & 0xFF), static_cast<char>(tag & 0xFF)};
        // Applies to every record, including tables nobody here wants and repeats of a name, so
        // one bad entry refuses the whole font.
        if (!file.Has(offset, length)) return "its '" + name + "' table runs past the end of the file";
        for (size_t w = 0; w < wanted.size(); ++w) {
            if (wanted[w].tag != tag || found[w]) continue;  // the decoder takes the first of a name
            found[w] = true;
            *wanted[w].range = file.Sub(offset, length);
        }
    }
    // Runs after the whole directory has been read, since the tables may come in any order.
    for (size_t w = 0; w < wanted.size(); ++w) {
        if (!found[w]) return std::string("it has no '") + wanted[w].name + "' table";
        if (wanted[w].range->size < wanted[w].least) return std::string("its '") + wanted[w].name + "' table is too short";
    }
    return std::nullopt;
}

// The segment-mapping character map: the decoder binary-searches it by its own header's numbers.
Problem CheckSegmentMap(const Range& map) {
    if (!map.Has(0, 14)) return "its character map is cut short";
    const uint16_t segmentsTwice = map.U16(6);
    const size_t segments = segmentsTwice / 2u;
    if (segments == 0 || segmentsTwice % 2 != 0) return "its character map has a bad segment count";
    // Recomputes the search numbers from the segment count: the largest power of two not above it,
    // and its logarithm. For 5 segments power ends at 4 and log2 at 2, so the header must hold 8,
    // 2 and 10 - 8 = 2. Other numbers could steer the binary search outside the segment arrays.
    size_t power = 1;
    uint16_t log2 = 0;
    while (power * 2 <= segments) {
        power *= 2;
        ++log2;
    }
    if (map.U16(8) != 2 * power || map.U16(10) != log2 || map.U16(12) != segmentsTwice - 2 * power)
        return "its character map's search numbers do not match its segment count";
    if (!map.Has(14, 8 * segments + 2)) return "its character map's segments run past its end";
    // Four arrays of 16-bit values follow the header: ends, starts, deltas and range offsets, with
    // 2 bytes of padding after the ends. That makes 8 bytes per segment plus 2, and puts the range
    // offsets two arrays past the starts.
    const size_t ends = 14;
    const size_t starts = ends + 2 * segments + 2;
    const size_t rangeOffsets = starts + 4 * segments;
    for (size_t s = 0; s < segments; ++s) {
        const uint16_t end = map.U16(ends + 2 * s);
        // A binary search needs strictly rising ends; equal ends are refused too.
        if (s > 0 && end <= map.U16(ends + 2 * s - 2)) return "its character map's segments are not in order";
        const uint16_t start = map.U16(starts + 2 * s);
        const uint16_t rangeOffset = map.U16(rangeOffsets + 2 * s);
        // A range offset of 0 means the glyph comes from the delta alone, and a segment whose
        // start is past its end covers no characters, so neither leads to a glyph list.
        if (rangeOffset == 0 || start > end) continue;
        // The range offset counts from its own field, and the segment's last character reads
        // furthest, so testing that one entry covers the rest. With 2 segments the range offsets
        // start at 28; for segment 0 with offset 4 and characters 65 to 70, the entry is at 28 + 4
        // + 2 * 5 = 42, so the map needs 44 bytes.
        const size_t last = rangeOffsets + 2 * s + rangeOffset + 2 * size_t{static_cast<uint16_t>(end - start)};
        if (!map.Has(last, 2)) return "its character map's glyph list runs past its end";
    }
    // With the last end at the top of the 16-bit range, a search for any 16-bit character has a
    // segment to stop at.
    if (map.U16(ends + 2 * segments - 2) != 0xFFFF) return "its character map's last segment does not end at U+FFFF";
    return std::nullopt;
}

// The character map the decoder picks: the last Unicode one among its records.
Problem CheckCharacterMap(const Range& cmap) {
    const uint16_t records = cmap.U16(2);
    if (!cmap.Has(4, size_t{8} * records)) return "its character map list runs past the 'cmap' table";
    std::optional<uint32_t> chosen;
    for (size_t i = 0; i < records; ++i) {
        const size_t record = 4 + 8 * i;
        const uint16_t platform = cmap.U16(record);
        const uint16_t encoding = cmap.U16(record + 2);
        if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) chosen = cmap.U32(record + 4);
    }
    if (!chosen) return "it has no Unicode character map";
    // Four bytes cover the format and, for format 0, the length after it. Formats with longer
    // headers test for those bytes in their own case before reading them.
    if (!cmap.Has(*chosen, 4)) return "its character map lies outside the 'cmap' table";
    const Range map = cmap.Sub(*chosen, cmap.size - *chosen);
    switch (const uint16_t format = map.U16(0)) {
        case 0:
            // The stated length includes the 6-byte header, so anything smaller contradicts itself
            // and would leave a negative number of characters.
            if (map.U16(2) < 6 || !map.Has(0, map.U16(2))) return "its character map runs past the 'cmap' table";
            return std::nullopt;
        case 4:
            return CheckSegmentMap(map);
        case 6:
            if (!map.Has(0, 10) || !map.Has(10, size_t{2} * map.U16(8))) return "its character map runs past the 'cmap' table";
            return std::nullopt;
        case 12:
        case 13:
            if (!map.Has(0, 16) || !map.Has(16, uint64_t{12} * map.U32(12))) return "its character map runs past the 'cmap' table";
            return std::nullopt;
        default:
            return "its character map has format " + std::to_string(format) + ", which is not supported";
    }
}

struct GlyphPlaces {
    std::vector<size_t> starts;  // numGlyphs + 1 offsets into the glyf table
};

// Reads where each glyph starts. There is one more entry than glyphs, because a glyph ends where
// the next begins and the last one needs an end as well.
Problem ReadGlyphPlaces(const Tables& t, uint16_t glyphs, bool longOffsets, GlyphPlaces& out) {
    const size_t entry = longOffsets ? 4 : 2;
    if (!t.loca.Has(0, entry * (size_t{glyphs} + 1))) return "its 'loca' table is too short for its glyphs";
    out.starts.resize(size_t{glyphs} + 1);
    for (size_t g = 0; g <= glyphs; ++g) {
        // The short form stores half the offset: an entry of 150 means byte 300.
        out.starts[g] = longOffsets ? t.loca.U32(g * 4) : size_t{t.loca.U16(g * 2)} * 2;
        if (g > 0 && out.starts[g] < out.starts[g - 1]) return "its glyph places are out of order";
    }
    // As the places never decrease, checking the final one bounds every glyph, and the size found
    // by subtracting neighbours can't go below zero.
    if (out.starts[glyphs] > t.glyf.size) return "its glyphs run past the 'glyf' table";
    return std::nullopt;
}

// A component of a composite glyph and how the decoder places its points:
// x' = m (a x + c y + e), y' = n (b x + d y + f), m and n the lengths of (a, b) and (c, d).
struct Component {
    uint16_t glyph = 0;
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;
};

// The largest distance from 0 a glyph's points reach along x and along y.
struct Reach {
    double x = 0.0;
    double y = 0.0;
};

// A simple glyph's coordinates along one axis, each a delta on the last: one byte (its sign in
// `sameOrPositive`), none (the same as before) or two.
double CoordinateReach(const Range& glyph, size_t& at, const std::vector<uint8_t>& flags, uint8_t shortBit,
                       uint8_t sameOrPositive) {
    int32_t value = 0;
    int32_t reach = 0;
    for (const uint8_t flag : flags) {
        if (flag & shortBit) {
            const int32_t delta = glyph.U8(at++);
            value += (flag & sameOrPositive) ? delta : -delta;
        } else if (!(flag & sameOrPositive)) {
            value += glyph.S16(at);
            at += 2;
        }
        reach = std::max(reach, value < 0 ? -value : value);
    }
    return static_cast<double>(reach);
}

// One glyph's outline: points and coordinates of a simple glyph, or the records of a composite one
// (whose parts it adds to `parts`). Its own point count goes to `points`, how far its own points
// reach to `reach`.
Problem CheckGlyphData(const Range& glyph, uint16_t glyphs, uint32_t& points, Reach& reach,
                       std::vector<Component>& parts) {
    points = 0;
    // An empty glyph is valid, as for a space: it has no points and its reach stays as the caller
    // set it.
    if (glyph.size == 0) return std::nullopt;
    if (glyph.size < 10) return "is shorter than its header";
    const int16_t contours = glyph.S16(0);
    // A negative contour count marks a composite glyph, whose component records begin right after
    // the 10-byte header.
    if (contours < 0) {
        size_t at = 10;
        // Ends even on damaged data: each record moves `at` on by at least 6 bytes, and the bounds
        // test at the top fails once the glyph is used up.
        for (bool more = true; more;) {
            if (!glyph.Has(at, 4)) return "has components past its end";
            const uint16_t flags = glyph.U16(at);
            const uint16_t part = glyph.U16(at + 2);
            // Without this flag the two arguments are point numbers to line up, not an offset, and
            // e and f below would be meaningless.
            if (!(flags & 0x0002)) return "places a component by points, which is not supported";
            if (part >= glyphs) return "names a component glyph the font does not have";
            // The flags decide the record's length: two arguments as words or bytes, then one,
            // two, four or no matrix entries of 2 bytes. Word arguments with a single scale take 4
            // + 4 + 2 = 10 bytes, which are tested together before the values are read.
            const size_t arguments = (flags & 0x0001) ? 4 : 2;
            const size_t transform = (flags & 0x0008) ? 2 : (flags & 0x0040) ? 4 : (flags & 0x0080) ? 8 : 0;
            if (!glyph.Has(at, 4 + arguments + transform)) return "has components past its end";
            Component component;
            component.glyph = part;
            const auto signedByte = [&](size_t i) { return static_cast<double>(static_cast<int8_t>(glyph.U8(i))); };
            component.e = (flags & 0x0001) ? glyph.S16(at + 4) : signedByte(at + 4);
            component.f = (flags & 0x0001) ? glyph.S16(at + 6) : signedByte(at + 5);
            const size_t m = at + 4 + arguments;
            // A stored 0x2000 is 8192 / 16384 = 0.5; the signed format spans -2 to just under 2.
            const auto fraction = [&](size_t i) { return glyph.S16(i) / 16384.0; };  // 2.14 fixed point
            if (flags & 0x0008) {
                component.a = component.d = fraction(m);
            } else if (flags & 0x0040) {
                component.a = fraction(m);
                component.d = fraction(m + 2);
            } else if (flags & 0x0080) {
                component.a = fraction(m);
                component.b = fraction(m + 2);
                component.c = fraction(m + 4);
                component.d = fraction(m + 6);
            }
            at += 4 + arguments + transform;
            parts.push_back(component);
            more = (flags & 0x0020) != 0;
        }
        return std::nullopt;
    }
    const size_t contourCount = static_cast<size_t>(contours);
    if (!glyph.Has(10, 2 * contourCount + 2)) return "has contours past its end";
    // Strictly rising ends leave no contour empty and make the last end the highest point index,
    // from which the point count is taken.
    for (size_t c = 1; c < contourCount; ++c)
        if (glyph.U16(10 + 2 * c) <= glyph.U16(8 + 2 * c)) return "has contour ends out of order";
    const uint32_t pointCount = contourCount ? glyph.U16(8 + 2 * contourCount) + 1u : 0u;
    // Skips the hinting instructions, whose length follows the contour ends. The sum may land past
    // the glyph; the tests on `at` below catch that, even when there are no points.
    size_t at = 12 + 2 * contourCount + glyph.U16(10 + 2 * contourCount);
    size_t coordinateBytes = 0;
    uint8_t lastFlags = 0;
    std::vector<uint8_t> pointFlags;
    pointFlags.reserve(pointCount);
    for (uint32_t read = 0; read < pointCount;) {
        if (!glyph.Has(at, 1)) return "has point flags past its end";
        const uint8_t flags = glyph.U8(at++);
        uint32_t repeat = 1;
        if (flags & 0x08) {
            if (!glyph.Has(at, 1)) return "has point flags past its end";
            repeat += glyph.U8(at++);
        }
        // A repeat count may run beyond the last point. With 3 points left and a repeat of 10 only
        // 3 are taken, so pointFlags holds exactly one entry per point.
        const uint32_t taken = std::min(repeat, pointCount - read);
        // A short coordinate takes 1 byte, an unchanged one none and any other 2. Flags of 0x02
        // alone mean 1 byte for x and 2 for y, so 3 per point.
        const size_t x = (flags & 0x02) ? 1 : (flags & 0x10) ? 0 : 2;
        const size_t y = (flags & 0x04) ? 1 : (flags & 0x20) ? 0 : 2;
        coordinateBytes += taken * (x + y);
        pointFlags.insert(pointFlags.end(), taken, flags);
        read += taken;
        lastFlags = flags;
    }
    if (!glyph.Has(at, coordinateBytes)) return "has coordinates past its end";
    // All x deltas are stored before the y deltas, and both calls advance the same `at`, so x must
    // be read first.
    reach.x = CoordinateReach(glyph, at, pointFlags, 0x02, 0x10);
    reach.y = CoordinateReach(glyph, at, pointFlags, 0x04, 0x20);
    // A contour that starts off the curve makes the decoder look at the point after its first; for
    // a last contour of one point that is past the glyph's points.
    const uint32_t lastContourStart = contourCount > 1 ? glyph.U16(6 + 2 * contourCount) + 1u : 0u;
    // After the loop lastFlags belongs to the final point. With contour ends 3 and 4 there are 5
    // points and the last contour starts at 4, so it is that single point.
    if (pointCount > 0 && lastContourStart == pointCount - 1 && !(lastFlags & 0x01))
        return "ends with a contour of one point off the curve";
    points = pointCount + 2 * static_cast<uint32_t>(contours);  // the decoder adds up to two per contour
    return std::nullopt;
}

struct GlyphWalk {
    const std::vector<std::vector<Component>>& parts;
    std::vector<uint32_t>& points;   // own points; with parts' once totalled
    std::vector<Reach>& reach;       // own points' reach; with the placed parts' once totalled
    std::vector<uint8_t> totalled;   // 0 not yet, 1 done

    // The glyph's points and reach with its components', false when it nests too deep or loops.
    bool Total(uint16_t glyph, int depth) {
        // More than a shortcut: points and reach are overwritten with totals, so adding up a
        // finished glyph again would count its components twice.
        if (totalled[glyph]) return true;
        // A glyph in a loop never gets marked as done, so its recursion runs down to this limit
        // and fails instead of overflowing the stack.
        if (depth > kMostComponentDepth) return false;
        uint64_t sum = points[glyph];
        Reach r = reach[glyph];
        for (const Component& part : parts[glyph]) {
            if (!Total(part.glyph, depth + 1)) return false;
            sum += points[part.glyph];
            const Reach p = reach[part.glyph];
            const double m = std::sqrt(part.a * part.a + part.b * part.b);
            const double n = std::sqrt(part.c * part.c + part.d * part.d);
            // A bound rather than the exact reach: absolute values assume that every term pulls
            // the same way. A part reaching 1000 along x, scaled by 0.5 and moved by 200, gives
            // 0.5 * (500 + 200) = 350.
            r.x = std::max(r.x, m * (std::fabs(part.a) * p.x + std::fabs(part.c) * p.y + std::fabs(part.e)));
            r.y = std::max(r.y, n * (std::fabs(part.b) * p.x + std::fabs(part.d) * p.y + std::fabs(part.f)));
        }
        reach[glyph] = r;
        // Capped rather than wrapped, because the caller compares the total with its limit only
        // after the recursion returns; a wrapped sum could look small.
        points[glyph] = static_cast<uint32_t>(std::min<uint64_t>(sum, UINT32_MAX));
        totalled[glyph] = 1;
        return true;
    }
};

Problem CheckGlyphs(const Tables& t, uint16_t glyphs, bool longOffsets) {
    GlyphPlaces places;
    if (Problem problem = ReadGlyphPlaces(t, glyphs, longOffsets, places)) return problem;
    std::vector<std::vector<Component>> parts(glyphs);
    std::vector<uint32_t> points(glyphs, 0);
    std::vector<Reach> reach(glyphs);
    for (uint16_t g = 0; g < glyphs; ++g) {
        const Range glyph = t.glyf.Sub(places.starts[g], places.starts[g + 1u] - places.starts[g]);
        if (Problem problem = CheckGlyphData(glyph, glyphs, points[g], reach[g], parts[g]))
            return "its glyph " + std::to_string(g) + " " + *problem;
    }
    // Needs the first loop finished for all glyphs, since a component may name a glyph with a
    // higher number. The walk writes its totals into the same points and reach vectors that are
    // tested below.
    GlyphWalk walk{parts, points, reach, std::vector<uint8_t>(glyphs, 0)};
    for (uint16_t g = 0; g < glyphs; ++g) {
        if (!walk.Total(g, 0)) return "its glyph " + std::to_string(g) + " nests components too deep or in a loop";
        if (points[g] > kMostGlyphPoints)
            return "its glyph " + std::to_string(g) + " has more than " + std::to_string(kMostGlyphPoints) + " points";
        if (reach[g].x > kMostCoordinate || reach[g].y > kMostCoordinate)
            return "its glyph " + std::to_string(g) + " places points beyond the coordinates a glyph can have";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FontFileProblem(const unsigned char* bytes, size_t size) {
    const Range file{bytes, size};
    // FindTables reads the 12-byte header unchecked, so this has to come first.
    if (size < 12) return "it is too short for a font";
    Tables t;
    if (Problem problem = FindTables(file, t)) return problem;
    const uint16_t unitsPerEm = t.head.U16(18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return "its units per em (" + std::to_string(unitsPerEm) + ") lie outside 16 to 16384";
    const int16_t locFormat = t.head.S16(50);
    if (locFormat != 0 && locFormat != 1) return "its glyph place format (" + std::to_string(locFormat) + ") is unknown";
    const uint16_t glyphs = t.maxp.U16(4);
    if (glyphs == 0) return "it has no glyphs";
    const uint16_t longMetrics = t.hhea.U16(34);
    if (longMetrics == 0 || longMetrics > glyphs) return "its metrics count does not fit its glyph count";
    // The first longMetrics glyphs have 4 bytes each, an advance and a bearing; the rest have only
    // a 2-byte bearing. For 10 glyphs with 4 long metrics that is 16 + 12 = 28 bytes.
    if (!t.hmtx.Has(0, 4 * size_t{longMetrics} + 2 * size_t{static_cast<uint16_t>(glyphs - longMetrics)}))
        return "its 'hmtx' table is too short for its glyphs";
    if (Problem problem = CheckCharacterMap(t.cmap)) return problem;
    return CheckGlyphs(t, glyphs, locFormat == 1);
}

}  // namespace pf

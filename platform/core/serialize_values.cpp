// Plain serialized values: numbers, strings, vectors, colours, rectangles, curves, enums.
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <limits>

#include "platform/base/quoted_name.h"
#include "platform/core/serialize.h"

namespace pf {

namespace {

// The JSON library keeps signed, unsigned and floating numbers as separate types, so they share
// the default.
const char* KindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "true/false";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "a number";
    }
}

// The result is false on each call, so a reader can report the mismatch and fail in one return
// statement.
bool Expected(const Json& j, std::string_view what, ReadContext& ctx) {
    ctx.Error("expected " + std::string(what) + ", found " + KindOf(j));
    return false;
}

bool ReadFloat(const Json& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) return Expected(j, "a number", ctx);
    const double d = j.get<double>();
    // The test is made on the double, before narrowing: converting a value beyond float's range is
    // undefined. 1e39 stops here and `out` keeps its old value.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        ctx.Error("number out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Reads a list of exactly `count` numbers.
bool ReadFloats(const Json& j, float* out, size_t count, ReadContext& ctx) {
    // The length must be settled before anything is written, as `out` has room for `count` floats
    // and no more.
    if (!CheckListLength(j, count, ctx)) return false;
    bool ok = true;
    for (size_t i = 0; i < count; ++i) {
        ReadContext::Scope scope(ctx, i);
        // ReadFloat stands left of && so that an earlier failure can't skip it: each bad entry is
        // reported with its own index. Good entries are written even when the result is false.
        ok = ReadFloat(j[i], out[i], ctx) && ok;
    }
    return ok;
}

Json Floats(std::initializer_list<float> values) {
    Json out = Json::array();
    for (float v : values) out.push_back(WriteValue(v));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give i = 0 to 2 and nine give 0 to 3, so without alpha digits the last
    // channel keeps its 1.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        // "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// Levenshtein distance without regard to case, kept in one row instead of a full table. After
// round i, row[j] is the cost of turning the first i characters of `a` into the first j of `b`.
// "Cat" and "cut" are 1 apart.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, because the next column needs it
            // as its diagonal.
            const size_t up = row[j];
            // The casts matter: tolower is undefined for negative values, which a plain char can
            // hold for non-ASCII bytes.
            const size_t cost = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                                        std::tolower(static_cast<unsigned char>(b[j - 1]))
                                    ? 0
                                    : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + cost});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

bool CheckListLength(const Json& j, size_t length, ReadContext& ctx) {
    if (!j.is_array()) return Expected(j, "a list of " + std::to_string(length), ctx);
    if (j.size() != length) {
        ctx.Error("expected a list of " + std::to_string(length) + ", found " + std::to_string(j.size()) + " entries");
        return false;
    }
    return true;
}

bool ReadValue(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) return Expected(j, "true or false", ctx);
    out = j.get<bool>();
    return true;
}

bool ReadValue(const Json& j, float& out, ReadContext& ctx) { return ReadFloat(j, out, ctx); }

// The float limit doesn't apply here: 1e39 is accepted, though ReadFloat refuses it.
bool ReadValue(const Json& j, double& out, ReadContext& ctx) {
    if (!j.is_number()) return Expected(j, "a number", ctx);
    out = j.get<double>();
    if (!std::isfinite(out)) {
        ctx.Error("number out of range");
        return false;
    }
    return true;
}

bool ReadValue(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) return Expected(j, "a string", ctx);
    out = j.get<std::string>();
    return true;
}

// ReadFloats treats the address of x as the start of an array, so the components of these vectors
// must stay adjacent floats in x, y, z, w order.
bool ReadValue(const Json& j, Vec2& out, ReadContext& ctx) { return ReadFloats(j, &out.x, 2, ctx); }
bool ReadValue(const Json& j, Vec3& out, ReadContext& ctx) { return ReadFloats(j, &out.x, 3, ctx); }
bool ReadValue(const Json& j, Vec4& out, ReadContext& ctx) { return ReadFloats(j, &out.x, 4, ctx); }

bool ReadValue(const Json& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        // ParseHexColor assigns `out` only when the whole text is valid, so a bad string leaves
        // the colour as it was.
        if (ParseHexColor(j.get_ref<const std::string&>(), out)) return true;
        ctx.Error("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        return false;
    }
    // Both lengths are legal, so the check is made here; ReadFloats is then given the list's own
    // size.
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        return Expected(j, "a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\"", ctx);
    // Reading into locals supplies alpha 1 for three entries, and keeps `out` unchanged if one of
    // them is bad.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    if (!ReadFloats(j, channels, j.size(), ctx)) return false;
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ReadValue(const Json& j, Rect& out, ReadContext& ctx) {
    float v[4];
    if (!ReadFloats(j, v, 4, ctx)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Reads all keys before deciding: a bad key is reported under its index and the loop goes on, so
// one pass shows the errors of the whole list.
bool ReadValue(const Json& j, Curve& out, ReadContext& ctx) {
    if (!j.is_array()) return Expected(j, "a list of keys [time, value] or [time, value, inTangent, outTangent]", ctx);
    std::vector<Keyframe> keys;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        ReadContext::Scope scope(ctx, i);
        const Json& key = j[i];
        if (!key.is_array() || (key.size() != 2 && key.size() != 4)) {
            ok = Expected(key, "a key [time, value] or [time, value, inTangent, outTangent]", ctx) && ok;
            continue;
        }
        // A two-number key leaves the tangents at 0. The size check above also keeps ReadFloats
        // within these four places.
        float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (!ReadFloats(key, v, key.size(), ctx)) {
            ok = false;
            continue;
        }
        keys.push_back({v[0], v[1], v[2], v[3]});
    }
    // The curve is replaced only if each key was valid. An empty list is valid and gives a curve
    // built from no keys.
    if (ok) out = Curve(std::move(keys));
    return ok;
}

// A float is written in its shortest form that reads back as the same float.
Json WriteValue(float v) {
    // At most 31 characters are written, which leaves room for the terminator that strtod needs.
    char text[32];
    *fmt::format_to_n(text, sizeof text - 1, "{}", v).out = '\0';
    // Going through text keeps the file short: 0.1f becomes "0.1" and then the double 0.1, where
    // widening it directly would give 0.10000000149011612.
    return Json(std::strtod(text, nullptr));
}

Json WriteValue(bool v) { return Json(v); }
Json WriteValue(double v) { return Json(v); }
Json WriteValue(const std::string& v) { return Json(v); }
Json WriteValue(const Vec2& v) { return Floats({v.x, v.y}); }
Json WriteValue(const Vec3& v) { return Floats({v.x, v.y, v.z}); }
Json WriteValue(const Vec4& v) { return Floats({v.x, v.y, v.z, v.w}); }
Json WriteValue(const Color& v) { return Floats({v.r, v.g, v.b, v.a}); }
Json WriteValue(const Rect& v) { return Floats({v.x, v.y, v.width, v.height}); }

Json WriteValue(const Curve& v) {
    Json out = Json::array();
    for (const Keyframe& k : v.Keys()) {
        // Two zero tangents can be left out because the curve reader fills them in as 0, so the
        // key reads back the same.
        if (k.inTangent == 0.0f && k.outTangent == 0.0f)
            out.push_back(Floats({k.time, k.value}));
        else
            out.push_back(Floats({k.time, k.value, k.inTangent, k.outTangent}));
    }
    return out;
}

bool ReadInteger(const Json& j, int64_t& out, int64_t min, int64_t max, ReadContext& ctx) {
    // The test is on the stored type, not the value: 3.0 is a floating number to the library and
    // is refused.
    if (!j.is_number_integer()) return Expected(j, "a whole number", ctx);
    bool inRange = false;
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        // Compared as unsigned, since 18446744073709551615 would turn into -1 if cast first. A
        // negative `max` admits no unsigned value and must not be cast, and a `min` of 0 or less
        // is met by each of them.
        inRange = max >= 0 && u <= static_cast<uint64_t>(max) && (min <= 0 || u >= static_cast<uint64_t>(min));
        out = static_cast<int64_t>(u);
    } else {
        out = j.get<int64_t>();
        inRange = out >= min && out <= max;
    }
    if (!inRange) {
        ctx.Error("number out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
        return false;
    }
    return true;
}

// Reads a name from the table or a whole number. With a table, the number must be within the range
// and also equal one of the listed values; with null `choices`, only the range counts and names
// are refused.
bool ReadEnum(const Json& j, int64_t& out, const EnumChoice* choices, size_t count, int64_t min, int64_t max,
              ReadContext& ctx) {
    // Indexes the table without a null check, so call it only where `choices` is set, as both uses
    // below do.
    auto listChoices = [&] {
        std::string names;
        for (size_t i = 0; i < count; ++i) names += (i ? ", " : "") + std::string(choices[i].name);
        return names;
    };
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        for (size_t i = 0; choices && i < count; ++i)
            if (choices[i].name == name) {
                out = choices[i].value;
                return true;
            }
        ctx.Error(choices ? "unknown name " + QuoteName(name) + " (one of " + listChoices() + ")"
                          : "this field takes a number, not a name");
        return false;
    }
    if (!j.is_number_integer()) return Expected(j, choices ? "a name or a whole number" : "a whole number", ctx);
    if (!ReadInteger(j, out, min, max, ctx)) return false;
    if (!choices) return true;
    for (size_t i = 0; i < count; ++i)
        if (choices[i].value == out) return true;
    ctx.Error("no value " + std::to_string(out) + " (one of " + listChoices() + ")");
    return false;
}

// The first entry with the value wins, so where two names share a value the earlier one is
// written. A value without a name is written as a number.
Json WriteEnum(int64_t value, const EnumChoice* choices, size_t count) {
    for (size_t i = 0; choices && i < count; ++i)
        if (choices[i].value == value) return Json(std::string(choices[i].name));
    return Json(value);
}

std::string ClosestName(std::string_view name, const std::vector<std::string_view>& known) {
    std::string_view best;
    // One more than the largest distance accepted. A name of 8 characters allows max(2, 2) = 2
    // edits, one of 20 allows 5. If no candidate is that close, the result is an empty string.
    size_t bestDistance = std::max<size_t>(2, name.size() / 4) + 1;
    for (std::string_view candidate : known) {
        // The distance is at least the difference in length: a name far longer than every
        // candidate is compared with none, which bounds the work by the candidates' lengths.
        const size_t longer = std::max(name.size(), candidate.size());
        if (longer - std::min(name.size(), candidate.size()) >= bestDistance) continue;
        const size_t d = EditDistance(name, candidate);
        // The strict comparison keeps the earlier candidate on a tie, and each improvement
        // tightens the length test above.
        if (d < bestDistance) {
            bestDistance = d;
            best = candidate;
        }
    }
    return std::string(best);
}

}  // namespace pf

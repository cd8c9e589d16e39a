#pragma once
// Parsing JSON text into a value, with the nesting bounded while it is parsed.
//
// The parser keeps its own stack, but copying, comparing or printing a value recurses once per
// level, so a file nested a hundred thousand lists deep would overflow the stack later on. The
// parse therefore stops as soon as lists and objects nest beyond the bound. It never throws: a
// bad text gives false and a message saying what was wrong, where the parser can tell.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pf {

// Deepest nesting of lists and objects a file may use: room for objects nested to the scene
// files' own bound, each with fields that hold lists of lists.
inline constexpr int kMaxJsonDepth = 256;

namespace json_text_detail {

// Builds the value like the library's own parser, refusing to go deeper than the bound.
template <class JsonT>
class BoundedSax {
public:
    using number_integer_t = typename JsonT::number_integer_t;
    using number_unsigned_t = typename JsonT::number_unsigned_t;
    using number_float_t = typename JsonT::number_float_t;
    using string_t = typename JsonT::string_t;
    using binary_t = typename JsonT::binary_t;

    BoundedSax(JsonT& out, int maxDepth) : dom_(out, /*allow_exceptions=*/false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return dom_.number_float(v, s); }
    bool string(string_t& v) { return dom_.string(v); }
    bool binary(binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return Deeper() && dom_.start_object(n); }
    bool key(string_t& v) { return dom_.key(v); }
    bool end_object() { return --depth_, dom_.end_object(); }
    bool start_array(std::size_t n) { return Deeper() && dom_.start_array(n); }
    bool end_array() { return --depth_, dom_.end_array(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
        if (const size_t end = error.find("] "); error.starts_with("[json.") && end != std::string::npos)
            error.erase(0, end + 2);
        return false;
    }

    std::string error;

private:
    bool Deeper() {
        if (++depth_ <= maxDepth_) return true;
        error = "lists and objects nested more than " + std::to_string(maxDepth_) + " deep";
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<JsonT> dom_;
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace json_text_detail

// Parses `text` into `out`. False on any fault, with `error` saying what it was; `out` is then null.
template <class JsonT>
bool ParseJsonText(std::string_view text, JsonT& out, std::string& error, int maxDepth = kMaxJsonDepth) {
    JsonT parsed;
    json_text_detail::BoundedSax<JsonT> sax(parsed, maxDepth);
    if (!JsonT::sax_parse(text.begin(), text.end(), &sax) || !sax.error.empty()) {
        error = sax.error.empty() ? std::string("cannot be parsed") : sax.error;
        out = JsonT();
        return false;
    }
    out = std::move(parsed);
    return true;
}

}  // namespace pf

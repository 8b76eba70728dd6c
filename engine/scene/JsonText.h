#pragma once
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/JsonPosition.h"

namespace engine {

// The deepest nesting a JSON asset may have. A deeper file is refused before anything walks
// it: printing or visiting a value recurses once per level.
constexpr int kMaxJsonDepth = 256;

namespace detail {
// Finds the first fault of a JSON text, or nesting beyond kMaxJsonDepth, without building it.
template <class J>
class JsonChecker final : public nlohmann::json_sax<J> {
public:
    using Int = typename J::number_integer_t;
    using Unsigned = typename J::number_unsigned_t;
    using Float = typename J::number_float_t;
    using String = typename J::string_t;
    using Binary = typename J::binary_t;

    std::string fault;
    std::optional<std::size_t> position;  // bytes read when a syntax fault was found

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(Int) override { return true; }
    bool number_unsigned(Unsigned) override { return true; }
    bool number_float(Float, const String&) override { return true; }
    bool string(String&) override { return true; }
    bool binary(Binary&) override { return true; }
    bool key(String&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& e) override {
        position = at;
        fault = e.what();
        // "[json.exception.parse_error.101] parse error at ...": the bracketed code helps no one.
        if (auto close = fault.find("] "); fault.starts_with("[json.") && close != std::string::npos)
            fault.erase(0, close + 2);
        return false;
    }

private:
    int depth_ = 0;
    bool Enter() {
        if (++depth_ <= kMaxJsonDepth) return true;
        fault = "values nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return false;
    }
    bool Leave() {
        --depth_;
        return true;
    }
};
}  // namespace detail

// Parses the JSON text of `file`; nullopt and `error` naming the file, the line, the column and
// the fault.
template <class J = nlohmann::json>
std::optional<J> ParseJson(std::string_view text, const std::string& file, std::string& error) {
    detail::JsonChecker<J> checker;
    if (!J::sax_parse(text, &checker) || !checker.fault.empty()) {
        error = file;
        if (checker.position) {
            // The parser counts the character it stopped at as read.
            const TextPosition at = PositionOf(text, *checker.position == 0 ? 0 : *checker.position - 1);
            error += ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
        }
        error += ": not valid JSON: " + checker.fault;
        return std::nullopt;
    }
    return J::parse(text, nullptr, false);
}

}  // namespace engine

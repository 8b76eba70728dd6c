/*
 * Adds the missing names to std, std::ranges and std::views when libc++ is older than 15. The work
 * is done in gatefall_web, on top of the classic algorithms, strtof, strtod and snprintf; objects
 * and overloads at the end then give it the standard names, so calling code stays the same.
 * <ciso646> has to come before the version test, since it brings in _LIBCPP_VERSION.
 */
#pragma once
// What the C++ library of Debian's emscripten (libc++ 13) lacks of C++20 and the game uses:
// floating-point <charconv> and a few range algorithms. web.cmake puts this before every
// source of the browser build; with a newer library it does nothing.
#include <ciso646>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <ranges>
#include <string>
#include <type_traits>

namespace gatefall_web {

// Floating-point <charconv> through the C library, with from_chars's rules: no leading
// blanks, no '+', no hex prefix; to_chars gives the shortest text that reads back the same.
template <class Float>
Float ParseFloat(const char* text, char** end) {
    // A float is parsed by strtof directly, because going through double would round twice and
    // could miss the nearest float.
    if constexpr (std::is_same_v<Float, float>)
        return std::strtof(text, end);
    else
        return std::strtod(text, end);
}

// Tries 1 to 17 significant digits and keeps the first text that parses back to the same value:
// 0.1 stops at one digit, as "0.1". Seventeen digits are enough for any double. Writing and
// parsing both follow the C locale's decimal point.
template <class Float>
std::to_chars_result ToChars(char* first, char* last, Float value) {
    char buffer[64];
    int length = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        // NaN equals nothing, itself included, so it is tested apart and leaves the loop at once.
        if (value != value || ParseFloat<Float>(buffer, nullptr) == value) break;
    }
    // No terminating null is written, so "0.1" fits a space of exactly 3; when the text does not
    // fit, nothing is written.
    if (length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

// `value` is set only on success. The returned pointer is `first` when no number was found,
// otherwise just past the characters read.
template <class Float>
std::from_chars_result FromChars(const char* first, const char* last, Float& value) {
    // strtod would skip blanks and take a '+', so both are refused beforehand. strchr also matches
    // its string's terminator, so a leading null character is refused as well.
    if (first == last || *first == '+' || std::strchr(" \t\n\v\f\r", *first))
        return {first, std::errc::invalid_argument};
    // The input need not end in a null, which strtod requires; the copy adds one and keeps parsing
    // from running past `last`.
    std::string text(first, last);
    // "0x1p3" is hex to strtod but a plain 0 to from_chars in the general format.
    if (const auto x = text.find_first_of("xX"); x != std::string::npos) text.resize(x);
    char* end = nullptr;
    // The C library sets errno on failure but does not clear it on success, so an old ERANGE would
    // be taken for this number's.
    errno = 0;
    const Float parsed = ParseFloat<Float>(text.c_str(), &end);
    // The copy starts at `first`, so an offset in it is the same offset in the caller's text.
    const auto read = end - text.c_str();
    if (read == 0) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + read, std::errc::result_out_of_range};
    value = parsed;
    return {first + read, std::errc{}};
}

// The range algorithms, as function objects over the classic ones.
template <class Predicate, class Projection>
auto Projected(Predicate predicate, Projection projection) {
    // Each argument is projected, then all go to the predicate together: one for find_if, two for
    // a sort's comparison. std::invoke lets a projection be a member pointer, so sorting can be by
    // a field.
    return [=](const auto&... values) { return std::invoke(predicate, std::invoke(projection, values)...); };
}

// Returns a plain iterator, the range's end on a miss, even for a temporary range; the range must
// outlive it.
struct find_fn {
    template <class Range, class Value>
    auto operator()(Range&& range, const Value& value) const {
        return std::find(std::ranges::begin(range), std::ranges::end(range), value);
    }
};
struct count_fn {
    template <class Range, class Value>
    auto operator()(Range&& range, const Value& value) const {
        return std::count(std::ranges::begin(range), std::ranges::end(range), value);
    }
};
struct find_if_fn {
    template <class Range, class Predicate, class Projection = std::identity>
    auto operator()(Range&& range, Predicate predicate, Projection projection = {}) const {
        // The predicate sees the projected value, but the iterator returned points at the element
        // itself.
        return std::find_if(std::ranges::begin(range), std::ranges::end(range), Projected(predicate, projection));
    }
};
// False for an empty range.
struct any_of_fn {
    template <class Range, class Predicate, class Projection = std::identity>
    bool operator()(Range&& range, Predicate predicate, Projection projection = {}) const {
        return std::any_of(std::ranges::begin(range), std::ranges::end(range), Projected(predicate, projection));
    }
};
// True for an empty range.
struct all_of_fn {
    template <class Range, class Predicate, class Projection = std::identity>
    bool operator()(Range&& range, Predicate predicate, Projection projection = {}) const {
        return std::all_of(std::ranges::begin(range), std::ranges::end(range), Projected(predicate, projection));
    }
};
struct equal_fn {
    template <class RangeA, class RangeB, class Predicate = std::equal_to<>>
    bool operator()(RangeA&& a, RangeB&& b, Predicate predicate = {}) const {
        // With both ends given, ranges of different lengths compare unequal instead of one being
        // read past its end.
        return std::equal(std::ranges::begin(a), std::ranges::end(a), std::ranges::begin(b), std::ranges::end(b),
                          predicate);
    }
};
// `out` needs room for as many elements as the range has, or must be an inserter. The result is
// the output iterator alone, past the last element written.
struct transform_fn {
    template <class Range, class Out, class Operation>
    auto operator()(Range&& range, Out out, Operation operation) const {
        return std::transform(std::ranges::begin(range), std::ranges::end(range), out, operation);
    }
};
// Equal elements may change their order; stable_sort keeps it. The projection runs anew at each
// comparison, so it should be cheap.
struct sort_fn {
    template <class Range, class Compare = std::ranges::less, class Projection = std::identity>
    void operator()(Range&& range, Compare compare = {}, Projection projection = {}) const {
        std::sort(std::ranges::begin(range), std::ranges::end(range), Projected(compare, projection));
    }
};
struct stable_sort_fn {
    template <class Range, class Compare = std::ranges::less, class Projection = std::identity>
    void operator()(Range&& range, Compare compare = {}, Projection projection = {}) const {
        std::stable_sort(std::ranges::begin(range), std::ranges::end(range), Projected(compare, projection));
    }
};

template <class Range>
struct ReverseView {
    // Only a reference is kept, so the range must outlive the view; a range of 1, 2, 3 is walked
    // as 3, 2, 1.
    Range& range;
    auto begin() const { return std::rbegin(range); }
    auto end() const { return std::rend(range); }
};
struct reverse_fn {
    template <class Range>
    auto operator()(Range& range) const {
        return ReverseView<Range>{range};
    }
};

}  // namespace gatefall_web

namespace std {

namespace ranges {
// inline gives the whole program one object for each name, though many sources include this
// header.
inline constexpr gatefall_web::find_fn find;
inline constexpr gatefall_web::find_if_fn find_if;
inline constexpr gatefall_web::count_fn count;
inline constexpr gatefall_web::any_of_fn any_of;
inline constexpr gatefall_web::all_of_fn all_of;
inline constexpr gatefall_web::equal_fn equal;
inline constexpr gatefall_web::transform_fn transform;
inline constexpr gatefall_web::sort_fn sort;
inline constexpr gatefall_web::stable_sort_fn stable_sort;
}  // namespace ranges
namespace views {  // this library's views are std::views, not std::ranges::views
inline constexpr gatefall_web::reverse_fn reverse;
}  // namespace views

// float has its own overload because the shortest text depends on the type: 0.1f gives "0.1", but
// widened to double it would need 0.10000000149011612.
inline to_chars_result to_chars(char* first, char* last, float value) {
    return gatefall_web::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return gatefall_web::ToChars(first, last, value);
}
// The format parameter is unnamed and has no effect: text is read by the general format's rules.
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
    return gatefall_web::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
    return gatefall_web::FromChars(first, last, value);
}

}  // namespace std

#endif  // libc++ before 15

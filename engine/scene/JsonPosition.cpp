/*
 * Finds the line and column of a JSON pointer by parsing the text again and stopping at the value
 * it names. The parser reads through an iterator that reports its progress to a variable outside
 * it, while an event handler rebuilds the pointer of each key and element and compares it with the
 * target. On a match the progress becomes a byte offset, which is then counted out as line and
 * column. A place that can't be found leaves just the file name.
 */
#include "engine/scene/JsonPosition.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Walks a text for the parser and remembers how far it has read, so the events can say where
// they happened.
class ReadingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    ReadingIterator() = default;
    // The parser works on its own copies of the iterator, so progress goes through a shared
    // pointer, which must outlive the parse.
    ReadingIterator(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    ReadingIterator& operator++() {
        *reached_ = ++at_;
        return *this;
    }
    ReadingIterator operator++(int) {
        ReadingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const ReadingIterator& other) const { return at_ == other.at_; }

private:
    const char* at_ = nullptr;
    const char** reached_ = nullptr;
};

// Keys are compared in their escaped pointer form: "a/b~c" becomes "a~1b~0c", so a slash in a key
// is not taken for a level.
std::string EscapePointerToken(std::string_view token) {
    std::string escaped;
    for (char c : token) escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    return escaped;
}

// Follows the parse with the pointer of the value being read and stops at `target`.
class PointerFinder final : public nlohmann::json_sax<nlohmann::json> {
public:
    PointerFinder(std::string_view target, const char* begin, const char* const* reached)
        : target_(target), begin_(begin), reached_(reached) {}

    std::optional<std::size_t> found;  // byte offset

    bool null() override { return Element(); }
    bool boolean(bool) override { return Element(); }
    bool number_integer(number_integer_t) override { return Element(); }
    bool number_unsigned(number_unsigned_t) override { return Element(); }
    bool number_float(number_float_t, const string_t&) override { return Element(); }
    bool string(string_t&) override { return Element(); }
    bool binary(binary_t&) override { return Element(); }
    // Element runs first, so the path already names this container when Enter stores its length.
    bool start_object(std::size_t) override { return Element() && Enter(false); }
    bool start_array(std::size_t) override { return Element() && Enter(true); }
    bool end_object() override { return Leave(); }
    bool end_array() override { return Leave(); }
    bool key(string_t& key) override {
        // Cuts off the previous sibling's key and whatever followed it before adding this one.
        path_.resize(frames_.back().length);
        path_ += "/" + EscapePointerToken(key);
        if (path_ != target_) return true;
        // The key's closing quote was the last character read; point at its opening one.
        const std::size_t end = Read() - 1;
        found = std::string_view(begin_, end).rfind('"');
        return false;
    }
    // Broken text ends the search with nothing found; text after a match is never reached.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // One open container. For "/a/1" in {"a":[5,7]} the array's frame has length 2, so its
    // elements become "/a/0" and "/a/1" in turn.
    struct Frame {
        bool array = false;
        std::size_t next = 0;    // the index of an array's next element
        std::size_t length = 0;  // the length of the container's own pointer
    };

    std::size_t Read() const { return static_cast<std::size_t>(*reached_ - begin_); }

    // A value starts: in an array it is the next element, in an object its key came first.
    bool Element() {
        if (!frames_.empty() && frames_.back().array) {
            path_.resize(frames_.back().length);
            path_ += "/" + std::to_string(frames_.back().next++);
        } else if (!frames_.empty()) {
            // The key has already been compared with the target, so comparing its value again is
            // needless.
            return true;
        }
        // The root value also gets here, before any frame exists and with the path still empty.
        if (path_ != target_) return true;
        // For a container the last character read is its opening bracket; the test for zero keeps
        // the unsigned subtraction from wrapping.
        found = Read() == 0 ? 0 : Read() - 1;
        return false;
    }
    bool Enter(bool array) {
        frames_.push_back({array, 0, path_.size()});
        return true;
    }
    bool Leave() {
        path_.resize(frames_.back().length);
        frames_.pop_back();
        return true;
    }

    std::string_view target_;
    const char* begin_;
    const char* const* reached_;
    std::string path_;
    std::vector<Frame> frames_;
};

}  // namespace

TextPosition PositionOf(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const auto lineStart = before.rfind('\n');
    return {1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')),
            1 + before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1)};
}

std::optional<TextPosition> FindJsonPointer(std::string_view text, std::string_view pointer) {
    const char* reached = text.data();
    PointerFinder finder(pointer, text.data(), &reached);
    nlohmann::json::sax_parse(ReadingIterator(text.data(), &reached),
                              ReadingIterator(text.data() + text.size(), &reached), &finder);
    // The parse reports failure both for broken text and for a deliberate stop at the target, so
    // only the found offset tells them apart.
    if (!finder.found) return std::nullopt;
    return PositionOf(text, *finder.found);
}

std::string DescribeJsonPlace(const std::string& file, std::string_view text, std::string_view pointer) {
    const auto position = FindJsonPointer(text, pointer);
    if (!position) return file;
    return file + ":" + std::to_string(position->line) + ":" + std::to_string(position->column);
}

}  // namespace engine

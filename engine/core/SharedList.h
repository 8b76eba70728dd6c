#pragma once
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of values that copies share: the copies of a template keep one set of colours or
// transitions instead of one each. Read like a vector; setting a new list changes this copy only.
template <class T>
class SharedList {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;

    SharedList() = default;
    SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}
    SharedList(std::vector<T> items)
        : items_(items.empty() ? nullptr : std::make_shared<const std::vector<T>>(std::move(items))) {}

    const std::vector<T>& Items() const { return items_ ? *items_ : None(); }
    std::size_t size() const { return Items().size(); }
    bool empty() const { return Items().empty(); }
    const T& operator[](std::size_t i) const { return Items()[i]; }
    const T& front() const { return Items().front(); }
    const_iterator begin() const { return Items().begin(); }
    const_iterator end() const { return Items().end(); }

    bool operator==(const SharedList& other) const { return items_ == other.items_ || Items() == other.Items(); }
    bool operator==(const std::vector<T>& other) const { return Items() == other; }

private:
    static const std::vector<T>& None() {
        static const std::vector<T> none;
        return none;
    }

    std::shared_ptr<const std::vector<T>> items_;
};

}  // namespace engine

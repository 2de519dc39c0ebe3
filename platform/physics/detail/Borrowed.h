#pragma once

#include <utility>
#include <vector>

namespace sk::detail {

// A vector lent out of a pool for one use, handed back with its capacity so
// that steady work allocates nothing. A nested user (a callback that queries
// or steps again) finds the pool empty and gets a vector of its own.
template <class T>
class Borrowed {
public:
    explicit Borrowed(std::vector<T>& pool) : pool_(pool), items_(std::move(pool)) {}
    ~Borrowed() {
        if (items_.capacity() >= pool_.capacity())
            pool_ = std::move(items_);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    std::vector<T>& operator*() { return items_; }
    std::vector<T>* operator->() { return &items_; }

private:
    std::vector<T>& pool_;
    std::vector<T> items_;
};

}  // namespace sk::detail

// The storage of the symbol table's entries: appended one at a time,
// indexed by number, never moved (a reference to an entry stays valid while
// others are appended). Entries sit in chunks of 256, so loading the
// vocabulary at start makes one allocation, not one per pair of entries as a
// std::deque of entries this size would, and an index is a shift and a mask.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

template <typename T>
class entry_table {
public:
    entry_table() = default;
    entry_table(const entry_table &) = delete;
    entry_table &operator=(const entry_table &) = delete;
    entry_table(entry_table &&other) noexcept { swap(other); }
    entry_table &operator=(entry_table &&other) noexcept {
        entry_table gone(std::move(other));
        swap(gone);
        return *this;
    }
    ~entry_table() {
        clear();
        for (T *chunk : chunks_) ::operator delete(chunk);
    }

    size_t size() const { return size_; }
    T &operator[](size_t i) { return chunks_[i >> CHUNK_BITS][i & CHUNK_MASK]; }
    const T &operator[](size_t i) const { return chunks_[i >> CHUNK_BITS][i & CHUNK_MASK]; }

    // Entries in number order (for a range-for).
    template <typename Table, typename Entry>
    class walker {
    public:
        walker(Table *table, size_t i) : table_(table), i_(i) {}
        Entry &operator*() const { return (*table_)[i_]; }
        walker &operator++() {
            i_++;
            return *this;
        }
        bool operator!=(const walker &other) const { return i_ != other.i_; }

    private:
        Table *table_;
        size_t i_;
    };
    walker<entry_table, T> begin() { return {this, 0}; }
    walker<entry_table, T> end() { return {this, size_}; }
    walker<const entry_table, const T> begin() const { return {this, 0}; }
    walker<const entry_table, const T> end() const { return {this, size_}; }

    // A value-initialised new entry at the end.
    T &emplace_back() {
        size_t chunk = size_ >> CHUNK_BITS;
        if (chunk == chunks_.size()) chunks_.push_back(static_cast<T *>(::operator new(sizeof(T) * CHUNK)));
        T *slot = &chunks_[chunk][size_ & CHUNK_MASK];
        ::new ((void *)slot) T();
        size_++;
        return *slot;
    }

    // The entries from number n on destroyed (an input taken back).
    void truncate(size_t n) {
        for (; size_ > n; size_--) (*this)[size_ - 1].~T();
    }

    // Every entry destroyed; the chunks stay for the next compilation.
    void clear() {
        for (size_t i = size_; i > 0; i--) (*this)[i - 1].~T();
        size_ = 0;
    }

private:
    static constexpr size_t CHUNK_BITS = 8;
    static constexpr size_t CHUNK = size_t(1) << CHUNK_BITS;
    static constexpr size_t CHUNK_MASK = CHUNK - 1;

    void swap(entry_table &other) noexcept {
        chunks_.swap(other.chunks_);
        std::swap(size_, other.size_);
    }

    std::vector<T *> chunks_;
    size_t size_ = 0;
};

// A sequence of values that copies in time proportional to its size divided
// by a chunk size: the values are kept in chunks of at most kChunk values,
// shared between the copies, and a change copies only the chunks it touches
// and the short list of chunks. Reading is as with a std::vector (random
// access, iteration); writing goes through push_back, set, erase, append and
// clear.
//
// The chart tree keeps the states and transitions of a sequential chart in
// such sequences: every edit of a chart makes a changed copy of it, and a
// copy of a large chart that changes one state or one transition then costs
// a few chunks instead of the whole chart.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace qob {

template <class T>
class SharedVector {
public:
    static constexpr size_t kChunk = 32;

    using value_type = T;
    using size_type = size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const T&;
    using const_reference = const T&;
    using pointer = const T*;
    using const_pointer = const T*;

    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        reference operator*() const { return (*owner_->chunks_[chunk_])[offset_]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() {
            ++index_;
            if (++offset_ == owner_->chunks_[chunk_]->size()) {
                ++chunk_;
                offset_ = 0;
            }
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++*this;
            return old;
        }
        const_iterator& operator--() { return *this -= 1; }
        const_iterator operator--(int) {
            const_iterator old = *this;
            --*this;
            return old;
        }
        const_iterator& operator+=(difference_type n) {
            seek(static_cast<size_t>(static_cast<difference_type>(index_) + n));
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        bool operator==(const const_iterator& o) const { return index_ == o.index_; }
        bool operator!=(const const_iterator& o) const { return index_ != o.index_; }
        bool operator<(const const_iterator& o) const { return index_ < o.index_; }
        bool operator>(const const_iterator& o) const { return index_ > o.index_; }
        bool operator<=(const const_iterator& o) const { return index_ <= o.index_; }
        bool operator>=(const const_iterator& o) const { return index_ >= o.index_; }
        // The position of the value in its sequence.
        size_t index() const { return index_; }

    private:
        friend class SharedVector;
        const_iterator(const SharedVector* owner, size_t index) : owner_(owner) { seek(index); }
        // Goes to the position (the end when it is the size).
        void seek(size_t index) {
            index_ = index;
            if (index_ >= owner_->size()) {
                chunk_ = owner_->chunks_.size();
                offset_ = 0;
                return;
            }
            chunk_ = owner_->chunkOf(index_);
            offset_ = index_ - owner_->starts_[chunk_];
        }
        const SharedVector* owner_ = nullptr;
        size_t index_ = 0;   // position in the sequence
        size_t chunk_ = 0;   // the chunk holding it
        size_t offset_ = 0;  // its place in the chunk
    };
    using iterator = const_iterator;

    SharedVector() = default;
    SharedVector(std::initializer_list<T> values) { appendRange(values.begin(), values.end()); }
    SharedVector(const std::vector<T>& values) { appendRange(values.begin(), values.end()); }
    template <class It, class = typename std::iterator_traits<It>::iterator_category>
    SharedVector(It first, It last) {
        appendRange(first, last);
    }

    size_t size() const { return starts_.empty() ? 0 : starts_.back(); }
    bool empty() const { return size() == 0; }

    const T& operator[](size_t i) const {
        const size_t c = chunkOf(i);
        return (*chunks_[c])[i - starts_[c]];
    }
    const T& at(size_t i) const {
        if (i >= size()) throw std::out_of_range("SharedVector::at");
        return (*this)[i];
    }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return chunks_.back()->back(); }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    std::vector<T> toVector() const { return std::vector<T>(begin(), end()); }

    void clear() {
        chunks_.clear();
        starts_.clear();
    }

    void push_back(T value) {
        if (chunks_.empty() || chunks_.back()->size() >= kChunk) {
            auto chunk = std::make_shared<std::vector<T>>();
            chunk->reserve(kChunk);
            chunk->push_back(std::move(value));
            chunks_.push_back(std::move(chunk));
            if (starts_.empty()) starts_.push_back(0);
            starts_.push_back(starts_.back() + 1);
            return;
        }
        own(chunks_.size() - 1).push_back(std::move(value));
        ++starts_.back();
    }

    template <class It>
    void append(It first, It last) {
        appendRange(first, last);
    }
    void append(const SharedVector& other) {
        // Whole chunks of the other sequence are shared, not copied.
        for (const auto& chunk : other.chunks_) {
            if (starts_.empty()) starts_.push_back(0);
            chunks_.push_back(chunk);
            starts_.push_back(starts_.back() + chunk->size());
        }
    }

    // Replaces the value at i.
    void set(size_t i, T value) {
        const size_t c = chunkOf(i);
        own(c)[i - starts_[c]] = std::move(value);
    }

    // The value at i for a change in place; its chunk is copied first when
    // another sequence shares it. The reference lasts until the next change
    // of the sequence.
    T& edit(size_t i) {
        const size_t c = chunkOf(i);
        return own(c)[i - starts_[c]];
    }

    // Removes the value at i.
    void erase(size_t i) {
        const size_t c = chunkOf(i);
        std::vector<T>& chunk = own(c);
        chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(i - starts_[c]));
        if (chunk.empty()) {
            chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
            starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(c) + 1);
        }
        for (size_t k = c + 1; k < starts_.size(); ++k) --starts_[k];
        if (chunks_.empty()) starts_.clear();
    }

    // Keeps the values for which keep gives true, in order.
    template <class Keep>
    void keepIf(Keep keep) {
        std::vector<size_t> dropped;
        for (const_iterator it = begin(); it != end(); ++it) {
            if (!keep(*it)) dropped.push_back(it.index());
        }
        for (size_t k = dropped.size(); k-- > 0;) erase(dropped[k]);
    }

    // Equal sizes and equal values in order; chunks both share are equal.
    bool operator==(const SharedVector& o) const {
        if (size() != o.size()) return false;
        if (chunks_ == o.chunks_) return true;
        return std::equal(begin(), end(), o.begin());
    }
    bool operator!=(const SharedVector& o) const { return !(*this == o); }
    friend bool operator==(const SharedVector& a, const std::vector<T>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator==(const std::vector<T>& a, const SharedVector& b) { return b == a; }
    friend bool operator!=(const SharedVector& a, const std::vector<T>& b) { return !(a == b); }
    friend bool operator!=(const std::vector<T>& a, const SharedVector& b) { return !(b == a); }

private:
    // The chunk holding position i.
    size_t chunkOf(size_t i) const {
        return static_cast<size_t>(std::upper_bound(starts_.begin() + 1, starts_.end(), i) -
                                   (starts_.begin() + 1));
    }

    // The chunk, copied first when another sequence shares it.
    std::vector<T>& own(size_t c) {
        if (chunks_[c].use_count() > 1) {
            auto copy = std::make_shared<std::vector<T>>();
            copy->reserve(kChunk);
            copy->insert(copy->end(), chunks_[c]->begin(), chunks_[c]->end());
            chunks_[c] = std::move(copy);
        }
        return *chunks_[c];
    }

    template <class It>
    void appendRange(It first, It last) {
        for (; first != last; ++first) push_back(*first);
    }

    std::vector<std::shared_ptr<std::vector<T>>> chunks_;
    // starts_[c] is the position of chunk c's first value; the last entry is
    // the size. Empty while there is no chunk.
    std::vector<size_t> starts_;
};

}  // namespace qob

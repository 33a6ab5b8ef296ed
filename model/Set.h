// Finite sets over an element type with a total order (operator< and
// operator==, consistent with each other), kept as the list of their
// elements in strictly ascending order. The two-set operations work in one
// merging pass over both lists. Sets are immutable values.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace qob {

template <class T>
class Set {
public:
    // The empty set.
    Set() = default;

    // The elements in ascending order.
    const std::vector<T>& elements() const { return elems_; }

    // Trusts its list to be strictly ascending; only the operations below
    // build sets.
    static Set SetI(std::vector<T> ascending) {
        Set s;
        s.elems_ = std::move(ascending);
        return s;
    }

private:
    std::vector<T> elems_;
};

template <class T>
Set<T> empty() {
    return Set<T>();
}

template <class T>
Set<T> sing(T x) {
    return Set<T>::SetI(std::vector<T>{std::move(x)});
}

// Sorts (stably) and keeps, of each run of equal elements, the last one.
template <class T>
Set<T> makeSet(std::vector<T> list) {
    std::stable_sort(list.begin(), list.end(), [](const T& a, const T& b) { return a < b; });
    std::vector<T> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (i + 1 == list.size() || list[i] < list[i + 1]) out.push_back(std::move(list[i]));
    }
    return Set<T>::SetI(std::move(out));
}

template <class T>
std::vector<T> setToList(const Set<T>& s) {
    return s.elements();
}

template <class T>
size_t card(const Set<T>& s) {
    return s.elements().size();
}

// The least element; the set must not be empty.
template <class T>
const T& choose(const Set<T>& s) {
    return s.elements().front();
}

// Stops at the first element that is not less than x.
template <class T>
bool memSet(const Set<T>& s, const T& x) {
    for (const T& e : s.elements()) {
        if (e < x) continue;
        return e == x;
    }
    return false;
}

namespace detail {

// One merging pass over both ascending lists, keeping the elements found only
// in a, those found in both (the element of a) and those found only in b, as
// the flags say.
template <class T>
Set<T> merge(const Set<T>& a, const Set<T>& b, bool onlyA, bool both, bool onlyB) {
    const std::vector<T>& xs = a.elements();
    const std::vector<T>& ys = b.elements();
    std::vector<T> out;
    size_t i = 0, j = 0;
    while (i < xs.size() && j < ys.size()) {
        if (xs[i] < ys[j]) {
            if (onlyA) out.push_back(xs[i]);
            ++i;
        } else if (xs[i] == ys[j]) {
            if (both) out.push_back(xs[i]);
            ++i;
            ++j;
        } else {
            if (onlyB) out.push_back(ys[j]);
            ++j;
        }
    }
    if (onlyA) out.insert(out.end(), xs.begin() + i, xs.end());
    if (onlyB) out.insert(out.end(), ys.begin() + j, ys.end());
    return Set<T>::SetI(std::move(out));
}

}  // namespace detail

// Of two equal elements, the union and the intersection keep the one of a.
template <class T>
Set<T> unionSet(const Set<T>& a, const Set<T>& b) {
    return detail::merge(a, b, true, true, true);
}

template <class T>
Set<T> inter(const Set<T>& a, const Set<T>& b) {
    return detail::merge(a, b, false, true, false);
}

// The elements of a that are not in b.
template <class T>
Set<T> dif(const Set<T>& a, const Set<T>& b) {
    return detail::merge(a, b, true, false, false);
}

template <class T>
Set<T> diff(const Set<T>& a, const Set<T>& b) {
    return dif(a, b);
}

// Whether every element of a is an element of b. For elements of which none
// of less, equal and greater holds, the element of b is passed over.
template <class T>
bool subSet(const Set<T>& a, const Set<T>& b) {
    const std::vector<T>& xs = a.elements();
    const std::vector<T>& ys = b.elements();
    size_t i = 0, j = 0;
    while (i < xs.size()) {
        if (j == ys.size() || xs[i] < ys[j]) return false;
        if (xs[i] == ys[j]) ++i;
        ++j;
    }
    return true;
}

// Equal elements in equal numbers.
template <class T>
bool eqSet(const Set<T>& a, const Set<T>& b) {
    const std::vector<T>& xs = a.elements();
    const std::vector<T>& ys = b.elements();
    if (xs.size() != ys.size()) return false;
    for (size_t i = 0; i < xs.size(); ++i) {
        if (!(xs[i] == ys[i])) return false;
    }
    return true;
}

template <class F, class T>
auto mapSet(F f, const Set<T>& s) -> Set<decltype(f(std::declval<const T&>()))> {
    using U = decltype(f(std::declval<const T&>()));
    std::vector<U> images;
    images.reserve(card(s));
    for (const T& e : s.elements()) images.push_back(f(e));
    return makeSet(std::move(images));
}

template <class P, class T>
Set<T> filterSet(P p, const Set<T>& s) {
    std::vector<T> out;
    for (const T& e : s.elements()) {
        if (p(e)) out.push_back(e);
    }
    return Set<T>::SetI(std::move(out));
}

// f(x1, f(x2, ... f(xn, e))) over the ascending elements.
template <class F, class U, class T>
U foldSet(F f, U e, const Set<T>& s) {
    const std::vector<T>& xs = s.elements();
    for (size_t i = xs.size(); i > 0; --i) e = f(xs[i - 1], std::move(e));
    return e;
}

// Each element's text followed by one blank.
template <class F, class T>
std::string showSet(F f, const Set<T>& s) {
    std::string out;
    for (const T& e : s.elements()) {
        out += f(e);
        out += ' ';
    }
    return out;
}

template <class T>
bool operator==(const Set<T>& a, const Set<T>& b) {
    return eqSet(a, b);
}

template <class T>
bool operator!=(const Set<T>& a, const Set<T>& b) {
    return !eqSet(a, b);
}

// Fewer elements first; among sets of one size, by their ascending elements.
template <class T>
bool operator<=(const Set<T>& a, const Set<T>& b) {
    const std::vector<T>& xs = a.elements();
    const std::vector<T>& ys = b.elements();
    if (xs.empty()) return true;
    if (xs.size() != ys.size()) return xs.size() < ys.size();
    for (size_t i = 0; i < xs.size(); ++i) {
        if (xs[i] < ys[i]) return true;
        if (!(xs[i] == ys[i])) return false;
    }
    return true;
}

// 0 when a and b are equal, else -1 when a <= b, else 1.
template <class T>
int compare(const Set<T>& a, const Set<T>& b) {
    if (eqSet(a, b)) return 0;
    return a <= b ? -1 : 1;
}

template <class T>
bool operator<(const Set<T>& a, const Set<T>& b) {
    return compare(a, b) < 0;
}

template <class T>
bool operator>(const Set<T>& a, const Set<T>& b) {
    return compare(a, b) > 0;
}

template <class T>
bool operator>=(const Set<T>& a, const Set<T>& b) {
    return compare(a, b) >= 0;
}

template <class T>
const Set<T>& min(const Set<T>& a, const Set<T>& b) {
    return a <= b ? a : b;
}

template <class T>
const Set<T>& max(const Set<T>& a, const Set<T>& b) {
    return a <= b ? b : a;
}

}  // namespace qob

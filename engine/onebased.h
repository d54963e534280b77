#pragma once

#include <array>
#include <cassert>
#include <cstddef>

// A fixed table counted from 1, as the game counts rows, columns, slots and pegs.
// Indexing outside 1..N is a programming error; callers check their ranges first.
template <class T, std::size_t N> struct OneBased {
    std::array<T, N> cells{};

    static constexpr int size() { return static_cast<int>(N); }
    static constexpr bool contains(int i) { return i >= 1 && i <= static_cast<int>(N); }

    constexpr T &operator[](int i) {
        assert(contains(i));
        return cells[static_cast<std::size_t>(i - 1)];
    }
    constexpr const T &operator[](int i) const {
        assert(contains(i));
        return cells[static_cast<std::size_t>(i - 1)];
    }
    constexpr void fill(const T &value) { cells.fill(value); }
    constexpr auto begin() { return cells.begin(); }
    constexpr auto end() { return cells.end(); }
    constexpr auto begin() const { return cells.begin(); }
    constexpr auto end() const { return cells.end(); }
    friend constexpr bool operator==(const OneBased &, const OneBased &) = default;
};

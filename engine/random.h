#pragma once

#include <cstdint>
#include <functional>
#include <random>

// The game's pseudo-random source. Every secret draw and every logo tick reseeds it
// from the clock; tests hand in a clock of their own to get repeatable draws.
class RandomSource {
public:
    using Clock = std::function<std::uint64_t()>;

    RandomSource(); // seeds from the time of day in milliseconds
    explicit RandomSource(Clock clock);

    void Reseed();
    // A uniformly distributed colour index candidate, 1..16.
    int Candidate();
    // A uniformly distributed choice among count things, 0..count - 1; count is at least 1.
    int Below(int count);

    static std::uint64_t MillisecondsOfDay();

private:
    Clock clock_;
    std::mt19937 generator_;
    std::uniform_int_distribution<int> sixteen_{0, 15};
};

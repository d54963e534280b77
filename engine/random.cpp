#include "random.h"

#include <chrono>
#include <utility>

RandomSource::RandomSource() : RandomSource(&RandomSource::MillisecondsOfDay) {}

RandomSource::RandomSource(Clock clock) : clock_(std::move(clock)) {
    Reseed();
}

void RandomSource::Reseed() {
    generator_.seed(static_cast<std::mt19937::result_type>(clock_()));
    sixteen_.reset();
}

int RandomSource::Candidate() {
    return sixteen_(generator_) + 1;
}

int RandomSource::Below(int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(generator_);
}

std::uint64_t RandomSource::MillisecondsOfDay() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(now).count() % 86'400'000);
}

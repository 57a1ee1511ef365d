/*
 * Integers and reals come from one generator, so one mutex guards its state against concurrent
 * draws and seeding.
 */
#include "Engine/Core/Random.h"

#include <mutex>
#include <random>

namespace engine {
namespace {

std::mutex mutex;
std::mt19937_64 generator{std::random_device()()};

}  // namespace

void Random::seed(uint64_t seed) {
    std::lock_guard lock(mutex);
    generator.seed(seed);
}

int32_t Random::integer(int32_t low, int32_t high) {
    std::lock_guard lock(mutex);
    // A reversed range such as (5, 3) gives `low`, as the distribution needs ordered bounds.
    return high <= low ? low : std::uniform_int_distribution<int32_t>(low, high)(generator);
}

float Random::real(float low, float high) {
    std::lock_guard lock(mutex);
    return low + (high - low) * std::uniform_real_distribution<float>()(generator);
}

}  // namespace engine

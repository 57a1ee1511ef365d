/*
 * Adds up what the player's effects give and applies the sum to a base number. The functions that
 * take effect ids sum first and hand the total to the plain percent formula of the same kind, so
 * several effects add up instead of multiplying: 10 and 20 percent act as 30.
 */
#include "Classes/Config/ConfigEffects.h"

#include <cmath>

#include "Classes/Config/PlayerFacts.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Plugin/RapidJSONUtil.h"

namespace {

constexpr double kWhole = 100;
constexpr double kSlowestPercent = -99;

using player::EffectTotal;

// The member pointer picks which part of each total is summed; an empty list gives 0.
double sumOf(const std::vector<int32_t>& effectIds, double EffectTotal::*part) {
    double sum = 0;
    for (const int32_t id : effectIds) sum += player::Effect::call(id).*part;
    return sum;
}

}  // namespace

double getConfigEffectPercent(const std::vector<int32_t>& effectIds) { return sumOf(effectIds, &EffectTotal::percent); }

double getConfigEffectValue(const std::vector<int32_t>& effectIds) { return sumOf(effectIds, &EffectTotal::value); }

double getConfigPositivePercentEffect(double value, const std::vector<int32_t>& effectIds) {
    return raisedByPercent(value, getConfigEffectPercent(effectIds));
}

double getConfigNegativePercentEffect(double value, const std::vector<int32_t>& effectIds) {
    return loweredByPercent(value, getConfigEffectPercent(effectIds));
}

double getConfigSpeedupPercentEffect(double value, const std::vector<int32_t>& effectIds) {
    return spedUpByPercent(value, getConfigEffectPercent(effectIds));
}

// 200 raised by 15 percent is 200 * 1.15 = 230.
double raisedByPercent(double value, double percent) { return value * ((percent + kWhole) / kWhole); }

double loweredByPercent(double value, double percent) { return static_cast<double>(withPercentBonus(value, -percent)); }

double spedUpByPercent(double duration, double percent) {
    // At 25 percent, 100 becomes 100 / 1.25 = 80. At -100 the divisor would be 0, so -99 takes its
    // place and the duration grows a hundredfold.
    return duration / (((percent > -kWhole ? percent : kSlowestPercent) + kWhole) / kWhole);
}

Value getConfigValueFromJsonFile(const std::string& name) {
    const std::vector<std::pair<std::string, bool>> packagedOnly{{"config/" + name + ".json", false}};
    return RapidJSONUtil::getValueFromJsonFile(packagedOnly);
}

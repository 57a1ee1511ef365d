/*
 * Works out what a coffers plan offers and returns, writes it as text, and turns the player's
 * typing or sliding into an amount within the plan. Terms come from the trial setting and the
 * building level's effects, with the research bonus added to the interest. An AmountInput keeps
 * its field, slider and return label in step: leaving the field and moving the slider both end in
 * show(). The amount to send is read from the field, not from the slider. The deposit, the
 * settings and the time are asked for at each call rather than kept here.
 */
#include "Classes/View/Building/Coffers/CoffersTerms.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/Building/BuildingConfig.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Recharge/PurchaseRecords.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

namespace game::coffers {
namespace {

using game::ui::Fill;
using game::ui::fill;

constexpr int32_t kFieldLength = 10;
constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kSecondsPerHour = 3600;
constexpr double kMillionths = 1e6;

/// To one decimal, truncated, in single precision: 12.34 reads 12.3, and 0.05 x 100 reads 5.0.
float oneDecimal(double value) { return static_cast<float>(static_cast<int64_t>(value * 10)) * 0.1f; }

// For 12.3, Up gives 13 and Nearest gives 12. Nearest takes a half away from zero, so 12.5 gives
// 13.
double rounded(double value, Rounding rounding) {
    return rounding == Rounding::Up ? std::ceil(value) : std::round(value);
}

const engine::Color kBlinkRed{255, 0, 0};
const engine::Color kBlinkWhite{255, 255, 255};
// Effect ids as they appear in a level's effect list; planTerms() pairs each with the field it
// fills.
constexpr int32_t kLeastEffect = 2150;
constexpr int32_t kGreatestEffect = 2151;
constexpr int32_t kHoursEffect = 2152;
constexpr int32_t kInterestEffect = 2153;

}  // namespace

// Gives 0 without the effect, so the result can be added without a test.
double researchBonus() {
    const auto effect = EffectDataManager::getInstance()->getEffectData(kInterestEffect);
    return effect ? effect->getDetailPercentTech() : 0;
}

double trialSetting(const char* column) {
    const auto row = ConfigManager::getInstance()->getDataConfig("temp_deposit");
    return row ? row->getValue(column) : 0;
}

// An entry has the form "id;value". One with fewer than two numbers is passed over, and the first
// entry with the id wins. An empty result is not the same as 0: on the first planTerms() keeps the
// trial's setting, on the second it replaces it.
std::optional<double> levelEffect(int32_t buildingType, int32_t level, int32_t effectId) {
    const auto row = BuildingConfig::getBuildingConfig(buildingType, level);
    if (!row) return std::nullopt;
    for (const std::string& entry : row->effectList) {
        const std::vector<float> pair = getFloatVectorFromString(entry, ";");
        if (pair.size() >= 2 && static_cast<int32_t>(pair[0]) == effectId) return pair[1];
    }
    return std::nullopt;
}

PlanTerms planTerms(int32_t buildingType, int32_t level, bool trial) {
    PlanTerms terms;
    const double bonus = researchBonus();
    if (trial) {
        // The bonus enters the trial interest here and a level's interest below, which replaces
        // this sum instead of adding to it. With "k4" at 5 and a bonus of 2 the percent is 7; a
        // level effect of 10 then makes it 12, not 19.
        terms = {trialSetting("k1"), trialSetting("k2"), trialSetting("k3"), trialSetting("k4") + bonus};
    }
    const std::pair<int32_t, double*> fields[] = {{kLeastEffect, &terms.least},
                                                  {kGreatestEffect, &terms.greatest},
                                                  {kHoursEffect, &terms.hours},
                                                  {kInterestEffect, &terms.percent}};
    // Outside the trial, a term whose effect is not listed stays 0. That holds for the interest
    // too: without its effect no bonus is added.
    for (const auto& [effectId, field] : fields) {
        if (const auto value = levelEffect(buildingType, level, effectId)) {
            *field = effectId == kInterestEffect ? *value + bonus : *value;
        }
    }
    return terms;
}

std::shared_ptr<GoldStoreDepositData> deposit() { return UserDataManager::getInstance()->getDepositData(); }

int64_t serverSeconds() { return server_timestamp_seconds(); }

std::string percentText(double percent, Rounding rounding) {
    return toThousandSeparatorString(static_cast<long long>(rounded(oneDecimal(percent), rounding)));
}

// Hundredths count here, unlike in tenthsReturnText(): 2,001 at 5 percent is 2,101.05, which Up
// turns into 2,102 and Nearest into 2,101.
std::string returnText(double amount, double percent, Rounding rounding) {
    // Whole millionths first, so that the error of the product (2,000 x 1.05 = 2,100.0000000000005) does not round
    // up to a gem more; any real fraction still does.
    const double value = std::round(amount * (1 + percent / 100) * kMillionths) / kMillionths;
    return toThousandSeparatorString(static_cast<long long>(rounded(value, rounding)));
}

std::string tenthsReturnText(double amount, double percent, Rounding rounding) {
    // In whole numbers from the millionths on, as above: the tenths truncated, then a whole gem, with no error of a
    // tenth's multiplication to add a gem.
    constexpr long long kMillionthsPerTenth = 100000;
    const long long millionths = std::llround(amount * (1 + percent / 100) * kMillionths);
    const long long tenths = millionths / kMillionthsPerTenth;
    // Adding 9 before the whole-number division rounds up, adding 5 rounds to the nearest, for
    // amounts that are not negative. 2,001 at 5 percent has 21,010 tenths, and (21,010 + 9) / 10
    // gives 2,101.
    const long long whole = rounding == Rounding::Up ? (tenths + 9) / 10 : (tenths + 5) / 10;
    return toThousandSeparatorString(whole);
}

BusyNotifications untilFinished(const char* reply) {
    return {.reply = reply, .okRelay = note::kUiGoldStoreDepositFinished};
}

std::string durationText(double hours) {
    return getTimeDiffDeviationString(static_cast<int64_t>(hours * kSecondsPerHour));
}

// The deposit's end is in seconds, while the formatter is given milliseconds.
std::string timeLeftText(const GoldStoreDepositData& deposit) {
    return getTimestampDeviationString(deposit.getEndTime() * kMsPerSecond, true);
}

// The elapsed part of the span: with a start of 1,000 and an end of 4,600, at 1,900 it is 900 x
// 100 / 3,600 = 25. The test before it avoids a division by zero. The result is not limited to 0
// to 100 here.
float progressPercent(const GoldStoreDepositData& deposit) {
    const int64_t span = deposit.getEndTime() - deposit.getStartTime();
    if (span <= 0) return 0;
    return static_cast<float>(serverSeconds() - deposit.getStartTime()) * 100 / static_cast<float>(span);
}

// An idle deposit leaves the panel as it is.
void showProgress(engine::Widget* panel, const GoldStoreDepositData& deposit) {
    if (deposit.isProcessing()) {
        fill(panel,
             {Fill::percent("ProgressBar_20", progressPercent(deposit)), Fill::text("Label_t", timeLeftText(deposit))});
    } else if (deposit.isFinished()) {
        fill(panel, {Fill::percent("ProgressBar_20", 100), Fill::key("Label_t", "143603")});
    }
}

void fillTerms(engine::Widget* root, const TermNames& names, bool ofDeposit, const TermTexts& texts) {
    fill(root,
         {Fill::key(names[0], "143800"), Fill::key(names[1], ofDeposit ? "143806" : "143801"),
          Fill::key(names[2], "143802"), Fill::text(names[3], texts.duration), Fill::key(names[4], "143803"),
          Fill::text(names[5], texts.interest), Fill::key(names[6], ofDeposit ? "143807" : "143804"),
          Fill::text(names[7], texts.amount), Fill::key(names[8], "143805"), Fill::text(names[9], texts.returns)});
    engine::Widget* timeLeft = ui_get_child_widget(root, names[3]);
    if (!timeLeft || !texts.blinking) return;
    // Filling the same label again would otherwise start another endless blink beside the first.
    // The tints take no time, so each colour stands for one second.
    timeLeft->stopAllActions();
    timeLeft->runAction(engine::repeatForever(engine::sequence(engine::tintTo(0, kBlinkRed), engine::delay(1),
                                                               engine::tintTo(0, kBlinkWhite), engine::delay(1))));
}

int64_t typedAmount(const std::string& text) { return std::max<int64_t>(fromThousandSeparatorString64(text), 0); }

// std::clamp requires that its lower bound is not above its upper one. Taking the larger of the
// two as the upper bound keeps that rule, and the least then wins: bounds of 100 and 50 give 100.
int64_t clampAmount(double amount, double least, double greatest) {
    return static_cast<int64_t>(std::floor(std::clamp(amount, least, std::max(least, greatest))));
}

// Between 100 and 1,100, an amount of 350 stands at 250 x 100 / 1,000 = 25. The fraction is cut,
// so 355 stands at 25 as well.
int32_t sliderPercent(double amount, double least, double greatest) {
    if (greatest <= least) return 0;
    return static_cast<int32_t>((amount - least) * 100 / (greatest - least));
}

int64_t amountAtPercent(int32_t percent, double least, double greatest) {
    return static_cast<int64_t>(std::floor(least + percent * 0.01 * (greatest - least)));
}

void AmountInput::show(int64_t amount, bool moveSlider) const {
    if (!ready()) return;
    field->setString(toThousandSeparatorString(static_cast<long long>(amount)));
    if (moveSlider) slider->setPercent(sliderPercent(static_cast<double>(amount), least, greatest));
    // The return label is optional: null, or a widget that is not a text, is passed over.
    if (auto* label = dynamic_cast<engine::Text*>(returnLabel)) {
        label->setString(returnText(static_cast<double>(amount), percent, rounding));
    }
}

// A field without a number counts as 0, which the clamp raises to the plan's least amount.
void AmountInput::onFieldLeft() const {
    if (!ready()) return;
    show(clampAmount(static_cast<double>(typedAmount(field->getString())), least, greatest), true);
}

// The slider is not set again from its own amount, because the cut fractions could move it.
// Between 0 and 150, 1 percent is 1.5, cut to 1, and that would put the slider back at 0.
void AmountInput::onSliderMoved() const {
    if (ready()) show(amountAtPercent(slider->getPercent(), least, greatest), false);
}

// Zero is tested before the clamp, which would otherwise turn an empty field into a deposit of the
// least amount. With a least of 100, a typed 50 gives 100, but nothing typed gives 0.
int64_t AmountInput::amountToSend() const {
    if (!ready()) return 0;
    const int64_t typed = typedAmount(field->getString());
    if (typed <= 0) return 0;
    return clampAmount(static_cast<double>(typed), least, greatest);
}

// Either widget may be null and is then skipped.
void prepareInput(engine::TextField* field, engine::Slider* slider) {
    for (engine::Widget* widget : {static_cast<engine::Widget*>(field), static_cast<engine::Widget*>(slider)}) {
        if (!widget) continue;
        widget->setVisible(true);
        widget->setEnabled(true);
        widget->setTouchEnabled(true);
        widget->setSwallowTouches(false);
    }
    if (field) {
        field->setMaxLength(kFieldLength);
        field->setPlaceholder("0");
        field->setPasswordEnabled(false);
    }
}

}  // namespace game::coffers

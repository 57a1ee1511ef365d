#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Classes/View/Widget/BusyNotifications.h"

namespace engine {
class Slider;
class TextField;
class Widget;
}  // namespace engine
class GoldStoreDepositData;

// What both generations of the coffers' windows share: the deposit, the written form of its terms, and the amount
// that the player chooses between the plan's least and greatest.
namespace game::coffers {

/// The player's deposit; null until the server has sent it.
std::shared_ptr<GoldStoreDepositData> deposit();
/// The server's time in seconds.
int64_t serverSeconds();

/// The research bonus to a deposit's interest, in percent.
double researchBonus();
/// A column of the trial plan's setting "temp_deposit": "k1" least, "k2" greatest, "k3" hours, "k4" interest in
/// percent, "k5" how many trial deposits a player may make; 0 without the setting.
double trialSetting(const char* column);
/// The value of an effect in the effect list of the building type's level; nothing without the row or the effect.
std::optional<double> levelEffect(int32_t buildingType, int32_t level, int32_t effectId);

/// The terms of a plan of the coffers with levels: least and greatest amount, hours, and interest in percent with the
/// research bonus. The trial plan starts from "temp_deposit"; a level's effects replace what they name.
struct PlanTerms {
    double least = 0;
    double greatest = 0;
    double hours = 0;
    double percent = 0;
};
PlanTerms planTerms(int32_t buildingType, int32_t level, bool trial);

/// How an interest or a return is brought to a whole number.
enum class Rounding { Up, Nearest };
/// An interest in percent as a whole number: to one decimal (truncated, in single precision), then rounded.
std::string percentText(double percent, Rounding rounding);
/// What an amount gives back with its interest in percent, rounded, with thousands separators: the return of an
/// amount being chosen.
std::string returnText(double amount, double percent, Rounding rounding);
/// The same cut to tenths before it is rounded, as a plan's terms and a deposit's give it: 2,101.05 reads 2,101 rounded
/// up, 2,101.1 reads 2,102.
std::string tenthsReturnText(double amount, double percent, Rounding rounding);

/// The wait of a deposit request of the coffers: it ends on `reply`, which is then announced as the deposit's end
/// ("ui_gold_store_deposit_finished") that closes or rebuilds the screen.
BusyNotifications untilFinished(const char* reply);
/// The plan's duration, as a countdown's words.
std::string durationText(double hours);
/// The time left to the deposit's end.
std::string timeLeftText(const GoldStoreDepositData& deposit);
/// How far a running deposit has come, in percent; 0 when it starts and ends at once.
float progressPercent(const GoldStoreDepositData& deposit);

/// Fills a plan row's "ProgressBar_20" and "Label_t": the bar and the time left while it runs, full and "143603"
/// once its time is up.
void showProgress(engine::Widget* panel, const GoldStoreDepositData& deposit);

/// What the terms show: the plan before a deposit (the least amount), or the deposit (its amount and time left).
struct TermTexts {
    std::string duration;
    std::string interest;
    std::string amount;
    std::string returns;
    /// A running deposit's time left blinks.
    bool blinking = false;
};
/// The names of a deposit screen's term labels: title, subtitle, then caption and value of the duration, the interest,
/// the amount and the return.
using TermNames = const char* const[10];
/// Fills the terms: the plan before a deposit ("143801", "143804"), or the deposit itself ("143806", "143807").
void fillTerms(engine::Widget* root, const TermNames& names, bool ofDeposit, const TermTexts& texts);

/// The amount that a field shows: its number without separators, rounded down; 0 for no number.
int64_t typedAmount(const std::string& text);
/// An amount kept between the least and the greatest, rounded down.
int64_t clampAmount(double amount, double least, double greatest);
/// The slider's place for an amount: 0 when the least and the greatest are one.
int32_t sliderPercent(double amount, double least, double greatest);
/// The amount where the slider stands, rounded down.
int64_t amountAtPercent(int32_t percent, double least, double greatest);

/// The field and slider of a deposit plan, with its terms. The amount sent is always the clamped one, so a field left
/// with a number outside the plan, or nothing, never sends it.
struct AmountInput {
    engine::TextField* field = nullptr;
    engine::Slider* slider = nullptr;
    double least = 0;
    double greatest = 0;
    /// The interest in percent.
    double percent = 0;
    Rounding rounding = Rounding::Up;
    /// The label of the greatest return under the field.
    engine::Widget* returnLabel = nullptr;

    bool ready() const { return field && slider; }
    /// Shows the amount in the field, the slider at its place and its return.
    void show(int64_t amount, bool moveSlider) const;
    /// The field was left: its text is read and kept within the plan.
    void onFieldLeft() const;
    /// The slider moved.
    void onSliderMoved() const;
    /// What a deposit of the field's amount sends: within the plan, or 0 when the field holds no amount above 0.
    int64_t amountToSend() const;
};

/// Readies the field and slider of an amount input: enabled, taking touches without swallowing them, ten digits at
/// most, "0" as placeholder.
void prepareInput(engine::TextField* field, engine::Slider* slider);

}  // namespace game::coffers

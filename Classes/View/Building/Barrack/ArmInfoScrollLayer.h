#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/View/Widget/ScrollLayer.h"

namespace engine {
class Widget;
}

/// The bonuses that apply now to one troop or trap type, listed under the source that grants each: skills,
/// equipment, research, buildings, items, VIP, kingdom, club and avatar. It only shows them.
class ArmInfoScrollLayer : public ScrollLayer {
public:
    /// One listed bonus.
    struct EffectInfo {
        /// The text key of the effect's name.
        std::string name;
        /// 0 a plain value, 1 a percentage.
        int32_t showType = 0;
        double value = 0;
        /// Above 0 shows "+", otherwise "-".
        int32_t sign = 0;
    };
    static constexpr size_t kSourceCount = 9;
    static constexpr float kRowHeight = 32;

    static ArmInfoScrollLayer* create();

    bool init();
    bool onClick(engine::Touch* /*touch*/) override { return false; }
    void updateView(std::map<int32_t, int32_t> effects, int32_t armId);
    void updateEffectInfoVectors(std::map<int32_t, int32_t> effects);
    engine::Widget* getItem();
    void updateEffectView(std::vector<EffectInfo> entries, std::string titleKey);

    const std::array<std::vector<EffectInfo>, kSourceCount>& getEffectInfos() const { return effectInfos; }
    bool hasEntries() const { return found; }
    /// The rows of the last layout, title row first.
    const std::vector<engine::Widget*>& getRows() const { return rows; }
    /// "+12.50%" or "-300": the description's sign, then the amount.
    static std::string valueText(const EffectInfo& info);

private:
    std::array<std::vector<EffectInfo>, kSourceCount> effectInfos;
    bool found = false;
    float cursor = 0;
    int32_t armId = 0;
    std::vector<engine::Widget*> rows;
};

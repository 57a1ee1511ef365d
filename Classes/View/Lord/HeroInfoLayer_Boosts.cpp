// The hero page's floating lines: after an equipment or gem change, each boost that moved floats over the page, gold
// when it rose and blue when it fell, five lines to a group.

#include <algorithm>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/Equipment/EquipmentDataManager.h"
#include "Classes/View/Lord/HeroInfoLayer.h"
#include "Classes/View/UICamera.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Easing.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Text/Label.h"

namespace {

constexpr char kFloatFont[] = "宋体";
constexpr float kFloatFontSize = 20;
constexpr char kFloatBackground[] = "aaaa_lanbei3.png";
constexpr engine::Color kFloatRose{248, 178, 38, 255};
constexpr engine::Color kFloatFell{64, 153, 222, 255};
// Twelve moved boosts make three groups, of five, five and two lines; each group is one node with
// its first line as parent.
constexpr size_t kFloatGroupSize = 5;
constexpr float kFloatLineGap = 30;
constexpr float kFloatRise = 40;
constexpr int32_t kFloatZOrder = 9999;
// A group's start is its index times this delay, while its whole run takes 0.5 + 0.5 + 1.0 = 2
// seconds. Group 1 therefore begins to fade in at 1.5 s, while group 0 is still sinking and fading
// out.
constexpr float kFloatGroupDelay = 1.5F;
constexpr float kFloatFadeIn = 0.5F;
constexpr float kFloatHold = 0.5F;
constexpr float kFloatSink = 1.0F;
constexpr float kFloatSinkStop = 190;
constexpr char kFloatGroupName[] = "boost_float";

/// A line: its background sized to its label, with the label in its middle.
engine::Sprite* floatLine(const std::string& text, int32_t direction) {
    engine::Label* label = engine::Label::create(text, kFloatFont, kFloatFontSize);
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(kFloatBackground);
    // Callers must test for null and skip the line.
    if (!label || !back) return nullptr;
    label->setTextColor(direction == 1 ? kFloatRose : kFloatFell);
    // With the background given the label's size, half of that size is also the background's
    // middle.
    back->setContentSize(label->getContentSize());
    back->setAnchorPoint({0.5F, 0.5F});
    label->setPosition({label->getContentSize().width / 2, label->getContentSize().height / 2});
    back->addChild(label);
    return back;
}

}  // namespace

void HeroInfoLayer::getHeroBoostDataSnapShot(heroboost::Snapshot& map) const {
    // Another player's hero leaves the map empty, and showBoostChanges takes an empty old snapshot
    // as having nothing to compare with.
    map.clear();
    if (isSelfHero()) map = heroboost::takeSnapshot();
}

std::string HeroInfoLayer::getEffectValue(const std::vector<int32_t>& ids) const {
    return heroboost::snapshotValueText(int32_t(heroboost::Kind::Number), ids);
}

std::string HeroInfoLayer::getEffectPercent(const std::vector<int32_t>& ids) const {
    return heroboost::snapshotValueText(int32_t(heroboost::Kind::Percent), ids);
}

std::string HeroInfoLayer::getEffectTimeDeviation(const std::vector<int32_t>& ids) const {
    return heroboost::snapshotValueText(int32_t(heroboost::Kind::Time), ids);
}

void HeroInfoLayer::showBoostChanges() {
    EquipmentDataManager* manager = EquipmentDataManager::getInstance();
    // Without an earlier snapshot the flag stays raised, so a later call can still report the
    // change once there is something to compare with.
    if (!manager->effectListUpdated || oldBoosts.empty()) return;
    boostTexts.clear();
    newBoosts.clear();
    boostDirections.clear();
    manager->effectListUpdated = false;
    getHeroBoostDataSnapShot(newBoosts);
    for (const auto& [key, change] : heroboost::compare(oldBoosts, newBoosts)) {
        boostTexts[key] = change.text;
        // A change with direction 0 keeps its text but gets no entry here. Since floatBoostChanges
        // draws its lines from the directions, such a boost does not float.
        if (change.direction != 0) boostDirections[key] = change.direction;
    }
    if (!boostTexts.empty()) floatBoostChanges();
    // The new snapshot becomes the base of the next comparison, so a change that was shown once is
    // not shown again.
    oldBoosts = newBoosts;
}

void HeroInfoLayer::floatBoostChanges() {
    std::vector<std::pair<std::string, int32_t>> lines(boostDirections.begin(), boostDirections.end());
    // Higher directions come first, so the gold lines lead. The sort is stable, which keeps the
    // map's key order among boosts of equal direction.
    std::ranges::stable_sort(lines, std::ranges::greater{}, &std::pair<std::string, int32_t>::second);
    const float width = visibleSize_.width, height = visibleSize_.height;
    for (size_t first = 0, group = 0; first < lines.size(); first += kFloatGroupSize, ++group) {
        const auto& [leadKey, leadDirection] = lines[first];
        engine::Sprite* lead = floatLine(tr(leadKey) + " " + boostTexts[leadKey], leadDirection);
        // The other lines hang on the lead, so without it the whole group is skipped.
        if (!lead) continue;
        lead->setName(kFloatGroupName);
        lead->setPosition({width / 2, height / 2 + kFloatRise});
        lead->setOpacity(0);
        // The actions run on the lead alone; cascading makes its child lines fade along with it.
        lead->setCascadeOpacityEnabled(true);
        addChild(lead, kFloatZOrder);
        const float leadWidth = lead->getContentSize().width;
        size_t extra = 0;
        // The count of extra lines rises even when a line could not be built, so its gap stays and
        // the lines after it keep their places.
        for (size_t k = 1; k < kFloatGroupSize && first + k < lines.size(); ++k, ++extra) {
            const auto& [key, direction] = lines[first + k];
            engine::Sprite* line = floatLine(tr(key) + " " + boostTexts[key], direction);
            if (!line) continue;
            line->setPosition(
                {leadWidth / 2, line->getContentSize().height / 2 - kFloatLineGap * static_cast<float>(k)});
            lead->addChild(line);
        }
        lead->setPositionY(height / 2 + kFloatRise + kFloatLineGap * static_cast<float>(extra));
        lead->setCameraMask(uiCameraMask(), true);
        // Removing the lead at the end takes its child lines with it, so nothing else has to clean
        // up a finished group.
        lead->runAction(engine::sequence(
            engine::delay(kFloatGroupDelay * static_cast<float>(group)), engine::fadeIn(kFloatFadeIn),
            engine::delay(kFloatHold),
            engine::spawn(
                engine::ease(engine::Easing::SineIn, engine::moveBy(kFloatSink, {0, -(height / 2 - kFloatSinkStop)})),
                engine::fadeOut(kFloatSink)),
            engine::removeSelf()));
    }
}

std::vector<engine::Node*> HeroInfoLayer::getFloatingGroups() const {
    std::vector<engine::Node*> groups;
    // Groups are known by the name given to their lead, so one that still waits out its delay
    // unseen is counted too.
    for (engine::Node* child : getChildren()) {
        if (child->getName() == kFloatGroupName) groups.push_back(child);
    }
    return groups;
}

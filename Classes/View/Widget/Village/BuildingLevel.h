#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Scene/Node.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

/// The small level badge of a building: the level's digits on a plate, and an arrow while it can be upgraded.
class BuildingLevel : public engine::Node {
public:
    CREATE_WITH_INIT(BuildingLevel)
    bool init(int32_t level, bool canUpgrade);

    /// The arrow, shown exactly while the building can be upgraded.
    engine::Sprite* getUpgradeArrow() const { return arrow_; }

private:
    engine::Sprite* arrow_ = nullptr;
};

/// The frame of that name in the loaded sheets, or null.
engine::SpriteFrame* villageFrame(const std::string& name);
/// A sprite of the frame, or an empty one when no sheet has it.
engine::Sprite* frameSprite(const std::string& name);

/// Sprites of "<prefix><digit>.png" for each digit of a number, anchored bottom-left, in the order of the digits.
std::vector<engine::Sprite*> digitSprites(engine::Node* parent, int32_t number, const std::string& prefix);

/*
 * Builds the level badge from named sprite frames and offers the lookup helpers it needs. A name
 * goes to the frame cache, the frame found becomes a sprite, and a number becomes one such sprite
 * per digit, which init then lays out on the plate. A picture that is not in the cache gives an
 * empty sprite instead of a null one.
 */
#include "Classes/View/Widget/Village/BuildingLevel.h"

#include <string>
#include <vector>

#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Scene/Sprite.h"

engine::SpriteFrame* villageFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

engine::Sprite* frameSprite(const std::string& name) {
    engine::SpriteFrame* frame = villageFrame(name);
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
}

std::vector<engine::Sprite*> digitSprites(engine::Node* parent, int32_t number, const std::string& prefix) {
    std::vector<engine::Sprite*> sprites;
    for (const char digit : std::to_string(number)) {
        // With prefix "city_lv_" and number 12 this asks for "city_lv_1.png", then
        // "city_lv_2.png".
        auto* sprite = frameSprite(prefix + digit + ".png");
        sprite->setAnchorPoint(engine::anchors::kBottomLeft);
        parent->addChild(sprite);
        sprites.push_back(sprite);
    }
    return sprites;
}

bool BuildingLevel::init(int32_t level, bool canUpgrade) {
    if (!Node::init()) return false;
    auto* plate = frameSprite("maincity_lv.png");
    addChild(plate, 1);
    const std::vector<engine::Sprite*> digits = digitSprites(plate, level, "city_lv_");
    // The places of a level's digits on the plate, by its length; longer levels leave theirs where they were made.
    static const std::vector<std::vector<engine::Vec2>> kDigitPlaces{{}, {{45, 12}}, {{37, 9}, {52, 17}}};
    if (digits.size() < kDigitPlaces.size()) {
        // Level 7 puts its digit at {45, 12}; level 12 puts the 1 at {37, 9} and the 2 at {52,
        // 17}.
        for (size_t i = 0; i < digits.size(); ++i) digits[i]->setPosition(kDigitPlaces[digits.size()][i]);
    }
    arrow_ = frameSprite("levelup.png");
    arrow_->setPosition({40, 15});
    arrow_->setVisible(canUpgrade);
    addChild(arrow_, 2);
    return true;
}

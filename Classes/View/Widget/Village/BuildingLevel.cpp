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
    // Longer levels leave their digits where they were made.
    if (digits.size() == 1) {
        digits[0]->setPosition({45, 12});
    } else if (digits.size() == 2) {
        digits[0]->setPosition({37, 9});
        digits[1]->setPosition({52, 17});
    }
    arrow_ = frameSprite("levelup.png");
    arrow_->setPosition({40, 15});
    arrow_->setVisible(canUpgrade);
    addChild(arrow_, 2);
    return true;
}

#include "Classes/View/Recharge/RechargeRows.h"

#include <algorithm>
#include <cmath>

#include "Classes/Constants/Format.h"
#include "Classes/Controller/PayController.h"
#include "Classes/Data/Recharge/GiftBagData.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Widget.h"

namespace recharge {
namespace {

constexpr char kRechargeGoldFont[] = "fonts/recharge_num.fnt";

}  // namespace

engine::Label* addGoldLabel(engine::Widget* panel, engine::Vec2 position) {
    if (!panel) return nullptr;
    engine::Label* label = engine::Label::createWithBitmapFont(kRechargeGoldFont, "0", engine::TextAlign::Left);
    if (!label) return nullptr;
    label->setAnchorPoint(engine::anchors::kMiddleLeft);
    label->setPosition(position);
    panel->addChild(label);
    return label;
}

void fillGoldAndPrice(engine::Widget* row, engine::Label* goldLabel, const GiftBagData& bag) {
    if (goldLabel) {
        const std::string gold = toThousandSeparatorString(bag.getDiamond());
        if (goldLabel->getString() != gold) goldLabel->setString(gold);
    }
    game::ui::fill(row, {game::ui::Fill::text("Label_number", PayController::getInstance()->getLocalPrice(
                                                                  bag.getProductId(), bag.getDollar()))});
}

float scorePercent(int32_t score, int32_t maximum) {
    if (maximum <= 0) return 0;
    const float percent = std::floor(static_cast<float>(score) / static_cast<float>(maximum) * 100.0F);
    return std::clamp(percent, 0.0F, 100.0F);
}

}  // namespace recharge

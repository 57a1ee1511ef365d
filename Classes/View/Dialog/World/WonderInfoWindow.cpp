#include "Classes/View/Dialog/World/WonderInfoWindow.h"

#include <optional>

#include "Classes/Config/Alliance/AllianceGiftDesc.h"
#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Config/World/KingdomBuff.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Plugin/Value.h"
#include "Classes/View/Dialog/Odds/ItemOddTableViewLayer.h"
#include "Classes/View/Dialog/Odds/ItemOddsDialog.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Rewards.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"

namespace {

using WonderRewardInfo = RewardContent::RewardInfo;

constexpr int32_t kWonderMaskZOrder = 9998;
constexpr char kWonderTitleLayout[] = "world_map_41_1";
constexpr char kWonderRowLayout[] = "world_map_40_1";
constexpr char kWonderGiftLayout[] = "world_map_39_1";
constexpr float kWonderTextWidth = 550;
constexpr char kWonderScoreText[] = "303202";

/// A gift's description: every table that holds the id refills it, so the last of them decides. Null when none does.
std::optional<WonderRewardInfo> describeWonderGift(int32_t id, int32_t count) {
    std::optional<WonderRewardInfo> info;
    const auto desc = ItemDesc::getItemDesc(id);
    if (const auto rules = ItemConfig::getItemConfig(id); desc && rules) {
        const bool equipment = EquipmentConfig::getEquipmentConfig(rules->getPara1()) != nullptr;
        info = WonderRewardInfo{equipment ? 0 : id,
                                equipment ? WonderRewardInfo::kEquipment : WonderRewardInfo::kItem,
                                desc->getIconBg(),
                                desc->getName(),
                                count,
                                equipment ? rules->getPara2() : 0,
                                desc->getIconNum()};
    }
    auto refill = [&](WonderRewardInfo::Type type, const auto& row, int32_t level, int32_t ownId) {
        info = WonderRewardInfo{ownId, type, row.getIcon(), row.getName(), count, level};
    };
    if (const auto row = MaterialDesc::getMaterialDesc(id))
        refill(WonderRewardInfo::kMaterial, *row, row->getColor(), 0);
    if (const auto row = GemConfig::getGemConfig(id)) refill(WonderRewardInfo::kGem, *row, row->getColor(), 0);
    if (const auto row = CoreConfig::getCoreConfig(id)) refill(WonderRewardInfo::kCore, *row, row->getColor(), id);
    if (const auto row = PieceConfig::getPieceConfig(id)) refill(WonderRewardInfo::kPiece, *row, row->getColor(), id);
    if (const auto row = ResourceTierConfig::getResourceTierConfig(id)) refill(WonderRewardInfo::kResource, *row, 0, 0);
    if (const auto row = AllianceGiftDesc::getAllianceGiftDesc(id))
        refill(WonderRewardInfo::kAllianceGift, *row, 0, row->getId());
    return info;
}

/// "a;b|c;d" as pairs of integers; an entry of fewer than two pieces is left out.
std::vector<std::pair<int32_t, int32_t>> wonderPairs(const std::string& text) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    if (text.empty()) return pairs;
    for (const std::string& entry : getStringVectorFromString(text, "|")) {
        const std::vector<std::string> pieces = getStringVectorFromString(entry, ";");
        if (pieces.size() < 2) continue;
        pairs.emplace_back(Value(pieces[0]).asInt(), Value(pieces[1]).asInt());
    }
    return pairs;
}

float blockHeight(const engine::Widget* block) { return block ? block->getContentSize().height : 0; }

}  // namespace

// ---- The list ------------------------------------------------------------------------------------------------------

WonderInfoScrollView* WonderInfoScrollView::create() { return createNoThrow<WonderInfoScrollView>(); }

bool WonderInfoScrollView::init() { return TouchChainNode::init(); }

engine::Node* WonderInfoScrollView::getContent() const { return container; }

void WonderInfoScrollView::initScrollView(int32_t viewHeight) {
    topBorder = 1;
    bottomBorder = 1;
    width = WonderInfoWindow::kListWidth;
    const engine::Size area(width, static_cast<float>(viewHeight));
    setScrollArea(area, {0, bottomBorder});
    height = static_cast<float>(viewHeight) + 1;
    actualHeight = topBorder + bottomBorder;
    cursor_ = height - bottomBorder;
    oddsCells_.clear();
    // A second show starts from an empty list.
    container->removeAllChildren();
    resize();
}

engine::Widget* WonderInfoScrollView::addBlock(const std::string& layout) {
    return game::ui::createWidget(container, layout, engine::Vec2{});
}

void WonderInfoScrollView::placeAtCursor(engine::Widget* block) {
    if (!block) return;
    block->setPositionY(cursor_);
    cursor_ -= blockHeight(block);
    actualHeight += blockHeight(block);
}

void WonderInfoScrollView::placeUnderCursor(engine::Widget* block) {
    if (!block) return;
    cursor_ -= blockHeight(block);
    block->setPositionY(cursor_);
    actualHeight += blockHeight(block);
}

void WonderInfoScrollView::addGap() {
    cursor_ -= kGap;
    actualHeight += kGap;
}

engine::Widget* WonderInfoScrollView::addSectionTitle(const std::string& key) {
    engine::Widget* title = addBlock(kWonderTitleLayout);
    game::ui::fill(title, {Fill::key("Label_name", key)});
    return title;
}

void WonderInfoScrollView::addValueRow(int32_t index, const std::string& name, const std::string& value) {
    engine::Widget* row = addBlock(kWonderRowLayout);
    placeUnderCursor(row);
    game::ui::fill(row,
                   {Fill::shown("Panel_1"), Fill::hidden("Panel_2"), Fill::hidden("Panel_3"), Fill::hidden("Panel_4")});
    game::ui::fill(ui_get_child_widget(row, "Panel_1"),
                   {Fill::shown("Image_1", index % 2 == 0), Fill::shown("Image_2", index % 2 != 0),
                    Fill::text("Label_7", name), Fill::text("Label_8", value)});
}

void WonderInfoScrollView::addGiftCell(int32_t index, int32_t id, int32_t count) {
    engine::Widget* cell = addBlock(kWonderGiftLayout);
    game::ui::fill(cell, {Fill::shown("Image_up", index % 2 == 0), Fill::shown("Image_down", index % 2 != 0)});
    placeUnderCursor(cell);
    updateItem(cell, id, count);
}

void WonderInfoScrollView::showReward(int32_t wonderId) {
    const auto wonder = WonderBattleConfig::getWonderBattleConfig(wonderId);
    if (!wonder) return;

    int32_t textHeight = 0;
    if (engine::Widget* description =
            ItemOddsDialog::loadTextBlock(container, wonder->getTips(), kWonderTextWidth, &textHeight)) {
        // The block is as tall as its text, which stands in its middle.
        description->setContentSize({kWonderTextWidth, static_cast<float>(textHeight)});
        if (engine::Widget* text = ui_get_child_widget(description, "Label_text")) {
            text->setAnchorPoint(engine::anchors::kMiddle);
            text->setPosition({kWonderTextWidth / 2, static_cast<float>(textHeight) / 2});
        }
        description->setAnchorPoint(engine::anchors::kMiddleTop);
        description->setPositionX(width / 2);
        placeAtCursor(description);
    }

    if (const int32_t required = wonder->getReqScore(); required >= 0) {
        if (engine::Widget* title = addSectionTitle("303200")) {
            title->setAnchorPoint(engine::anchors::kTopLeft);
            placeAtCursor(title);
        }
        engine::Widget* row = addBlock(kWonderRowLayout);
        game::ui::fill(
            row, {Fill::hidden("Panel_1"), Fill::hidden("Panel_2"), Fill::hidden("Panel_3"), Fill::hidden("Panel_4")});
        if (required >= 1) {
            game::ui::fill(row, {Fill::shown("Panel_1")});
            game::ui::fill(ui_get_child_widget(row, "Panel_1"),
                           {Fill::hidden("Image_2"), Fill::shown("Image_1"), Fill::key("Label_7", kWonderScoreText),
                            Fill::key("Label_8", std::to_string(required))});
        } else {
            game::ui::fill(row, {Fill::shown("Panel_3")});
            game::ui::fill(ui_get_child_widget(row, "Panel_3"), {Fill::key("Label_7", "303201")});
        }
        placeUnderCursor(row);
        addGap();
    }

    if (const int32_t score = wonder->getRewardScore(); score >= 0) {
        placeUnderCursor(addSectionTitle("303203"));
        int32_t rows = 0;
        if (const auto buff = KingdomBuff::getKingdomBuff(wonder->getKingdomBuff())) {
            for (const auto& [effectId, value] : wonderPairs(buff->getEffects())) {
                const auto effect = EffectDesc::getEffectDesc(effectId);
                if (!effect) continue;
                addValueRow(rows++, tr(effect->getName()), effect->getEffectText(value));
            }
        }
        addValueRow(rows, tr(kWonderScoreText), tr(std::to_string(score)));
        addGap();
    }

    if (!wonder->getRewardGift().empty()) {
        placeUnderCursor(addSectionTitle("303204"));
        int32_t index = 0;
        for (const auto& [id, count] : wonderPairs(wonder->getRewardGift())) addGiftCell(index++, id, count);
        addGap();
    }

    if (const auto reward = WonderBattleConfig::getRewardClose(wonderId)) {
        placeUnderCursor(addSectionTitle("303205"));
        int32_t index = 0;
        for (const RewardContent::ItemInfo& item : reward->getItemInfos()) addGiftCell(index++, item.id, item.nums);
    }
    resize();
}

void WonderInfoScrollView::updateItem(engine::Widget* cell, int32_t id, int32_t count) {
    if (!cell || id < 0) return;
    game::ui::hide(cell, "Button_more");
    if (const auto config = ItemConfig::getItemConfig(id); config && config->showOddsDialog()) {
        game::ui::show(cell, "Button_more");
        cell->setTag(id);
        oddsCells_.push_back(cell);
    }
    if (count <= 0) return;
    const std::optional<WonderRewardInfo> info = describeWonderGift(id, count);
    // An id in none of the tables shows the placeholder without a name.
    game::ui::fillRewardSlot(cell, info.value_or(WonderRewardInfo{id, WonderRewardInfo::kResource, "", "", count, 0}),
                             kBoxEntrySlot);
    game::ui::setRawText(cell, "Label_number", "%s", toThousandSeparatorString(count).c_str());
}

bool WonderInfoScrollView::onClick(engine::Touch* touch) {
    for (engine::Widget* cell : oddsCells_) {
        if (!ui_is_clicked(cell, touch)) continue;
        ItemOddsDialog::showOdds(cell->getTag(), ItemOddTableViewLayer::kItemBox);
        return true;
    }
    return false;
}

// ---- The window ----------------------------------------------------------------------------------------------------

void WonderInfoWindow::showWindow(int32_t wonderId) {
    if (WonderInfoWindow* window = getPopupLayer()) window->showBuffWindow(wonderId);
}

WonderInfoWindow* WonderInfoWindow::getPopupLayer() { return popupOf<WonderInfoWindow>(ScreenId::WonderInfoWindow); }

void WonderInfoWindow::closeLayer() { closeInScene(ScreenId::WonderInfoWindow); }

engine::Node* WonderInfoWindow::newFilled() {
    WonderInfoWindow* made = create();
    if (made) made->showBuffWindow(wonderId_);
    return made;
}

bool WonderInfoWindow::init() {
    if (!initFrame()) return false;
    mask_->setLocalZOrder(kWonderMaskZOrder);
    observe(this, note::kWorldMapDataUpdate, &WonderInfoWindow::onBattleMapUpdated);
    return true;
}

void WonderInfoWindow::initWindow() {
    if (!loadWindow(kLayout, kHeightShare)) return;
    if (auto* button = dynamic_cast<engine::Button*>(child("Button_13"))) {
        button->setVisible(true);
        game::ui::setButtonText(button, tr("B100033"));
    }
}

void WonderInfoWindow::showBuffWindow(int32_t wonderId) {
    initWindow();
    wonderId_ = wonderId;
    const auto wonder = WonderBattleConfig::getWonderBattleConfig(wonderId);
    if (!wonder || !ui_) return;
    fill({Fill::key("Label_top", wonder->getName())});
    listPanel_ = child("Panel_scrollview1");
    if (!VERIFY(listPanel_)) return;
    if (!list_) {
        list_ =
            addWindowList(listPanel_, WonderInfoScrollView::create(), {kListWidth, static_cast<float>(kListHeight)});
        if (!list_) return;
    }
    list_->initScrollView(kListHeight);
    list_->showReward(wonderId);
}

void WonderInfoWindow::onBattleMapUpdated(engine::Payload /*payload*/) {}

bool WonderInfoWindow::onClick(engine::Touch* touch) {
    if (!ui_) return false;
    if (!ui_is_clicked(ui_, touch)) return true;
    if (onClicks(touch, {{"Button_x", "", [] { closeLayer(); }}, {"Button_13", "", [] { closeLayer(); }}})) {
        return true;
    }
    return list_ && list_->onClick(touch);
}

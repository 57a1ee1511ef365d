/*
 * Flattens a reward map into sorted rows, draws each row as a line of a list section and clones
 * the drawn icons for a flight. The map overload of refreshShowInfo only converts and passes on to
 * the row overload, which does the drawing. showRow records each icon with its picture's name in
 * iconWidgets, and getFlyWidgets reads that record, so there are copies only after a fill and
 * until the next one or onExit clears it.
 */
#include "Classes/View/Mail/Reward/MailRewardItemListWidget.h"

#include <algorithm>

#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Core/Color.h"

namespace {

constexpr char kRewardRowLayout[] = "new/mail_battlereport_view_07_1";
constexpr char kRewardHeading[] = "132005";
constexpr char kGemName[] = "900307";
constexpr float kRewardListWidth = 640;
/// Icons drawn for a 35-point row at half scale.
constexpr float kRewardIconNaturalWidth = 70;
constexpr float kFlyShift = 20;

struct PlainResource {
    const char* key;
    const char* icon;
    const char* name;
};
// The order here does not reach the screen, because getRewardRows sorts by icon at the end.
constexpr PlainResource kMailRewardResources[] = {
    {"wood", "icon_600001", "900401"}, {"iron", "icon_600002", "900402"},    {"food", "icon_600003", "900403"},
    {"gold", "icon_600004", "900404"}, {"diamond", "icon_600005", "900405"},
};

// strtol stops at the first character that is no digit: "12x" gives 12, and a key without a
// leading number gives 0, which is then looked up like any other id.
int32_t rewardIdOf(const std::string& key) { return static_cast<int32_t>(std::strtol(key.c_str(), nullptr, 10)); }

}  // namespace

bool MailRewardItemListWidget::init() {
    oneRowHeight = kBaseHeight;
    lowestRowY = kLowestY;
    return initSection();
}

MailRewardItemListWidget::Rows MailRewardItemListWidget::getRewardRows(const ValueMap& rewardMap) {
    Rows rows;
    if (rewardMap.empty()) return rows;
    const ValueMap& tiers = try_get_value_map(rewardMap, "rss");
    // Tiers shut out the plain resources altogether: a map with a tier under "rss" and also "wood"
    // 50 gets no wood row, even if the tier turns out to have no config.
    if (!tiers.empty()) {
        for (const auto& [key, value] : tiers) {
            if (const auto tier = ResourceTierConfig::getResourceTierConfig(rewardIdOf(key)))
                rows.push_back({tier->getIcon(), tier->getName(), value.asInt(), "", -1});
        }
    } else {
        for (const PlainResource& resource : kMailRewardResources) {
            // The key's presence counts and not its amount, so "wood" with 0 still gets a row.
            if (rewardMap.count(resource.key))
                rows.push_back({resource.icon, resource.name, try_get_int_value(rewardMap, resource.key), "", -1});
        }
    }
    for (const auto& [key, value] : try_get_value_map(rewardMap, "item")) {
        const int32_t id = rewardIdOf(key);
        const auto [found, desc] = get_reward_item_desc(id, value.asInt());
        // An item without a description gets no row, so there may be fewer rows than entries in
        // the map.
        if (!found) continue;
        RewardRow row{desc.icon, desc.name, desc.count, desc.numberIcon, desc.color};
        // A gem takes a name made of its color and its translated item name, and the quality -1
        // drops its frame. The color is written one higher than it is stored: 2 becomes "3".
        if (const auto gem = GemConfig::getGemConfig(id)) {
            row.name = ui_get_string_with_arg_2(kGemName, std::to_string(gem->getColor() + 1), tr(desc.name));
            row.quality = -1;
        }
        rows.push_back(std::move(row));
    }
    // The icons are compared as strings, not as numbers, so "icon_9" comes before "icon_10". The
    // sort is not stable: rows with the same icon have no fixed order among themselves.
    std::ranges::sort(rows, [](const RewardRow& a, const RewardRow& b) { return a.icon > b.icon; });
    return rows;
}

void MailRewardItemListWidget::refreshShowInfo(const std::string&, const std::string&, const ValueMap& rewardMap,
                                               bool gray) {
    refreshShowInfo("", "", getRewardRows(rewardMap), gray);
}

void MailRewardItemListWidget::refreshShowInfo(const std::string&, const std::string&, const Rows& rewards, bool gray) {
    // The record points at icons of the rows that removeRows takes away, so it is emptied first;
    // showRow fills it again.
    iconWidgets.clear();
    removeRows();
    fill({Fill::key("Label_3", kRewardHeading), Fill::hidden("Label_4")});
    for (size_t i = 0; i < rewards.size(); ++i) {
        if (engine::Widget* row = addRow(kRewardRowLayout, i, rewards.size(), kRowStep)) showRow(row, rewards[i], gray);
    }
    // A list of nothing takes no room and shows not even its heading.
    if (root) root->setVisible(!rewards.empty());
    if (rewards.empty()) {
        // The height of 0 is also what makes the mail's body leave the list out when it stacks its
        // panels.
        setContentSize({kRewardListWidth, 0});
        return;
    }
    // Three rewards give 75 + 45 x 3 = 210.
    const float height = kBaseHeight + kRowStep * static_cast<float>(rewards.size());
    if (root) root->setContentSize({kRewardListWidth, height});
    setContentSize({kRewardListWidth, height});
}

void MailRewardItemListWidget::onExit() {
    iconWidgets.clear();
    ReportListSection::onExit();
}

void MailRewardItemListWidget::showRow(engine::Widget* row, const RewardRow& reward, bool gray) {
    game::ui::fill(row, {Fill::image("Image_6", reward.icon)});
    show_item_num_icon(row, reward.numberIcon);
    if (engine::Widget* icon = game::ui::getWidget(row, "Image_6")) {
        iconWidgets[icon] = reward.icon;
        const float width = icon->getContentSize().width;
        // Brings each icon to a width of 35 whatever its picture measures: 70 is scaled by 0.5,
        // and 140 by 70 / 140 x 0.5 = 0.25. A width of 0 keeps its scale, since it cannot be
        // divided by.
        if (width > 0) icon->setScale(width == kRewardIconNaturalWidth ? 0.5F : kRewardIconNaturalWidth / width * 0.5F);
        // White is set explicitly, because a row from the pool may still carry the gray of its
        // last use.
        icon->setColor(gray ? engine::colors::kGray : engine::colors::kWhite);
    }
    if (reward.quality < 0) {
        game::ui::fill(row, {Fill::hidden("Image_12")});
    } else {
        game::ui::fill(row, {Fill::image("Image_12", ResourceController::getQualityBackground(reward.quality))});
    }
    game::ui::setMultiLineText(row, "Label_7", reward.name);
    game::ui::fill(row, {Fill::text("Label_8", std::to_string(reward.count))});
}

game::ui::FlyWidgets MailRewardItemListWidget::getFlyWidgets() {
    // flyCopies holds the references that keep the clones alive, so the map that points at them is
    // emptied first.
    flyWidgets.clear();
    flyCopies.clear();
    for (const auto& [icon, name] : iconWidgets) {
        engine::Widget* copy = icon->clone();
        if (!copy) continue;
        copy->setVisible(false);
        copy->setName("_icon");
        // This is the icon's anchor point in world coordinates. The copy stands a little to the
        // left of it: an icon at x 300 gets a copy at 280.
        const engine::Vec2 where = icon->convertToWorldSpaceAR({0, 0});
        copy->setPosition({where.x - kFlyShift, where.y});
        flyCopies.emplace_back(copy);
        flyWidgets[copy] = name;
    }
    return flyWidgets;
}

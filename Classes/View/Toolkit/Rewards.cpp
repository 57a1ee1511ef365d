/*
 * Fills reward cells, words the tips shown over them and clones their pictures for a flight across
 * the screen. A cell takes the plain or the framed layout by the kind of the reward, then its
 * count badge and, where the list wants one, its name. The picture widget that comes back from the
 * filling is null when no picture was placed. Tips are built from the reward's name and a
 * description looked up in the config table of its kind. Nothing is kept between calls; the copied
 * icons live in a vector that the caller owns.
 */
#include "Classes/View/Toolkit/Rewards.h"

#include <cmath>

#include "Classes/Config/Equipment/CoreConfig.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/Equipment/PieceConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/Texts.h"

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Text.h"

namespace game::ui {

namespace {

// Takes the level and the name as its arguments. `rewardTipOf` spells the same key out itself, so
// a change of key has to be made in both places.
constexpr char kLevelAndName[] = "900307";

}  // namespace

engine::Widget* fillRewardSlot(engine::Widget* cell, const RewardContent::RewardInfo& info, const RewardSlot& slot,
                               const std::string& name) {
    // A missing cell is accepted and gives null, as a kind in neither set does, so callers have to
    // check the result before they use it.
    if (!cell) return nullptr;
    engine::Widget* picture = nullptr;
    // With a null or empty panel name the cell itself holds the framed picture, and then there is
    // no panel to show or hide.
    const bool ownPanel = slot.framedPanel && *slot.framedPanel;
    // Tested before the framed set, so a kind listed in both is drawn plain. Cells may be filled
    // again with another kind, hence each branch also hides the other layout.
    if (slot.plain.has(info.type)) {
        if (ownPanel) fill(cell, {Fill::hidden(slot.framedPanel)});
        fill(cell, {Fill::shown("Image_icon")});
        ImageDownloaderNode::downloadImage(cell, "Image_icon", info.icon, picture::kIconMaterial0000, false);
        picture = ui_get_child_widget(cell, "Image_icon");
    } else if (slot.framed.has(info.type)) {
        if (ownPanel) fill(cell, {Fill::shown(slot.framedPanel)});
        fill(cell, {Fill::hidden("Image_icon")});
        // If the panel is not found the picture stays null, but the badge and the name below are
        // still written.
        if (engine::Widget* frame = ownPanel ? ui_get_child_widget(cell, slot.framedPanel) : cell) {
            ImageDownloaderNode::downloadImage(frame, slot.framedPicture, info.icon, picture::kIconMaterial0000, false);
            setImage(frame, slot.qualityFrame, ResourceController::getQualityBackground(info.color));
            picture = ui_get_child_widget(frame, slot.framedPicture);
        }
    }
    // Stands before the early return, so a list without names still gets its badge.
    show_item_num_icon(cell, info.extra);
    if (!slot.named) return picture;
    const std::string& shown = name.empty() ? info.name : name;
    if (slot.levelNamed.has(info.type)) {
        // Quality counts from 0 and is shown from 1: a color of 3 is written as level 4.
        LanguageDownloaderNode::setText(
            cell, "Label_name",
            LanguageDownloaderTextInfo{kLevelAndName, shown, {toThousandSeparatorString(info.color + 1), shown}},
            slot.wrapped);
    } else {
        LanguageDownloaderNode::setText(cell, "Label_name", shown, shown, slot.wrapped);
    }
    return picture;
}

RewardTip rewardTipOf(const RewardContent::RewardInfo& reward) {
    using Type = RewardContent::RewardInfo::Type;
    // Generic because the four config tables have different row types; a missing row gives an
    // empty description.
    const auto descriptionOf = [](const auto& row) { return row ? std::string(row->getDescription()) : std::string(); };
    switch (reward.type) {
        case Type::kItem: {
            const auto row = ItemDesc::getItemDesc(reward.id);
            // An unknown item loses its name too, whereas the kinds below keep theirs and lack
            // just the description.
            return row ? RewardTip{getText(reward.name), row->getDescription()} : RewardTip{};
        }
        case Type::kMaterial:
        case Type::kGem:
        case Type::kCore:
        case Type::kPiece: {
            // These four kinds get a level here whatever a list's `levelNamed` set says, so a tip
            // can show a level that the slot's own name omits.
            RewardTip tip{
                ui_get_string_with_arg_2("900307", toThousandSeparatorString(reward.color + 1), getText(reward.name)),
                {}};
            tip.description = reward.type == Type::kMaterial ? descriptionOf(MaterialDesc::getMaterialDesc(reward.id))
                              : reward.type == Type::kGem    ? descriptionOf(GemConfig::getGemConfig(reward.id))
                              : reward.type == Type::kCore   ? descriptionOf(CoreConfig::getCoreConfig(reward.id))
                                                             : descriptionOf(PieceConfig::getPieceConfig(reward.id));
            return tip;
        }
        default: return {getText(reward.name), {}};
    }
}

void wrapTipText(engine::Text* text, const std::string& string, float width, bool raw) {
    if (!text) return;
    // Turned off before the size is set, since a label that sizes itself to its text would not
    // keep the given width. The height stays as it was.
    text->setAutoSize(false);
    text->setContentSize({width, text->getContentSize().height});
    text->setAlignment(engine::TextAlign::Left);
    text->setVerticalAlignment(engine::TextVerticalAlign::Top);
    setMultiLineText(text, string, {.raw = raw});
}

// Adds 5 points for every 25 of height, in proportion and not by whole lines, plus 6: a height of
// 50 gives 50 + 10 + 6 = 66, and 60 gives 78.
float tipTextExtra(float textHeight) { return textHeight + std::abs(textHeight / 25) * 5 + 6; }

FlyWidgets copyFlyIcons(const FlyWidgets& icons, std::vector<engine::Ref<engine::Widget>>& held) {
    constexpr float kFlyCopyShift = 20;
    // Drops the references to the previous batch, so the widgets of an earlier result must no
    // longer be in use when this is called again.
    held.clear();
    FlyWidgets copies;
    for (const auto& [icon, picture] : icons) {
        // An icon without a parent is skipped, as its screen position can't be worked out; the
        // result may thus hold fewer entries than `icons`.
        engine::Widget* copy = icon && icon->getParent() ? widget_clone(icon) : nullptr;
        if (!copy) continue;
        copy->setVisible(false);
        copy->setName("_icon");
        // The position is relative to the parent, so it is the parent that converts it. An icon at
        // world x 300 gets its copy at 280.
        engine::Vec2 place = icon->getParent()->convertToWorldSpace(icon->getPosition());
        place.x -= kFlyCopyShift;
        copy->setPosition(place);
        held.emplace_back(copy);
        copies[copy] = picture;
    }
    return copies;
}

}  // namespace game::ui

#include "Classes/View/Toolkit/Rewards.h"

#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Widgets.h"

namespace game::ui {

namespace {

constexpr char kLevelAndName[] = "900307";

}  // namespace

engine::Widget* fillRewardSlot(engine::Widget* cell, const RewardContent::RewardInfo& info, const RewardSlot& slot,
                               const std::string& name) {
    if (!cell) return nullptr;
    engine::Widget* picture = nullptr;
    const bool ownPanel = slot.framedPanel && *slot.framedPanel;
    if (slot.plain.has(info.type)) {
        if (ownPanel) fill(cell, {Fill::hidden(slot.framedPanel)});
        fill(cell, {Fill::shown("Image_icon")});
        ImageDownloaderNode::downloadImage(cell, "Image_icon", info.icon, picture::kIconMaterial0000, false);
        picture = ui_get_child_widget(cell, "Image_icon");
    } else if (slot.framed.has(info.type)) {
        if (ownPanel) fill(cell, {Fill::shown(slot.framedPanel)});
        fill(cell, {Fill::hidden("Image_icon")});
        if (engine::Widget* frame = ownPanel ? ui_get_child_widget(cell, slot.framedPanel) : cell) {
            ImageDownloaderNode::downloadImage(frame, slot.framedPicture, info.icon, picture::kIconMaterial0000, false);
            setImage(frame, slot.qualityFrame, ResourceController::getQualityBackground(info.color));
            picture = ui_get_child_widget(frame, slot.framedPicture);
        }
    }
    show_item_num_icon(cell, info.extra);
    if (!slot.named) return picture;
    const std::string& shown = name.empty() ? info.name : name;
    if (slot.levelNamed.has(info.type)) {
        LanguageDownloaderNode::setText(
            cell, "Label_name",
            LanguageDownloaderTextInfo{kLevelAndName, shown, {toThousandSeparatorString(info.color + 1), shown}},
            slot.wrapped);
    } else {
        LanguageDownloaderNode::setText(cell, "Label_name", shown, shown, slot.wrapped);
    }
    return picture;
}

}  // namespace game::ui

/*
 * Fills an item card from either an item id or a reward's display entry. Both overloads reduce
 * their source to the same icon, badge, quality and count and pass them to fillCard, so the rules
 * for hiding parts of the card are the same for both. The sparkle helper works apart from the
 * cards, and nothing here keeps state between calls.
 */
#include "Classes/View/Dialog/Treasure/TreasureCard.h"

#include <string>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Widgets/Widget.h"

namespace game::treasure {
namespace {

void fillCard(engine::Widget* card, const std::string& icon, const std::string& badge, int32_t quality, int64_t count,
              std::string_view countLabel) {
    if (!card) return;
    using ui::Fill;
    // A negative quality means no frame: the picture is hidden, and no background is looked up for
    // it.
    ui::fill(card, {Fill::image("Image_icon", icon), Fill::shown("Image_lv", quality >= 0)});
    if (quality >= 0) ui::setImage(card, "Image_lv", ResourceController::getQualityBackground(quality));
    show_item_num_icon(card, badge);
    // With an empty label the count is ignored, so a caller that writes the amount elsewhere may
    // pass 0.
    if (!countLabel.empty()) ui::fill(card, {Fill::text(countLabel, countText(count))});
}

}  // namespace

std::string countText(int64_t count) { return tr("x" + std::to_string(count)); }

void fillItemCard(engine::Widget* card, int32_t itemId, int32_t count, std::string_view countLabel) {
    fillCard(card, ItemController::getItemIcon(itemId), ItemController::getItemIconNum(itemId),
             ItemController::getItemColor(itemId), count, countLabel);
}

void fillItemCard(engine::Widget* card, const RewardContent::RewardInfo& entry, std::string_view countLabel) {
    fillCard(card, entry.icon, entry.extra, entry.color, entry.count, countLabel);
}

engine::ParticleSystem* addSparkle(engine::Widget* parent, std::string_view holder, const std::string& file,
                                   engine::Vec2 position) {
    engine::Widget* slot = ui_get_child_widget(parent, holder);
    if (!VERIFY(slot)) return nullptr;
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create(file);
    if (!sparkle) return nullptr;
    sparkle->setPosition(position);
    sparkle->setCascadeOpacityEnabled(true);
    // The sparkle hangs under the holder and not directly under the parent, so a caller can show
    // or hide it through the holder.
    slot->addChild(sparkle);
    return sparkle;
}

}  // namespace game::treasure

/*
 * Builds a strip of resource cells whose amounts are read from the player's data again in every
 * scheduled update. The strip fills each cell before it asks for the width, because a cell has
 * none until its layout is built, and places the next one at the running total. A cell takes its
 * icon from the resource's tier, and its update() then writes the amount, switches the blinking
 * and starts the floating labels. The end of a label's animation resets the reported amount in the
 * player state and lowers the cell's flag, so the next report can float.
 */
#include "Classes/View/Widget/ResourceWidget.h"

#include "Classes/View/Widget/CreateNoThrow.h"

#include <new>

#include "Classes/Config/Effect/EffectDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kCellLayout[] = "ui/new/interface_new_50_1.csb";
constexpr float kIconScale = 0.3f;
// What a built cell reports as its width; it is fixed, not measured from the layout.
constexpr int32_t kCellWidth = 102;
constexpr char kFont[] = "Arial";
constexpr float kFontSize = 16;
constexpr engine::Vec2 kCaptionPosition{0, 6};
constexpr int32_t kResourceCaptionGap = 3;

/// A label of the strip's small type, hung by its lower-left corner.
engine::Label* smallLabel(const std::string& text) {
    engine::Label* label = engine::Label::create(text, kFont, kFontSize);
    label->setAnchorPoint({0, 0});
    label->setAlignment(engine::TextAlign::Left);
    label->setVerticalAlignment(engine::TextVerticalAlign::Top);
    return label;
}

}  // namespace

ResourceCellWidget* ResourceCellWidget::create() { return createNoThrow<ResourceCellWidget>(); }

bool ResourceCellWidget::init() { return true; }

void ResourceCellWidget::setData(const std::shared_ptr<NewResourceInfo>& info) {
    resource_ = info;
    refreshView();
}

void ResourceCellWidget::refreshView() {
    // A cell that is given another resource shows that one alone.
    if (layout_) {
        // The label belongs to the layout removed below, so the pointer goes first. Forgetting the
        // written amount as well makes update() fill the new label even when both resources have
        // the same amount.
        amountLabel_ = nullptr;
        amountText_.reset();
        std::exchange(layout_, nullptr)->removeFromParent();
        width = 0;
        // Floating labels hang under the old amount label and leave with it, perhaps before their
        // last action lowers these flags. A flag left up would keep the new resource's changes
        // from floating.
        addShown_ = false;
        cutShown_ = false;
    }
    if (!resource_) return;
    const ResourceTierConfig::Ptr tier = ResourceTierConfig::getResourceTierConfig(resource_->getResourceID());
    // Without a tier the cell stays empty with a width of 0, so it takes no room in a strip.
    if (!tier) return;
    layout_ = engine::LayoutReader::getInstance()->read(kCellLayout);
    if (!VERIFY(layout_)) return;
    addChild(layout_);
    ui_set_image(layout_, "Image_icon", tier->getIcon());
    if (engine::Widget* icon = ui_get_child_widget(layout_, "Image_icon")) icon->setScale(kIconScale);
    width = kCellWidth;
    // Fills in the amount at once, without waiting for the first scheduled update.
    update(0);
}

namespace {

/// The real upkeep walks every troop, and every cell asks for it in every frame: within one update of the scheduler it
/// is worked out once for all of them.
bool isGrowthNegative(const std::shared_ptr<UserResourceData>& stock, int32_t id) {
    // Held weakly, so the cache neither keeps a replaced stock alive nor takes a new one for it.
    static std::weak_ptr<UserResourceData> owner;
    static uint64_t update = 0;
    static UserResourceData::Amounts upkeep;
    const uint64_t now = engine::Scheduler::getUpdateNumber();
    // At number 0 the cache is bypassed: the number could not tell one call's moment from
    // another's, and an old upkeep would be served again.
    if (now == 0) return stock->isResourceGrowthNegative(id);
    // With five cells in update 57, the first works the upkeep out and the other four reuse it;
    // update 58, or another stock object, works it out anew.
    if (now != update || owner.lock() != stock) {
        upkeep = stock->getRealKeepup();
        update = now;
        owner = stock;
    }
    return stock->isResourceGrowthNegative(id, upkeep);
}

}  // namespace

void ResourceCellWidget::update(float /*seconds*/) {
    if (!amountLabel_) amountLabel_ = ui_get_child_text(layout_, "Label_s");
    engine::Text* amountLabel = amountLabel_;
    if (!VERIFY(amountLabel) || !resource_) return;
    const int32_t id = resource_->getResourceID();
    GameUser* user = GameUser::getInstance();
    const std::shared_ptr<UserResourceData> stock = user->getResource();
    if (!stock) return;
    amountLabel->setVisible(true);
    // The amount is spelled and written again only when it or the language's texts changed.
    const double amount = stock->getUserResource(id);
    const uint64_t texts = LanguageConfig::getTextsRevision();
    // The language revision counts too: an unchanged 1500 must be written again once the texts
    // that spell it change.
    if (!amountText_ || amount != amountText_->amount || texts != amountText_->texts) {
        amountText_ = AmountText{amount, texts};
        game::ui::writeText(amountLabel, LanguageConfig::getInstance()->getString(num_to_text(amount)));
    }

    if (isGrowthNegative(stock, id)) {
        // This runs every frame, so the two-second cycle is started only when none is running;
        // starting it each time would pile up actions on the label.
        if (amountLabel->getNumberOfRunningActions() == 0) {
            amountLabel->runAction(
                engine::repeatForever(engine::sequence(engine::tintTo(0, engine::colors::kRed), engine::delay(1),
                                                       engine::tintTo(0, engine::colors::kWhite), engine::delay(1))));
        }
    } else {
        // The blink can be cut off in its red second, so white is put back here and not left to
        // the action.
        if (amountLabel->getColor() != engine::colors::kWhite) amountLabel->setColor(engine::colors::kWhite);
        if (amountLabel->getNumberOfRunningActions() > 0) amountLabel->stopAllActions();
    }

    // The reported amount stays above 0 while its label floats, and the flag keeps each further
    // frame from adding another label.
    if (const double added = user->getAddRssNum(id); added > 0 && !addShown_) floatAmount(added, true);
    if (const double cut = user->getCutRssNum(id); cut > 0 && !cutShown_) floatAmount(cut, false);
}

void ResourceCellWidget::floatAmount(double amount, bool added) {
    // The flag goes up only after the label is found, so a failed lookup leaves the report to be
    // tried again in the next update.
    engine::Text* amountLabel = amountLabel_ ? amountLabel_ : ui_get_child_text(layout_, "Label_s");
    if (!amountLabel) return;
    (added ? addShown_ : cutShown_) = true;
    engine::Label* label = smallLabel((added ? "+" : "-") + num_to_text(amount));
    label->setColor(added ? engine::colors::kGreen : engine::colors::kRed);
    // The two labels cross: the green one sinks from 30 to 20 while the red one rises from 20 to
    // 30. Both take 1.8 seconds in all.
    label->setPosition(added ? engine::Vec2{20, 30} : engine::Vec2{20, 20});
    label->setOpacity(0);
    amountLabel->addChild(label);
    const int32_t id = resource_->getResourceID();
    // The callback may outlive the cell, so it reaches it weakly. It carries the id by value, so
    // the amount that is reset is that of the resource whose label floated.
    const engine::Weak<ResourceCellWidget> self = this;
    auto done = engine::call([self, id, added] {
        GameUser* user = GameUser::getInstance();
        added ? user->resetAddRssNum(id) : user->resetCutRssNum(id);
        if (ResourceCellWidget* cell = self.get()) (added ? cell->addShown_ : cell->cutShown_) = false;
    });
    label->runAction(added ? engine::sequence(engine::fadeIn(0.5f), engine::moveBy(0.5f, {0, -10}),
                                              engine::fadeOut(0.8f), engine::removeSelf(), done)
                           : engine::sequence(engine::fadeIn(0.8f), engine::moveBy(0.5f, {0, 10}),
                                              engine::fadeOut(0.5f), engine::removeSelf(), done));
}

void ResourceCellWidget::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

ResourceWidget* ResourceWidget::create() { return createNoThrow<ResourceWidget>(); }

bool ResourceWidget::init() { return true; }

void ResourceWidget::setData(ResourceWidgetShowType showType,
                             const std::vector<std::shared_ptr<NewResourceInfo>>& resources) {
    if (resources.empty()) return;
    // A strip that is filled again shows the new list alone.
    removeAllChildren();
    // Cleared before the early returns below, so a strip that ends up empty also reports no width.
    width = 0;
    if (showType == ResourceWidgetShowType::SingleResource) {
        ResourceCellWidget* cell = ResourceCellWidget::create();
        if (!cell) return;
        cell->setData(resources.front());
        cell->setPosition({0, 0});
        addChild(cell);
        width = cell->getWidth();
        return;
    }
    // The first resource speaks for the whole group: its tier gives the caption, and without that
    // tier no cell is shown.
    const ResourceTierConfig::Ptr tier = ResourceTierConfig::getResourceTierConfig(resources.front()->getResourceID());
    if (!tier) return;
    engine::Label* caption = smallLabel(tier->getTypeName());
    caption->setPosition(kCaptionPosition);
    caption->setString(LanguageConfig::getInstance()->getString(tier->getTypeName()));
    // Measured after setString(), since the translated text decides the width. A caption 40.6 wide
    // gives 43: the first cell stands at 43, the second at 145, and the strip ends at 247.
    width = static_cast<int32_t>(caption->getContentSize().width + kResourceCaptionGap);
    addChild(caption);
    for (const std::shared_ptr<NewResourceInfo>& resource : resources) {
        ResourceCellWidget* cell = ResourceCellWidget::create();
        // A cell that could not be created is skipped and leaves no gap, as the width grows only
        // by cells that were added.
        if (!cell) continue;
        cell->setData(resource);
        addChild(cell);
        cell->setPosition({static_cast<float>(width), 0});
        width += cell->getWidth();
    }
}

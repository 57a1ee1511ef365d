/*
 * Holds the filling code that the store's rows and windows share, so that a gift bag reads the
 * same wherever it is drawn. Callers own the widgets and pass them in with the GiftBagData; the
 * functions here keep no state and mostly tolerate null parts, because a layout may lack one.
 * Texts come either from the language configuration or from the downloadable pack, as BagTexts
 * selects. The rest loads the sprite sheet, at once or in the background, and words the purchase
 * streak's level, gold and time.
 */
#include "Classes/View/Recharge/RechargeRows.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Format.h"
#include "Classes/Controller/LanguageDownloadController.h"
#include "Classes/Controller/PayController.h"
#include "Classes/Data/Recharge/GiftBagData.h"
#include "Classes/Data/Recharge/RechargeDataManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/Plugin/ThreadSafeFileUtils.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/LanguageDownloaderNode.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Text/Label.h"
#include "Engine/Widgets/Widget.h"

namespace recharge {
namespace {

constexpr char kRechargeGoldFont[] = "fonts/recharge_num.fnt";
constexpr char kRechargeSheetTexture[] = "plist/exchange-0.pvr.ccz";
constexpr char kRechargeSheetPlist[] = "plist/exchange-0.plist";

/// The served picture of the gift bag, the packaged fallback until it has come; hidden for a bag without one.
void setRichBagImage(engine::Widget* part, const char* name, const std::string& picture, const char* fallback) {
    engine::Widget* image = ui_get_child_widget(part, name);
    if (!image) return;
    // Visibility is set both ways, since a reused part may have been hidden by an earlier bag
    // without a picture.
    image->setVisible(!picture.empty());
    if (!picture.empty()) ImageDownloaderNode::downloadImage(part, name, picture, fallback);
}

/// The text of the key from the downloadable pack, the fallback's until the pack has come; an empty key shows the
/// fallback.
void setPackText(engine::Widget* root, const char* name, const std::string& key, const char* fallback) {
    LanguageDownloaderNode::setText(root, name, key.empty() ? fallback : key, fallback);
}

/// As `setPackText`, the key's text taking the arguments.
void setPackText(engine::Widget* root, const char* name, const std::string& key, const char* fallback,
                 const std::vector<std::string>& arguments) {
    if (!root) return;
    // Asked before the text is set, so the answer describes the state this fill started from.
    const bool waits = !LanguageDownloadController::isLanguageDownloaded("pack", key);
    LanguageDownloaderNode::setText(root, name, LanguageDownloaderNode::TextInfo{key, key, arguments});
    // Comes after setText so that the fallback is what shows while the pack is on its way. It
    // takes no arguments.
    if (waits) game::ui::fill(root, {game::ui::Fill::key(name, fallback)});
}

}  // namespace

// The arguments go to whichever text is chosen, so a fallback can carry the same number as the
// text it replaces.
std::string textOrFallback(const std::string& key, const std::string& fallback, const std::vector<std::string>& args) {
    return game::ui::getText(LanguageConfig::getInstance()->hasString(key) ? key : fallback, args);
}

void fillRichBagTop(engine::Widget* top, engine::Label* goldLabel, const GiftBagData& bag, BagTexts texts) {
    using game::ui::Fill;
    setRichBagImage(top, "Image_bg", bag.getImage1(), "recharge_bg_001");
    setRichBagImage(top, "Image_icon", bag.getIcon(), "recharge_pic_000");
    engine::Widget* name = ui_get_child_widget(top, "Panel_top");
    if (texts == BagTexts::Pack) {
        setPackText(name, "Label_1", bag.getName(), "N33000");
    } else {
        game::ui::fill(name, {Fill::text("Label_1", textOrFallback(bag.getName(), "N33000"))});
    }
    if (goldLabel) {
        const std::string gold = toThousandSeparatorString(bag.getDiamond());
        // An unchanged number is not set again, which spares the label needless work when a row is
        // refilled.
        if (goldLabel->getString() != gold) goldLabel->setString(gold);
    }
    // The panel is looked up first because a top layout may come without it. The limit's text is
    // asked for only when the bag is limited.
    if (ui_get_child_widget(top, "Panel_time")) {
        game::ui::fill(top, {Fill::shown("Panel_time", bag.isLimited())});
        if (bag.isLimited())
            game::ui::fill(ui_get_child_widget(top, "Panel_time"),
                           {Fill::text("Label_text", bag.getLimitedAvailableText())});
    }
    // A bonus key without a text, or none, shows the plain bonus line rather than a name.
    const std::string bonus = toThousandSeparatorString(bag.getNumBonus());
    engine::Widget* down = ui_get_child_widget(top, "Panel_down");
    // An empty bonus key takes the other branch even with pack texts, because the overload with
    // arguments does not replace an empty key.
    if (texts == BagTexts::Pack && !bag.getDesBonus().empty()) {
        setPackText(down, "Label_text", bag.getDesBonus(), "N33000", {bonus});
    } else {
        game::ui::fill(down, {Fill::text("Label_text", textOrFallback(bag.getDesBonus(), "202302", {bonus}))});
    }
}

void fillRichBagBottom(engine::Widget* bottom, const GiftBagData& bag, BagTexts texts) {
    setRichBagImage(bottom, "Image_bg", bag.getImage3(), "recharge_bg_002");
    setRichBagImage(bottom, "Image_icon1", bag.getIcon1(), "recharge_pic_000");
    setRichBagImage(bottom, "Image_icon2", bag.getIcon2(), "recharge_pic_000");
    if (texts == BagTexts::Pack) {
        setPackText(bottom, "Label_top", bag.getDescription(), "D33000");
    } else {
        game::ui::fill(bottom, {game::ui::Fill::text("Label_top", textOrFallback(bag.getDescription(), "D33000"))});
    }
    // The label is null because the gold stands in the top part; only the price is written here.
    fillGoldAndPrice(bottom, nullptr, bag);
}

// Call it after the parts have their final sizes. With a bottom of 642 and a top of 500, the top
// sits at y 642 and the holder is 1142 high.
void stackRichBag(engine::Node* holder, engine::Widget* top, engine::Widget* bottom) {
    if (!top || !bottom) return;
    const float bottomHeight = bottom->getContentSize().height;
    bottom->setPosition({0, 0});
    top->setPosition({0, bottomHeight});
    holder->setContentSize({top->getContentSize().width, top->getContentSize().height + bottomHeight});
}

// May return null, for a missing panel or a font that does not load; the fill functions check the
// label for that. It shows "0" until the first fill.
engine::Label* addGoldLabel(engine::Widget* panel, engine::Vec2 position) {
    if (!panel) return nullptr;
    engine::Label* label = engine::Label::createWithBitmapFont(kRechargeGoldFont, "0", engine::TextAlign::Left);
    if (!label) return nullptr;
    // Anchored at its left edge, so a longer number grows to the right and its start stays in
    // place.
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

// Rounded down, so a bar is full only when the score is reached: 199 of 200 gives 99, not 100. A
// score of 5 of 4 is held at 100, a negative one at 0, and a maximum of 0 or less gives 0 instead
// of a division by zero.
float scorePercent(int32_t score, int32_t maximum) {
    if (maximum <= 0) return 0;
    const float percent = std::floor(static_cast<float>(score) / static_cast<float>(maximum) * 100.0F);
    return std::clamp(percent, 0.0F, 100.0F);
}

// The caller keeps the loader, and a loader that exists is left alone: a second call starts
// nothing and its callback is dropped. Reset the pointer to load again.
void loadSheet(std::shared_ptr<AsyncImageLoader>& loader, std::function<void(engine::Texture*)> loaded) {
    if (!loader)
        loader = std::make_shared<AsyncImageLoader>(kRechargeSheetTexture, kRechargeSheetPlist, std::move(loaded));
}

void loadSheetNow() {
    const ThreadSafeFileUtils* files = ThreadSafeFileUtils::getInstance();
    // The frames cut up this texture, so they are registered only once it has loaded; otherwise
    // the cache stays as it was.
    if (engine::TextureCache::getInstance()->addImage(files->getResourcePath(kRechargeSheetTexture))) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(files->getResourcePath(kRechargeSheetPlist),
                                                                         files->getResourcePath(kRechargeSheetTexture));
    }
}

// Names the level being worked towards, so level 2 gives "3"; at the maximum a fixed text takes
// its place. The sum is made in 64 bits so that adding 1 cannot overflow.
std::string streakLevelText(bool weekly) {
    const int32_t level = getPurchaseScoreLevel(weekly);
    if (level >= getPurchaseScoreLevelMax(weekly)) return game::ui::getText("202316");
    return game::ui::getText("202308", std::vector<std::string>{std::to_string(static_cast<int64_t>(level) + 1)});
}

// Empty at the maximum level, where no further gold is needed.
std::string streakNeededText(bool weekly) {
    if (getPurchaseScoreLevel(weekly) >= getPurchaseScoreLevelMax(weekly)) return {};
    return game::ui::getText("202307",
                             std::vector<std::string>{toThousandSeparatorString(getPurchaseScoreDiffGold(weekly))});
}

std::string streakTimeText() {
    const auto score = RechargeDataManager::getInstance()->getPurchaseScore();
    // Without score data the end time is taken as 0.
    return game::ui::getText("202301") + getTimestampDeviationString(score ? score->getWeekEndTime() : 0, true);
}

// A score of 30 with a maximum of 120 gives 25.
float streakPercent(bool weekly) { return scorePercent(getPurchaseScore(weekly), getPurchaseScoreMax(weekly)); }

}  // namespace recharge

/*
 * Fills one row of the alliance's gift list and passes its taps on. updateGift picks the look by
 * the record's kind: a gift, the closing text or the button for the next page. The gift and
 * closing layouts come from a shared pool, and the row gives back the one it holds before it takes
 * the other, or when it leaves the scene or is destroyed. The next-page layout is made once and
 * afterwards only hidden. Taps reach onClick, which hands them to the callbacks set by the list,
 * so the row itself sends no request.
 */
#include "Classes/View/Alliance/Gift/NewAllianceGiftWidget.h"

#include <algorithm>

#include "Classes/Config/Alliance/AllianceGiftDesc.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Equipment/GemConfig.h"
#include "Classes/Config/Equipment/MaterialDesc.h"
#include "Classes/Config/FunctionDesc.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/RewardContent.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/AllianceBoardNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceGiftData.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/TextColors.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIPoolManager.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kGiftFallbackName[] = "901400";
// Used in two cases: for a gift type without a description, and for a reward whose id is no item,
// material or gem.
constexpr char kGiftFallbackIcon[] = "icon_gift_20000";
// The fallback for each reward picture that setReward loads, those of items and gems included, not
// of materials alone.
constexpr char kGiftMaterialFallback[] = "icon_material_0000";
constexpr char kGiftSenderFeature[] = "create_alliancegift";
/// The sender name that stands for a text of its own.
constexpr char kGiftPurchaseSender[] = "135187";
constexpr engine::Color kGiftTimeColour{50, 205, 50};
constexpr engine::Color kGiftSenderColour{247, 247, 114};
constexpr float kGiftPairCentre = 315;
constexpr float kGiftPairGap = 8;
constexpr engine::Size kGiftDescArea{600, 168};

// int64_t is long on some platforms and long long on others; the cast hands the formatter the same
// type on each.
std::string giftCount(int64_t count) { return toThousandSeparatorString(static_cast<long long>(count)); }

void colourText(engine::Widget* item, std::string_view name, engine::Color colour) {
    if (engine::Text* text = ui_get_child_text(item, name)) text->setTextColor(colour);
}

// Gives 0 when no such text is found, so that the name and state pair in updateItem is placed as
// if that text had no width.
float textWidth(engine::Widget* item, std::string_view name) {
    engine::Text* text = ui_get_child_text(item, name);
    return text ? text->getRenderedSize().width : 0;
}

}  // namespace

const NewAllianceGiftWidget::RewardInfo NewAllianceGiftWidget::EMPTY_REWARD_INFO{};

// A row that goes without leaving the scene, as one filled while its list was not shown, gives its layouts back too.
NewAllianceGiftWidget::~NewAllianceGiftWidget() {
    recycleWidget(&desc_);
    recycleWidget(&item_);
}

bool NewAllianceGiftWidget::init() {
    if (!engine::Widget::init()) return false;
    setContentSize({kRowWidth, kGiftHeight});
    // One notice reaches every row that lives, so a request started from one row changes the
    // buttons of the others too.
    observe(this, note::kEnableAllBtn, &NewAllianceGiftWidget::enableBtns);
    return true;
}

// Gives the pooled layouts back before the base class handles the exit. more_ is not among them,
// since initMoreBtn makes it for this row alone and keeps it as a child.
void NewAllianceGiftWidget::onExit() {
    recycleWidget(&desc_);
    recycleWidget(&item_);
    UIPoolWidget::onExit();
}

void NewAllianceGiftWidget::updateGift(const AllianceGiftCellInfo& info) {
    // Undoes the dimming of enableBtns. It stands before the switch because each kind returns from
    // there, and a gift layout about to go back to the pool should go back with bright buttons.
    if (item_) game::ui::fill(item_, {Fill::bright("Button_3", true), Fill::bright("Button_4", true)});
    switch (info.kind) {
        case AllianceGiftCellInfo::kMore: return updateMoreBtn(info.page);
        case AllianceGiftCellInfo::kDesc: return updateDesc();
        default: break;
    }
    // The search compares the gift's own id, not the key of the map. When no gift has the id,
    // nothing is filled and the row keeps its former look.
    for (const auto& [id, gift] : AllianceDataManager::getInstance()->getAllianceGiftDatas()) {
        if (gift && gift->getId() == info.giftId) return updateItem(gift);
    }
}

// Makes the layout on first need; later calls return at once and the text set here stays.
void NewAllianceGiftWidget::initMoreBtn() {
    if (more_) return;
    createWidget(more_, kMoreLayout);
    if (!VERIFY(more_)) return;
    more_->setAnchorPoint({0, 0});
    more_->setPosition({0, 0});
    more_->setLocalZOrder(500);
    // The layout takes no touches of its own: onClick tests the touch against it by hand.
    more_->setEnabled(false);
    more_->setTouchEnabled(false);
    addChild(more_);
    game::ui::fill(more_, {Fill::key("Button_5", "B100176")});
}

void NewAllianceGiftWidget::updateMoreBtn(int32_t page) {
    initMoreBtn();
    page_ = page;
    setVisible(true);
    if (more_) {
        more_->setVisible(true);
        // The height comes from the layout here, while gift and closing rows have fixed heights.
        setContentSize({kRowWidth, more_->getContentSize().height});
    }
    if (desc_) desc_->setVisible(false);
    if (item_) item_->setVisible(false);
    // Runs at each fill, since the button may be new or may have served another page; the list can
    // then put the mark of a running wait back on it.
    if (onMoreShown && more_) onMoreShown(page_, ui_get_child_widget(more_, "Button_5"));
}

// The counterpart of initItem: each gives the other's layout back before it takes its own, so a
// row does not hold two pooled layouts at once.
void NewAllianceGiftWidget::initDesc() {
    setContentSize({kRowWidth, kDescHeight});
    recycleWidget(&item_);
    addWidgetFromPool(this, &desc_, kDescLayout, {0, 0});
    if (desc_) {
        desc_->setVisible(true);
        game::ui::setMultiLineText(desc_, "Label_2", kGiftDescArea, "135127");
    }
}

void NewAllianceGiftWidget::updateDesc() {
    setVisible(true);
    initDesc();
    if (more_) more_->setVisible(false);
    // Clears the gift id that updateItem may have left on the row.
    setDataIndex(0);
}

void NewAllianceGiftWidget::initItem() {
    setContentSize({kRowWidth, kGiftHeight});
    recycleWidget(&desc_);
    addWidgetFromPool(this, &item_, kGiftLayout, {0, 0});
}

// One special sender value is itself a text key and is shown as that text; any other sender is put
// as a name into the common line.
std::string NewAllianceGiftWidget::senderLine(const std::string& sender) const {
    return sender == kGiftPurchaseSender ? tr(kGiftPurchaseSender) : tr("135188", sender);
}

// Fills the row in a fixed order: take the layout, reset it, set what all statuses share, then
// branch on the status. Each known status ends by choosing the button; an unknown one leaves the
// layout with its name only.
void NewAllianceGiftWidget::updateItem(const std::shared_ptr<AllianceGiftData>& gift) {
    if (!gift) return;
    setVisible(true);
    setDataIndex(gift->getId());
    initItem();
    if (!VERIFY(item_)) return;
    item_->setVisible(true);
    item_->setDataIndex(gift->getId());
    if (more_) more_->setVisible(false);
    // The layout served another gift before, in this row or another: each gift starts from the layout's own look, its
    // frame, badge, colours and places, which the branches below change only for what they show.
    UIPoolManager::getInstance()->restorePoolWidget(item_);

    const auto desc = AllianceGiftDesc::getAllianceGiftDescByType(gift->getGiftType());
    const std::string icon = desc ? desc->getIcon() : kGiftFallbackIcon;
    LanguageDownloaderNode::setText(item_, "Label_6", desc ? desc->getName() : kGiftFallbackName, "");
    const std::string left = getTimestampDeviationString(gift->getExpireTime(), true);
    const std::string& sender = gift->getSenderName();
    // Without a sender's line (the switch off, or no sender) an opened or expired gift still tells its points or
    // its expiry on the sender's line.
    const bool senderLines = FunctionDesc::isOpen(kGiftSenderFeature) && !sender.empty();

    switch (gift->getStatus()) {
        case kUnopened:
            game::ui::setImage(item_, "Image_5", icon);
            if (senderLines) {
                fill(item_, {Fill::hidden("Label_11"), Fill::text("Label_7", tr("900302", left)),
                             Fill::text("Label_8", senderLine(sender))});
                colourText(item_, "Label_7", kGiftTimeColour);
                colourText(item_, "Label_8", kGiftSenderColour);
            } else {
                // Without a sender the time left moves to Label_11, and the two lines of the other
                // arrangement are hidden.
                fill(item_,
                     {Fill::hidden("Label_7"), Fill::hidden("Label_8"), Fill::text("Label_11", tr("900302", left))});
            }
            return showColoredButton("blue", "B100075");
        case kOpened:
            // Comes before the branches because it writes the reward's line to Label_7, which the
            // branch with a sender then replaces by the reward and the points together.
            setReward(*gift);
            if (senderLines) {
                fill(item_,
                     {Fill::hidden("Label_11"), Fill::shown("Label_7"), Fill::text("Label_8", senderLine(sender))});
                colourText(item_, "Label_8", kGiftSenderColour);
                // The line is made anew at each fill, so the suffix stands once.
                if (desc) {
                    const auto [reward, valid] = getRewardInfo(*gift);
                    fill(item_, {Fill::text("Label_7", tr(rewardText(reward) + ". " +
                                                          tr("135600", std::to_string(desc->getExp()))))});
                }
            } else if (desc) {
                fill(item_, {Fill::text("Label_8", tr("135600", std::to_string(desc->getExp())))});
            } else {
                fill(item_, {Fill::hidden("Label_8")});
            }
            return showColoredButton("red", "B100076");
        case kExpired:
            setReward(*gift);
            if (senderLines) {
                fill(item_, {Fill::hidden("Label_11"), Fill::shown("Label_12"), Fill::shown("Label_7"),
                             Fill::text("Label_8", senderLine(sender))});
                colourText(item_, "Label_8", kGiftSenderColour);
                if (desc) {
                    fill(item_, {Fill::key("Label_12", "135602")});
                    colourText(item_, "Label_12", game::ui::kShortText);
                    engine::Widget* name = ui_get_child_widget(item_, "Label_6");
                    engine::Widget* state = ui_get_child_widget(item_, "Label_12");
                    if (name && state) {
                        // Taking the whole position aligns the two texts in height; the horizontal
                        // places are set anew below.
                        state->setPosition(name->getPosition());
                        // Measured only after both texts are set, as the places depend on them.
                        // With a name 200 wide and a state 80 wide, the name goes to 315 - 40 =
                        // 275 and the state to 315 + 100 + 8 = 423. For labels anchored at their
                        // middle, the name then ends at 375 and the state begins at 383, which
                        // leaves the gap of 8.
                        const float nameWidth = textWidth(item_, "Label_6");
                        const float stateWidth = textWidth(item_, "Label_12");
                        name->setPositionX(kGiftPairCentre - stateWidth / 2);
                        state->setPositionX(kGiftPairCentre + nameWidth / 2 + kGiftPairGap);
                    }
                }
            } else if (desc) {
                fill(item_, {Fill::key("Label_8", "135602")});
                colourText(item_, "Label_8", game::ui::kShortText);
            } else {
                fill(item_, {Fill::hidden("Label_8")});
            }
            return showColoredButton("red", "B100076");
        default: return;
    }
}

void NewAllianceGiftWidget::showColoredButton(const std::string& colour, const std::string& key) {
    const char* shown = colour == "blue" ? "Button_3" : "Button_4";
    // Both buttons are hidden first and the chosen one is filled last, so the order of the entries
    // matters. Any colour but "blue" chooses Button_4.
    fill(item_, {Fill::hidden("Button_3"), Fill::hidden("Button_4"), Fill::key(shown, key)});
}

void NewAllianceGiftWidget::setReward(const AllianceGiftData& gift) {
    const auto [reward, valid] = getRewardInfo(gift);
    // Without a reward the layout keeps the look that restorePoolWidget gave it.
    if (!valid) return;
    LanguageDownloaderNode::setText(item_, "Label_7", reward.text);
    // A material is drawn in a panel of its own, with a background for its quality behind the
    // icon; the other kinds use the plain picture. Each branch hides the other's widget.
    if (reward.kind == 2) {
        engine::Widget* panel = ui_get_child_widget(item_, "Panel_lv");
        fill(item_, {Fill::shown("Panel_lv"), Fill::hidden("Image_5")});
        if (panel) {
            ImageDownloaderNode::downloadImage(panel, "Image_icon", reward.icon, kGiftMaterialFallback);
            game::ui::setImage(panel, "Image_lv", reward.levelIcon);
        }
    } else {
        fill(item_, {Fill::hidden("Panel_lv"), Fill::shown("Image_5")});
        ImageDownloaderNode::downloadImage(item_, "Image_5", reward.icon, kGiftMaterialFallback);
    }
    // Only items can bring a badge text; the other kinds pass an empty one.
    show_item_num_icon(item_, reward.count);
}

// Decides what a reward shows, by its first entry only. Items go before alliance contribution and
// points, which are looked at only when the reward holds no items.
std::pair<NewAllianceGiftWidget::RewardInfo, bool> NewAllianceGiftWidget::getRewardInfo(const AllianceGiftData& gift) {
    const auto content = gift.getRewardContent();
    if (!content) return {EMPTY_REWARD_INFO, false};
    RewardInfo info;
    if (!content->getItemInfos().empty()) {
        const auto& [id, count] = content->getItemInfos().front();
        const std::string amount = giftCount(count);
        // The id does not tell its table, so the tables are asked in turn: item, material, gem. An
        // id found in none still counts as a reward, with the fallback picture and no text.
        if (const auto item = ItemDesc::getItemDesc(id)) {
            const ItemDesc& row = *item;
            info = {1, row.getIconBg(), "", {"900303", row.getName(), {amount, row.getName()}}, row.getIconNum()};
        } else if (const auto material = MaterialDesc::getMaterialDesc(id)) {
            info = {2,
                    material->getIcon(),
                    ResourceController::getQualityBackground(material->getColor()),
                    {"900303", material->getName(), {amount, material->getName()}},
                    ""};
        } else if (const auto gem = GemConfig::getGemConfig(id)) {
            info = {3, gem->getIcon(), "", {"900303", gem->getName(), {amount, gem->getName()}}, ""};
        } else {
            info = {0, kGiftFallbackIcon, "", {}, ""};
        }
        return {info, true};
    }
    const int64_t contribution = content->getAllianceContribution();
    const int64_t points = content->getAlliancePoint();
    if (contribution >= 1 && points >= 1) {
        // The finished line serves as the pack key here. No argument equals it, so rewardText
        // passes all four on as they are, two of them already translated.
        const std::string line = tr("900304", giftCount(contribution), tr("135129"), giftCount(points), tr("135137"));
        info = {4,
                "glory_icon",
                "",
                {"900304", line, {giftCount(contribution), tr("135129"), giftCount(points), tr("135137")}},
                ""};
    } else if (contribution >= 1) {
        info = {4, "glory_icon", "", {"900303", "900303", {giftCount(contribution), tr("135129")}}, ""};
    } else if (points >= 1) {
        info = {4, "glory_icon", "", {"900303", "900303", {giftCount(points), tr("135137")}}, ""};
    } else {
        return {EMPTY_REWARD_INFO, false};
    }
    return {info, true};
}

// Puts the reward's line together at once, for a place that needs it as part of a longer text. An
// argument equal to the pack key is a text key and is translated: with the arguments amount and
// name, and the name as pack key, only the name goes through tr. The list is padded to four
// because four are read by index below.
std::string NewAllianceGiftWidget::rewardText(const RewardInfo& reward) {
    if (reward.text.templateKey.empty()) return "";
    std::vector<std::string> arguments;
    for (const std::string& argument : reward.text.arguments)
        arguments.push_back(argument == reward.text.packKey ? tr(argument) : argument);
    while (arguments.size() < 4) arguments.emplace_back();
    return tr(reward.text.templateKey, arguments[0], arguments[1], arguments[2], arguments[3]);
}

// Dims both buttons; the next updateGift makes them bright again.
void NewAllianceGiftWidget::enableBtns(engine::Payload) {
    if (item_) fill(item_, {Fill::bright("Button_3", false), Fill::bright("Button_4", false)});
}

// A tap on the next-page row is handled first. more_ stays as a hidden child after the row has
// turned into a gift, hence the check that it is visible.
bool NewAllianceGiftWidget::onClick(engine::Touch* touch) {
    if (more_ && more_->isVisible() && ui_is_clicked(more_, touch)) {
        // The page's wait ends on that page, a refusal or 30 seconds; the list keeps it as the rows are drawn again.
        if (onMoreAsked) onMoreAsked(page_, ui_get_child_widget(more_, "Button_5"));
        logClick("moreBtn_click");
        return true;
    }
    if (!ui_is_clicked(this, touch)) return false;
    // A row without a visible gift, such as the closing text, takes the tap and does nothing with
    // it.
    if (!item_ || !item_->isVisible()) return true;
    if (onItemClicked) onItemClicked(item_, touch);
    return false;
}

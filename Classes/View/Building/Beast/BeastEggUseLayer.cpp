/*
 * Plays the hatching of an egg over the whole screen and offers an exchange of soul stones beside
 * it. hatch sends the request and starts the stone's animation; the reply and the animation's end
 * may come in either order, and revealWhenReady goes on once both are there. reveal and showBeast
 * then present the result, and hatching stays set until that is done, which keeps out a second
 * hatch or an exchange. An exchange likewise waits for two signals, joined in soulStoneExchanged.
 * A lapsed wait is remembered apart from a refusal, because its answer may still arrive.
 */
#include "Classes/View/Building/Beast/BeastEggUseLayer.h"

#include <utility>

#include "Classes/Config/Beast/BeastConfig.h"
#include "Classes/Config/Columns.h"
#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/BlackMarketConfig.h"
#include "Classes/Constants/Names/BeastNames.h"
#include "Classes/Constants/Names/BlackMarketNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Numbers.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Data/Local/GlobalData.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Building/Beast/BeastLists.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Effects.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"

namespace {

using game::ui::Fill;

constexpr char kHatchWindowLayout[] = "new/build_monster_10_1";
/// Posted when a hatch's or an exchange's wait lapses without its answer.
constexpr char kHatchLapsed[] = "beast_hatch_lapsed";
constexpr char kExchangeLapsed[] = "beast_exchange_lapsed";
constexpr char kHatchNoticeLayout[] = "new/build_monster_12_1";
constexpr char kHatchResultLayout[] = "new/build_monster_13_1";
constexpr char kEggAnimation[] = "ani_ui_ef001";
constexpr char kBurstAnimation[] = "ani_ui_ef002";
constexpr char kRevealAnimation[] = "ani_ui_ef003";
constexpr char kBeastSheetPicture[] = "ui/new/ani_effect_000000.png";
constexpr char kBeastSheetPlist[] = "ui/new/ani_effect_000000.plist";
constexpr char kBeastArmature[] = "ani_effect_00000";
constexpr char kHatchStandBy[] = "icon_material_0000";
/// The value of "game_ui_flag" of the alternative interface, whose bag has the eggs on its third tab.
constexpr char kAlternativeInterface[] = "vez";

// Opacities out of 255: 220 lets a little of the scene show behind the egg, while 255 covers it
// fully behind a panel.
constexpr uint8_t kMainMask = 220;
constexpr uint8_t kPanelMask = 255;
constexpr int32_t kWindowZ = 9999;
constexpr float kTextWidth = 510;
constexpr float kTextBase = 90;
constexpr float kNameGap = 10;
constexpr float kRevealedNameY = 320;
constexpr float kIdleY = 370;
constexpr float kEffectLineStep = 78;
/// A soul-stone count at least this wide is boxed to the right.
constexpr float kWideCount = 93;
constexpr float kBoxWidth = 200;
constexpr float kBoxShift = 53;
constexpr float kBlinkSeconds = 1;
constexpr float kCaptionSize = 21;

/// The first beast, in the table's order, that hatches from the egg.
std::shared_ptr<BeastConfig> beastOfEgg(int32_t eggId) {
    for (const auto& [id, row] : BeastConfig::getBeastConfigs()) {
        if (!row) continue;
        // The column may name several eggs, parted by a bar: "101|102" matches egg 101 as well as
        // egg 102.
        for (const std::string& egg : splitColumn(row->getIdItem(), "|")) {
            if (std::atoi(egg.c_str()) == eggId) return row;
        }
    }
    return nullptr;
}

int32_t heldOf(int32_t id) {
    const auto item = GameUser::getInstance()->getItem(id);
    return item ? item->getCount() : 0;
}

std::string countAgainst(int32_t held, int32_t needed) {
    return num_to_english_text(held) + "/" + num_to_english_text(needed);
}

// Both cycles last four seconds and run in opposite phase: while one node fades in, the other
// fades out. Two texts in the same place therefore take turns, provided that they are started
// together.
void forever(engine::Node* node, bool fadeInFirst) {
    using namespace engine;
    node->runAction(repeatForever(
        fadeInFirst
            ? sequence(fadeIn(kBlinkSeconds), delay(kBlinkSeconds), fadeOut(kBlinkSeconds), delay(kBlinkSeconds))
            : sequence(fadeOut(kBlinkSeconds), delay(kBlinkSeconds), fadeIn(kBlinkSeconds), delay(kBlinkSeconds))));
}

}  // namespace

BeastEggUseLayer* BeastEggUseLayer::create() { return createScreen<BeastEggUseLayer>(); }

BeastEggUseLayer* BeastEggUseLayer::showWindow(int32_t itemId) {
    auto* layer = popupOf<BeastEggUseLayer>(ScreenId::BeastEggUseLayer);
    if (layer) layer->showBuffWindow(itemId);
    return layer;
}

bool BeastEggUseLayer::init() {
    if (!initFrame()) return false;
    setMask(kMainMask);
    observe(this, note::kHatchEggOk, &BeastEggUseLayer::onHatchOK);
    observe(this, note::kUiPushItemList, &BeastEggUseLayer::onItemPushOK);
    observe(this, note::kBlackMarketExchangeBack, &BeastEggUseLayer::onBlackmarketExchangeOK);
    observe(this, note::kBeastHatchFailed, &BeastEggUseLayer::onHatchFailed);
    // Whether a reply was still awaited is read first, because onHatchFailed clears hatching. The
    // lapse is noted afterwards, so that onHatchOK can still accept the late reply; a plain
    // refusal does not leave this mark.
    observe(this, kHatchLapsed, [this](engine::Payload payload) {
        const bool waited = hatching && !hatchReplied;
        onHatchFailed(payload);
        hatchLapsed = waited;
    });
    observe(this, note::kBeastExchangeFailed, &BeastEggUseLayer::onExchangeFailed);
    // The same order as for the hatch: the state is read before onExchangeFailed clears it, and
    // the mark lets onBlackmarketExchangeOK take up a late answer.
    observe(this, kExchangeLapsed, [this](engine::Payload payload) {
        const bool waited = exchanging && !exchangeBack;
        onExchangeFailed(payload);
        exchangeLapsed = waited;
    });
    // update must run each frame, since it watches for the moment when the two beast animations
    // are loaded.
    scheduleUpdate();
    return true;
}

// The x share is taken of the width left free beside the panel, the y share of the full height. On
// a layer of 640 by 1000, a panel 540 wide with shares 0.5 and 0.6 stands at 50, 600. It stays
// hidden until showPanel.
engine::Widget* BeastEggUseLayer::addPanel(const std::string& layout, engine::Vec2 share) {
    engine::Widget* panel = nullptr;
    createWidget(panel, layout);
    if (!panel) return nullptr;
    const engine::Size size = getContentSize();
    panel->setAnchorPoint({0, 0});
    panel->setPosition({(size.width - panel->getContentSize().width) * share.x, size.height * share.y});
    panel->setVisible(false);
    addChild(panel, kWindowZ);
    return panel;
}

void BeastEggUseLayer::initWindow() {
    // The window and its panels are built once; a later showBuffWindow finds ui_ set and only
    // fills them again.
    if (ui_) return;
    const engine::Size size = getContentSize();
    createWidget(ui_, kHatchWindowLayout);
    if (!ui_) return;
    ui_->setAnchorPoint({0.5f, 0});
    ui_->setPosition({size.width * 0.5f, 0});
    addChild(ui_, kWindowZ);
    if (engine::Widget* off = child("Button_off")) {
        // The close button stands in the screen's top right corner, wherever the window ends.
        const engine::Size own = off->getContentSize();
        // The corner is reckoned in the layer's size and converted, because the button is a child
        // of ui_; ui_ must therefore be placed before this. On 640 by 1136 a button of 60 by 60 is
        // set to 610, 1106 before the conversion.
        off->setPosition(ui_->convertToNodeSpace({size.width - own.width * 0.5f, size.height - own.height * 0.5f}));
    }
    fill({Fill::key("Button_blue", "B100361"), Fill::key("Button_yellow", "B100019")});
    for (const char* name : {"Button_blue", "Button_yellow"}) {
        if (auto* button = child<engine::Button>(name)) button->setTitleFontSize(kCaptionSize);
    }
    if ((eggAnimation = ArmatureWidget::create(kEggAnimation))) {
        eggAnimation->setPosition({ui_->getContentSize().width * 0.5f - 56, 338});
        ui_->addChild(eggAnimation);
    }
    // Image_2 is the mark that the question is no longer to be asked. It follows the stored
    // setting, which a tap on Image_1 turns to 1 and which askOrHatch reads.
    if ((confirmation = addPanel(kHatchNoticeLayout, {0.5f, 0.6f}))) {
        fill(confirmation,
             {Fill::key("Label_Title", "W10000"), Fill::key("Label_1", "B100301"), Fill::key("Label", "B100033"),
              Fill::shown("Image_2", LocalDataManager::getInstance()->getUseEggAlert() == 1)});
    }
    // The notice about missing soul stones shares the confirmation's layout, but has nothing to
    // remember, so the mark and its box are hidden.
    if ((exchangeNotice = addPanel(kHatchNoticeLayout, {0.5f, 0.6f}))) {
        fill(exchangeNotice, {Fill::key("Label_Title", "W10000"), Fill::hidden("Label_1"), Fill::hidden("Image_1"),
                              Fill::hidden("Image_2"), Fill::key("Label", "B100033")});
    }
    if ((exchangeResult = addPanel(kHatchResultLayout, {0.5f, 0.5f}))) {
        fill(exchangeResult, {Fill::key("Label_top", "144557"), Fill::key("Button_green", "B100415")});
    }
    if ((burstAnimation = ArmatureWidget::create(kBurstAnimation))) {
        burstAnimation->setPosition({size.width * 0.5f + 278, 406});
        burstAnimation->setVisible(false);
        addChild(burstAnimation, kBurstZOrder);
    }
    if ((revealAnimation = ArmatureWidget::create(kRevealAnimation))) {
        revealAnimation->setPosition({size.width * 0.5f, size.height * 0.5f});
        // Width and height are scaled separately from a base of 320 by 568, so the effect fills
        // screens of other proportions too. On 640 by 1136 both factors are 2.
        revealAnimation->setScale(size.width / 320, size.height / 568);
        revealAnimation->setVisible(false);
        addChild(revealAnimation, kRevealZOrder);
    }
}

// Writes everything that depends on the egg; initWindow has built what does not. An egg without a
// config row or a description ends the work before any of its values are written.
void BeastEggUseLayer::showBuffWindow(int32_t id) {
    itemId = id;
    initWindow();
    setMask(kMainMask);
    const auto rule = ItemConfig::getItemConfig(itemId);
    const auto desc = ItemDesc::getItemDesc(itemId);
    if (!ui_ || !rule || !desc) return;
    ui_->setVisible(true);

    // Both values outlive this call: the button for getting the item passes them on to the buying
    // window.
    needItemId = rule->getPara1();
    needCount = rule->getPara2();
    canHatch = heldOf(needItemId) >= needCount;
    fill({Fill::text("Label_4", countAgainst(heldOf(needItemId), needCount)), Fill::key("Label_1", "144514")});
    if (const auto need = ItemDesc::getItemDesc(needItemId)) {
        ImageDownloaderNode::downloadImage(ui_, "Image_4", need->getIconBg(), kHatchStandBy);
        fill({Fill::lines("Label_3", need->getName())});
    }
    if (confirmation) {
        if (auto* text = ui_get_child_text(confirmation, "Label_text")) {
            text->setTextAreaSize({kTextWidth, 0});
            game::ui::setMultiLineText(text, desc->getDescription());
            const float grow = text->getRenderedSize().height - kTextBase;
            if (engine::Widget* bg = ui_get_child_widget(confirmation, "Image_bg"))
                bg->setContentSize({bg->getContentSize().width, bg->getContentSize().height + grow});
            if (engine::Widget* down = ui_get_child_widget(confirmation, "Panel_down"))
                down->setPositionY(down->getPositionY() - grow);
        }
    }
    fill({Fill::text("Label_5", desc->getName())});
    // The plate behind the name follows the height of the rendered text, so a name that renders 30
    // high gets a plate of 40.
    if (auto* name = child<engine::Text>("Label_5")) {
        if (engine::Widget* plate = child("Image_7"))
            plate->setContentSize({plate->getContentSize().width, name->getRenderedSize().height + kNameGap});
    }
    fill({Fill::shown("Panel_1", canHatch), Fill::shown("Panel_2", !canHatch)});

    beast = beastOfEgg(itemId);
    const std::string stone = beast ? beast->getAniStone() : "";
    const std::string idle = beast ? beast->getAniIdle() : "";
    if (beast) fill({Fill::image("Image_stone", beast->getIconStone())});
    // A second show of the same opening replaces the beast's animations.
    for (ArmatureWidget* animation : {stoneAnimation, idleAnimation}) {
        if (animation) animation->removeFromParent();
    }
    // The removed animations must not be reached through the old pointers if no new ones can be
    // made. Clearing animationReady makes update wait for the new pair and attach the stone's
    // callback again.
    stoneAnimation = idleAnimation = nullptr;
    animationReady = false;
    if (engine::Widget* holder = child("Image_stone")) {
        if ((stoneAnimation = ArmatureWidget::create(kBeastSheetPicture, kBeastSheetPlist, kBeastArmature, stone, 0))) {
            // Over the stone's picture, which it cracks.
            stoneAnimation->setPosition(
                {holder->getContentSize().width * 0.5f, holder->getContentSize().height * 0.5f});
            holder->addChild(stoneAnimation);
        }
    }
    if ((idleAnimation = ArmatureWidget::create(kBeastSheetPicture, kBeastSheetPlist, kBeastArmature, idle,
                                                beast ? beast->getAniIdleNum() : 0))) {
        // The beast stands on its place, over its name.
        idleAnimation->setAnchorPoint({0.5f, 0});
        idleAnimation->setPosition({getContentSize().width * 0.5f, kIdleY});
        // Hidden until showBeast. It is a child of the layer and not of ui_, so hiding the window
        // does not hide it; exchange and soulStoneExchanged do so themselves before a panel is
        // read.
        idleAnimation->setVisible(false);
        addChild(idleAnimation, kWindowZ);
    }

    // An egg that no beast row names has no market row either, and a beast without one gets a
    // fixed text in place of the soul-stone count.
    const auto market = beast ? BlackMarketConfig::getBlackMarketConfig(beast->getIdBlackmarket()) : nullptr;
    if (!market) {
        fill({Fill::key("Label_2", "144559")});
    } else {
        // The price is the first entry of the cost, as id and count: "5001;20|5002;3" gives soul
        // stone 5001 and a count of 20. An entry that does not have exactly two parts gives 0 for
        // both, and exchange then does nothing.
        const std::vector<std::string> cost = splitColumn(market->getCost(), "|");
        const std::vector<std::string> price = cost.empty() ? std::vector<std::string>{} : splitColumn(cost[0], ";");
        soulStoneId = price.size() == 2 ? std::atoi(price[0].c_str()) : 0;
        soulStoneCount = price.size() == 2 ? std::atoi(price[1].c_str()) : 0;
        if (exchangeNotice) {
            const std::vector<std::string> target = splitColumn(market->getTarget(), ";");
            const auto targetDesc = target.empty() ? nullptr : ItemDesc::getItemDesc(std::atoi(target[0].c_str()));
            if (auto* text = ui_get_child_text(exchangeNotice, "Label_text")) {
                text->setTextAreaSize({kTextWidth, 0});
                game::ui::setMultiLineText(
                    text, tr("144553", num_to_english_text(soulStoneCount), targetDesc ? targetDesc->getName() : ""),
                    {.raw = true});
                const float grow = text->getRenderedSize().height - kTextBase;
                if (engine::Widget* bg = ui_get_child_widget(exchangeNotice, "Image_bg"))
                    bg->setContentSize({bg->getContentSize().width, bg->getContentSize().height + grow});
                if (engine::Widget* down = ui_get_child_widget(exchangeNotice, "Panel_down"))
                    down->setPositionY(down->getPositionY() - grow);
            }
        }
        writeSoulStones(false);
        // The hatch waits until the animations are there.
        if (engine::Widget* hatchButton = child("Button_blue")) showBusy(hatchButton, note::kUiAnimationOk);
    }
}

// Writes the held and the needed soul stones. With anchorRight false, as at the first show, an
// affordable price makes the count and a tip blink in turn; with true, as after a hatch or an
// exchange, the count is written again and no new blinking is started.
void BeastEggUseLayer::writeSoulStones(bool anchorRight) {
    auto* count = child<engine::Text>("Label_2");
    if (!count) return;
    // A negative value means that the edge is not measured yet. It is taken once, before the code
    // below changes the label's width and anchor. A label at 100 with anchor 0.5 and width 80 has
    // its right edge at 140.
    if (countRight < 0)
        countRight = count->getPositionX() + (1 - count->getAnchorPoint().x) * count->getContentSize().width;
    const int32_t held = ItemController::getItemNum(soulStoneId);
    count->setString(countAgainst(held, soulStoneCount));
    auto* tip = dynamic_cast<engine::Text*>(ui_get_child_widget(ui_, "Label_tip"));
    // Too few stones end the blinking. An action may be stopped in the middle of a fade, so the
    // opacity is set back to full, or the count could stay half visible.
    if (held < soulStoneCount) {
        count->stopAllActions();
        count->setOpacity(255);
        if (tip) {
            tip->stopAllActions();
            tip->setVisible(false);
        }
        return;
    }
    // The tip is a clone of the count, which gives it the same place and look. It is made before
    // the count is boxed below, and found again by its name at later calls.
    if (!tip && !anchorRight) {
        tip = dynamic_cast<engine::Text*>(widget_clone(count));
        if (tip) {
            tip->setName("Label_tip");
            tip->setString(tr("144558"));
            count->getParent()->addChild(tip);
        }
    }
    // A rendered width of 93 is boxed and one of 92 is not. The box has a fixed width of 200 and
    // right alignment, so longer numbers grow to the left.
    if (count->getRenderedSize().width >= kWideCount) {
        count->setAutoSize(false);
        count->setContentSize({kBoxWidth, count->getContentSize().height});
        count->setAlignment(engine::TextAlign::Right);
        count->setString(countAgainst(held, soulStoneCount));
        if (anchorRight) {
            // Against the right edge that the layout gives the count inside its panel, not the screen's edge taken
            // in the panel's own space, which lies off the screen.
            count->setAnchorPoint({1, 0.5f});
            count->setPositionX(countRight);
        } else {
            count->setPositionX(count->getPositionX() - kBoxShift);
        }
    }
    if (!anchorRight && tip) {
        tip->setVisible(true);
        // Both cycles are started in the same call, which keeps them in opposite phase.
        forever(count, true);
        forever(tip, false);
    }
}

void BeastEggUseLayer::update(float /*dt*/) {
    if (animationReady || !stoneAnimation || !idleAnimation) return;
    if (!stoneAnimation->isReady() || !idleAnimation->isReady()) return;
    // Set once per pair of animations, so the steps below do not repeat in later frames. The
    // callback can be attached only now, because the stone's animation has to be loaded first.
    animationReady = true;
    if (engine::ArmatureAnimation* animation = stoneAnimation->getAnimation()) {
        // The event may come after the layer is gone, so the callback holds a weak pointer and
        // checks it.
        engine::Weak<BeastEggUseLayer> self(this);
        animation->setMovementEventCallFunc([self](engine::Armature*, engine::MovementEvent event, const std::string&) {
            if (self && event == engine::MovementEvent::Complete) self->onStoneComplete();
        });
    }
    // Ends the wait that showBuffWindow put on the hatch button.
    notify(note::kUiAnimationOk);
    fill({Fill::bright("Button_blue", true)});
}

void BeastEggUseLayer::setMask(uint8_t opacity) {
    if (mask_) mask_->setOpacity(opacity);
}

// The panel takes the window's place: the mask turns opaque and the window is hidden. backToMain
// undoes both.
void BeastEggUseLayer::showPanel(engine::Widget* panel) {
    setMask(kPanelMask);
    if (panel) panel->setVisible(true);
    if (ui_) ui_->setVisible(false);
}

void BeastEggUseLayer::backToMain(engine::Widget* panel) {
    if (panel) panel->setVisible(false);
    if (ui_) ui_->setVisible(true);
    setMask(kMainMask);
    // The beast returns only if it was newly won. After a reward it has already shrunk and flown
    // away, and showing it again would bring back the tiny remainder.
    if (idleAnimation && newBeast) idleAnimation->setVisible(true);
}

bool BeastEggUseLayer::onClick(engine::Touch* touch) {
    if (onClicks(touch, {{"Button_off", "closeBtn_click", [this] { closeLayer(); }}})) return true;
    // An open panel takes the tap whether or not one of its buttons was hit, so the window's own
    // buttons do not react beneath it.
    if (exchangeNotice && exchangeNotice->isVisible()) {
        onClicks(exchangeNotice, touch,
                 {{"Button_close", "", [this] { backToMain(exchangeNotice); }},
                  {"Button_b", "", [this] { backToMain(exchangeNotice); }}});
        return true;
    }
    if (confirmation && confirmation->isVisible()) {
        onClicks(confirmation, touch,
                 {{"Button_close", "", [this] { backToMain(confirmation); }},
                  {"Button_b", "confirmHatchBtn_click",
                   [this] {
                       // The window must be visible again before the hatch starts, because the
                       // egg's and the stone's animations are its children.
                       backToMain(confirmation);
                       hatch();
                   }},
                  {"Image_1", "", [this] {
                       LocalDataManager::getInstance()->setUseEggAlert(1);
                       fill(confirmation, {Fill::shown("Image_2")});
                   }}});
        return true;
    }
    if (exchangeResult && exchangeResult->isVisible()) {
        onClicks(exchangeResult, touch,
                 {{"Button_close", "", [this] { backToMain(exchangeResult); }},
                  {"Button_green", "itemBagBtn_click", [this] {
                       const bool alternative =
                           GlobalData::getInstance()->stringFromKey("game_ui_flag") == kAlternativeInterface;
                       if (MainScene* scene = UIManager::getInstance()->getMainScene())
                           scene->showItemLayer(alternative ? 3 : 2);
                       closeLayer();
                   }}});
        return true;
    }
    if (!ui_ || !ui_is_clicked(ui_, touch)) return true;
    onClicks(touch, {{"Button_blue", "hatchBtn_click", [this] { askOrHatch(); }},
                     {"Panel_3", "exchangeBtn_click", [this] { exchange(); }},
                     {"Button_yellow", "getItemBtn_click", [this] {
                          ItemController::getInstance()->showBuyItemConfigWnd(needItemId, nullptr, needCount, "");
                      }}});
    return true;
}

void BeastEggUseLayer::askOrHatch() {
    // One hatch at a time: the button stays lit under the reveal.
    if (hatching) return;
    // A stored 1 skips the question and hatches at once; other values open the confirmation, whose
    // button calls hatch.
    if (LocalDataManager::getInstance()->getUseEggAlert() == 1) return hatch();
    showPanel(confirmation);
}

void BeastEggUseLayer::showHatchParts(bool visible) {
    for (const char* name : {"Label_1", "Label_5", "Image_7", "Panel_1", "Image_3", "Image_4", "Label_3", "Label_4"})
        setVisible(name, visible);
}

// The flags are set before the request goes out, so the reply is judged by the state of this hatch
// and not by that of an earlier one.
void BeastEggUseLayer::hatch() {
    if (hatching) return;
    hatching = true;
    hatchReplied = false;
    hatchLapsed = false;
    // Without the stone's animation there is nothing to wait for but the reply.
    stoneDone = !animationReady || !beast;
    showHatchParts(false);
    if (engine::Widget* hatchButton = child("Button_blue")) {
        // A refusal and a lapsed wait are relayed under different names. Both bring the egg back,
        // but after a lapse init's handler also keeps the way open for a late reply.
        showBusy(hatchButton, BusyNotifications{.reply = note::kHatchEggOk,
                                                .error = note::kUiUseItemError,
                                                .errorRelay = note::kBeastHatchFailed,
                                                .timeoutRelay = kHatchLapsed});
    }
    UserManager::getInstance()->doUseItem(itemId, 1, true);
    if (eggAnimation) eggAnimation->play(kEggAnimation, -1, -1);
    // The end of this animation reaches onStoneComplete through the callback that update attached.
    if (stoneAnimation && beast) stoneAnimation->play(beast->getAniStone(), -1, 0);
}

void BeastEggUseLayer::onHatchOK(engine::Payload payload) {
    // The reveal waits for the reply of this egg; a reply of another item, or of no beast, changes nothing. The reply
    // of a hatch whose wait lapsed reveals its beast all the same, without the stone's turn.
    if (!hatching && !hatchLapsed) return;
    if (hatchReplied) return;
    const auto result = game::beast::hatchResultOf(payload, itemId);
    if (!result) return;
    // The mark is read and cleared in one step, so one lapse lets in one late reply. onHatchFailed
    // had cleared hatching, which is set again here for the reveal, and the stone counts as done
    // because its animation was stopped.
    if (std::exchange(hatchLapsed, false)) {
        hatching = true;
        stoneDone = true;
        showHatchParts(false);
    }
    // A reply without an item leaves 0 as the reward's id and count. showBeast compares the two
    // ids to tell a new beast from a reward given in its place.
    hatchedBeastId = result->beastId;
    rewardItemId = result->item ? result->item->first : 0;
    rewardItemCount = result->item ? result->item->second : 0;
    hatchReplied = true;
    revealWhenReady();
}

void BeastEggUseLayer::onHatchFailed(engine::Payload /*payload*/) {
    // Once the reply is there the hatch has succeeded, so a failure reported after it must not
    // take back the reveal.
    if (!hatching || hatchReplied) return;
    // Nothing hatched: the egg is shown again as it was, ready for another try.
    hatching = false;
    for (ArmatureWidget* animation : {eggAnimation, stoneAnimation}) {
        if (!animation) continue;
        animation->stop();
        animation->setVisible(true);
    }
    if (revealAnimation) revealAnimation->setVisible(false);
    showHatchParts(true);
    // showHatchParts(true) has just shown Panel_1 whatever the player holds, so the choice between
    // the two panels is written again after it.
    fill({Fill::shown("Panel_2", !canHatch), Fill::shown("Panel_1", canHatch)});
}

void BeastEggUseLayer::onStoneComplete() {
    // The animation's end may be reported after a failure has ended the hatch; it then has nothing
    // to reveal.
    if (!hatching) return;
    stoneDone = true;
    revealWhenReady();
}

void BeastEggUseLayer::revealWhenReady() {
    // Called by both the reply and the stone's end. The earlier of the two finds the other flag
    // still unset, and the later one starts the reveal.
    if (hatching && stoneDone && hatchReplied) reveal();
}

void BeastEggUseLayer::reveal() {
    // Lowered at once, so that revealWhenReady does not pass a second time on the same signals.
    stoneDone = false;
    for (ArmatureWidget* animation : {stoneAnimation, eggAnimation}) {
        if (!animation) continue;
        animation->stopAllActions();
        animation->stop();
        animation->setVisible(false);
    }
    // Without the effect the beast is shown directly, as it is below when the effect has no
    // animation to report its end. Each path has to reach showBeast, since hatching is cleared
    // from there on.
    if (!revealAnimation) return showBeast();
    revealAnimation->setVisible(true);
    revealAnimation->play(kRevealAnimation, -1, -1);
    if (engine::ArmatureAnimation* animation = revealAnimation->getAnimation()) {
        engine::Weak<BeastEggUseLayer> self(this);
        animation->setMovementEventCallFunc([self](engine::Armature*, engine::MovementEvent event, const std::string&) {
            if (!self || event != engine::MovementEvent::Complete) return;
            self->revealAnimation->setVisible(false);
            self->showBeast();
        });
    } else {
        showBeast();
    }
}

void BeastEggUseLayer::showBeast() {
    if (revealAnimation) revealAnimation->setVisible(false);
    if (idleAnimation) idleAnimation->setVisible(true);
    const auto row = BeastConfig::getBeastConfig(hatchedBeastId);
    if (!row) {
        // An unknown beast id ends the hatch here; otherwise the flag would block further hatches
        // and exchanges.
        hatching = false;
        return;
    }
    fill({Fill::lines("Label_5", row->getName()), Fill::shown("Image_7"), Fill::key("Label_6", "144555")});
    // The name and its plate move to 320, just under the beast, which stands at 370. The window's
    // lower edge lies at the layer's 0, so the two heights can be compared.
    for (const char* name : {"Label_5", "Image_7"}) {
        if (engine::Widget* widget = child(name)) widget->setPositionY(kRevealedNameY);
    }
    if (idleAnimation) {
        idleAnimation->play(row->getAniIdle(), -1, 1);
        if (engine::ArmatureAnimation* animation = idleAnimation->getAnimation()) {
            // The column may list several animation names, parted by a bar, which then replace the
            // single idle movement. An empty column leaves that movement playing.
            const std::vector<std::string> list = splitColumn(row->getColor(), "|");
            if (!list.empty() && !list.front().empty()) animation->playWithNames(list, -1, true);
        }
    }
    engine::Widget* line = child("Panel_4");
    // The two ids tell the cases apart. Beast 7001 with item 7001 is a new beast, and its effects
    // are listed; beast 7001 with item 5001 and a count of 20 means that the item was given in its
    // place.
    if (hatchedBeastId > 0 && hatchedBeastId == rewardItemId) {
        newBeast = true;
        const auto lines = getBeastEffectDescs(hatchedBeastId);
        for (size_t n = 0; n < lines.size() && line; ++n) {
            engine::Widget* target = line;
            if (n > 0) {
                // The first effect uses Panel_4 itself; further ones use clones, each 78 lower:
                // with Panel_4 at 500 the second stands at 422 and the third at 344. The names
                // "p5_2", "p5_3" and so on let a later reveal reuse them.
                const std::string name = "p5_" + std::to_string(n + 1);
                target = ui_get_child_widget(ui_, name);
                if (!target && (target = widget_clone(line))) {
                    target->setName(name);
                    target->setPosition({line->getPositionX(), line->getPositionY() - kEffectLineStep * float(n)});
                    line->getParent()->addChild(target);
                }
                if (!target) continue;
            }
            target->setVisible(true);
            ImageDownloaderNode::downloadImage(target, "Image_4", lines[n].icon, kHatchStandBy);
            fill(target, {Fill::key("Label_3", lines[n].name), Fill::text("Label_4", lines[n].valueText)});
        }
        // The hatch is over, with or without lines to show.
        hatching = false;
    } else {
        // Keeps backToMain from showing the beast again after it has flown off.
        newBeast = false;
        fill({Fill::key("Label_6", "144556")});
        if (line) {
            line->setVisible(true);
            if (const auto reward = ItemDesc::getItemDesc(rewardItemId)) {
                ImageDownloaderNode::downloadImage(line, "Image_4", reward->getIconBg(), kHatchStandBy);
                fill(line, {Fill::text("Label_3", reward->getName())});
            }
            fill(line, {Fill::text("Label_4", "x" + std::to_string(rewardItemCount))});
        }
        if (idleAnimation) {
            using namespace engine;
            engine::Weak<BeastEggUseLayer> self(this);
            const float scale = idleAnimation->getScale();
            // The beast stands for half a second, then within 0.4 seconds shrinks to a hundredth
            // of its scale while moving right by half the layer's width. The burst is started
            // after that, once the beast is hidden.
            idleAnimation->runAction(sequence(
                delay(0.5f), spawn(scaleTo(0.4f, scale * 0.01f), moveBy(0.4f, {getContentSize().width * 0.5f, 0})),
                call([self] {
                    if (!self) return;
                    self->idleAnimation->setVisible(false);
                    // A missing burst goes straight to its end, as do a burst without an animation
                    // and a missing idle beast below. onBurstComplete must be reached in each
                    // case, because it clears hatching.
                    if (!self->burstAnimation) return self->onBurstComplete();
                    self->burstAnimation->setVisible(true);
                    self->burstAnimation->play(kBurstAnimation, -1, -1);
                    if (ArmatureAnimation* burst = self->burstAnimation->getAnimation()) {
                        burst->setMovementEventCallFunc([self](Armature*, MovementEvent event, const std::string&) {
                            if (self && event == MovementEvent::Complete) self->onBurstComplete();
                        });
                    } else {
                        self->onBurstComplete();
                    }
                })));
        } else {
            onBurstComplete();
        }
    }
    if (engine::Widget* hint = child("Label_6")) {
        using namespace engine;
        // The former cycle is stopped first, or a second reveal would run two of them on the same
        // label. The new one holds red for a second and then white for a second.
        hint->stopAllActions();
        hint->runAction(
            repeatForever(sequence(tintTo(0, {255, 0, 0, 255}), delay(1), tintTo(0, {255, 255, 255, 255}), delay(1))));
    }
}

void BeastEggUseLayer::onBurstComplete() {
    hatching = false;
    if (burstAnimation) burstAnimation->setVisible(false);
    // The reward may have changed the number of stones held, so the count is read again. An id of
    // 0 means that there is no price, and the label's text is left alone.
    if (soulStoneId != 0) writeSoulStones(true);
}

void BeastEggUseLayer::exchange() {
    if (hatching || exchanging || soulStoneId == 0 || soulStoneCount == 0 || !beast) return;
    // With too few stones nothing is sent: the notice names the price instead. The beast is hidden
    // separately, as it is not part of the window that showPanel hides.
    if (ItemController::getItemNum(soulStoneId) < soulStoneCount) {
        showPanel(exchangeNotice);
        if (idleAnimation) idleAnimation->setVisible(false);
        return;
    }
    exchanging = true;
    exchangeLapsed = false;
    // Both signals are reset before the request, so that a push or an answer from before cannot
    // complete this exchange.
    itemsPushed = false;
    exchangeBack = false;
    if (engine::Widget* panel = child("Panel_3")) {
        showBusy(panel, BusyNotifications{.reply = note::kBlackMarketExchangeBack,
                                          .errorRelay = note::kBeastExchangeFailed,
                                          .timeoutRelay = kExchangeLapsed});
    }
    UserManager::getInstance()->doBlackMarketExchange(beast->getIdBlackmarket(), 1);
}

void BeastEggUseLayer::onExchangeFailed(engine::Payload /*payload*/) {
    // After the answer has come the exchange merely waits for the bag's push, so a failure
    // reported then is ignored.
    if (!exchanging || exchangeBack) return;
    exchanging = false;
    itemsPushed = false;
}

void BeastEggUseLayer::onItemPushOK(engine::Payload /*payload*/) {
    // Only the bag's push that belongs to an exchange completes it; a hatch's push does not.
    if (!exchanging) return;
    itemsPushed = true;
    soulStoneExchanged();
}

void BeastEggUseLayer::onBlackmarketExchangeOK(engine::Payload payload) {
    if (std::exchange(exchangeLapsed, false)) {
        // The answer of an exchange whose wait lapsed: the bag's push came ahead of it, and its result is shown.
        exchanging = true;
        // A push that came after the lapse was dropped by onItemPushOK, because exchanging was
        // already cleared. It has to be counted as received here, or the result would wait for it
        // in vain.
        itemsPushed = true;
    }
    if (!exchanging) return;
    exchangeBack = true;
    static const ValueMap kNoReply;
    // A payload of another type is read as an empty reply. No item is found in it then, and
    // soulStoneExchanged ends the exchange without a result panel.
    const ValueMap* reply = payload.as<ValueMap>();
    const ValueMap& reward = try_get_value_map(reply ? *reply : kNoReply, "reward_content");
    // The first entry that has both an id and a count is taken: if the first lacks "nums" and the
    // second has id 5001 with nums 1, the result is 5001.
    for (const Value& entry : try_get_value_vector(reward, "item_array")) {
        if (entry.getType() != Value::Type::Map) continue;
        const ValueMap& goods = entry.asValueMap();
        if (containsKey(goods, "id") && containsKey(goods, "nums")) {
            exchangedItemId = try_get_int_value(goods, "id");
            break;
        }
    }
    soulStoneExchanged();
}

void BeastEggUseLayer::soulStoneExchanged() {
    // The push and the answer may come in either order; the first one stops here and the second
    // goes on.
    if (!itemsPushed || !exchangeBack) return;
    const auto desc = ItemDesc::getItemDesc(exchangedItemId);
    if (desc && exchangeResult) {
        ImageDownloaderNode::downloadImage(exchangeResult, "Image_icon", desc->getIconBg(), kHatchStandBy);
        fill(exchangeResult,
             {Fill::text("Label_name", desc->getName()), Fill::lines("Label_text", desc->getDescription())});
        // Written again as after a hatch: the count keeps its one blink and its place against the right edge.
        writeSoulStones(true);
        showPanel(exchangeResult);
        if (idleAnimation) idleAnimation->setVisible(false);
    }
    // Reset even when there was no item or panel to show, so that the next exchange can start and
    // does not inherit this one's item.
    exchanging = false;
    itemsPushed = false;
    exchangeBack = false;
    exchangedItemId = 0;
}

void BeastEggUseLayer::closeLayer() {
    notify(note::kSetScrollviewTrue);
    closeInScene(ScreenId::BeastEggUseLayer);
}

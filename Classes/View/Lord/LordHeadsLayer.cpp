/*
 * Builds the lord's heads page: a preview, a scrolling list of heads and frames, and a confirm
 * button. The list reads the avatar configuration, makes one slot per entry and keeps maps from
 * avatar number to slot, which drive the chosen marks, the touches and the locks. Choosing a slot
 * stores its number and pushes the picture to the page through the parent link, so the list must
 * be a child of the page before it is filled. Confirming compares the stored choice with the
 * lord's current look and sends a change only if they differ. A push of image resources rebuilds
 * the whole list.
 */
#include "Classes/View/Lord/LordHeadsLayer.h"

#include <algorithm>
#include <array>

#include "Classes/Config/Item/ItemConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/ItemPurchase.h"
#include "Classes/View/Toolkit/TabRows.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/Director.h"
#include "Engine/Widgets/ScrollView.h"

namespace {

constexpr char kHeadsBackgroundLayout[] = "new/general_4_1";
constexpr char kHeadsBarLayout[] = "new/mission_new_06_1";
constexpr char kHeadsPreviewLayout[] = "new/lords_new_33_1";
constexpr char kHeadsTitleLayout[] = "lords_new_34_1";
constexpr char kHeadsRowLayout[] = "new/lords_new_15_1";
constexpr char kHeadArmature[] = "player_0";
constexpr char kFrameArmature[] = "player_bg_1";
/// The picture name that stands for the lord's uploaded picture.
constexpr char kCustomHeadPicture[] = "-99";
// The tags let the preview take off its old animation without touching other children of the same
// image. The head and the frame each have their own.
constexpr int32_t kPreviewHeadTag = 20210313;
constexpr int32_t kPreviewFrameTag = 20210312;
constexpr int32_t kSlotAnimationTag = 20210314;
constexpr int32_t kHeadsListPriority = 400;
constexpr int32_t kHeadImageType = 1;
// Passed for each image resource field that a head change leaves alone.
constexpr int32_t kUnchanged = -1;
// The array's length follows kSlotsPerRow, so a larger number there needs more names here, or the
// extra entries would be null pointers.
constexpr std::array<const char*, LordHeadsItemsLayer::kSlotsPerRow> kSlotNames{"Panel_10", "Panel_20", "Panel_30",
                                                                                "Panel_40"};

void registerLordHeadsScreens(ScreenRegistry& screens) { screens.add<LordHeadsLayer>(ScreenId::LordHeadsLayer); }
// Initialising this constant is what registers the page. Nothing reads it, hence the attribute.
[[maybe_unused]] const bool kLordHeadsScreensRegistered = ScreenRegistry::family(&registerLordHeadsScreens);

/// The picture of a head or a frame row: its still picture, else its animation's name, else the default.
std::string pictureOfAvatar(const AvatarHallConfig* row, const char* fallback) {
    // A null row, or one with neither picture nor animation, gives the fallback. This covers a
    // number without a configuration row.
    if (!row || (row->getIcon().empty() && row->getJson().empty())) return fallback;
    return row->getIcon().empty() ? row->getJson() : row->getIcon();
}

bool isAnimated(const AvatarHallConfig* row) { return row && !row->getJson().empty(); }

std::string customHeadInUse() { return ActivityDataManager::getInstance()->getCustomHeadUsed(); }

/// The player's own uploaded picture on the named image, when it is a plain name.
void showOwnCustomHead(engine::Widget* parent, const char* name) {
    const std::string custom = customHeadInUse();
    // When no file name can be made from the value, the image keeps what it shows.
    if (!customHeadFileName(custom).empty()) ImageDownloadController::setImage(parent, name, custom);
}

/// The first slot of the map that the touch is on.
const std::pair<const int32_t, engine::Widget*>* slotHit(const LordHeadsItemsLayer::SlotMap& slots,
                                                         const engine::Touch* touch) {
    // Slots are tried in ascending number, and null ones are skipped. The result points into the
    // map, so it is good only until the map is cleared or that entry is erased.
    for (const auto& entry : slots) {
        if (entry.second && ui_is_clicked(entry.second, touch)) return &entry;
    }
    return nullptr;
}

void orderAvatars(std::vector<std::shared_ptr<AvatarHallConfig>>& rows) {
    // The tab order decides first and the plain order breaks ties, so (1, 9) comes before (2, 1).
    // Rows equal in both keep the order in which the configuration gave them.
    std::ranges::stable_sort(rows, [](const auto& a, const auto& b) {
        return std::pair(a->getOrderTab2(), a->getOrder()) < std::pair(b->getOrderTab2(), b->getOrder());
    });
}

}  // namespace

// The list

LordHeadsItemsLayer::~LordHeadsItemsLayer() = default;

bool LordHeadsItemsLayer::init() {
    fitScreenBetween(getUIResourceMenuHeight() + kPreviewRoom, kBottomInset);
    return true;
}

// Titles and rows are stacked downwards, each taking the bottom of the one before as its top. With
// top 500 and a height of 40 the title is placed at 460, and 460 is returned. If the layout can't
// be made, top comes back unchanged and no height is added.
float LordHeadsItemsLayer::addTitle(const std::string& key, float top) {
    engine::Widget* title = game::ui::createWidget(container, kHeadsTitleLayout, engine::Vec2{0, top});
    if (!title) return top;
    const float height = title->getContentSize().height;
    title->setPositionY(top - height);
    game::ui::fill(title, {Fill::key("Label_top", key)});
    titles.push_back(title);
    actualHeight += height;
    return top - height;
}

float LordHeadsItemsLayer::addSlotRows(size_t count, std::vector<engine::Widget*>& slots, float top) {
    const size_t rowCount = count / kSlotsPerRow + 1;
    for (size_t index = 0; index < rowCount; ++index) {
        top -= kRowHeight;
        engine::Widget* row = nullptr;
        addWidget(container, row, kHeadsRowLayout, {0, top});
        actualHeight += kRowHeight;
        // A row that can't be made still uses up its height, but gives no slots.
        if (!row) continue;
        rows.push_back(row);
        for (size_t place = 0; place < kSlotsPerRow; ++place) {
            engine::Widget* slot = ui_get_child_widget(row, kSlotNames[place]);
            if (!slot) continue;
            // For 5 entries there are two rows: in the second, place 0 has number 4 and is used,
            // while places 1 to 3 are hidden. Only used slots are handed out, so there are never
            // more of them than count, and callers can index their configurations by slot.
            const bool used = index * kSlotsPerRow + place < count;
            slot->setVisible(used);
            if (used) slots.push_back(slot);
        }
    }
    return top;
}

// One slot layout serves both kinds, with a picture for heads and another for frames, so the one
// not wanted is hidden. The mark and the lock are hidden first as well; the lock is shown again
// below if it applies, and the mark is set later by markChosen.
void LordHeadsItemsLayer::fillSlot(engine::Widget* slot, const AvatarHallConfig& row, bool frame, SlotMap& locked) {
    const char* picture = frame ? "Image_105" : "Image_10";
    const char* armature = frame ? kFrameArmature : kHeadArmature;
    game::ui::fill(
        slot, {Fill::hidden("Image_11"), Fill::hidden("Image_lock"), Fill::hidden(frame ? "Image_10" : "Image_105")});
    if (isAnimated(&row)) {
        game::ui::setAnimatedPicture(slot, picture, armature, row.getJson(), kSlotAnimationTag);
    } else {
        game::ui::setImage(slot, picture, pictureOfAvatar(&row, armature));
    }
    // A slot is locked only when its row is lockable and the player has no image resource of that
    // number. It stays in the map of all slots too, so a locked head or frame can still be chosen
    // and previewed.
    if (row.getLock() != 0 && !ActivityDataManager::getInstance()->getImageResData(row.getId())) {
        game::ui::fill(slot, {Fill::shown("Image_lock")});
        locked[row.getId()] = slot;
    }
}

// Without a lord nothing is touched and the old list stays. Otherwise everything is torn down and
// built again, and the choice goes back to the lord's current look.
void LordHeadsItemsLayer::updateHeads() {
    const auto lord = GameUser::getInstance()->getLordInfo();
    if (!lord) return;
    // The maps hold plain pointers to the slots that are about to be removed, so they are emptied
    // together with them.
    headPanels.clear();
    lockedHeadPanels.clear();
    lockedFramePanels.clear();
    framePanels.clear();
    headConfigs.clear();
    frameConfigs.clear();
    // Slots are children of the rows, so they are taken off before the rows, while their pointers
    // are still good.
    for (auto* list : {&headWidgets, &frameWidgets, &titles, &rows}) {
        for (engine::Widget* widget : *list) widget->removeFromParent();
        list->clear();
    }
    // The sum restarts from the borders, as addTitle and addSlotRows only add to it. Without this
    // a rebuild would count the former list again.
    actualHeight = topBorder + bottomBorder;

    AvatarHallConfig::getAvatarUnlockConfigs(headConfigs, 0);
    AvatarHallConfig::getAvatarUnlockConfigs(frameConfigs, 1);
    orderAvatars(headConfigs);
    orderAvatars(frameConfigs);
    const bool custom = !customHeadInUse().empty();

    float y = addTitle("160404", rowsTop());
    // The uploaded picture takes one more slot, ahead of the configured heads.
    y = addSlotRows(headConfigs.size() + (custom ? 1 : 0), headWidgets, y);
    for (size_t index = 0; index < headWidgets.size(); ++index) {
        engine::Widget* slot = headWidgets[index];
        if (custom && index == 0) {
            game::ui::fill(slot, {Fill::hidden("Image_11"), Fill::hidden("Image_lock"), Fill::hidden("Image_105")});
            showOwnCustomHead(slot, "Image_10");
            headPanels[LordInfo::kCustomHead] = slot;
            continue;
        }
        // With an uploaded picture in slot 0 the configurations are shifted by one: slot 1 shows
        // headConfigs[0]. Without one, slot 0 does.
        const AvatarHallConfig& row = *headConfigs[index - (custom ? 1 : 0)];
        headPanels[row.getId()] = slot;
        fillSlot(slot, row, false, lockedHeadPanels);
    }
    y = addTitle("160405", y);
    addSlotRows(frameConfigs.size(), frameWidgets, y);
    for (size_t index = 0; index < frameWidgets.size(); ++index) {
        const AvatarHallConfig& row = *frameConfigs[index];
        framePanels[row.getId()] = frameWidgets[index];
        fillSlot(frameWidgets[index], row, true, lockedFramePanels);
    }

    // An uploaded picture outranks the head number. The head value carries both the head and the
    // frame, and each is taken out by its own function.
    selectHead(lord->getCustomHead().empty() ? LordInfo::headNumberOf(lord->getHead()) : LordInfo::kCustomHead);
    selectHeadBord(LordInfo::frameNumberOf(lord->getHead()));
    resize();
    scrollView->setBounceEnabled(true);
    scrollView->setInertiaScrollEnabled(true);
}

// Every slot of the map is set, so the former choice loses its mark in the same pass. A number
// without a slot leaves none marked.
void LordHeadsItemsLayer::markChosen(const SlotMap& slots, int32_t chosen) {
    for (const auto& [number, slot] : slots) game::ui::fill(slot, {Fill::shown("Image_11", number == chosen)});
}

void LordHeadsItemsLayer::selectHead(int32_t number) {
    selectedHead = number;
    const auto row = AvatarHallConfig::getAvatarHallConfig(number);
    if (auto* page = dynamic_cast<LordHeadsLayer*>(getParent())) {
        // The uploaded picture is passed on as its number in text. That text has to equal
        // kCustomHeadPicture, or setPreViewHead would take it for the name of an ordinary picture.
        page->setPreViewHead(
            number == LordInfo::kCustomHead ? std::to_string(number) : pictureOfAvatar(row.get(), kHeadArmature),
            isAnimated(row.get()));
    }
    markChosen(headPanels, number);
}

void LordHeadsItemsLayer::selectHeadBord(int32_t number) {
    // The replacement comes before the number is stored, so the getter, the preview and the mark
    // all work with the default frame's number.
    if (number == 0) number = LordInfo::kDefaultFrame;
    selectedFrame = number;
    const auto row = AvatarHallConfig::getAvatarHallConfig(number);
    if (auto* page = dynamic_cast<LordHeadsLayer*>(getParent()))
        page->setPreViewBorder(pictureOfAvatar(row.get(), kFrameArmature), isAnimated(row.get()));
    markChosen(framePanels, number);
}

// Heads are tried before frames, and one touch chooses at most one slot. The hit is read again
// after the selection, which works because selecting changes no map.
bool LordHeadsItemsLayer::onClick(engine::Touch* touch) {
    if (const auto* head = slotHit(headPanels, touch)) {
        selectHead(head->first);
        logClick("head_click", std::to_string(head->first));
        return true;
    }
    if (const auto* frame = slotHit(framePanels, touch)) {
        selectHeadBord(frame->first);
        logClick("headbord_click", std::to_string(frame->first));
        return true;
    }
    return false;
}

// The page

LordHeadsLayer::~LordHeadsLayer() = default;

bool LordHeadsLayer::init() {
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    setContentSize(size);
    addUIMenu("160401");
    createWidget(backgroundPanel, kHeadsBackgroundLayout);
    if (backgroundPanel) {
        backgroundPanel->setContentSize(size);
        // The background is only decoration, so it is kept from taking touches.
        backgroundPanel->setEnabled(false);
        backgroundPanel->setTouchEnabled(false);
        addChild(backgroundPanel, 1);
    }
    addWidget(this, bodyPanel, kHeadsBarLayout, {0, 150});
    confirmButton = ui_mission_06_single_button(bodyPanel, "B100155");
    addWidget(this, previewPanel, kHeadsPreviewLayout);
    if (previewPanel) {
        // The panel hangs directly under the resource bar. With a screen height of 1136, a bar of
        // 80 and a panel of 150, its y is 906.
        previewPanel->setPosition({0, size.height - getUIResourceMenuHeight() - previewPanel->getContentSize().height});
        game::ui::fill(previewPanel, {Fill::key("Label_text", "160403"), Fill::shown("Image_kuang")});
    }
    observe(this, note::kUiImageResourcePushed, &LordHeadsLayer::OnImageResDataUpdated);
    return true;
}

void LordHeadsLayer::updateHeads() {
    // A second call does nothing, not even a refill; later refills come through
    // OnImageResDataUpdated.
    if (itemsLayer) return;
    itemsLayer = LordHeadsItemsLayer::create();
    if (!itemsLayer) return;
    const engine::Size size = getContentSize();
    itemsLayer->setAnchorPoint(engine::anchors::kBottomLeft);
    itemsLayer->setPosition({});
    itemsLayer->setContentSize({size.width, size.height - getUIResourceMenuHeight()});
    itemsLayer->setTouchChainPriority(kHeadsListPriority);
    // This has to come before the list's updateHeads, which finds the page through getParent to
    // fill the preview. Unattached, the list would mark its slots but leave the preview as it was.
    addChild(itemsLayer, kHeadsListPriority);
    addTouchChainNode(itemsLayer);
    itemsLayer->showInChain();
    itemsLayer->updateHeads();
}

void LordHeadsLayer::setPreViewHead(const std::string& name, bool animated) {
    if (!previewPanel) return;
    // An animation is a child of the image, so a new still picture would not replace it. It is
    // removed first, whatever comes next.
    if (engine::Widget* face = ui_get_child_widget(previewPanel, "Image_face")) face->removeChildByTag(kPreviewHeadTag);
    if (animated) {
        game::ui::setAnimatedPicture(previewPanel, "Image_face", kHeadArmature, name, kPreviewHeadTag);
    } else if (name == kCustomHeadPicture) {
        showOwnCustomHead(previewPanel, "Image_face");
    } else {
        game::ui::setImage(previewPanel, "Image_face", name);
    }
}

void LordHeadsLayer::setPreViewBorder(const std::string& name, bool animated) {
    if (!previewPanel) return;
    if (engine::Widget* frame = ui_get_child_widget(previewPanel, "Image_kuang"))
        frame->removeChildByTag(kPreviewFrameTag);
    if (animated) {
        game::ui::setAnimatedPicture(previewPanel, "Image_kuang", kFrameArmature, name, kPreviewFrameTag);
    } else {
        game::ui::setImage(previewPanel, "Image_kuang", name);
    }
}

void LordHeadsLayer::closeSelf() {
    queueMainSceneAction([](MainScene& scene) {
        scene.closeLordHeadsLayer();
        scene.closeCustomHeadLayer();
    });
}

// The rebuild moves newly owned slots out of the locked maps. It also replaces a choice that is
// not yet confirmed with the lord's current look. Before the list exists there is nothing to do.
void LordHeadsLayer::OnImageResDataUpdated(engine::Payload) {
    if (itemsLayer) itemsLayer->updateHeads();
}

bool LordHeadsLayer::onClick(engine::Touch* touch) {
    if (confirmButton && ui_is_clicked(confirmButton, touch)) {
        logClick("selectBtn");
        confirm();
        return true;
    }
    if (!itemsLayer) return false;
    // Locked heads are tried first, and frames only if no head was hit. The prefix tells the two
    // apart in the gift bag's key, such as "avatar_12" or "frame_12".
    return offerUnlock(touch, itemsLayer->getLockedHeadPanels(), "avatar_") ||
           offerUnlock(touch, itemsLayer->getLockedFramePanels(), "frame_");
}

void LordHeadsLayer::confirm() {
    const auto lord = GameUser::getInstance()->getLordInfo();
    if (!lord || !itemsLayer) return;
    const int32_t head = LordInfo::headNumberOf(lord->getHead());
    const int32_t frame = LordInfo::frameNumberOf(lord->getHead());
    const int32_t chosenHead = itemsLayer->getSelectedHead();
    const int32_t chosenFrame = itemsLayer->getSelectedFrame();
    const bool showsCustom = !lord->getCustomHead().empty();
    const bool custom = chosenHead == LordInfo::kCustomHead;
    // Nothing has changed when the frame is the same and either the uploaded picture stays in use
    // or the same configured head does. With head 5 and frame 1000 in use, choosing 5 and 1000
    // again only brings up the alert. Choosing 5 while the uploaded picture is shown does count as
    // a change, since custom and showsCustom differ.
    if (chosenFrame == frame && custom == showsCustom && (custom || chosenHead == head)) {
        WindowController::getInstance()->showAlertWindow("W10011", "W20035", nullptr, {.buttonText = "B100033"});
        return;
    }
    // The uploaded picture has no head number of its own to send: the value keeps the lord's
    // present head next to the chosen frame, and the flag says that the upload is used.
    sendChange(LordInfo::headValueOf(custom ? head : chosenHead, chosenFrame), custom);
}

void LordHeadsLayer::sendChange(int32_t headValue, bool custom) {
    // The values are captured now, so a later selection can't alter what is sent. The page itself
    // is captured too and must still exist when this runs. The callback comes before the request,
    // and closing comes last.
    auto send = [this, headValue, custom] {
        onChangeLordHead();
        UserManager::getInstance()->doSetImageResources(kHeadImageType, headValue, kUnchanged, kUnchanged, kUnchanged,
                                                        kUnchanged, kUnchanged, "", kUnchanged, custom ? 1 : -1);
        closeSelf();
    };
    game::ui::useOrBuyItem(LordInfo::kHeadItem, std::move(send));
}

bool LordHeadsLayer::offerUnlock(engine::Touch* touch, const LordHeadsItemsLayer::SlotMap& locked,
                                 const char* keyPrefix) {
    const auto* hit = slotHit(locked, touch);
    if (!hit) return false;
    const auto row = AvatarHallConfig::getAvatarHallConfig(hit->first);
    // The touch did hit a locked slot, so it counts as handled even though there is nothing to
    // offer.
    if (!row) return true;
    const std::string key = keyPrefix + std::to_string(hit->first);
    const int32_t item = row->getItemid();
    const auto held = GameUser::getInstance()->getItem(item);
    // A player who already holds the unlock item is shown the window for one of it. Anyone else
    // gets an alert whose button opens the gift bag for the key.
    if (held && held->getCount() > 0) {
        ItemController::getInstance()->showBuyItemConfigWnd(item, nullptr, 1, "");
        return true;
    }
    // The key is captured by value at both levels, because the button is pressed after this method
    // has returned.
    auto offer = [key] {
        engine::Scheduler::getInstance()->runOnMainThread(
            [key] { ItemController::getInstance()->showGiftBagByKey(key); });
    };
    WindowController::getInstance()->showAlertWindow("W10016", "W20047", engine::call(offer),
                                                     {.buttonText = "B100197"});
    return true;
}

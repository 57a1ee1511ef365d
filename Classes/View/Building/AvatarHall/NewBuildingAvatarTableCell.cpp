/*
 * Draws one recycled row of the avatar list, a group title or up to five avatar panels, and
 * answers the taps on it. setData stores the row and runs a full redraw, which clears what the
 * previous row left on the panels; the frame update then reapplies the states, so that material
 * progress, countdowns and the worn mark follow the live data. Both paths go through the same two
 * state methods, and a redraw flag tells them apart so that actions and effects are not added
 * again on each frame. A panel carries its avatar id as its tag, which the click handler reads
 * back.
 */
#include "Classes/View/Building/AvatarHall/NewBuildingAvatarTableCell.h"

#include "Classes/Config/Columns.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/Item/ItemDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/Shop/AvatarHallConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/ItemController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Activity/ActivityDataManager.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/Item.h"
#include "Classes/Logic/Building/BuildingManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Activity/CustomHead/CustomHeadLayer.h"
#include "Classes/View/Building/AvatarHall/AvatarHallInfoWnd.h"
#include "Classes/View/Building/AvatarHall/NewBuildingAvatarLayer.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/ImageDownloaderNode.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr int32_t kCellCustomHeadType = NewBuildingAvatarTableData::kCustomHeadType;
constexpr int32_t kLordHeadType = 0;
constexpr int32_t kNoCancelType = 3;
constexpr const char* kCellWaitingIcon = "icon_material_0000";
constexpr const char* kListName = "NewBuildingAvatarTableViewLayer";

// An item that the player has no record of counts as zero.
int32_t cellOwnedCount(int32_t itemId) {
    const auto item = GameUser::getInstance()->getItem(itemId);
    return item ? item->getCount() : 0;
}

// Panels are numbered from 1, so index 1 gives "Panel_01". The fixed zero suits one-digit numbers,
// which covers the range up to kPanels.
std::string panelName(int32_t index) { return "Panel_0" + std::to_string(index); }

/// Writes the text only when it differs: the frame update calls this for every panel.
void setLabel(engine::Widget* panel, const std::string& text, engine::Color color) {
    auto* label = ui_get_child_text(panel, "Label_name");
    if (!label) return;
    if (label->getString() != text) label->setString(text);
    if (label->getTextColor() != color) label->setTextColor(color);
}

void setBar(engine::Widget* panel, float percent, bool visible) {
    if (auto* bar = ui_get_child_loadingbar(panel, "ProgressBar_1")) {
        bar->setPercent(percent);
        bar->setVisible(visible);
    }
}

void setLocks(engine::Widget* panel, bool visible) {
    game::ui::setVisible(panel, "Image_48", visible);
    game::ui::setVisible(panel, "Image_lock", visible);
}

// Puts an effect in the middle of the panel's holder. Earlier effects stay, so calls pile up until
// refreshView empties the holder; that is why the callers add effects on a redraw and not from the
// frame update.
void addEffect(engine::Widget* panel, const std::string& armature, int32_t loop) {
    auto* holder = ui_get_child_widget(panel, "Panel_ef");
    if (!holder) return;
    auto* effect = ArmatureWidget::create(armature);
    if (!effect) return;
    effect->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
    holder->addChild(effect);
    effect->play("science_effect_new", engine::ArmatureAnimation::kAsInData, loop);
}

/// Fetches a custom head onto the panel while the panel answers to the list's name, so that the downloader's close
/// name reaches it.
void fetchCustomHead(engine::Widget* panel, const std::string& baseUrl, const std::string& name) {
    const std::string file = customHeadFileName(name);
    // Without a file name there is nothing to request, and the panel keeps the picture that it
    // has.
    if (file.empty()) return;
    const std::string own = panel->getName();
    panel->setName(kListName);
    ImageDownloadController::downloadAndSetImage(baseUrl, file, panel, "Image_icon_2");
    // The panel's own name has to come back at once, because getPanel finds the panels of the row
    // by name.
    panel->setName(own);
}

}  // namespace

// Counts kinds of material, not pieces: an entry adds to owned when the player holds its full
// count. With 5 needed of one item and 3 of another, holdings of 5 and 2 give 1 of 2. An entry
// that does not split into two parts still raises total, so a list that contains one cannot come
// out as complete.
MaterialProgress countOwnedMaterials(const std::vector<std::string>& costList) {
    MaterialProgress progress;
    for (const std::string& entry : costList) {
        ++progress.total;
        const auto parts = splitColumn(entry, ";");
        if (parts.size() != 2) continue;
        const auto [itemId, count] = readIdAndCount(entry);
        if (cellOwnedCount(itemId) >= count) ++progress.owned;
    }
    return progress;
}

NewBuildingAvatarTableCell* NewBuildingAvatarTableCell::create() { return createScreen<NewBuildingAvatarTableCell>(); }

// Both layouts are built once at the same origin and then shown in turn, so a recycled cell can
// change between title and avatars without building widgets again. If either is missing, the cell
// fails to initialise.
bool NewBuildingAvatarTableCell::init() {
    titleRow = game::ui::createWidget(this, "build_monster_3_1", engine::Vec2{});
    avatarRow = game::ui::createWidget(this, "build_miao_2_1", engine::Vec2{});
    return titleRow && avatarRow;
}

engine::Widget* NewBuildingAvatarTableCell::getPanel(int32_t index) const {
    return ui_get_child_widget(avatarRow, panelName(index));
}

// The full redraw comes before the frame updates start again, because update refreshes states and
// leaves it to refreshView to choose the visible panels, set their tags and load the ordinary
// avatars' pictures.
void NewBuildingAvatarTableCell::setData(std::shared_ptr<NewBuildingAvatarTableData> row) {
    data = std::move(row);
    unscheduleUpdate();
    refreshView();
    scheduleUpdate();
}

void NewBuildingAvatarTableCell::refreshView() {
    if (!data || !titleRow || !avatarRow) return;
    if (data->kind == NewBuildingAvatarTableData::kTitle) {
        titleRow->setVisible(true);
        avatarRow->setVisible(false);
        // The list is tested for being empty before its first value is read, since front() on an
        // empty vector is undefined.
        fill(titleRow,
             {Fill::key("Label_top", data->title),
              Fill::shown("Button_5", !data->avatarIds.empty() &&
                                          data->avatarIds.front() == NewBuildingAvatarTableData::kCustomHeadMark)});
        return;
    }
    titleRow->setVisible(false);
    avatarRow->setVisible(true);
    for (int32_t f = 1; f <= kPanels; ++f) {
        engine::Widget* panel = getPanel(f);
        if (!panel) continue;
        game::ui::hide(panel, "Image_38");
        // The panel may still carry the blinking action of the avatar it showed before. The tag
        // returns to 0 so that the new avatar begins with its state text, and the opacity to 255
        // because the action can be stopped in the middle of a fade.
        if (auto* label = ui_get_child_widget(panel, "Label_name")) {
            label->setCustomTag(0);
            label->stopAllActions();
            label->setOpacity(255);
        }
        if (auto* holder = ui_get_child_widget(panel, "Panel_ef")) holder->removeAllChildren();
        // A short row hides its spare panels: with three ids, panels 4 and 5 disappear. The labels
        // and effects of those panels have already been reset above.
        if (f > static_cast<int32_t>(data->avatarIds.size())) {
            panel->setVisible(false);
            continue;
        }
        const int32_t id = data->avatarIds[static_cast<size_t>(f - 1)];
        const auto config = AvatarHallConfig::getAvatarHallConfig(id);
        if (!config) continue;
        panel->setTag(id);
        panel->setVisible(true);
        // Custom heads draw into Image_icon_2, which the download in applyCustomHeadState fills,
        // and other avatars into Image_icon. Both branches hide the image they do not use, since
        // the same panel may have shown the other kind before.
        if (config->getType() == kCellCustomHeadType) {
            fill(panel, {Fill::hidden("Image_48"), Fill::hidden("Image_lock"), Fill::hidden("Image_icon"),
                         Fill::shown("Image_icon_2")});
            applyCustomHeadState(panel, true);
            continue;
        }
        fill(panel, {Fill::hidden("Image_48"), Fill::hidden("Image_lock"), Fill::hidden("Image_icon_2"),
                     Fill::shown("Image_icon")});
        ImageDownloaderNode::downloadImage(panel, "Image_icon", config->getAvatarHallIcon(), kCellWaitingIcon);
        applyAvatarState(panel, id, true);
        if (const auto picture = ActivityDataManager::getInstance()->getImageResData(id);
            picture && picture->getIsNewCompose()) {
            // The mark is cleared as soon as it is used, so the effect for a newly composed avatar
            // plays on one redraw and not again when the row scrolls back into view.
            picture->setIsNewCompose(false);
            addEffect(panel, "science_effect_new2", 0);
        }
    }
}

// Runs while the cell is scheduled. A title row has no state that changes with time, so it leaves
// at once.
void NewBuildingAvatarTableCell::update(float /*seconds*/) {
    if (!data || data->kind != NewBuildingAvatarTableData::kAvatars || !avatarRow || !titleRow) return;
    avatarRow->setVisible(true);
    titleRow->setVisible(false);
    applyStates();
}

void NewBuildingAvatarTableCell::applyStates() {
    // The loop ends at the shorter of panels and ids: with two ids it visits panels 1 and 2, and
    // refreshView has hidden the others.
    for (int32_t f = 1; f <= kPanels && f <= static_cast<int32_t>(data->avatarIds.size()); ++f) {
        engine::Widget* panel = getPanel(f);
        if (!panel) continue;
        game::ui::show(panel, "Label_name");
        if (auto* label = ui_get_child_text(panel, "Label_name")) label->setTextColor(engine::colors::kWhite);
        const int32_t id = data->avatarIds[static_cast<size_t>(f - 1)];
        const auto config = AvatarHallConfig::getAvatarHallConfig(id);
        if (!config) continue;
        if (config->getType() == kCellCustomHeadType) {
            applyCustomHeadState(panel, false);
        } else {
            applyAvatarState(panel, id, false);
        }
    }
}

// Shows an avatar as locked with its material progress, or as unlocked with a state text that
// takes turns with the remaining time. The label's custom tag counts the finished fades and its
// parity picks the text: even gives the state, odd gives the countdown in red if the avatar has a
// time limit.
void NewBuildingAvatarTableCell::applyAvatarState(engine::Widget* panel, int32_t id, bool redraw) {
    const auto config = AvatarHallConfig::getAvatarHallConfig(id);
    if (!config) return;
    auto* label = ui_get_child_widget(panel, "Label_name");
    const int32_t phase = label ? label->getCustomTag() : 0;
    auto* buildings = BuildingDataManager::getInstance();
    if (!buildings->isAvatarUnlock(id)) {
        const MaterialProgress progress = countOwnedMaterials(config->costList);
        game::ui::show(panel, "Image_lock");
        panel->setCustomText("lock");
        // An avatar without materials gives 0 of 0, which counts as complete and fills the bar.
        // Otherwise the percentage is a whole-number division: 2 of 3 gives 200 / 3 = 66.
        const bool all = progress.owned == progress.total;
        setBar(panel, all ? 100.0f : static_cast<float>(progress.total ? progress.owned * 100 / progress.total : 0),
               all);
        setLabel(panel, tr("900300", progress.owned, progress.total), engine::colors::kWhite);
        return;
    }
    game::ui::hide(panel, "Image_lock");
    panel->setCustomText("unlock");
    setBar(panel, 100, true);
    const auto picture = ActivityDataManager::getInstance()->getImageResData(id);
    const int64_t endTime = picture ? picture->getEndTime() : 0;
    const int64_t now = server_timestamp();
    // The end time is cleared before the picture data is requested, so that the next frames do not
    // send the request again while the answer is on its way. An end time of 0 stands for no limit:
    // it counts neither as expired here nor as timed below.
    if (picture && endTime > 0 && endTime <= now) {
        picture->setEndTime(0);
        UserManager::getInstance()->doGetImageResources();
        return;
    }
    const bool timed = endTime > now;
    // One round lasts 0.5 + 3 + 0.5 = 4 seconds. The tag goes up after the fade-out, so the text
    // changes while the label cannot be seen. Starting this on each frame would stack actions on
    // the label; on a redraw, refreshView has just stopped the old one.
    if (redraw && timed && label) {
        label->runAction(engine::repeatForever(
            engine::sequence(engine::fadeIn(0.5f), engine::delay(3), engine::fadeOut(0.5f),
                             engine::call([label] { label->setCustomTag(label->getCustomTag() + 1); }))));
    }
    const auto lord = GameUser::getInstance()->getLordInfo();
    const bool customHeadWorn = lord && !lord->getCustomHead().empty();
    // A worn custom head takes the place of avatars of type 0, so such an avatar reads as not in
    // use even while the building data has it active.
    const bool inUse = buildings->isAvatarActive(id) && !(config->getType() == kLordHeadType && customHeadWorn);
    if (timed && phase % 2 == 1) {
        setLabel(panel, getTimestampDeviationString(endTime, true), engine::colors::kRed);
    } else {
        setLabel(panel, tr(inUse ? "144804" : "144800"), engine::colors::kWhite);
    }
    if (redraw && inUse) addEffect(panel, "science_effect_new1", 1);
}

// A ban outranks the status and still holds in the second of its end time. Otherwise status 0
// shows the panel locked, 1 shows the used head and 2 the head from the check address; any other
// value leaves the panel as it is.
void NewBuildingAvatarTableCell::applyCustomHeadState(engine::Widget* panel, bool redraw) {
    auto* activity = ActivityDataManager::getInstance();
    if (activity->getBanEndTime() >= server_timestamp()) {
        setBar(panel, 100, true);
        setLocks(panel, false);
        setLabel(panel, tr("144819"), engine::colors::kRed);
        return;
    }
    switch (activity->getCustomHeadStatus()) {
        case 0:
            setBar(panel, 0, false);
            setLocks(panel, true);
            setLabel(panel, tr("144806"), engine::colors::kWhite);
            break;
        case 1: {
            setBar(panel, 100, true);
            setLocks(panel, false);
            if (activity->getCustomHeadUsed().empty()) {
                setLabel(panel, tr("144800"), engine::colors::kWhite);
                break;
            }
            // A used head on record does not mean that it is worn: the lord's own data decides the
            // text and the effect, while the picture is fetched in both cases.
            const auto lord = GameUser::getInstance()->getLordInfo();
            const bool worn = lord && !lord->getCustomHead().empty();
            setLabel(panel, tr(worn ? "144804" : "144800"), engine::colors::kWhite);
            if (redraw && worn) addEffect(panel, "science_effect_new1", 1);
            fetchCustomHead(panel, activity->getCustomHeadCdnUrl(), activity->getCustomHeadUsed());
            break;
        }
        case 2:
            setBar(panel, 100, true);
            setLocks(panel, false);
            setLabel(panel, tr("144815"), engine::colors::kWhite);
            fetchCustomHead(panel, activity->getCustomHeadCheckUrl(), activity->getCustomHeadCheck());
            break;
        default: break;
    }
}

// Tests the tap against the row that is visible, since the other layout lies at the same place.
// The click on an avatar is sent to the server logic before its type is looked at, so it also goes
// out for taps that open no window.
bool NewBuildingAvatarTableCell::onClick(engine::Touch* touch) {
    if (!data) return false;
    if (avatarRow && avatarRow->isVisible()) {
        for (int32_t f = 1; f <= kPanels && f <= static_cast<int32_t>(data->avatarIds.size()); ++f) {
            engine::Widget* panel = getPanel(f);
            if (!panel || !ui_is_clicked(panel, touch)) continue;
            const int32_t id = panel->getTag();
            const auto config = AvatarHallConfig::getAvatarHallConfig(id);
            if (!config) continue;
            WorldManager::getInstance()->doGetScoreClickAvatar(config->getConfigId());
            if (config->getType() == kCellCustomHeadType) return onCustomHeadClick(id);
            // An active avatar of this type opens no window, but the tap is still taken. While
            // inactive it goes on to the info window like the others.
            if (config->getType() == kNoCancelType && BuildingDataManager::getInstance()->isAvatarActive(id)) {
                return true;
            }
            AvatarHallInfoWnd::showWindow(id);
        }
        return false;
    }
    if (titleRow && titleRow->isVisible() && ui_child_is_clicked(titleRow, "Button_5", touch)) {
        showCustomHeadHelp();
        return true;
    }
    return false;
}

// With status 0 the first cost item is offered in the needed count; with 1 or 2 the custom head
// layer opens, told first which avatar it is for. An empty cost list ends the tap before the
// status is read.
bool NewBuildingAvatarTableCell::onCustomHeadClick(int32_t id) {
    const auto config = AvatarHallConfig::getAvatarHallConfig(id);
    if (!config || config->costList.empty()) return true;
    const auto [itemId, count] = readIdAndCount(config->costList.front());
    const int32_t status = ActivityDataManager::getInstance()->getCustomHeadStatus();
    if (status == 0) {
        // The callback captures the id alone and not the cell, which may show another row or be
        // gone by the time it runs.
        ItemController::getInstance()->showBuyItemConfigWnd(
            itemId, [id] { BuildingManager::getInstance()->doAvatarCompose(id); }, count, "");
    } else if (status == 1 || status == 2) {
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
            if (CustomHeadLayer* layer = scene->getCustomHeadLayer()) layer->setAvatarId(id);
            scene->showCustomHeadLayer();
        }
    }
    return true;
}

void NewBuildingAvatarTableCell::showCustomHeadHelp() {
    AvatarHallConfig::Ptr customHead;
    // The lowest id wins, so the choice does not depend on the order of the table: of custom heads
    // 31 and 27, 27 is taken.
    for (const auto& [key, row] : AvatarHallConfig::getAvatarHallConfigs()) {
        if (row && row->getType() == kCellCustomHeadType && (!customHead || row->getId() < customHead->getId())) {
            customHead = row;
        }
    }
    // This text without an item name stays in use when there is no custom head, no cost or no
    // description of the cost item.
    std::string first = tr("144807");
    if (customHead && !customHead->costList.empty()) {
        const int32_t itemId = readIdAndCount(customHead->costList.front()).first;
        if (const auto item = ItemDesc::getItemDesc(itemId)) {
            const std::string name = tr(std::as_const(*item).getName());
            first = tr("144807", name, name);
        }
    }
    const std::string message = first + "\n\n" + tr("144808") + "\n\n" + tr("144809");
    WindowController::getInstance()->showAlertWindow("144821", message);
}

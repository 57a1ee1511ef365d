/*
 * Runs three forms of another lord's city window from one body of code, with a static style
 * choosing the layout, heights, button groups and extra panel. showWindow refuses tiles that the
 * style cannot serve, settles the owner's relation, then fills the card, the extra panel, the
 * buttons and the captives; the titled form's join row comes last because it builds on the height
 * set before it. Taps are tried on the extra panel first, then on the relation's buttons, the
 * captives' button and the head. Queued actions carry plain values such as the tile id, never the
 * tile or the window.
 */
#include "Classes/View/World/Window/City/WorldPlayerCityWindow.h"

#include <algorithm>
#include <string>

#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Dialog/AvatarPreviewWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/World/Window/City/CityWindowParts.h"
#include "Engine/Widgets/Widget.h"

namespace {

using Style = PlayerCityStyle;

// The groups of buttons, by the owner's relation to the player.
constexpr CityButton kAllyButtons[] = {
    {"Panel_icon1", "Button_24", "B100046", CityAction::ResourceHelp, "friendCityResourceHelpBtn_click"},
    {"Panel_bt_icon3", "", "B100039", CityAction::Profile, "friendCityProfileBtn_click"},
    {"Panel_bt_icon4", "Button_23", "B100045", CityAction::Reinforce, "friendCityReinforceBtn_click"}};
// The same three actions as for an ally's plain city, but resource help sits in Panel_icon3,
// because the titled window uses Panel_icon1 for its title button.
constexpr CityButton kTitledAllyButtons[] = {
    {"Panel_icon3", "Button_24", "B100046", CityAction::ResourceHelp, "friendCityResourceHelpBtn_click"},
    {"Panel_bt_icon3", "", "B100039", CityAction::Profile, "friendCityProfileBtn_click"},
    {"Panel_bt_icon4", "Button_23", "B100045", CityAction::Reinforce, "friendCityReinforceBtn_click"}};
constexpr CityButton kOtherCityButtons[] = {
    {"Panel_bt_icon1", "", "B100039", CityAction::Profile, "otherCityProfileBtn_click"},
    {"Panel_bt_icon2", "Button_21", "B100037", CityAction::Scout, "otherCityScoutBtn_click"},
    {"Panel_bt_icon3", "Button_22", "B100042", CityAction::Rally, "otherCityRallyBtn_click"},
    {"Panel_bt_icon4", "Button_23", "B100038", CityAction::Attack, "otherCityAttackBtn_click"}};
// A camp has no rally, and its attack has a panel of its own. The first two panels are shared with
// the city group, which is why fillButtons hides the other groups before it shows this one.
constexpr CityButton kOtherCampButtons[] = {
    {"Panel_bt_icon1", "", "B100039", CityAction::Profile, "otherCampProfileBtn_click"},
    {"Panel_bt_icon2", "Button_21", "B100037", CityAction::Scout, "otherCampScoutBtn_click"},
    {"Panel_icon2", "Button_24", "B100038", CityAction::Attack, "otherCampAttackBtn_click"}};
// The join window's buttons are those of another lord's city, with events of their own.
constexpr CityButton kJoinWindowButtons[] = {
    {"Panel_bt_icon1", "", "B100039", CityAction::Profile, "profileBtn_click"},
    {"Panel_bt_icon2", "Button_21", "B100037", CityAction::Scout, "scoutBtn_click"},
    {"Panel_bt_icon3", "Button_22", "B100042", CityAction::Rally, "rallyBtn_click"},
    {"Panel_bt_icon4", "Button_23", "B100038", CityAction::Attack, "attackBtn_click"}};

/// The panels that the join-or-invite button of a titled city pushes down.
constexpr const char* kPushedDown[] = {"Panel_icon1_0",  "Panel_bt_icon1", "Panel_bt_icon2", "Panel_bt_icon3",
                                       "Panel_bt_icon4", "Panel_icon2",    "Panel_icon3"};

// The title and the join window's button use the same panel name in the same layout. They cannot
// collide, since a style has a single `extra` and so uses the panel for one purpose.
constexpr char kTitlePanel[] = "Panel_icon1";
constexpr char kTitledJoinPanel[] = "Panel_icon1_0";
constexpr char kJoinPanel[] = "Panel_icon1";
constexpr char kCaptureButton[] = "Button_58";
/// An attack names no march type of its own: the controller chooses it from the tile.
constexpr auto kPlayerCityAnyMarch = static_cast<MarchType>(-1);

engine::Vec3 playerCityPosition(const TileData& tile) { return tile.getVec3(); }

/// Whether the action may be done: by position for the look of its button, by tile id at the tap. The profile is
/// always open.
bool playerCityMayLook(CityAction action, TileData& tile) {
    auto* cross = WorldCrossServerController::getInstance();
    switch (action) {
        // Resource help and reinforcement are asked by tile id for the look too; only scout, rally
        // and attack are asked by position.
        case CityAction::ResourceHelp: return cross->canResourceHelp(tile.getId());
        case CityAction::Reinforce: return cross->canReinforce(tile.getId());
        case CityAction::Scout: return cross->canScout(playerCityPosition(tile));
        case CityAction::Rally: return cross->canTeamRally(playerCityPosition(tile));
        case CityAction::Attack: return cross->canAttack(playerCityPosition(tile));
        case CityAction::Profile: return true;
    }
    return false;
}

/// The action on the tile, when its test passes as the tap comes; captures the tile id alone.
void runPlayerCityAction(CityAction action, int64_t tileId) {
    auto* cross = WorldCrossServerController::getInstance();
    WorldController* world = WorldController::getInstance();
    switch (action) {
        case CityAction::ResourceHelp:
            // A dimmed button still queues its action, so this test, like those of the other
            // guarded cases, is what stops it. When it fails, nothing opens.
            if (cross->canResourceHelp(tileId)) world->showResourceHelp(tileId);
            return;
        case CityAction::Profile: world->showProfile(tileId); return;
        case CityAction::Reinforce:
            if (cross->canReinforce(tileId)) world->showReinforce(tileId);
            return;
        case CityAction::Scout:
            if (cross->canScout(tileId)) world->showScout(tileId);
            return;
        case CityAction::Rally:
            if (cross->canTeamRally(tileId)) world->startTeamRally(tileId);
            return;
        case CityAction::Attack:
            if (cross->canAttack(tileId)) world->showOccupyAndCheckShield(tileId, kPlayerCityAnyMarch);
            return;
    }
}

/// Whether one of the tile's titles is of a kind below 2, which the title button then offers to revoke or change.
bool hasRankedTitle(const TileData& tile) {
    auto* titles = WorldConfigManager::getInstance();
    // A title without a description is passed over, and a tile without titles gives false. Types 3
    // and 1 together give true because of the 1; a lone type 2 gives false.
    return std::ranges::any_of(tile.getKingdomTitles(), [titles](const TileDataKingdomTitle& title) {
        const auto desc = titles->getKingdomWarTitleDesc(title.title);
        return desc && desc->getType() < 2;
    });
}

}  // namespace

// The groups must stand in the order of `Relation`, because relation_ indexes them. This is the
// only style with a group for camps, so only this window accepts a camp. The window keeps a
// reference to the style, and the spans point into the arrays above, so all of them need static
// storage.
const PlayerCityStyle WorldPlayerCityWindow::kStyle{
    .layout = "new/world_map_14_1",
    .className = "WorldPlayerCityWindow",
    .heights = {450, 560, 610},
    .groups = {kAllyButtons, kOtherCityButtons, kOtherCampButtons},
    .badgesInPanel = true,
    .facePreview = true,
};

// The empty third group makes showWindow refuse camps. Two groups remain, so fillButtons still
// switches the panels between ally and other city.
const PlayerCityStyle WorldPlayerCityWithTitleWindow::kStyle{
    .layout = "new/world_map_22_1",
    .className = "WorldPlayerCityWithTitleWindow",
    .heights = {510, 620, 680},
    .groups = {kTitledAllyButtons, kOtherCityButtons, {}},
    .extra = Style::Extra::Title,
};

// With only the middle group filled, the relation is kOtherCity for every tile accepted, an ally's
// city included, and the panels' visibility is left to the layout.
const PlayerCityStyle WorldPlayerCityJoinAllianceWindow::kStyle{
    .layout = "new/world_map_22_1",
    .className = "WorldPlayerCityJoinAllianceWindow",
    .heights = {510, 620, 680},
    .groups = {{}, kJoinWindowButtons, {}},
    .extra = Style::Extra::Join,
};

// The same className goes to fillOwnerCard, so this drops the head download which that call may
// have started. The style is static and still valid here.
PlayerCityWindow::~PlayerCityWindow() { ImageDownloadController::setCloseName(style_.className); }

bool PlayerCityWindow::init() {
    addPoolWidget(this, &poolWidgets_, ui_, style_.layout);
    if (!ui_) return false;
    setContentSize(ui_->getContentSize());
    for (const auto& buttons : style_.groups) {
        // The result is not used: init carries on, and fillButtons skips a panel that it cannot
        // find.
        for (const CityButton& button : buttons) VERIFY(child(button.panel) != nullptr);
    }
    bountyPanel_ = child("Panel_new1");
    capturePanel_ = child("Panel_new2");
    VERIFY(bountyPanel_ && capturePanel_);
    // Hidden up front because fillCaptives only shows these panels and returns early for a camp or
    // a city without captives.
    fill({Fill::hidden("Panel_new1"), Fill::hidden("Panel_new2")});
    // The join window's button takes the place of the titled window's title; the titled window's own join stays away.
    if (style_.extra == Style::Extra::Join) fill({Fill::hidden(kTitledJoinPanel)});
    LogController::getInstance()->logOperation("player_city", "", "");
    return true;
}

bool PlayerCityWindow::fillsGroups() const {
    // Counts the relations served: three for the plain window, two for the titled one and one for
    // the join window, which therefore gives false.
    return std::ranges::count_if(style_.groups, [](const auto& group) { return !group.empty(); }) > 1;
}

void PlayerCityWindow::showWindow(TileData& tile) {
    const bool camps = !style_.groups[Style::kOtherCamp].empty();
    // The player's own tile is refused, as is a camp where the style has no camp group. Returning
    // here leaves filled_ as it was, so a window that never got a tile goes on ignoring taps in
    // onClick.
    if (tile.isSelf() || !(tile.isCity() || (camps && tile.isCamp()))) return;
    setTile(tile.getId(), tile.getX(), tile.getY(), tile.getServerId());
    // The friend test comes first, so in the plain window an ally's camp gets the ally buttons
    // too. Where the ally group is empty, an ally's city falls through to kOtherCity. What is left
    // for the last case can only be a camp, which the check above let through because its group is
    // not empty.
    relation_ = tile.isFriend() && !style_.groups[Style::kAlly].empty() ? Style::kAlly
                : tile.isCity()                                         ? Style::kOtherCity
                                                                        : Style::kOtherCamp;
    WorldDataManager::getInstance()->setOriginalTileType(MarchQueue::getMarchType(tile));
    // From here on onClick answers taps; before this, relation_ and the tile id would not describe
    // a real tile.
    filled_ = true;

    engine::Widget* badges = style_.badgesInPanel ? child("Panel_31") : ui_;
    fill({Fill::text("Label_top", tile.getOccupiedName())});
    game::city::fillOwnerCard(ui_, badges, OwnerCard::ofTile(tile), style_.className);
    // Without the badges' row the window stays as it was made: no buttons, no captives.
    if (!VERIFY(badges != nullptr)) return;

    if (style_.extra == Style::Extra::Title) fillTitle(tile);
    if (style_.extra == Style::Extra::Join) fillJoin(tile, kJoinPanel);
    fillButtons(tile);
    fillCaptives(tile);
    // Must follow fillCaptives, which sets an absolute height and would wipe out the added row.
    // With captives and a bounty the titled window goes from 680 to 751; without captives, from
    // 510 to 581.
    if (style_.extra == Style::Extra::Title && WorldController::getInstance()->canRecruitOrJoin(tile)) {
        fillJoin(tile, kTitledJoinPanel);
        setHeight(ui_->getContentSize().height + kJoinRowHeight);
        fill({Fill::shown(kTitledJoinPanel)});
        // The list holds the join panel itself but not Panel_icon1, so the title button keeps its
        // margin while the join row and the other buttons get a larger one.
        for (const char* name : kPushedDown) {
            engine::Widget* panel = child(name);
            if (!panel) continue;
            // A panel without a layout parameter starts from a default one; otherwise its other
            // settings are kept and only the top margin grows, for instance from 10 to 81.
            engine::LayoutParameter parameter = panel->getLayoutParameter().value_or(engine::LayoutParameter());
            parameter.margin.top += kJoinRowHeight;
            panel->setLayoutParameter(parameter);
        }
    }
}

void PlayerCityWindow::fillButtons(TileData& tile) {
    // Groups share panels: Panel_bt_icon3 is the profile for an ally but the rally for another
    // lord's city. All other groups are hidden first and the current one shown afterwards; the
    // reverse order would hide shared panels that are needed.
    if (fillsGroups()) {
        for (int32_t relation = 0; relation < 3; ++relation) {
            if (relation == relation_) continue;
            for (const CityButton& button : style_.groups[relation]) fill({Fill::hidden(button.panel)});
        }
        for (const CityButton& button : group()) fill({Fill::shown(button.panel)});
    }
    for (const CityButton& button : group()) {
        engine::Widget* panel = child(button.panel);
        if (!panel) continue;
        fill(panel, {Fill::key("Label_46", button.caption)});
        // The tables give an empty string, never null, where there is no button to dim, so testing
        // the first character is enough. The profile entries are such cases.
        if (*button.button) fill(panel, {Fill::bright(button.button, playerCityMayLook(button.action, tile))});
    }
}

void PlayerCityWindow::fillCaptives(TileData& tile) {
    // A camp keeps the height of its layout, since none of the heights below is applied to it.
    if (relation_ == Style::kOtherCamp || !bountyPanel_ || !capturePanel_) return;
    const std::string owner = game::city::ownerLabel(OwnerCard::ofTile(tile));
    const double bounty = tile.getBounty();
    const bool captives = tile.getHasCapture();
    // Captives decide first, then the bounty. In the plain window, captives with a bounty of 500
    // give height 610 and both panels, captives with 0 give 560 and the capture panel alone, and
    // no captives give 450 with neither panel, whatever the bounty says.
    if (captives && bounty > 0) {
        setHeight(style_.heights[2]);
        fill(bountyPanel_, {Fill::shown("Panel_new1"), Fill::key("Label_53", "300309"),
                            Fill::text("Label_54", game::city::amountText(bounty))});
    } else if (captives && bounty == 0) {
        setHeight(style_.heights[1]);
    } else {
        setHeight(style_.heights[0]);
        return;
    }
    fill(capturePanel_, {Fill::shown("Panel_new2"), Fill::key(kCaptureButton, "B100050")});
    game::ui::setMultiLineText(capturePanel_, "Label_57", tr(bounty > 0 ? "300310" : "300306", owner), {.raw = true});
}

void PlayerCityWindow::fillTitle(TileData& tile) {
    engine::Widget* panel = child(kTitlePanel);
    if (!VERIFY(panel != nullptr)) return;
    fill(panel, {Fill::key("Label_46", hasRankedTitle(tile) ? "B100342" : "B100261")});
    // Only the king grants and revokes titles; the server refuses anyone else too.
    fill(panel, {Fill::bright("Button_24", WorldController::getInstance()->isKing(tile.getServerId()))});
}

void PlayerCityWindow::fillJoin(TileData& tile, const char* name) {
    engine::Widget* panel = child(name);
    if (!VERIFY(panel != nullptr)) return;
    const bool hasAlliance = !tile.getOccupiedAlliance().empty();
    // Remembered for the tap, where clickExtra has only the tile id. The caption has three forms
    // but the tap two: an open and a closed alliance both lead to joinAlliance, and only a lord
    // without an alliance is invited.
    inviteMode_ = !hasAlliance;
    fill(panel, {Fill::key("Label_46", !hasAlliance ? "B100043" : tile.getAllianceOpen() ? "B100060" : "B100253")});
}

void PlayerCityWindow::setHeight(float height) {
    // The root keeps its width, and the window then copies the root's size, so the two stay equal.
    // The join row relies on this when it reads the height back from the root.
    ui_->setContentSize({ui_->getContentSize().width, height});
    setContentSize(ui_->getContentSize());
}

bool PlayerCityWindow::clickExtra(engine::Touch* touch) {
    using game::city::queueWindowAction;
    const int64_t tileId = tileId_;
    const std::string name = style_.className;
    if (style_.extra == Style::Extra::Title && ui_is_clicked(child(kTitlePanel), touch)) {
        // Settled at the tap and captured by value. Someone who is not king still gets the action
        // queued, so the tap is reported and consumed, but no title window opens.
        const bool king = WorldController::getInstance()->isKing(serverId_);
        queueWindowAction(name, "titleBtn_click", [tileId, king] {
            if (king) WorldController::getInstance()->showGrantOrRevokeTitle(tileId);
        });
        return true;
    }
    // The plain window gets null and leaves the tap to the button groups. That matters because
    // Panel_icon1, the join window's button, is resource help for an ally there.
    const char* join = style_.extra == Style::Extra::Title  ? kTitledJoinPanel
                       : style_.extra == Style::Extra::Join ? kJoinPanel
                                                            : nullptr;
    if (!join || !ui_is_clicked(child(join), touch)) return false;
    if (inviteMode_) {
        queueWindowAction(name, "inviteJoinAllianceBtn_click",
                          [tileId] { WorldController::getInstance()->inviteJoinAlliance(tileId); });
    } else {
        queueWindowAction(name, "joinAllianceBtn_click",
                          [tileId] { WorldController::getInstance()->joinAlliance(tileId); });
    }
    return true;
}

bool PlayerCityWindow::onClick(engine::Touch* touch) {
    using game::city::queueWindowAction;
    if (!filled_) return false;
    const int64_t tileId = tileId_;
    // Goes before the groups so that the title and join panels get the first chance at a tap.
    if (clickExtra(touch)) return true;
    for (const CityButton& button : group()) {
        // The whole panel takes the tap, not just the button inside it that may be dimmed. The
        // first panel hit wins, and only the current relation's group is searched.
        if (!ui_is_clicked(child(button.panel), touch)) continue;
        const CityAction action = button.action;
        queueWindowAction(style_.className, button.event, [action, tileId] { runPlayerCityAction(action, tileId); });
        return true;
    }
    // A camp never has its capture panel filled, so its button is not tested for one.
    if (relation_ != Style::kOtherCamp && ui_child_button_is_clicked(capturePanel_, kCaptureButton, touch)) {
        queueWindowAction(style_.className, "captureBtn_click",
                          [tileId] { WorldController::getInstance()->showCaptureListWindow(tileId); });
        return true;
    }
    if (!style_.facePreview || !ui_is_clicked(child("Image_face"), touch)) return false;
    // Looked up afresh by id, because the window keeps no tile and the record may be gone by now.
    const auto tile = WorldDataManager::getInstance()->getTileData(tileId);
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // Without a record, an uploaded head or a preview window in the main scene, nothing opens, yet
    // the tap on the head still counts as handled.
    if (tile && !tile->getCustomHead().empty() && scene && scene->getUserAvatarPreviewWindow()) {
        UserAvatarPreviewWindow::showAvatarPreview(tile->getOccupied(), tile->getCustomHead(), nullptr);
    }
    return true;
}

bool PlayerCityWindow::onBookmarkClick(engine::Touch* touch) {
    return onClicks(touch, {{"Button_48", "bookmarkBtn_click"}});
}

// Unlike onClick, this does not wait for filled_, so the close button is answered even when
// showWindow has refused the tile.
bool PlayerCityWindow::onCloseClick(engine::Touch* touch) {
    return onClicks(touch, {{"Button_close", "closeBtn_click"}});
}

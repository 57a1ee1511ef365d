/*
 * Keeps a map popup for one tile up to date and turns taps on it into marches, other windows or
 * confirmations. Each frame the update reads the tile again and fills the layout either as a
 * wonder or, for other tiles and for a missing one, as a kingdom city. The tap handlers work from
 * the tile that the last update stored, so what they do matches what was last drawn. A wonder's
 * layout is shifted with relative moves, so a flag allows them once per loaded layout, and a
 * change of the wonder's status loads the layout anew. A smaller window at the end shows a fixed
 * explanation text.
 */
#include "Classes/View/World/KingdomCity/WorldKingdomCityWindow.h"

#include <initializer_list>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/WonderBattleConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Controller/WorldCrossServerController.h"
#include "Classes/Data/Alliance/AllianceDataManager.h"
#include "Classes/Data/Alliance/AllianceMemberInfo.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/KingdomWarData.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/CommonPopupLayer.h"
#include "Classes/View/Dialog/World/WonderInfoWindow.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Toolkit/KingdomTexts.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Widgets/Layout.h"
#include "Engine/Widgets/Text.h"

namespace {

using Fill = game::ui::Fill;

/// The no-king line stands where the crown would have stood.
constexpr float kNoKingMargin = -59;
/// How far the wonder view moves its lines and buttons up (y grows upwards), and the heights of its frame.
constexpr float kWonderLineShift = 40;
constexpr float kWonderButtonShift = 110;
constexpr float kGiveUpButtonShift = 120;
constexpr float kWonderFrameHeight = 450;
constexpr float kGiveUpFrameHeight = 500;
/// The alliance leader's privilege, who alone may give a wonder up.
constexpr int32_t kWorldKingdomCityLeaderPrivilege = 5;
// Compared as text, because the wonder's attack type is read from its configuration as a string.
constexpr char kWonderRefusesForeignTroops[] = "1";
const engine::Color kWonderNoneColor{240, 122, 108};

// The first and last values are also the bounds of the range check in showWonderButtons, so a
// status added outside 0 to 4 leaves the buttons untouched until that check is widened.
enum WonderStatus : int32_t {
    kWonderAnnounced = 0,
    kWonderProtected = 1,
    kWonderPreparing = 2,
    kWonderContested = 3,
    kWonderClosing = 4
};

/// The captions of "Button_21" to "Button_24" for one view of a wonder; null leaves the button as it is, and a
/// hidden one is hidden.
struct WonderCaptions {
    const char* button21;
    const char* button22;
    const char* button23;
    const char* button24;
};
// "Button_21" has no caption in this row and the next because showWonderButtons hides it for
// levels 2 and 3.
constexpr WonderCaptions kOwnCaptions{nullptr, "B100045", "B100040", "B100041"};
constexpr WonderCaptions kOtherCaptions{nullptr, "B100037", "B100038", "B100042"};
// The third caption is null because it depends on whether the player has a troop there;
// setWonderCaptions fills it in. The fourth is null because level 1 hides "Button_24".
constexpr WonderCaptions kLevelOneOwnCaptions{"B100047", "B100040", nullptr, nullptr};
constexpr WonderCaptions kLevelOneOtherCaptions{"B100047", "B100037", "B100038", nullptr};

WorldController* worldController() { return WorldController::getInstance(); }
WorldCrossServerController* crossServer() { return WorldCrossServerController::getInstance(); }

// Moves relative to where each widget stands now, so calling it twice moves twice; callers must
// run it once per loaded layout. Names that the layout lacks are skipped, and a negative distance
// moves down.
void moveUp(engine::Widget* root, std::initializer_list<const char*> names, float distance) {
    for (const char* name : names) {
        if (engine::Widget* widget = ui_get_child_widget(root, name)) {
            widget->setPositionY(widget->getPositionY() + distance);
        }
    }
}

// Changes only the look. A dimmed button still answers hit(), so a tap handler has to check for
// itself whether the action is allowed.
void dim(engine::Widget* root, std::initializer_list<const char*> names) {
    for (const char* name : names) game::ui::setBright(root, name, false);
}

/// A label written only when its text changes, as the window refreshes on every frame.
void writeIfChanged(engine::Text* label, const std::string& text) {
    if (label && label->getString() != text) label->setString(text);
}

/// A copy of the label beside it, in the same panel: what the label introduces.
void addBesideCopy(engine::Widget* panel, engine::Text* label, const std::string& text, engine::Color color) {
    // Each call adds one more child and nothing keeps a pointer to it, so it must run once per
    // loaded layout. Removing the layout takes the copies with it.
    engine::Text* copy = text_clone(label);
    if (!panel || !copy) return;
    copy->setString(text);
    copy->setTextColor(color);
    // The label's width is read at this moment, so its final text must be set first. A label at x
    // 100 that is 80 wide puts the copy at x 180.
    copy->setPosition({label->getPositionX() + label->getContentSize().width, label->getPositionY()});
    panel->addChild(copy);
}

}  // namespace

// ---- The window
// ------------------------------------------------------------------------------------------------------

WorldKingdomCityWindow::~WorldKingdomCityWindow() = default;

bool WorldKingdomCityWindow::init() {
    if (!engine::Widget::init()) return false;
    reloadLayout();
    // From here on update() runs every frame, which keeps the countdown texts moving and notices a
    // tile that changed while the window is open.
    scheduleUpdate();
    return true;
}

// Replaces the whole widget tree, which undoes every move, hidden widget, caption and dimming
// applied to the old one. Widget pointers taken before this call must not be used after it.
void WorldKingdomCityWindow::reloadLayout() {
    if (ui_) {
        ui_->removeFromParent();
        ui_ = nullptr;
    }
    // The label belonged to the tree that was just removed, so the pointer is dropped with it;
    // placeWonderTexts sets it again.
    ownerLabel_ = nullptr;
    if (engine::Widget* root = loadLayout(this, kLayout)) setContentSize(root->getContentSize());
    // Tells the next wonder refresh that the one-time moves and the added text copies are still to
    // be applied to this tree.
    layoutFresh_ = true;
}

void WorldKingdomCityWindow::update(float) { updateInfo(serverId_); }

bool WorldKingdomCityWindow::hit(const char* name, const engine::Touch* touch) const {
    // Dimmed buttons stay tappable: the action's own checks decide.
    return ui_ && ui_child_is_clicked(ui_, name, touch);
}

// Needs an occupying alliance, an own alliance and member data, and then equal alliance ids. The
// empty check comes first so that an unoccupied wonder can't match a member whose alliance id is
// empty.
bool WorldKingdomCityWindow::ownsWonder(const TileData& tile) const {
    auto* alliances = AllianceDataManager::getInstance();
    const auto member = alliances->getMemberInfo();
    return !tile.getOccupiedAlliance().empty() && alliances->hasAlliance() && member &&
           member->getAllianceId() == tile.getOccupiedAlliance();
}

bool WorldKingdomCityWindow::hasTroopThere() const { return worldController()->hasTroopInKingdomCity(position_); }

void WorldKingdomCityWindow::updateInfo(int32_t serverId) {
    if (!ui_) return;
    serverId_ = serverId;
    // Stored even when no tile is found: the tap handlers read this member later, and a null tile
    // sends both drawing and taps to the kingdom city branch.
    tile_ = WorldDataManager::getInstance()->getTileData(position_);
    if (tile_ && tile_->getType() == TileData::kWonder) {
        showWonder(*tile_);
    } else {
        showKingdomCity();
    }
}

// ---- The kingdom city
// ------------------------------------------------------------------------------------------------

void WorldKingdomCityWindow::showKingdomCity() {
    const auto war = WorldDataManager::getInstance()->getKingdomWarData(serverId_);
    // Without a record for this kingdom the layout stays as it is, and the next frame tries again.
    if (!war) return;
    // The king's user id decides whether there is a king, not the nickname, so a king with an
    // empty name still counts.
    const bool hasKing = !war->getKingUserId().empty();
    fill({Fill::key("Label_table", "302100"), Fill::key("Label_15", "302101"), Fill::shown("Image_13", hasKing),
          Fill::hidden("Button_26")});

    auto* kingName = child<engine::Text>("Label_16");
    if (kingName && kingName->getLayoutParameter()) {
        // Works on a copy of the layout parameter, so that it can be compared with the one in use
        // before anything is set.
        engine::LayoutParameter parameter = *kingName->getLayoutParameter();
        if (hasKing) {
            writeIfChanged(kingName, war->getKingUserNickname());
        } else {
            parameter.margin.left = kNoKingMargin;
            kingName->setVisible(true);
            writeIfChanged(kingName, tr("300308"));
        }
        // Set only when it differs, since this runs every frame and the margin is usually already
        // right.
        if (!(parameter == *kingName->getLayoutParameter())) kingName->setLayoutParameter(parameter);
    }
    // The name's width and margin may just have changed, so the line is laid out again before it
    // is drawn.
    if (auto* line = child<engine::Layout>("Panel_11")) line->doLayout();

    // A king without an alliance reads as none, as a kingdom without a king does.
    const std::string kingAlliance = taggedName(war->getKingAllianceShortName(), war->getKingAllianceName());
    const std::string alliance = hasKing && !kingAlliance.empty() ? kingAlliance : tr("300308");
    fill({Fill::text("Label_11", tr("302102", alliance)),
          Fill::text("Label_12", game::ui::kingdomName(war->getServerId(), "302103"))});
    if (hasKing) {
        // The king's coordinates are filled only when there is a king; the next fill hides the
        // label otherwise, so no old numbers show.
        fill({Fill::text("Label_13", tr("302104", std::to_string(game::ui::shownServerId(war->getKingServerId())),
                                        std::to_string(war->getKingX()), std::to_string(war->getKingY())))});
    }
    fill({Fill::shown("Label_13", hasKing),
          Fill::text("Label_14",
                     tr(war->isPeace() ? "301801" : "301802", getTimestampDeviationString(war->getEndTime(), true))),
          Fill::key("Button_21", "B100260"), Fill::key("Button_25", "B100047")});

    // Joined to each action's own check below, so outside of war the three action buttons are
    // dimmed whatever those checks answer.
    const bool atWar = war->isWar();
    // The same three buttons carry different actions for a friendly and a foreign kingdom.
    // kingdomCityClick splits on the same isFriend() test, so captions and actions must be changed
    // together.
    if (war->isFriend()) {
        fill({Fill::key("Button_22", "B100045"),
              Fill::bright("Button_22", atWar && crossServer()->canReinforce(position_)),
              Fill::key("Button_23", "B100040"), Fill::bright("Button_23", atWar), Fill::key("Button_24", "B100041"),
              Fill::bright("Button_24", atWar && worldController()->hasTroopInKingdomCity(position_)),
              Fill::hidden("Image_23")});
    } else {
        fill({Fill::key("Button_22", "B100037"), Fill::bright("Button_22", atWar && crossServer()->canScout(position_)),
              Fill::key("Button_23", "B100042"),
              Fill::bright("Button_23", atWar && crossServer()->canTeamRally(position_)),
              Fill::key("Button_24", "B100038"),
              Fill::bright("Button_24", atWar && crossServer()->canAttack(position_))});
    }
}

// The result goes straight back through onClickAndClose: true ends the window, false leaves it
// open.
bool WorldKingdomCityWindow::kingdomCityClick(engine::Touch* touch) {
    // Tested before the alliance check, so a player without an alliance can still open the kingdom
    // city screen.
    if (hit("Button_21", touch)) {
        logClick("kingdomCityBtn_click");
        if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->showWorldKingdomCityLayer(serverId_);
        return true;
    }
    // Narrows the touch to the three action buttons. The branches below rely on this: once two of
    // them are ruled out, the third must have been hit.
    const bool action = hit("Button_22", touch) || hit("Button_23", touch) || hit("Button_24", touch);
    if (!action) return false;
    if (!AllianceDataManager::getInstance()->hasAlliance()) {
        logClick("joinAllianceBenefit_show");
        queueMainSceneAction([](MainScene&) { CommonPopupLayer::showJoinAllianceBenefit(); });
        return true;
    }
    const auto war = WorldDataManager::getInstance()->getKingdomWarData(serverId_);
    // Outside of war, or without a record, a tap on an action button starts nothing but still
    // returns true.
    if (!war || !war->isWar()) return true;
    const int64_t tileId = tileId_;
    const engine::Vec3 position = position_;
    // For a friendly kingdom every tap on an action returns true, even when the check refuses the
    // march. For a foreign one a refused scout also returns true, while a refused rally or attack
    // returns false.
    if (war->isFriend()) {
        if (hit("Button_22", touch)) {
            if (crossServer()->canReinforce(tileId)) worldController()->showReinforce(tileId);
        } else if (hit("Button_23", touch)) {
            worldController()->showTroop(tileId);
        } else if (worldController()->hasTroopInKingdomCity(position)) {
            worldController()->troopGoHome(position);
        }
        return true;
    }
    if (hit("Button_22", touch)) {
        if (crossServer()->canScout(tileId)) worldController()->showScout(tileId);
        return true;
    }
    if (hit("Button_23", touch)) {
        if (!crossServer()->canTeamRally(position)) return false;
        worldController()->startTeamRally(tileId);
        return true;
    }
    if (!crossServer()->canAttack(position)) return false;
    worldController()->showOccupyAndCheckShield(tileId, static_cast<MarchType>(-1));
    return true;
}

bool WorldKingdomCityWindow::onClickAndClose(engine::Touch* touch) {
    if (hit("Button_close", touch)) {
        logClick("closeBtn_click");
        return true;
    }
    if (tile_ && tile_->getType() == TileData::kWonder) {
        // These taps are answered by doOnClickAndStay and onBookmarkClick. They must not reach
        // onBtnClick, which tests for an alliance before it looks at the buttons and would show
        // the join popup instead.
        if (hit("Button_25", touch) || hit("Button_21", touch) || hit("Button_bookmark", touch)) return false;
        return onBtnClick(touch);
    }
    return kingdomCityClick(touch);
}

bool WorldKingdomCityWindow::onBookmarkClick(engine::Touch* touch) {
    return ui_ && ui_child_button_is_clicked(ui_, "Button_bookmark", touch);
}

bool WorldKingdomCityWindow::doOnClickAndStay(engine::Touch* touch) {
    // Without its tile the window has no level to go by: its information buttons do nothing.
    if (!tile_) return false;
    // The information button depends on the level: levels 2 and up use "Button_25" and level 1
    // uses "Button_21", matching what showWonderButtons hides.
    if (hit("Button_25", touch) && tile_->getLevel() >= 2) {
        logClick("infoBtn_click");
        // The map server being viewed decides which explanation opens: a battle server gets the
        // wonder's own window, and a server without a configuration or not marked as battle gets
        // the kingdom city text.
        const auto battle =
            BattleServerConfig::getBattleServerConfig(WorldDataManager::getInstance()->currentMapServerId);
        if (battle && battle->getIsBattle() >= 1) {
            WonderInfoWindow::showWindow(tile_->getSOPId());
        } else {
            worldController()->showKingdomCityInfoWindow();
        }
        return true;
    }
    if (hit("Button_21", touch) && tile_->getLevel() == 1) {
        logClick("infoBtn_click");
        WonderInfoWindow::showWindow(tile_->getSOPId());
        return true;
    }
    return false;
}

// ---- A wonder
// --------------------------------------------------------------------------------------------------------

void WorldKingdomCityWindow::showWonder(const TileData& tile) {
    const int32_t status = tile.getWonderStatus();
    // -1 means that no status has been seen yet, so the first pass takes the current one over and
    // doesn't reload a layout that is still new.
    if (lastWonderStatus_ == -1) lastWonderStatus_ = status;
    // Going from status 1 to 3, for example, reloads the layout. Otherwise dimmed or hidden
    // buttons and the old frame height would carry over into the new phase.
    if (lastWonderStatus_ != status) reloadLayout();
    lastWonderStatus_ = status;
    if (!ui_) return;
    fill({Fill::hidden("Panel_11"), Fill::hidden("Image_21"), Fill::hidden("Image_22"), Fill::hidden("Image_23"),
          Fill::hidden("Image_24")});
    const auto wonder = WonderBattleConfig::getWonderBattleConfig(tile.getSOPId());
    // Returns with the fresh flag still set, so the one-time placing happens in a later frame once
    // the configuration is found.
    if (!wonder) return;
    fill({Fill::key("Label_table", wonder->getName()), Fill::image("Image_12", wonder->getIcon())});
    if (layoutFresh_) placeWonderTexts(tile, *wonder);
    showWonderStatus(tile);
    showWonderButtons(tile);
    // Cleared last, because both placeWonderTexts and showWonderButtons depend on it. Clearing it
    // earlier would leave the buttons unshifted.
    layoutFresh_ = false;
}

// Runs once per loaded layout, since it moves labels by a distance and adds children. The order
// inside matters too: each label gets its text before the copy is placed at its end.
void WorldKingdomCityWindow::placeWonderTexts(const TileData& tile, const WonderBattleConfig& wonder) {
    engine::Widget* panel = child("Panel_1");
    ownerLabel_ = child<engine::Text>("Label_11");
    moveUp(ui_, {"Label_11", "Label_12", "Label_13"}, kWonderLineShift);
    if (!tile.getOccupiedAllianceName().empty()) {
        fill({Fill::text(
            "Label_11", tr("303100", taggedName(tile.getOccupiedAllianceName(), tile.getOccupiedAllianceFullName())))});
    } else {
        fill({Fill::key("Label_11", "303101")});
        addBesideCopy(panel, ownerLabel_, tr("303102"), kWonderNoneColor);
    }
    fill({Fill::key("Label_12", "303310")});
    const std::string& holder = tile.getOccupiedName();
    addBesideCopy(panel, child<engine::Text>("Label_12"), holder.empty() ? tr("161201") : holder,
                  holder.empty() ? kWonderNoneColor : engine::colors::kWhite);
    // The coordinate is "x;y"; a part that is missing shows empty.
    const std::vector<std::string> parts = getStringVectorFromString(wonder.getCoordinate(), ";");
    // "12;34" gives 12 and 34, "12" gives 12 and an empty second part, and an empty list gives two
    // empty parts instead of an access out of range.
    fill({Fill::text("Label_13", tr("303103", parts.empty() ? std::string() : parts[0],
                                    parts.size() < 2 ? std::string() : parts[1]))});
}

void WorldKingdomCityWindow::showWonderStatus(const TileData& tile) {
    const int32_t status = tile.getWonderStatus();
    std::optional<std::string> line =
        status == kWonderClosing ? tr("303107", getTimestampDeviationString(tile.getWonderStatusTime(), true))
                                 : game::ui::wonderStatusText(status, tile.getLevel(), tile.getWonderStatusTime(),
                                                              tile.getWonderCloseTime());
    auto* label = child<engine::Text>("Label_14");
    // No text for this status leaves the label as it was, neither cleared nor hidden.
    if (!line || !label) return;
    label->setVisible(true);
    writeIfChanged(label, *line);
}

void WorldKingdomCityWindow::setWonderCaptions(const TileData& tile) {
    const bool own = ownsWonder(tile);
    // Picks one of four caption rows by level 1 or higher and by whether the player's alliance
    // holds the wonder. It must follow the same split as onBtnClick, where the same buttons get
    // their actions.
    const WonderCaptions& captions = tile.getLevel() == 1 ? (own ? kLevelOneOwnCaptions : kLevelOneOtherCaptions)
                                                          : (own ? kOwnCaptions : kOtherCaptions);
    const char* button23 = captions.button23;
    // With a troop there this button sends it home; without one, while the wonder is contested, it
    // reinforces. The caption is chosen again at each refresh, so it follows the troop's arrival
    // or return.
    if (tile.getLevel() == 1 && own) button23 = hasTroopThere() ? "B100041" : "B100045";
    for (const auto& [name, key] :
         {std::pair{"Button_21", captions.button21}, std::pair{"Button_22", captions.button22},
          std::pair{"Button_23", button23}, std::pair{"Button_24", captions.button24}}) {
        if (key) game::ui::setButtonText(ui_, name, key);
    }
}

void WorldKingdomCityWindow::showWonderButtons(const TileData& tile) {
    const int32_t status = tile.getWonderStatus();
    const int32_t level = tile.getLevel();
    // A level outside 1 to 3 or a status outside 0 to 4 leaves buttons and frame as the layout has
    // them.
    if (level < 1 || level > 3 || status < kWonderAnnounced || status > kWonderClosing) return;
    const bool own = ownsWonder(tile);
    const bool fresh = layoutFresh_;
    const auto frame = [this](float height) {
        if (engine::Widget* background = child("Image_bg")) {
            background->setContentSize({background->getContentSize().width, height});
        }
    };
    const auto upperShift = [this, fresh] {
        // This method runs every frame and the moves add up: without the guard the buttons would
        // climb by another 110 each frame.
        if (!fresh) return;
        moveUp(ui_, {"Label_14"}, kWonderLineShift);
        moveUp(ui_, {"Button_22", "Button_23", "Button_24", "Button_25"}, kWonderButtonShift);
    };
    const auto levelOneShift = [this, fresh] {
        if (!fresh) return;
        moveUp(ui_, {"Label_14"}, kWonderLineShift);
        // The minus sign moves this button down by 40, while the others go up.
        moveUp(ui_, {"Button_21"}, -kWonderLineShift);
        moveUp(ui_, {"Button_22", "Button_23"}, kWonderButtonShift);
    };
    fill({Fill::key("Button_25", "B100047")});
    setWonderCaptions(tile);

    if (level == 1) {
        fill({Fill::hidden("Button_24"), Fill::hidden("Button_25")});
        if (status == kWonderContested) {
            // The button serves two actions, so it is lit if either is possible: a troop to call
            // home, or a march that may reinforce.
            if (own) fill({Fill::bright("Button_23", hasTroopThere() || crossServer()->canReinforce(position_))});
            // The z part of the position holds the server id, here and in the branch for the
            // higher levels.
            const auto server = WorldDataManager::getInstance()->getWorldServerData(static_cast<int32_t>(position_.z));
            // Must come after the line that lights the button, because a missing ticket overrides
            // it. Missing server data counts as no ticket.
            if (!server || server->getBattleServerTicket() == 0) dim(ui_, {"Button_22", "Button_23"});
        } else {
            dim(ui_, {"Button_22", "Button_23"});
            if (status == kWonderProtected || status == kWonderPreparing) fill({Fill::hidden("Button_26")});
        }
        levelOneShift();
        frame(kWonderFrameHeight);
        return;
    }

    fill({Fill::hidden("Button_21")});
    if (status == kWonderContested) {
        if (own) {
            fill({Fill::bright("Button_22", crossServer()->canReinforce(position_)),
                  Fill::bright("Button_24", hasTroopThere())});
        } else {
            fill({Fill::bright("Button_22", crossServer()->canScout(position_)),
                  Fill::bright("Button_23", crossServer()->canAttack(position_)),
                  Fill::bright("Button_24", crossServer()->canTeamRally(position_))});
        }
        // Without a ticket to the battle server nobody fights there.
        const auto server = WorldDataManager::getInstance()->getWorldServerData(static_cast<int32_t>(position_.z));
        if (!server || server->getBattleServerTicket() == 0) dim(ui_, {"Button_22", "Button_23", "Button_24"});
        upperShift();
        // The frame ends under the buttons, as in the other phases.
        frame(kWonderFrameHeight);
        return;
    }

    dim(ui_, {"Button_22", "Button_23", "Button_24"});
    // The contested phase has already returned above, so this covers the announced, protected and
    // preparing phases of an own level 2 wonder.
    const bool offersGiveUp = level == 2 && own && status != kWonderClosing;
    if (offersGiveUp) {
        fill({Fill::key("Button_26", "B100402")});
        upperShift();
        // The give-up button moves by its own distance and needs the taller frame, 500 instead of
        // 450, to stay inside it.
        if (fresh) moveUp(ui_, {"Button_26"}, kGiveUpButtonShift);
        frame(kGiveUpFrameHeight);
        return;
    }
    if (level == 2 || status == kWonderProtected || status == kWonderPreparing) fill({Fill::hidden("Button_26")});
    upperShift();
    // In the closing phase the frame keeps the height that the layout gives it.
    if (status != kWonderClosing) frame(kWonderFrameHeight);
}

// Repeats the split by status, level, ownership and troop that the drawing uses, and checks again
// whether each march is allowed, since dimmed buttons still take taps. True closes the window.
bool WorldKingdomCityWindow::onBtnClick(engine::Touch* touch) {
    if (!AllianceDataManager::getInstance()->hasAlliance()) {
        logClick("joinAllianceBenefit_show");
        queueMainSceneAction([](MainScene&) { CommonPopupLayer::showJoinAllianceBenefit(); });
        return true;
    }
    if (!tile_) return false;
    const TileData& tile = *tile_;
    const auto wonder = WonderBattleConfig::getWonderBattleConfig(tile.getSOPId());
    if (!wonder) return false;
    const int32_t status = tile.getWonderStatus();
    const int32_t level = tile.getLevel();
    const bool own = ownsWonder(tile);
    const bool troop = hasTroopThere();
    const int64_t tileId = tileId_;
    const engine::Vec3 position = position_;
    auto* world = worldController();
    // Scouting and attacking a wonder of another alliance: whether one of them started.
    const auto scoutOrAttack = [&] {
        // A hit whose check fails falls through and ends in false, so a refused scout or attack
        // leaves the window open.
        if (hit("Button_22", touch) && crossServer()->canScout(tileId)) {
            world->showScout(tileId);
            return true;
        }
        if (hit("Button_23", touch) && crossServer()->canAttack(position)) {
            world->showOccupyAndCheckShield(tileId, static_cast<MarchType>(-1));
            return true;
        }
        return false;
    };
    // The button names are parameters because the pair sits differently: "Button_22" and
    // "Button_23" at level 1, "Button_23" and "Button_24" above it.
    const auto troopOrHome = [&](const char* troopButton, const char* homeButton) {
        if (hit(troopButton, touch)) {
            world->showTroop(tileId);
            return true;
        }
        if (hit(homeButton, touch)) {
            world->troopGoHome(position);
            return true;
        }
        return false;
    };

    if (status == kWonderProtected || status == kWonderPreparing) {
        if (level == 1) {
            if (!own) return scoutOrAttack();
            if (troop) {
                troopOrHome("Button_22", "Button_23");
                return true;
            }
            if (!hit("Button_23", touch) || !crossServer()->canAttack(position)) return false;
            world->showOccupyAndCheckShield(tileId, static_cast<MarchType>(-1));
            return true;
        }
        if (level == 2 && own) {
            if (!hit("Button_26", touch)) return false;
            giveUpWonder(tile);
            return true;
        }
        // Reached by level 3 and by a level 2 wonder of others: in these phases no march starts,
        // and only the captions are written again.
        setWonderCaptions(tile);
        return false;
    }
    // The announced and closing phases offer no action here, so their taps return false.
    if (status != kWonderContested) return false;
    if (level == 1) {
        if (!own) return scoutOrAttack();
        if (troop) {
            troopOrHome("Button_22", "Button_23");
        } else if (hit("Button_22", touch)) {
            world->showTroop(tileId);
        } else if (hit("Button_23", touch)) {
            reinforceWonder(tile, *wonder);
        }
        return true;
    }
    if (!own) {
        if (scoutOrAttack()) return true;
        if (!hit("Button_24", touch) || !crossServer()->canTeamRally(position)) return false;
        world->startTeamRally(tileId);
        return true;
    }
    // With a troop there, this handles showing it and calling it home; a tap on neither goes on to
    // the reinforce button below.
    if (troop && troopOrHome("Button_23", "Button_24")) return true;
    if (!troop && hit("Button_23", touch)) {
        world->showTroop(tileId);
        return true;
    }
    if (!hit("Button_22", touch)) return false;
    // A player who already has a troop there skips the test for foreign troops that
    // reinforceWonder makes.
    if (troop) {
        world->showReinforce(tileId);
    } else {
        reinforceWonder(tile, *wonder);
    }
    return true;
}

void WorldKingdomCityWindow::reinforceWonder(const TileData& tile, const WonderBattleConfig& wonder) {
    // Both conditions are needed: attack type "1" with no kingdom troops listed on the tile still
    // lets the march start, and so does any other type with troops there.
    if (wonder.getAttackType() == kWonderRefusesForeignTroops && !tile.getKingdomTroops().empty()) {
        WindowController::getInstance()->showAlertWindow("W10000", "W40062");
        return;
    }
    worldController()->showReinforce(tileId_);
}

void WorldKingdomCityWindow::giveUpWonder(const TileData& tile) {
    auto* windows = WindowController::getInstance();
    const auto member = AllianceDataManager::getInstance()->getMemberInfo();
    // Missing member data is treated like a member who isn't the leader: the alert shows and
    // nothing is given up.
    if (!member || member->getAlliancePrivilege() != kWorldKingdomCityLeaderPrivilege) {
        windows->showAlertWindow("W10000", "W40059");
        return;
    }
    logClick("giveUpBtn_click");
    // The coordinates are copied because the confirmations run later, while every refresh replaces
    // the stored tile that this reference points into.
    const int32_t x = tile.getX();
    const int32_t y = tile.getY();
    // Two confirmations in a row: the second opens only after the first is accepted, and only
    // accepting the second sends the request.
    windows->showConfirmWindow("A10005", "A40021", engine::call([x, y] {
                                   WindowController::getInstance()->showConfirmLeftWindow(
                                       "A10005", "A40022",
                                       engine::call([x, y] { WorldManager::getInstance()->doGiveUpWonder(x, y); }));
                               }));
}

// ---- The kingdom city's explanation
// ----------------------------------------------------------------------------------

bool WorldKingdomCityInfoWindow::init() {
    if (!engine::Widget::init()) return false;
    engine::Widget* root = loadLayout(this, kLayout);
    // Without its layout this window fails to initialise, as the size is taken from the root on
    // the next line.
    if (!root) return false;
    setContentSize(root->getContentSize());
    // Only the title, one text block and one button of this layout are used; the rest is hidden.
    fill({Fill::key("Label_table", "W10017"), Fill::hidden("Button_bookmark"), Fill::hidden("Label_1"),
          Fill::hidden("Label_3"), Fill::lines("Label_2", "W40033"), Fill::hidden("Button_1"), Fill::hidden("Button_2"),
          Fill::key("Button_3", "B100033")});
    return true;
}

bool WorldKingdomCityInfoWindow::onClickAndClose(engine::Touch* touch) {
    // The corner button and the single lower button both close the window, and taps elsewhere
    // leave it open.
    return ui_ && (ui_child_is_clicked(ui_, "Button_close", touch) || ui_child_is_clicked(ui_, "Button_3", touch));
}

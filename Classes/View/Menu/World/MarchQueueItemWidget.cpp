/*
 * Shows one march as a row with icon, title, texts, up to four buttons and a progress bar.
 * updateMarchQueue offers the march to each RowState in a fixed order; applyState writes the row
 * for those that hold, and initButtons places the buttons from the state's letter code. From then
 * on the row knows the march by marchId alone: update looks it up to refresh the progress, and
 * onClick hands the id to the callback of the tapped button. The callbacks are registered on the
 * first busy march.
 */
#include "Classes/View/Menu/World/MarchQueueItemWidget.h"

#include <cstdio>
#include <string_view>

#include "Classes/Config/BattleServerConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/MarchQueue.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kMarchQueueItemLayout[] = "new/league_main_07_league_war12_1";
// The x of the text panel: further right when the hero's head takes up the space beside the icon.
constexpr float kFontXWithHero = 224;
constexpr float kFontXWithoutHero = 130;
constexpr float kMarchQueueItemButtonFontSize = 21;

using ButtonType = MarchQueueButtonInfo::ButtonType;

/// The caption of each button type.
constexpr std::pair<ButtonType, const char*> kCaptions[] = {
    {ButtonType::Fallback, "B100092"}, {ButtonType::GoTo, "B100071"},   {ButtonType::ShowBoost, "B100002"},
    {ButtonType::GoHome, "B100041"},   {ButtonType::Cancel, "B100034"}, {ButtonType::Info, "B100040"}};

/// The buttons of a state by position 1 to 4: F fall back, I info, G go to, B boost, H go home, C cancel, - none.
MarchQueueItemWidget::ButtonPlaces placesOf(std::string_view code) {
    // The letter's index plus one is the button's number: "HIG-" puts go home on Button_1, info on
    // Button_2 and go to on Button_3, and leaves Button_4 unused.
    MarchQueueItemWidget::ButtonPlaces places;
    for (size_t i = 0; i < code.size(); ++i) {
        switch (code[i]) {
            case 'F': places[ButtonType::Fallback] = static_cast<int32_t>(i) + 1; break;
            case 'I': places[ButtonType::Info] = static_cast<int32_t>(i) + 1; break;
            case 'G': places[ButtonType::GoTo] = static_cast<int32_t>(i) + 1; break;
            case 'B': places[ButtonType::ShowBoost] = static_cast<int32_t>(i) + 1; break;
            case 'H': places[ButtonType::GoHome] = static_cast<int32_t>(i) + 1; break;
            case 'C': places[ButtonType::Cancel] = static_cast<int32_t>(i) + 1; break;
            // A dash, like any unknown letter, uses up its position without placing a button.
            default: break;
        }
    }
    return places;
}

// The march type decides which of the outer buttons remain: 18 has both fall back and boost, 35,
// 63 and 70 have no boost, 36 and 71 have neither, and the rest have boost but no fall back. Info
// and go to are there in each case.
const char* teamAttackButtons(const MarchQueue& march) {
    switch (march.getMarchType()) {
        case 18: return "FIGB";
        case 35:
        case 63:
        case 70: return "FIG-";
        case 36:
        case 71: return "-IG-";
        default: return "-IGB";
    }
}

std::string buttonName(int32_t position) {
    // Room for "Button_", eight digits and the closing zero, far more than positions 1 to 4 need;
    // snprintf would cut a longer name short.
    char name[16];
    std::snprintf(name, sizeof(name), "Button_%d", position);
    return name;
}

/// The shown number of a server; a server without a battle-server row shows its own id.
int32_t marchQueueItemShownServerId(int32_t serverId) {
    const auto config = BattleServerConfig::getBattleServerConfig(serverId);
    return config ? config->getShowServerId() : serverId;
}

}  // namespace

/// One state of a row: when it holds, its icon, title, whether it shows the hero and the troops, and its buttons.
struct MarchQueueItemWidget::RowState {
    // Both functions are plain pointers, which keeps a state a simple constant. The string from
    // buttons is a code for placesOf, and title is a text key.
    bool (*holds)(const MarchQueue&);
    const char* icon;
    const char* title;
    bool hero;
    bool troops;
    const char* (*buttons)(const MarchQueue&);
};

namespace {

// Turns a MarchQueue member predicate into a free function, since a member function pointer does
// not fit the holds field.
template <bool (MarchQueue::*predicate)() const>
bool is(const MarchQueue& march) {
    return (march.*predicate)();
}

// Lets a string literal be a template argument, as in fixed<"FIGB">. That needs the public array
// and a constructor that is not explicit. kSize counts the closing zero, so "FIGB" makes it 5 and
// the copied text stays terminated.
template <size_t kSize>
struct Buttons {
    constexpr Buttons(const char (&code)[kSize]) { std::copy_n(code, kSize, text); }
    char text[kSize]{};
};

// For states whose buttons do not depend on the march. The template argument lives as long as the
// program, so the returned pointer stays valid.
template <Buttons kCode>
const char* fixed(const MarchQueue&) {
    return kCode.text;
}

// Camping and the two kinds of occupying share one state; updateProgress lists the same three
// among the marches without a bar.
bool isCampingHere(const MarchQueue& march) {
    return march.isCamping() || march.isKingdomCityOccupying() || march.isWonderOccupying();
}
bool isMarchError(const MarchQueue& march) { return march.getMarchType() == 14; }
// The leader's row offers cancel just when the march is the user's own.
const char* rallyLeaderButtons(const MarchQueue& march) { return march.isSelf() ? "CIG-" : "-IG-"; }

using State = MarchQueueItemWidget::RowState;
using MQ = MarchQueue;

// In the order in which the states are tried; each later state that holds overwrites what an earlier one wrote.
const State kScout{is<&MQ::isScouting>, "scout_icon", "300903", false, false, fixed<"FIGB">};
// The two flags are hero and troops, in that order: this state shows neither, and its buttons are
// info, go to and boost at positions 2 to 4.
const State kScoutReturning{is<&MQ::isScoutReturning>, "recall_icon", "300904", false, false, fixed<"-IGB">};
const State kGather{is<&MQ::isGathering>, "armies_icon", "300905", true, false, fixed<"FIGB">};
const State kCollecting{is<&MQ::isCollecting>, "encamp_icon", "300907", true, true, fixed<"HIG-">};
const State kGatherReturning{is<&MQ::isGatherReturning>, "recall_icon", "300904", true, true, fixed<"-IGB">};
const State kCamp{is<&MQ::isGotoCamping>, "armies_icon", "300905", true, true, fixed<"FIGB">};
const State kCamping{isCampingHere, "encamp_icon", "300906", true, true, fixed<"HIG-">};
const State kCampReturning{is<&MQ::isCampingReturning>, "recall_icon", "300904", true, true, fixed<"-IGB">};
const State kMarchQueueItemAttack{is<&MQ::isPersonalAttack>, "armies_icon", "300905", true, true, fixed<"FIGB">};
const State kAttackReturning{is<&MQ::isPersonalAttackReturning>, "recall_icon", "300904", true, false, fixed<"-IGB">};
const State kTrade{is<&MQ::isResourceHelping>, "trade_icon", "300908", false, false, fixed<"FIGB">};
const State kTradeReturning{is<&MQ::isResourceHelpReturning>, "recall_icon", "300904", false, false, fixed<"-IGB">};
const State kReinforce{is<&MQ::isHelping>, "armies_icon", "300909", true, true, fixed<"FIGB">};
const State kReinforcing{is<&MQ::isHelped>, "encamp_icon", "300909", true, true, fixed<"HIG-">};
const State kReinforceReturning{is<&MQ::isHelpReturning>, "recall_icon", "300904", true, true, fixed<"-IGB">};
const State kHeroReleaseReturning{is<&MQ::isHeroReleaseReturning>, "recall_icon", "300904", true, false, fixed<"-IGB">};
// One of the two states whose buttons are worked out for each march; the other is kTeamAttack.
const State kTeamRalliedLeader{is<&MQ::isTeamRalliedByLeader>, "war_icon", "300910", true, true, rallyLeaderButtons};
const State kTeamRalliedMember{is<&MQ::isTeamRalliedByMember>, "war_icon", "300910", false, true, fixed<"-IG-">};
const State kTeamRallyMember{is<&MQ::isTeamRallyByMember>, "armies_icon", "300910", false, true, fixed<"-IGB">};
const State kTeamAttack{is<&MQ::isTeamAttack>, "war_icon", "300905", true, true, teamAttackButtons};
const State kTeamAttackReturning{is<&MQ::isTeamAttackReturning>, "recall_icon", "300904", true, false, fixed<"-IGB">};
const State kMarchErrorReturning{isMarchError, "recall_icon", "300904", true, false, fixed<"-IGB">};

}  // namespace

MarchQueueItemWidget* MarchQueueItemWidget::create() { return createNoThrow<MarchQueueItemWidget>(); }

bool MarchQueueItemWidget::init() {
    addPoolWidget(this, &poolWidgets_, rootWidget, kMarchQueueItemLayout);
    // The later methods reach their widgets through the root, so without the layout the row
    // refuses to be created.
    if (!VERIFY(rootWidget)) return false;
    ui_ = rootWidget;
    // Stays hidden until updateProgress finds a march that has progress to show.
    game::ui::hide(rootWidget, "Panel_progressbar");
    setContentSize(rootWidget->getContentSize());
    scheduleUpdate();
    return true;
}

void MarchQueueItemWidget::addButtonInfo(ButtonType type, const std::string& caption,
                                         std::function<void(int32_t)> callback) {
    // The button pointer starts out null and is set by initButtons. Registering a type again
    // replaces its caption and callback.
    buttonInfos[type] = MarchQueueButtonInfo{type, caption, nullptr, std::move(callback)};
}

void MarchQueueItemWidget::initButtons(const ButtonPlaces& places) {
    // Forgets the buttons of the previous state. onClick skips a null button, so an action that is
    // no longer offered cannot be triggered through an old pointer.
    for (auto& [type, info] : buttonInfos) info.button = nullptr;
    // All four are hidden first, and those the state uses are shown again below.
    for (int32_t position = 1; position <= 4; ++position) game::ui::hide(rootWidget, buttonName(position));
    for (const auto& [type, position] : places) {
        const auto info = buttonInfos.find(type);
        // A type that was never registered has no caption or callback, so its button stays hidden.
        if (info == buttonInfos.end()) continue;
        engine::Button* button = ui_get_child_button(rootWidget, buttonName(position));
        if (!VERIFY(button)) continue;
        info->second.button = button;
        button->setVisible(true);
        button->setTitleFontSize(kMarchQueueItemButtonFontSize);
        game::ui::setButtonText(button, info->second.caption);
    }
}

void MarchQueueItemWidget::updateMarchQueue(MarchQueue* march) {
    // A null or idle march leaves the row as it was, marchId included.
    if (!march || !march->isBusy()) return;
    if (buttonInfos.empty()) {
        // Indexed by the value of ButtonType, so this order must match the enum: fall back 0, go
        // to 1, boost 2, go home 3, cancel 4, info 5.
        const std::function<void(int32_t)>* callbacks[] = {&fallbackCallback, &goToCallback,   &showBoostCallback,
                                                           &goHomeCallback,   &cancelCallback, &infoCallback};
        for (const auto& [type, caption] : kCaptions) {
            const auto& callback = *callbacks[static_cast<int32_t>(type)];
            // Captures a reference to the widget's callback rather than a copy, so one that is set
            // or changed after this registration is still the one called. An empty callback is
            // ignored.
            addButtonInfo(type, caption, [&callback](int32_t id) {
                if (callback) callback(id);
            });
        }
    }
    // Set before the states are tried; update and onClick rely on it.
    marchId = march->getId();
    // The order of these calls decides the outcome when several states hold, since the last one
    // that does leaves its icon, texts and buttons. If none holds, the row keeps its former look.
    updateScout(march);
    updateScoutReturning(march);
    udpateGather(march);
    updateCollecting(march);
    updateGatherReturning(march);
    updateCamp(march);
    updateCamping(march);
    updateCampReturing(march);
    updateAttack(march);
    updateAttackReturning(march);
    updateTrade(march);
    updateTradeReturning(march);
    updateReinfore(march);
    updateReinforing(march);
    updateReinforeReturning(march);
    updateHeroReleaseReturning(march);
    updateTeamRalliedLeader(march);
    updateTeamRalliedMember(march);
    updateTeamRallyMember(march);
    updateTeamAttack(march);
    updateTeamAttackReturning(march);
    updateMarchErrorReturning(march);
}

void MarchQueueItemWidget::applyState(MarchQueue* march, const RowState& state) {
    // Most calls end here, as each step offers the march to a state that may not hold.
    if (!march || !state.holds(*march)) return;
    // The hero's head stands beside the state's icon when the march leads one; the texts move over for it.
    const bool hero = state.hero && march->getGeneral() != 0;
    if (engine::Widget* icons = child("Panel_icon1"); VERIFY(icons)) {
        fill(icons,
             {Fill::image("Image_2", state.icon), Fill::shown("Image_player", hero), Fill::shown("Image_kuang", hero)});
        // The portrait is looked up just when it is shown.
        if (hero) fill(icons, {Fill::image("Image_player", General::getGeneralIcon(march->getHead()))});
    }
    if (engine::Widget* font = child("Panel_font"); VERIFY(font)) {
        font->setPositionX(hero ? kFontXWithHero : kFontXWithoutHero);
    }

    const std::string owner = ui_get_string_with_arg_1("300912", march->getNickname());
    // Uses the server number meant for display, then the x and y of the destination.
    const std::string target =
        ui_get_string_with_arg_3("300914", std::to_string(marchQueueItemShownServerId(march->getEndServerId())),
                                 std::to_string(march->getEndX()), std::to_string(march->getEndY()));
    // With troops the four labels read title, troop count, owner and target. Without them owner
    // and target each move up one label and the fourth is hidden, so no gap is left.
    if (state.troops) {
        fill({Fill::key("Label_20", state.title),
              Fill::text("Label_21",
                         ui_get_string_with_arg_1("300911", toThousandSeparatorString(march->getTroopsCount()))),
              Fill::text("Label_22", owner), Fill::text("Label_23", target)});
    } else {
        fill({Fill::key("Label_20", state.title), Fill::text("Label_21", owner), Fill::text("Label_22", target),
              Fill::hidden("Label_23")});
    }
    // Asks the state for its code with the march at hand, so the same state can give different
    // buttons for different marches.
    initButtons(placesOf(state.buttons(*march)));
}

// This method and those after it each bind one state to applyState, so each can be called by
// itself and does nothing when its state does not hold.
void MarchQueueItemWidget::updateScout(MarchQueue* march) { applyState(march, kScout); }
void MarchQueueItemWidget::updateScoutReturning(MarchQueue* march) { applyState(march, kScoutReturning); }
void MarchQueueItemWidget::udpateGather(MarchQueue* march) { applyState(march, kGather); }
void MarchQueueItemWidget::updateCollecting(MarchQueue* march) { applyState(march, kCollecting); }
void MarchQueueItemWidget::updateGatherReturning(MarchQueue* march) { applyState(march, kGatherReturning); }
void MarchQueueItemWidget::updateCamp(MarchQueue* march) { applyState(march, kCamp); }
void MarchQueueItemWidget::updateCamping(MarchQueue* march) { applyState(march, kCamping); }
void MarchQueueItemWidget::updateCampReturing(MarchQueue* march) { applyState(march, kCampReturning); }
void MarchQueueItemWidget::updateAttack(MarchQueue* march) { applyState(march, kMarchQueueItemAttack); }
void MarchQueueItemWidget::updateAttackReturning(MarchQueue* march) { applyState(march, kAttackReturning); }
void MarchQueueItemWidget::updateTrade(MarchQueue* march) { applyState(march, kTrade); }
void MarchQueueItemWidget::updateTradeReturning(MarchQueue* march) { applyState(march, kTradeReturning); }
void MarchQueueItemWidget::updateReinfore(MarchQueue* march) { applyState(march, kReinforce); }
void MarchQueueItemWidget::updateReinforing(MarchQueue* march) { applyState(march, kReinforcing); }
void MarchQueueItemWidget::updateReinforeReturning(MarchQueue* march) { applyState(march, kReinforceReturning); }
void MarchQueueItemWidget::updateHeroReleaseReturning(MarchQueue* march) { applyState(march, kHeroReleaseReturning); }
void MarchQueueItemWidget::updateTeamRalliedLeader(MarchQueue* march) { applyState(march, kTeamRalliedLeader); }
void MarchQueueItemWidget::updateTeamRalliedMember(MarchQueue* march) { applyState(march, kTeamRalliedMember); }
void MarchQueueItemWidget::updateTeamRallyMember(MarchQueue* march) { applyState(march, kTeamRallyMember); }
void MarchQueueItemWidget::updateTeamAttack(MarchQueue* march) { applyState(march, kTeamAttack); }
void MarchQueueItemWidget::updateTeamAttackReturning(MarchQueue* march) { applyState(march, kTeamAttackReturning); }
void MarchQueueItemWidget::updateMarchErrorReturning(MarchQueue* march) { applyState(march, kMarchErrorReturning); }

void MarchQueueItemWidget::update(float) {
    // Looked up by id on each frame instead of keeping a pointer, so the row never reaches for a
    // march that is gone. When the lookup finds nothing, the last progress stays on show.
    if (const std::shared_ptr<MarchQueue> march = GameUser::getInstance()->getMarchQueue(marchId)) {
        updateProgress(march.get());
    }
}

void MarchQueueItemWidget::updateProgress(MarchQueue* march) {
    if (!march) return;
    // These marches stand at their place, so the bar and its countdown are hidden; the panel comes
    // back as soon as none of the tests holds.
    if (march->isCamping() || march->isHelped() || march->isKingdomCityOccupying() || march->isWonderOccupying()) {
        game::ui::hide(rootWidget, "Panel_progressbar");
        return;
    }
    // A gathering march fills the green bar, every other the blue one; both show the resource they bring.
    const bool gathering = march->isGathering();
    const bool bringsResource = gathering || march->isCollecting();
    // Shows exactly one of the two bars and fills that one. A collecting march shows the resource
    // icon too but fills ProgressBar_1, since just gathering uses ProgressBar_2.
    fill({Fill::shown("Panel_progressbar"), Fill::shown("Image_zy", bringsResource),
          Fill::shown("ProgressBar_2", gathering), Fill::shown("ProgressBar_1", !gathering),
          Fill::percent(gathering ? "ProgressBar_2" : "ProgressBar_1", march->getCompletePercent()),
          Fill::text("Label_1", getTimestampDeviationString(march->getEndTime(), true))});
    if (bringsResource) {
        // The march's attachment names the resource through "rss_id". If no tier belongs to it,
        // the controller's small icon for the march is used instead.
        const auto tier =
            ResourceTierConfig::getResourceTierConfig(try_get_int_value(march->getAttachment(), "rss_id"));
        fill({Fill::image("Image_zy", tier ? tier->getIcon() : WorldController::getInstance()->getSmallIcon(*march))});
    }
}

bool MarchQueueItemWidget::onClick(engine::Touch* touch) {
    // Rejects taps outside the row before any button is tested.
    if (!ui_is_clicked(rootWidget, touch)) return false;
    for (const auto& [type, info] : buttonInfos) {
        // A button counts just while the current state has placed it and it has a callback. The
        // first hit ends the search, so one tap triggers one action.
        if (info.button && info.callback && ui_button_is_clicked(info.button, touch)) {
            info.callback(marchId);
            return true;
        }
    }
    // A tap on the row beside its buttons is reported as not handled.
    return false;
}

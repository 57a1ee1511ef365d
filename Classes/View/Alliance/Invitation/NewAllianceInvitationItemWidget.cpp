/*
 * Fills one row of the recruiting lists with a player and passes taps on its buttons to the
 * callbacks its owner has set. An update call picks the kind, which then decides the layout, the
 * buttons shown and how onClick reads a touch. Both the member and the search paths meet in
 * showPlayer, which sets the kind before it builds or reuses the layout and fills it. A row can be
 * reused for another player, so an update also has to undo what the former use left, such as other
 * buttons.
 */
#include "Classes/View/Alliance/Invitation/NewAllianceInvitationItemWidget.h"

#include <array>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Alliance/AllianceInvitations.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Data/Chat/ContactData.h"
#include "Classes/View/Alliance/AllianceHeadlineWidget.h"
#include "Classes/View/Lord/Comment/UserCommentLayer.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Switches.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"

namespace {

// Used both when a portrait is set and when onExit reports the row closed, so the two must keep
// the same name.
constexpr char kInvitationRowName[] = "NewAllianceInvitationItemWidget";

struct InvitationButton {
    const char* name;
    const char* caption;
};
/// The buttons of each kind of row, by kind.
const std::array<std::vector<InvitationButton>, 6> kInvitationButtons{{
    {},
    {{"Button_11", "B100073"}},
    {{"Button_12", "B100135"}, {"Button_13", "B100085"}},
    {{"Button_10", "B100034"}},
    {{"Button_11", "B100090"}, {"Button_14", "B100132"}},
    {{"Button_11", "B100073"}},
}};
// Must name every button used in the table above: updatePlayer hides these first, and one left out
// would not be hidden when the row is reused for a kind without it.
constexpr const char* kInvitationAllButtons[] = {"Button_10", "Button_11", "Button_12", "Button_13", "Button_14"};

}  // namespace

NewAllianceInvitationItemWidget::~NewAllianceInvitationItemWidget() = default;

bool NewAllianceInvitationItemWidget::init() {
    if (!engine::Widget::init()) return false;
    setContentSize({kRowWidth, kRowHeight});
    return true;
}

void NewAllianceInvitationItemWidget::onExit() {
    ImageDownloadController::setCloseName(kInvitationRowName);
    recycleItem();
    recycleButton();
    UIWidget::onExit();
}

bool NewAllianceInvitationItemWidget::isNewSearch() const {
    return isNewJoinAllianceProcess() && (kind == kSearch || kind == kSuggested);
}

// The layout is picked from the kind on the first call and kept until recycleItem; later calls
// just show it again. kSearch and kSuggested share one layout, so a row can pass between them
// without a rebuild.
void NewAllianceInvitationItemWidget::initItem() {
    if (ui_) {
        ui_->setVisible(true);
        return;
    }
    createWidget(ui_, isNewSearch() ? kNewSearchLayout : kPlayerLayout);
    if (!VERIFY(ui_)) return;
    addChild(ui_);
    headline = AllianceHeadlineWidget::create(ui_get_child_text(ui_, "Label_8"), {0, 0}, {0, 0}, false);
    if (headline) addChild(headline);
}

// The headline is a child of the row and not of the layout, so it has to be removed by itself.
// Both pointers are cleared so that initItem starts afresh.
void NewAllianceInvitationItemWidget::recycleItem() {
    if (!ui_) return;
    if (headline) headline->removeFromParent();
    headline = nullptr;
    ui_->removeFromParent();
    ui_ = nullptr;
}

void NewAllianceInvitationItemWidget::recycleButton() { recycleWidget(&buttonLayout); }

// Puts the strip under the player: the layout is raised by the strip's height and the row is made
// high enough for both. With a strip 60 high and a layout 135 high, the player sits at y 60 and
// the row is 195 high.
void NewAllianceInvitationItemWidget::initButton() {
    if (buttonLayout) return;
    addPoolWidget(this, &poolWidgets_, buttonLayout, kButtonLayout);
    if (!VERIFY(buttonLayout)) return;
    game::ui::setButtonText(buttonLayout, "Button_5", "B100277");
    const float buttonHeight = buttonLayout->getContentSize().height;
    if (ui_) ui_->setPositionY(buttonHeight);
    setContentSize({kRowWidth, buttonHeight + (ui_ ? ui_->getContentSize().height : kRowHeight)});
}

template <class Record>
void NewAllianceInvitationItemWidget::updatePlayer(const Record& record, const std::string& name) {
    if (!ui_) return;
    fill({Fill::shown("Panel_15"), Fill::shown("Panel_17"), Fill::hidden("Panel_22")});
    for (const char* button : kInvitationAllButtons) fill({Fill::hidden(button)});
    // The kind indexes the table directly, so a new Kind needs an entry at its own number. For
    // kApplicant, 2, all five buttons are hidden first and then Button_12 and Button_13 get their
    // captions.
    for (const InvitationButton& button : kInvitationButtons[static_cast<size_t>(kind)])
        fill({Fill::key(button.name, button.caption)});
    // A name that would leave the portraits' folder is no portrait: the lord's head shows instead.
    if (!game::ui::setCustomHead(ui_, "Image_7", record.getCustomHead(), kInvitationRowName))
        game::ui::setPlayerHead(ui_, "Image_7", record.getHead(), "");
    // The border follows the lord's head even when a custom portrait is shown.
    game::ui::setPlayerBorder(ui_, "Image_face_kuang", record.getHead(), "");
    if (headline) headline->setText(record.getHeadlines());
    fill({Fill::text("Label_9", name),
          Fill::text("Label_10", toThousandSeparatorString(static_cast<long long>(record.getPower()))),
          Fill::text("Label_11", toThousandSeparatorString(static_cast<long long>(record.getKills())))});
}

template <class Record>
void NewAllianceInvitationItemWidget::showPlayer(Kind rowKind, const std::string& text, const Record& record,
                                                 const std::string& name) {
    // Set before initItem and updatePlayer, which read it to choose the layout and the buttons.
    kind = rowKind;
    searchText = text;
    initItem();
    setVisible(true);
    if (ui_) ui_->setDataId(record.getUserId());
    updatePlayer(record, name);
    setContentSize({kRowWidth, kRowHeight});
}

template <class Record>
void NewAllianceInvitationItemWidget::showMember(Kind rowKind, const Record& member) {
    showPlayer(rowKind, "", member, tr(member.getNickname()));
    setDataIndex(member.getId());
    if (ui_) ui_->setDataIndex(member.getId());
    recycleButton();
}

void NewAllianceInvitationItemWidget::showFound(Kind rowKind, const std::string& text, const UserSearchResult& result) {
    showPlayer(rowKind, text, result, taggedName(result.getAllianceShortName(), result.getNickname()));
    setDataId(result.getUserId());
}

void NewAllianceInvitationItemWidget::updateItem(const AllianceApplicant& applicant) {
    showMember(kApplicant, applicant);
}

void NewAllianceInvitationItemWidget::updateItem(const AllianceInvited& invited) { showMember(kInvited, invited); }

void NewAllianceInvitationItemWidget::updateItem(const UserSearchResult& result, const std::string& text, int32_t index,
                                                 int32_t count) {
    // An empty search text in the new join process means that the list holds suggestions and not
    // hits.
    showFound(isNewJoinAllianceProcess() && text.empty() ? kSuggested : kSearch, text, result);
    if (isNewSearch() && ui_) fill({Fill::text("Label_20", tr("137300", std::to_string(result.getLevel())))});
    fill({Fill::bright("Button_11", result.canInvited())});
    // Just the last suggestion carries the strip: of 10 players that is index 9. A row that had it
    // before and is not last now gives it back and drops its layout to y 0.
    if (index == count - 1 && kind == kSuggested) {
        initButton();
    } else {
        recycleButton();
        if (ui_) ui_->setPositionY(0);
    }
}

void NewAllianceInvitationItemWidget::updateSettingSearchItem(const UserSearchResult& result) {
    showFound(kSettingSearch, "", result);
    recycleButton();
}

void NewAllianceInvitationItemWidget::showLordPage(const std::string& userId) {
    logClick("headBtn_click");
    // TODO(NewLordInfoLayer): scene->getNewLordInfoLayer()->updateLordInfo(userId); scene->showNewLordInfoLayer();
    (void)userId;
}

// The kind decides which buttons are tried, but a touch anywhere on the player or the strip counts
// as taken, so a tap between buttons still returns true.
bool NewAllianceInvitationItemWidget::onClick(engine::Touch* touch) {
    const bool onPlayer = ui_ && ui_is_clicked(ui_, touch);
    const bool onButtons = buttonLayout && ui_is_clicked(buttonLayout, touch);
    if (!onPlayer && !onButtons) return false;
    const std::string uid = ui_ ? ui_->getDataId() : "";
    const auto call = [this](const Callback& callback) {
        if (callback) callback(this);
    };
    const ClickLine head{"Image_7", "", [&] { showLordPage(uid); }};
    switch (kind) {
        case kSearch:
        case kSuggested:
            if (onClicks(touch, {{"Button_11", "inviteBtn_click", [&] { call(onInvite); }}, head})) return true;
            // The strip belongs to no single player, so its button sends a notification instead of
            // calling back with the row.
            if (buttonLayout && isNewJoinAllianceProcess() &&
                onClicks(buttonLayout, touch, {{"Button_5", "otherPlayersBtn_click", [] {
                                                    notify(note::kUiPossibleInvitePlayersListReset);
                                                }}}))
                return true;
            break;
        case kApplicant:
            onClicks(touch, {{"Button_12", "acceptBtn_click", [&] { call(onAccept); }},
                             {"Button_13", "refuseBtn_click", [&] { call(onRefuse); }},
                             head});
            break;
        case kInvited:
            onClicks(touch, {{"Button_10", "cancelInviteBtn_click", [&] { call(onCancelInvitation); }}, head});
            break;
        case kSettingSearch:
            // Here the row acts by itself, without callbacks, on the user id that showFound stored
            // on it.
            onClicks(touch, {{"Button_11", "", [&] { showLordPage(getDataId()); }},
                             {"Button_14", "commentBtn_click", [&] { showUserCommentBoard(getDataId()); }}});
            break;
        default: break;
    }
    return true;
}

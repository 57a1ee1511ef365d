/*
 * Draws the rows of the blacklists and of the search that adds to them, and the tab bar these
 * screens share. Each updateBlacklist() first stores the id that the button's action will need,
 * then makes sure the row has a visible layout, and lets the matching updateItem() fill it. That
 * picks the panel, sets the button's caption and look, and leaves the rest to one template for
 * players and one for alliances. A tap on the button hands the row itself to clickAction, whose
 * owner reads the id back from it.
 */
#include "Classes/View/Alliance/Manage/Blacklist/AllianceBlacklistItemWidget.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Controller/ImageDownloadController.h"
#include "Classes/Data/Alliance/AllianceData.h"
#include "Classes/Data/Alliance/AlliancePages.h"
#include "Classes/Data/Alliance/AllianceRecords.h"
#include "Classes/Data/Chat/ContactData.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

constexpr char kBlacklistTabLayout[] = "new/league_main_07_league_war01_1";
constexpr float kBlacklistTabRoom = 100;
// showPanel() goes through this list to hide the panels it does not want, so a panel missing here
// would stay as it was.
constexpr const char* kBlacklistPanels[] = {"Panel_9", "Panel_10", "Panel_11"};

}  // namespace

void addBlacklistTabBar(TouchChainMiddleLayer* screen, std::vector<engine::Widget*>* pool, engine::Widget*& background,
                        engine::Widget*& bar) {
    const engine::Size size = game::ui::visibleSize();
    game::ui::addPanelFrame(screen, background, size);
    // The bar's position lies 100 points under the resource menu: on a screen 1136 high with a
    // menu of 100, that is 1136 - 100 - 100 = 936.
    addPoolWidget(screen, pool, bar, kBlacklistTabLayout,
                  {0, size.height - getUIResourceMenuHeight() - kBlacklistTabRoom});
    if (!VERIFY(bar)) return;
    game::ui::fill(bar, {Fill::hidden("Image_13"), Fill::hidden("Label_15"), Fill::hidden("Image_15"),
                         Fill::hidden("Label_17"), Fill::key("Label_14", "136300"), Fill::key("Label_16", "136301")});
}

void markBlacklistTab(engine::Widget* bar, bool users) {
    // The two pictures change roles between the tabs. With users selected, Panel_10 shows Image_5
    // and Panel_11 shows Image_6; otherwise it is the reverse, so both panels are set each time.
    game::ui::fill(ui_get_child_widget(bar, "Panel_10"),
                   {Fill::shown("Image_5", users), Fill::shown("Image_6", !users)});
    game::ui::fill(ui_get_child_widget(bar, "Panel_11"),
                   {Fill::shown("Image_5", !users), Fill::shown("Image_6", users)});
}

bool AllianceBlacklistItemWidget::init() {
    if (!engine::Widget::init()) return false;
    setContentSize({kRowWidth, kRowHeight});
    return true;
}

void AllianceBlacklistItemWidget::onExit() {
    ImageDownloadController::setCloseName(kRowName);
    // Lit again while the row still has its layout, so that a dark button does not go along with a
    // layout that is used again.
    if (ui_) fill({Fill::bright("Button_4", true)});
    UIWidget::onExit();
}

// Callers allow for null: setButtonBright() then does nothing, and the blacklist starts no
// removal.
engine::Widget* AllianceBlacklistItemWidget::getButton() const { return ui_get_child_widget(ui_, "Button_4"); }

void AllianceBlacklistItemWidget::initItem() {
    setContentSize({kRowWidth, kRowHeight});
    // A reused row keeps its layout. The old texts are not cleared here, because the caller fills
    // the row right afterwards.
    if (ui_) {
        ui_->setVisible(true);
        return;
    }
    addPoolWidget(this, &poolWidgets_, ui_, kRowLayout);
    if (ui_) fill({Fill::bright("Button_4", true)});
}

void AllianceBlacklistItemWidget::setButtonBright(bool bright) {
    if (getButton()) fill({Fill::bright("Button_4", bright)});
}

void AllianceBlacklistItemWidget::showPanel(engine::Widget* layout, const char* panel, const char* caption) {
    // Compares the characters and not the pointers, since equal literals need not share an
    // address. For Panel_10, the second panel is shown and the other two are hidden.
    for (const char* each : kBlacklistPanels) fill(layout, {Fill::shown(each, std::string_view(each) == panel)});
    fill(layout, {Fill::key("Button_4", caption)});
}

// Serves blacklist entries and search results alike through getters of the same names; another
// type needs the same head, power, nickname and alliance getters.
template <class Player>
void AllianceBlacklistItemWidget::fillPlayer(engine::Widget* layout, const Player& player) {
    engine::Widget* panel = ui_get_child_widget(layout, "Panel_9");
    if (!VERIFY(panel)) return;
    // A name that would leave the portraits' folder is no portrait: the lord's head shows instead.
    if (!game::ui::setCustomHead(panel, "Image_3", player.getCustomHead(), kRowName))
        game::ui::setPlayerHead(panel, "Image_3", player.getHead());
    game::ui::setPlayerBorder(panel, "Image_face_kuang", player.getHead());
    fill(panel, {Fill::text("Label_6", toThousandSeparatorString(static_cast<long>(player.getPower()))),
                 Fill::text("Label_7", taggedName(player.getAllianceShortName(), player.getNickname()))});
}

// Takes a blacklist entry or the alliance's own data, which share the getters used here.
template <class Alliance>
void AllianceBlacklistItemWidget::fillAlliance(engine::Widget* layout, const Alliance& alliance) {
    engine::Widget* panel = ui_get_child_widget(layout, "Panel_10");
    if (!VERIFY(panel)) return;
    updateAllianceFlag(panel, "Image_11", alliance.getFlagShape(), "Image_12", alliance.getFlagColor(), "Image_13",
                       alliance.getFlagIcon());
    fill(panel, {Fill::text("Label_8", taggedName(alliance.getShortName(), alliance.getName()))});
    ui_set_text_with_arg_1(panel, "Label_9", "135045", alliance.getLeaderName());
}

// A row of the lists may have waited on an earlier removal: the button is lit for its new entry.
void AllianceBlacklistItemWidget::updateItem(engine::Widget* layout, const AllianceUserBlackList& entry) {
    showPanel(layout, "Panel_9", "B100154");
    setButtonBright(true);
    fillPlayer(layout, entry);
}

void AllianceBlacklistItemWidget::updateItem(engine::Widget* layout, const AllianceBlackList& entry) {
    showPanel(layout, "Panel_10", "B100154");
    setButtonBright(true);
    fillAlliance(layout, entry);
}

void AllianceBlacklistItemWidget::updateItem(engine::Widget* layout, const UserSearchResult& result) {
    showPanel(layout, "Panel_9", "B100173");
    // A user who cannot be blocked is still listed, but with a dark button.
    setButtonBright(result.canBlock());
    fillPlayer(layout, result);
}

void AllianceBlacklistItemWidget::updateItem(engine::Widget* layout, const AllianceData& alliance) {
    showPanel(layout, "Panel_10", "B100173");
    // An id of 1 or more means the alliance is already on the list: 0 lights the button, 7 leaves
    // it dark.
    setButtonBright(alliance.getBlackId() < 1);
    fillAlliance(layout, alliance);
}

void AllianceBlacklistItemWidget::updateBlacklist(const AllianceUserBlackList& entry) {
    // The removal reads this id back from the row and sends it to the server, so it must be set
    // anew whenever the row gets another entry.
    setDataIndex(entry.getId());
    initItem();
    setVisible(true);
    if (ui_) updateItem(ui_, entry);
}

void AllianceBlacklistItemWidget::updateBlacklist(const AllianceBlackList& entry) {
    setDataIndex(entry.getId());
    initItem();
    setVisible(true);
    if (ui_) updateItem(ui_, entry);
}

void AllianceBlacklistItemWidget::updateBlacklist(const UserSearchResult& result) {
    setDataId(result.getUserId());
    initItem();
    setVisible(true);
    if (ui_) updateItem(ui_, result);
}

void AllianceBlacklistItemWidget::updateBlacklist(const AllianceData& alliance) {
    setDataId(alliance.getId());
    initItem();
    setVisible(true);
    if (ui_) updateItem(ui_, alliance);
}

// Only a lit button takes the tap: a dark one waits for its answer or names an entry already on the list.
bool AllianceBlacklistItemWidget::onClick(engine::Touch* touch) {
    // A tap on the row beside its button is passed on.
    if (!ui_ || !ui_is_clicked(ui_, touch) || !ui_child_button_is_clicked(ui_, "Button_4", touch)) return false;
    if (clickAction) {
        // The action gets the row and may refill it or set another clickAction, so it runs from a
        // copy that such a change cannot destroy.
        const ClickAction action = clickAction;
        action(this);
    }
    // The tap is used up even when no action is set.
    return true;
}

/*
 * Asks the player to confirm giving or taking a kingdom title and sends the request on a yes. Both
 * windows share the layout, the question text and the two button tests of their base class.
 * showWindow must come first, since it stores the records from which onClickAndClose later builds
 * the request. onClickAndClose returns true once the window is answered, without waiting for the
 * server, and false for a tap elsewhere.
 */
#include "Classes/View/World/KingdomCity/WorldGrantKingdomTitleWindow.h"

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/World/WorldConfigManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/View/Toolkit/Widgets.h"

// ---- The question
// ----------------------------------------------------------------------------------------------------

bool KingdomTitleQuestionWindow::init() {
    if (!engine::Widget::init()) return false;
    engine::Widget* root = loadLayout(this, kLayout);
    if (!root) return false;
    fill({Fill::hidden("Button_bookmark"), Fill::hidden("Label_2"), Fill::hidden("Label_3"), Fill::shown("Label_1"),
          Fill::key("Label_table", "A10005"), Fill::key("Button_1", "B100034"), Fill::key("Button_2", "B100033")});
    setContentSize(root->getContentSize());
    return true;
}

// Both names are put in as they come, so a title's name, which is a text key, must go through tr
// before it is passed here.
void KingdomTitleQuestionWindow::ask(const std::string& key, const std::string& first, const std::string& second) {
    fill({Fill::text("Label_1", tr(key, first, second))});
}

bool KingdomTitleQuestionWindow::closes(engine::Touch* touch) const {
    return ui_ && (ui_child_is_clicked(ui_, "Button_close", touch) || ui_child_is_clicked(ui_, "Button_1", touch));
}

bool KingdomTitleQuestionWindow::confirms(engine::Touch* touch) const {
    return ui_ && ui_child_is_clicked(ui_, "Button_2", touch);
}

// ---- Bestowing
// -------------------------------------------------------------------------------------------------------

void WorldGrantKingdomTitleWindow::showWindow(const KingdomCityTitleInfo& held, const KingdomCityTitleInfo& player) {
    current = held;
    chosen = player;
    // A holder's uid decides the question: if the title is taken, the two lords are named; if it
    // is free, the title and the new lord are. A title without a config leaves the label as it
    // was.
    if (!current.holderUid.empty()) {
        ask("A40014", current.holderDisplay(), chosen.holderDisplay());
    } else if (const auto desc = WorldConfigManager::getInstance()->getKingdomWarTitleDesc(chosen.titleId)) {
        ask("A40013", tr(desc->getName()), chosen.holderDisplay());
    }
}

bool WorldGrantKingdomTitleWindow::onClickAndClose(engine::Touch* touch) {
    // Closing counts as a no: Button_close and Button_1 both end here, and nothing is sent.
    if (closes(touch)) {
        logClick("cancelBtn_click");
        return true;
    }
    if (!confirms(touch)) return false;
    logClick("grantBtn_click");
    // The title belongs to the row's kingdom, not to the kingdom of the lord's city.
    WorldManager::getInstance()->doSetKingdomTitle(chosen.kingdomServerId, chosen.holderUid, chosen.titleId);
    return true;
}

// ---- Revoking
// --------------------------------------------------------------------------------------------------------

void WorldRevokeKingdomTitleWindow::showWindow(const KingdomCityTitleInfo& held) {
    current = held;
    if (const auto desc = WorldConfigManager::getInstance()->getKingdomWarTitleDesc(current.titleId)) {
        ask("A40015", current.holderDisplay(), tr(desc->getName()));
    }
}

bool WorldRevokeKingdomTitleWindow::onClickAndClose(engine::Touch* touch) {
    if (closes(touch)) {
        logClick("cancelBtn_click");
        return true;
    }
    if (!confirms(touch)) return false;
    logClick("revokeBtn_click");
    // Names the kingdom and the holder but not the title, unlike the granting request, which
    // carries the title's id as well.
    WorldManager::getInstance()->doUnSetKingdomTitle(current.kingdomServerId, current.holderUid);
    return true;
}

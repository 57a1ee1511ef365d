/*
 * Draws the kingdom's score panel and words the king's name for the screens that share them. A
 * screen calls addScorePanel once to get the panel, hidden and empty, then showScore whenever the
 * score may have changed, and passes its taps to clickedScoreHelp. The panel lives in the caller's
 * slot; the score itself is read from WorldDataManager at each showScore.
 */
#include "Classes/View/World/KingdomCity/KingdomScorePanel.h"

#include <algorithm>
#include <cmath>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/World/KingdomRecords.h"
#include "Classes/Data/World/WorldDataManager.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Engine/Widgets/Widget.h"

namespace game::kingdom {

namespace {
using game::ui::Fill;
constexpr int32_t kScorePanelZOrder = 500;
}  // namespace

// Cuts the fraction and keeps the result within 0 to 100: 2 of 3 gives 66, 150 of 100 gives 100,
// and -5 of 100 gives 0.
int32_t wholePercent(int64_t value, int64_t maximum) {
    if (maximum <= 0) return 0;
    // In single precision, as the bars of the kingdom have always been drawn: 29 of 100 fills 29, not 28.
    const float share = static_cast<float>(value) / static_cast<float>(maximum) * 100.0F;
    return static_cast<int32_t>(std::clamp(std::trunc(share), 0.0F, 100.0F));
}

engine::Widget* addScorePanel(engine::Node* parent, engine::Widget*& slot, engine::Vec2 topLeft) {
    addWidget(parent, slot, kScorePanelLayout, topLeft);
    if (!slot) return nullptr;
    slot->setAnchorPoint(engine::anchors::kTopLeft);
    slot->setPosition(topLeft);
    slot->setLocalZOrder(kScorePanelZOrder);
    game::ui::fill(slot, {Fill::percent("ProgressBar_8", 0)});
    slot->setVisible(false);
    return slot;
}

void showScore(engine::Widget* panel) {
    if (!panel) return;
    const WorldDataManager* world = WorldDataManager::getInstance();
    const int32_t score = world->getKingdomScore();
    const int32_t maximum = world->getKingdomScoreMax();
    panel->setVisible(true);
    // The bar is clamped but the text is not: a score of 150 against 100 shows a full bar with
    // both numbers as they are.
    game::ui::fill(panel, {Fill::percent("ProgressBar_8", static_cast<float>(wholePercent(score, maximum))),
                           Fill::text("Label_7", tr("302801", score, maximum))});
}

bool clickedScoreHelp(engine::Widget* panel, const engine::Touch* touch, const std::string& text) {
    // A hidden panel takes no taps, so its help can't open before showScore has run.
    if (!panel || !panel->isVisible() || !ui_child_is_clicked(panel, "Button_12", touch)) return false;
    WindowController::getInstance()->showAlertWindow("W10026", text);
    return true;
}

std::string kingName(const std::string& alliance, const std::string& nickname) {
    // With alliance "ABC" and nickname "Leo" the text gets "(ABC)Leo"; with both empty it gets the
    // text of "302822".
    if (!alliance.empty()) return tr("302821", "(" + alliance + ")" + nickname);
    if (!nickname.empty()) return tr("302821", nickname);
    return tr("302821", tr("302822"));
}

// Refuses both kinds of slash and two dots in a row anywhere in the name: "king_1.png" passes,
// while "../king.png" and even "king..png" do not.
bool isSafeCustomHead(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace game::kingdom

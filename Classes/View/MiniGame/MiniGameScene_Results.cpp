// The result interface of the puzzle scene: the victory, defeat and record panels, the finish reply that fills them,
// the rank reply that opens the ranking, and the share of a result to the alliance chat.

#include <cmath>
#include <cstdlib>

#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/View/MiniGame/MiniGameRankLayer.h"
#include "Classes/View/MiniGame/MiniGameRankRows.h"
#include "Classes/View/MiniGame/MiniGameScene.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Classes/View/Widget/RequestingSprite.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::minigame::formatted;
using game::minigame::passTimeText;
using game::minigame::TimeStyle;
using game::ui::Fill;

// Child order of the result root in the scene, above the units, which are placed at 300 at most,
// and the impact effects at 150.
constexpr int32_t kResultsRootOrder = 9999;
/// Results within this many places may be shared.
constexpr int32_t kSharedPlaces = 100;
/// A result is shared at most once in this time, in milliseconds.
constexpr int64_t kShareInterval = 30000;
constexpr int32_t kAllianceChannel = 1;
constexpr int32_t kResultToastStyle = 2;
constexpr char kPlayerHeaderLayout[] = "ui/new/interface_new_06_1.csb";
/// The one sheet of the shipped glow behind the victory page.
constexpr char kVictoryGlowSheet[] = "ui/new/ui_guangxiao_010.png";

// The templates nest: a time goes into its own markup, that into a text looked up by key, and the
// finished text into the line's markup. Inner strings are passed as arguments and not as formats,
// so the percent sign in "45%" is printed as it stands.
constexpr char kTimeMarkup[] = "<font size='26' color='#e1ce4e' face='Verdana.ttf'><b>%s</b></font>";
constexpr char kSlowerMarkup[] = "<font size='16' color='#ff2020' face='Verdana.ttf'> +%s</font>";
constexpr char kFasterMarkup[] = "<font size='16' color='#6de14e' face='Verdana.ttf'> -%s</font>";
constexpr char kBestMarkup[] = "<font size='18' color='#e1ce4e' face='Verdana.ttf'><b>%s</b></font>";
constexpr char kLineMarkup[] = "<font size='18' color='#e1ce4e' face='Verdana.ttf'>%s %s</font>";
constexpr char kShareLineMarkup[] = "<font size='20' color='#e1ce4e' face='Verdana.ttf'>%s</font>";
constexpr char kVictoryShareMarkup[] = "<font size='24' color='#ededed' face='Verdana.ttf'><b> %s </b></font>";
constexpr char kRecordShareMarkup[] = "<font size='24' color='#ff8b0f' face='Verdana.ttf'> %s </font>";
constexpr char kRecordPlaceMarkup[] = "<font size='22' color='#ff8b0f' face='Verdana.ttf'> %d </font>";

std::string resultText(const std::string& key, std::vector<std::string> arguments) {
    return game::ui::getText(key, arguments);
}

// Without lord info the name is empty, and the share text is still built around it.
std::string lordNickname() {
    const auto lord = GameUser::getInstance()->getLordInfo();
    return lord ? lord->getNickname() : "";
}

/// The percentile of the result panels: a ranking of nobody counts as none.
std::string resultPercentText(int32_t rank, int32_t total) {
    // The doubled sign prints a single percent sign: a percentile of 45 reads "45%", an empty one
    // "0%".
    return formatted("%d%%", game::minigame::percentile(rank, total).value_or(0));
}

void showResultToast(const std::string& key) {
    UIManager::getInstance()->showInfo("", game::ui::getText(key), "", kResultToastStyle);
}

}  // namespace

// Builds the result interface hidden. Visibility has two levels: openVictoryPanel shows or hides
// the root, while setDeath and onGetRewardOK choose which panel stands on it. A layout that does
// not load ends the building at that point, so the other methods test the panels before they use
// them.
void MiniGameScene::initVictoryPanel() {
    const engine::Size size = getContentSize();
    const float W = size.width;
    const float H = size.height;
    resultRoot = engine::Widget::create();
    resultRoot->setContentSize(size);
    resultRoot->setAnchorPoint({0.5F, 0.5F});
    resultRoot->setPosition({W / 2, H / 2});
    resultRoot->setLocalZOrder(kResultsRootOrder);
    resultRoot->setVisible(false);
    addChild(resultRoot);

    addWidget(resultRoot, victoryPanel, "new/Popup_window_Level1_1");
    if (!VERIFY(victoryPanel)) return;
    victoryPanel->setAnchorPoint({0.5F, 0.5F});
    victoryPanel->setPosition({W / 2, H / 2});
    victoryPanel->setVisible(false);
    // The glow's sheet is read on the helper threads rather than in the scene's first frame: it only shows once the
    // stage has been played.
    if (VERIFY(ui_get_child_widget(victoryPanel, "Panel_1"))) {
        // The sheet may arrive before or after the result opens. Both moments call addVictoryGlow,
        // which makes the glow only if there is none yet.
        engine::TextureCache::getInstance()->addImageAsync(
            kVictoryGlowSheet, [this](engine::Texture*) { addVictoryGlow(); }, this);
    }
    game::ui::fill(victoryPanel, {Fill::hidden("Button_1"), Fill::hidden("Label_1"), Fill::hidden("Label_2"),
                                  Fill::shown("Panel_group2"), Fill::key("Button_2", "B100360"),
                                  Fill::key("Button_3", "B100033"), Fill::key("Button_4", "B100338"),
                                  Fill::key("Button_5", "N600414"), Fill::key("Label_3", "208113")});
    engine::Widget* group = ui_get_child_widget(victoryPanel, "Panel_group2");
    for (const char* name : {"Panel_3", "Panel_4"}) {
        // onGetRewardOK finds these rich texts by the names made here, "Panel_3_richText" and
        // "Panel_4_richText", so both places have to change together.
        game::minigame::addRichTextOver(group, ui_get_child_widget(group, name), std::string(name) + "_richText");
    }

    addWidget(resultRoot, recordPanel, "new/Popup_window_Level2_1");
    if (!VERIFY(recordPanel)) return;
    recordPanel->setAnchorPoint({0.5F, 0.5F});
    recordPanel->setPosition({W / 2, H / 2});
    recordPanel->setVisible(false);
    game::ui::fill(recordPanel, {Fill::shown("Panel_5"), Fill::hidden("Label_4"), Fill::hidden("Label_53"),
                                 Fill::key("Button_1", "B100338"), Fill::key("Button_2", "N600414")});
    engine::Widget* record = ui_get_child_widget(recordPanel, "Panel_5");
    for (const char* name : {"Panel_6", "Panel_7"}) {
        game::minigame::addRichTextOver(record, ui_get_child_widget(record, name), std::string(name) + "_richText");
    }

    // The record panel's header carries the share button, at the top of the screen.
    engine::Widget* header = engine::LayoutReader::getInstance()->read(kPlayerHeaderLayout);
    // Both panels are complete by now, so a missing header still leaves a working result.
    if (!VERIFY(header)) return;
    const float y = recordPanel->getPositionY();
    const float h = recordPanel->getContentSize().height;
    // The position is in the panel's own coordinates, where the top of the screen lies at H - y +
    // h / 2 because the panel is anchored at its centre. With H 1136, y 568 and h 800 that is 968,
    // and a header 100 high goes to 868.
    header->setPosition({0, H - y + h / 2 - header->getContentSize().height});
    recordPanel->addChild(header);
    if (engine::Widget* panel = ui_get_child_widget(header, "Panel_1"); VERIFY(panel)) {
        // Everything is hidden before the fill below, so Panel_3 ends up shown even if it is one
        // of these children.
        for (engine::Node* node : panel->getChildren()) node->setVisible(false);
    }
    game::ui::fill(header, {Fill::shown("Panel_3")});
}

// Safe to call repeatedly: an existing glow or a missing panel leaves no page to work on. If the
// armature cannot be made, victoryGlow stays null and the next call tries again.
void MiniGameScene::addVictoryGlow() {
    engine::Widget* page = victoryGlow || !victoryPanel ? nullptr : ui_get_child_widget(victoryPanel, "Panel_1");
    if (!page) return;
    const engine::Size pageSize = page->getContentSize();
    victoryGlow =
        game::ui::playArmature(page, ArmatureWidget::kRewardGlow, {pageSize.width * 0.5F, pageSize.height * 0.65F}, -1);
    if (victoryGlow) victoryGlow->setScale(1.3F);
}

// Opens or closes the result as a whole. The victory flag only switches between Panel_1 and
// Panel_2 inside victoryPanel; whether that panel or the record panel is visible is not decided
// here.
void MiniGameScene::openVictoryPanel(bool show, bool victory) {
    // While the finish request waits, its busy mark stands over the mask.
    if (show && victory && isBusy(this)) maskLayer->setVisible(true);
    // The mask above is set before this test, so a waiting finish request is covered even if the
    // panels were not built.
    if (!resultRoot || !victoryPanel) return;
    if (show) addVictoryGlow();
    resultRoot->setVisible(show);
    game::ui::fill(victoryPanel, {Fill::shown("Panel_1", victory), Fill::shown("Panel_2", !victory)});
    maskLayer->setVisible(show);
    // The top bar is the opposite of the result: hidden while it shows, back when it closes.
    showTopBar(!show);
}

// Fills the panels from the finish reply. setVictory sends the request at once but opens the
// result a second later, so the reply may come first; it then works on panels under a hidden root,
// and nothing appears early. The time shown is passTime as setVictory measured it, not a value
// from the reply.
void MiniGameScene::onGetRewardOK(engine::Payload payload) {
    if (!payload || !victoryPanel || !recordPanel) return;
    const ValueMap& params = paramsOf(payload);
    const int32_t rank = try_get_int_value(params, "my_rank");
    const int32_t total = try_get_int_value(params, "rank_total");
    const int32_t best = try_get_int_value(params, "best_pass_time");
    shareText = resultText("208119", {lordNickname(), stageNumber, std::to_string(rank), passTimeText(passTime)});
    const std::string percent = resultPercentText(rank, total);

    // The record panel needs both a place above the fourth and a time no worse than the best.
    // Second place with 61000 ms against a best of 58000 still gets the victory panel.
    if (rank >= 4 || best < passTime) {
        recordPanel->setVisible(false);
        victoryPanel->setVisible(true);
        const std::string time = formatted(kTimeMarkup, passTimeText(passTime).c_str());
        const std::string gap = passTimeText(std::abs(passTime - best));
        std::string line;
        // A time equal to the best also comes here, with a gap of zero and the best time beside
        // it. 55000 against 58000 takes the other branch, with a gap of 3000 and text 208112 in
        // place of the best time.
        if (passTime >= best) {
            const std::string timeLine = resultText("208111", {time, formatted(kSlowerMarkup, gap.c_str())});
            const std::string bestLine = resultText("208115", {formatted(kBestMarkup, passTimeText(best).c_str())});
            line = formatted(kLineMarkup, timeLine.c_str(), bestLine.c_str());
        } else {
            const std::string timeLine = resultText("208111", {time, formatted(kFasterMarkup, gap.c_str())});
            line = formatted(kLineMarkup, timeLine.c_str(), game::ui::getText("208112").c_str());
        }
        engine::Widget* group = ui_get_child_widget(victoryPanel, "Panel_group2");
        game::minigame::setRichText(group, "Panel_3_richText", line);
        game::minigame::setRichText(
            group, "Panel_4_richText",
            formatted(kShareLineMarkup,
                      resultText("208109", {formatted(kVictoryShareMarkup, percent.c_str())}).c_str()));
        return;
    }
    if (const auto found = params.find("rank_list"); found != params.end() && found->second.isVector()) {
        victoryPanel->setVisible(false);
        recordPanel->setVisible(true);
        game::minigame::fillPodium(recordPanel, found->second.asValueVector(), rank, TimeStyle::PaddedBare,
                                   "MiniGameGetReward");
    }
    game::ui::fill(recordPanel,
                   {Fill::key("Label_5", "208112"), Fill::text("Label_6", passTimeText(passTime, TimeStyle::Padded))});
    engine::Widget* record = ui_get_child_widget(recordPanel, "Panel_5");
    game::minigame::setRichText(
        record, "Panel_6_richText",
        formatted(kShareLineMarkup, resultText("208109", {formatted(kRecordShareMarkup, percent.c_str())}).c_str()));
    game::minigame::setRichText(
        record, "Panel_7_richText",
        formatted(kShareLineMarkup, resultText("208110", {formatted(kRecordPlaceMarkup, rank)}).c_str()));
}

void MiniGameScene::onGetRankInfo(engine::Payload payload) {
    if (!payload || !rankLayer) return;
    // A copy, because refreshRankData gets a pointer through which it could change the map, and
    // the payload should stay as it came.
    ValueMap params = paramsOf(payload);
    rankLayer->refreshRankData(&params);
    rankLayer->setVisible(true);
    const int32_t rank = try_get_int_value(params, "my_rank");
    // Replaces the text that the finish reply left, so a share sends whichever of the two replies
    // came last. The time here is the ranking's "my_score", not this run's passTime.
    shareText = resultText("208119", {lordNickname(), stageNumber, std::to_string(rank),
                                      passTimeText(try_get_int_value(params, "my_score"))});
    // Places 1 to 100 may share; 0 and 101 both hide the button.
    if (rankLayer->shareButton) rankLayer->shareButton->setVisible(rank >= 1 && rank <= kSharedPlaces);
}

void MiniGameScene::shareResult() {
    const int64_t now = client_timestamp();
    // The absolute difference keeps a clock that was set back from blocking shares until it
    // catches up. A gap of exactly 30000 is still refused, 30001 passes.
    if (std::llabs(now - lastShareTime) <= kShareInterval) return showResultToast("208122");
    if (shareText.empty()) return showResultToast("131003");
    // Only a share that is really sent starts the wait; the two refusals above leave the old time
    // in place.
    lastShareTime = now;
    // The attached JSON holds the stage id under "miniGameRank"; the player's place is only in the
    // text.
    UserManager::getInstance()->doSendMessage(kAllianceChannel, shareText.c_str(), "", "",
                                              RapidJSONUtil::getJsonString(ValueMap{{"miniGameRank", Value(stageId)}}));
}

void MiniGameScene::onShareSent(engine::Payload) { showResultToast("137301"); }

/*
 * Shows a level's ranking from one reply: a header, the player's place and the three fastest on
 * the panel, and a list of fixed and scrolling rows below. The panel's init stacks the parts from
 * the top down and measures a row's height, which the list needs before its first refresh.
 * refreshRankData fills the panel and hands the same reply to the list's refreshView. There
 * topFixedItem places the fixed rows and sets the borders first, because the scrolling rows are
 * laid out from them.
 */
#include "Classes/View/MiniGame/MiniGameRankLayer.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "Classes/Config/Puzzle/PizzleSelectConfig.h"
#include "Classes/Config/Texts.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/ValueReads.h"
#include "Classes/View/MiniGame/MiniGameRankRows.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::minigame::gapText;
using game::minigame::passTimeText;
using game::minigame::rankedName;
using game::minigame::secondsText;
using game::minigame::showRankedHead;
using game::ui::Fill;

constexpr char kRankRowLayout[] = "new/Popup_window_Level3_1";
constexpr char kTopThreeLayout[] = "new/Popup_window_Level4_1";
constexpr char kHeaderLayout[] = "new/interface_new_06_1";
constexpr int32_t kListOrder = 10000;
/// The gaps to the fastest are shown on the first rows only.
constexpr int32_t kRowsWithGap = 10;
// Places 1 to 3 show a picture, "rank1_icon" to "rank3_icon"; later places show their number.
constexpr int32_t kIconPlaces = 3;
constexpr engine::Color kOwnRowColor{255, 127, 0};
// Wraps the two values inside the line, while the markup below wraps the whole line, so the words
// around the values take the outer size and colour.
constexpr char kPlaceMarkup[] = "<font size='20' color='#ededed' face='Verdana.ttf'>%s</font>";
constexpr char kPlaceLineMarkup[] = "<font size='22' color='#e1ce4e' face='Verdana.ttf'>%s</font>";

/// The height of a rank row, measured as the panel is built and shared with its list.
float rankRowHeight = 0;

int32_t intOf(const ValueMap& reply, const char* key) { return try_get_int_value(reply, key); }

// Sets white as well as the own colour, so the result does not depend on the colour the row had
// before.
void colourText(engine::Widget* row, const char* name, bool own) {
    if (engine::Text* text = ui_get_child_text(row, name); VERIFY(text))
        text->setTextColor(own ? kOwnRowColor : engine::colors::kWhite);
}

// Hides the panel's direct children but not the panel itself.
void hideChildren(engine::Widget* parent, const char* name) {
    engine::Widget* panel = ui_get_child_widget(parent, name);
    if (!VERIFY(panel)) return;
    for (engine::Node* node : panel->getChildren()) node->setVisible(false);
}

}  // namespace

// The panel

bool MiniGameRankLayer::init() {
    // Each part's position is taken from the one above. On a screen 960 high, a header of 100
    // stands at y 860, a top three panel of 300 at 560, and the list gets the 560 left below.
    const engine::Size size = visibleSize_;
    setContentSize(size);
    if (!game::ui::addPanelFrame(this, panelBackground, size)) return false;

    addWidget(this, rankHeader, kHeaderLayout);
    if (!rankHeader) return false;
    rankHeader->setPosition({0, size.height - rankHeader->getContentSize().height});
    // The children are hidden first and the wanted parts shown afterwards; the other way round,
    // these calls could hide them again.
    hideChildren(rankHeader, "Panel_1");
    hideChildren(rankHeader, "Panel_2");
    game::ui::fill(rankHeader, {Fill::shown("Panel_2"), Fill::shown("Panel_3"), Fill::shown("Button_return")});
    returnButton = ui_get_child_button(rankHeader, "Button_return");
    shareButton = ui_get_child_button(rankHeader, "Button_21");

    addWidget(this, topThreePanel, kTopThreeLayout);
    if (!topThreePanel) return false;
    topThreePanel->setPosition({0, rankHeader->getPositionY() - topThreePanel->getContentSize().height});
    game::ui::fill(topThreePanel, {Fill::key("Label_5", "208117")});
    // The name given here is the one by which refreshRankData finds the text to fill it.
    game::minigame::addRichTextOver(topThreePanel, ui_get_child_widget(topThreePanel, "Panel_6"), "_richText", 20);

    // This row is made only to read its height and is not added to the panel.
    engine::Widget* measured = nullptr;
    createWidget(measured, kRankRowLayout);
    if (!measured) return false;
    rankRowHeight = measured->getContentSize().height;

    // The list stands under the three fastest.
    const float listHeight = topThreePanel->getPositionY();
    rankList = MiniGameRankScrollLayer::create();
    if (!rankList) return false;
    rankList->setAnchorPoint(engine::anchors::kBottomLeft);
    rankList->setPosition({0, 0});
    rankList->setContentSize({size.width, listHeight});
    rankList->setTouchChainPriority(kListOrder);
    rankList->setVisible(true);
    rankList->setTouchChainEnabled(true);
    addChild(rankList, kListOrder, kListOrder);
    // Joins the touch chain as well as the scene, with the priority set above.
    addTouchChainNode(rankList);
    return true;
}

// May be called again with a newer reply, as each call fills the same widgets. A null reply
// changes nothing.
void MiniGameRankLayer::refreshRankData(ValueMap* reply) {
    if (!reply) return;
    const int32_t rank = intOf(*reply, "my_rank");
    const int32_t total = intOf(*reply, "rank_total");
    // An unknown level leaves the title as it was, and the rest is still filled.
    if (const auto level = PizzleSelectConfig::getPizzleSelectConfig(intOf(*reply, "puzzle_select_id"))) {
        game::ui::fill(rankHeader,
                       {Fill::text("Label_title",
                                   game::ui::getText("208116", std::vector<std::string>{level->getOrderNumber()}))});
    }
    const auto percentile = game::minigame::percentile(rank, total);
    using game::minigame::formatted;
    // A rank below 1 means no place and shows "--". The pointer from c_str() stays valid because
    // the temporary string lives until the end of the whole statement.
    const std::string place = formatted(kPlaceMarkup, rank < 1 ? "--" : formatted("%d", rank).c_str());
    // The doubled percent sign prints a single one, so 12 becomes "12%". The result is later
    // passed as an argument, not as a format, so its sign is not read as a placeholder.
    const std::string share = formatted(kPlaceMarkup, percentile ? formatted("%d%%", *percentile).c_str() : "--");
    const std::string line = game::ui::getText("208118", std::vector<std::string>{place, share});
    game::minigame::setRichText(topThreePanel, "_richText", formatted(kPlaceLineMarkup, line.c_str()));
    game::ui::fill(topThreePanel, {Fill::text("Label_6", passTimeText(intOf(*reply, "my_score")))});
    game::minigame::fillPodium(topThreePanel, try_get_value_vector(*reply, "rank_list"), rank,
                               game::minigame::TimeStyle::Plain, "MiniGameRankLayer3");
    rankList->refreshView(reply);
}

// Hides the panel instead of removing it, then calls onReturned. Other taps are reported as not
// taken.
bool MiniGameRankLayer::onClick(engine::Touch* touch) {
    if (!returnButton || !ui_is_clicked(returnButton, touch)) return false;
    setVisible(false);
    onReturned();
    return true;
}

// The list

bool MiniGameRankScrollLayer::init() {
    createWidget(myRow, kRankRowLayout);
    createWidget(targetRow, kRankRowLayout);
    if (!myRow || !targetRow) return false;
    for (engine::Widget* row : {myRow, targetRow}) {
        row->setAnchorPoint(engine::anchors::kBottomLeft);
        // One layout holds two looks: the fixed rows use "Panel_1" and the scrolling ones
        // "Panel_2".
        game::ui::fill(row, {Fill::shown("Panel_1"), Fill::hidden("Panel_2")});
        addChild(row, kContentZOrder + 1);
        row->setVisible(true);
    }
    game::ui::fill(targetRow, {Fill::shown("Image_5"), Fill::hidden("Image_1")});

    GameUser* user = GameUser::getInstance();
    // The player's name and head come from the local user data, so they are filled once here;
    // refreshes change only the row's numbers.
    if (const auto lord = user->getLordInfo()) {
        game::ui::fill(myRow, {Fill::text("Label_2", rankedName(lord->getAllianceShortName(), lord->getNickname()))});
        // The custom head is tried first, and the head by its id is set only when that reports
        // failure.
        if (!game::ui::setCustomHead(myRow, "Image_2", lord->getCustomHead(), "MiniGameRankLayer1"))
            game::ui::setPlayerHead(myRow, "Image_2", lord->getHead());
    }
    scrollView->setScrollBarEnabled(true);
    scrollView->setScrollBarAutoHideEnabled(false);
    scheduleUpdate();
    return true;
}

bool MiniGameRankScrollLayer::onClick(engine::Touch*) { return false; }

void MiniGameRankScrollLayer::refreshView(ValueMap* reply) {
    if (!reply) return;
    const ValueVector& ranks = try_get_value_vector(*reply, "rank_list");
    const int32_t rank = intOf(*reply, "my_rank");
    const int32_t myScore = intOf(*reply, "my_score");
    // The first entry is taken as the fastest, so the ranking must arrive sorted. Without entries
    // the player's own score stands in, which makes the gap 0 and hides it.
    const int32_t fastest =
        !ranks.empty() && ranks.front().isMap() ? intOf(ranks.front().asValueMap(), "score") : myScore;
    game::ui::fill(myRow, {Fill::text("Label_3", passTimeText(myScore)),
                           Fill::text("Label_1", rank < 1 ? "--" : std::to_string(rank))});
    // With 95 against 80 the gap is 15. Equal or lower scores give less than 1 and hide the label.
    if (myScore - fastest >= 1) {
        game::ui::fill(myRow, {Fill::text("Label_4", gapText(myScore - fastest))});
    } else {
        game::ui::fill(myRow, {Fill::hidden("Label_4")});
    }
    // Must come after the gap above, because with a target it replaces that label by the gap to
    // the target. It must come before the rows below, because it sets the borders.
    topFixedItem(reply);

    // Replaces the height that topFixedItem left. With rows of 80 and a target this starts at 160
    // + 1, and ten rows bring it to 961.
    actualHeight = topBorder + bottomBorder;
    container->removeAllChildren();
    rowCursor = rowsTop();
    int32_t place = 0;
    for (const Value& item : ranks) {
        if (!item.isMap()) continue;
        const ValueMap& entry = item.asValueMap();
        // Places are counted from the entries that are maps; an entry of another kind is skipped
        // without using up a place or room.
        ++place;
        // Lowered before the row is placed, since a row's position is its bottom edge.
        rowCursor -= rankRowHeight;
        // The own row serves as the template, so the clone brings its contents along; the fills
        // below switch it to the other panel and set that panel's fields.
        engine::Widget* row = widget_clone(myRow);
        if (!row) continue;
        container->addChild(row);
        row->setVisible(true);
        row->setPosition({0, rowCursor});
        game::ui::fill(row, {Fill::shown("Panel_2"), Fill::hidden("Panel_1")});
        if (place <= kIconPlaces) {
            game::ui::fill(row, {Fill::image("Image_45", game::minigame::formatted("rank%d_icon", place)),
                                 Fill::hidden("Label_5")});
        } else {
            game::ui::fill(row, {Fill::hidden("Image_45"), Fill::text("Label_5", std::to_string(place))});
        }
        showRankedHead(row, "Image_4", entry, "MiniGameRankLayer2");
        const int32_t score = intOf(entry, "score");
        game::ui::fill(row, {Fill::text("Label_6", rankedName(try_get_string_value(entry, "alliance_short_name"),
                                                              try_get_string_value(entry, "nickname"))),
                             Fill::text("Label_7", secondsText(score))});
        // The row is the player's when its counted place equals the rank in the reply. Without a
        // place, rank is below 1 and no row matches.
        colourText(row, "Label_6", place == rank);
        // The first row has a gap of 0 to itself and shows none, and from the eleventh on the gap
        // is hidden whatever it is.
        if (place <= kRowsWithGap && score - fastest >= 1) {
            game::ui::fill(row, {Fill::text("Label_9", gapText(score - fastest))});
        } else {
            game::ui::fill(row, {Fill::hidden("Label_9")});
        }
        actualHeight += rankRowHeight;
    }
    // Comes last, once the height includes all rows.
    resize();
}

// The fixed rows stand at the top of the list, the target above the player's when it ranks higher or when the player
// has no place; the scrolling rows take the room below them.
void MiniGameRankScrollLayer::topFixedItem(ValueMap* reply) {
    width = getContentSize().width;
    height = getContentSize().height;
    topBorder = rankRowHeight;
    // In a list 560 high with rows of 80, the upper fixed row stands at 480 and the second at 400.
    rowCursor = height - topBorder;
    const int32_t myRank = intOf(*reply, "my_rank");
    const Value* target = nullptr;
    {
        // A ranking asked for without a target rank holds none.
        const value_reads::OptionalReads targetOrNone;
        // The target points into the reply and is not a copy, so it is valid only as long as the
        // reply's entry.
        if (const auto found = reply->find("target_rank_info"); found != reply->end() && found->second.isMap())
            target = &found->second;
    }
    if (target) {
        const ValueMap& info = target->asValueMap();
        const int32_t targetScore = intOf(info, "score");
        game::ui::fill(targetRow, {Fill::text("Label_1", std::to_string(intOf(info, "rank"))),
                                   Fill::text("Label_2", rankedName(try_get_string_value(info, "alliance_short_name"),
                                                                    try_get_string_value(info, "nickname"))),
                                   Fill::text("Label_3", secondsText(targetScore))});
        showRankedHead(targetRow, "Image_2", info, "MiniGameRankLayer4");
        const int32_t gap = intOf(*reply, "my_score") - targetScore;
        // The gap is shown on the slower side. With 95 against the target's 90 the player's row
        // shows 5; with 85 the target's row shows 5. Equal scores show 0 on the target's row.
        if (gap < 1) {
            game::ui::fill(myRow, {Fill::hidden("Label_4")});
            game::ui::fill(targetRow, {Fill::text("Label_4", gapText(std::abs(gap)))});
        } else {
            game::ui::fill(targetRow, {Fill::hidden("Label_4")});
            game::ui::fill(myRow, {Fill::text("Label_4", gapText(gap))});
        }
        // A smaller number is a better place: target 3 against own 7 puts the target on top. A
        // rank of -1 would otherwise compare as the best, so it is tested on its own.
        const bool targetFirst = intOf(info, "rank") < myRank || myRank == -1;
        (targetFirst ? targetRow : myRow)->setPosition({0, rowCursor});
        rowCursor -= rankRowHeight;
        (targetFirst ? myRow : targetRow)->setPosition({0, rowCursor});
        targetRow->setVisible(true);
        // The second fixed row takes its room from the scrolling area too, so the top border grows
        // to two rows.
        topBorder += rankRowHeight;
    } else {
        myRow->setPosition({0, rowCursor});
        targetRow->setVisible(false);
    }
    bottomBorder = 1;
    actualHeight = 1;
    // The scrolling area is what the fixed rows leave: 560 - 160 = 400 with a target, 480 without
    // one.
    const engine::Size area{width, height - topBorder};
    setScrollArea(area, {0, 1});
}

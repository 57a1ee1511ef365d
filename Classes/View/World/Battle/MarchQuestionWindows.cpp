/*
 * Runs two small question windows of a march and turns their buttons into notifications. Each init
 * loads a layout as the window's body, and onClickAndClose maps the buttons to names that
 * answerLater posts on a later turn of the main thread. The gathering tip also needs setType after
 * init, since the tile type selects both its wording and the names it posts.
 */
#include "Classes/View/World/Battle/MarchQuestionWindows.h"

#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/World/TileData.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/CreateNoThrow.h"
#include "Engine/Core/Scheduler.h"

namespace {

/// What a button of the gathering tip posts, by the tip's tile.
struct GatherTipAnswers {
    int32_t type;
    const char* never;
    const char* carryOn;
};
// A tile type without an entry here is ignored by setType and leaves both buttons of the tip
// without an action.
constexpr GatherTipAnswers kGatherTipAnswers[] = {
    {TileData::kDiamond, note::kUiWorldNeverShowGatherGoldTip, note::kUiWorldContinueGatherGoldTip},
    {TileData::kTrophy, note::kUiWorldNeverShowGatherTrophyTip, note::kUiWorldContinueGatherTrophyTip},
};

/// Answers on the main thread's next turn, after the popup stack has closed the window.
void answerLater(const char* name) {
    // Only the pointer is captured, so the name must stay valid until the task runs; a temporary
    // string would not.
    engine::Scheduler::getInstance()->runOnMainThread([name] { notify(name); });
}

// The pointer leads into the constant table, so callers may keep it; null means that the type has
// no answers.
const GatherTipAnswers* gatherTipAnswers(int32_t type) {
    for (const GatherTipAnswers& answers : kGatherTipAnswers) {
        if (answers.type == type) return &answers;
    }
    return nullptr;
}

/// Loads a question's body at the window's lower-left corner and gives the window its size.
engine::Widget* loadQuestionBody(engine::Widget* window, engine::Widget*& body, const char* layout) {
    // body is passed by reference and filled in here. If it stays null, the null result makes the
    // caller's init fail.
    addWidget(window, body, layout);
    if (!body) return nullptr;
    body->setAnchorPoint({0, 0});
    body->setPosition({0, 0});
    // The window takes the body's size, so the two cover the same area while the body stands at
    // the origin.
    window->setContentSize(body->getContentSize());
    return body;
}

}  // namespace

TakeHeroWindow* TakeHeroWindow::create() { return createNoThrow<TakeHeroWindow>(); }

bool TakeHeroWindow::init() {
    if (!engine::Widget::init() || !loadQuestionBody(this, body, kLayout)) return false;
    ui_ = body;
    // Without a lord the picture from the layout stays and the question is still asked.
    if (const auto lord = GameUser::getInstance()->getGeneral())
        game::ui::setHeroHead(body, "Image_33", lord->getHead());
    fill({Fill::key("Label_4", "301100"), Fill::key("Label_30", "301101"), Fill::key("Label_31", "301102"),
          Fill::key("Button_3", "B100160"), Fill::key("Button_4", "B100161")});
    return true;
}

// Closing is an answer of its own: Button_31 posts a different name from the button that declines,
// so listeners can tell the two apart.
bool TakeHeroWindow::onClickAndClose(engine::Touch* touch) {
    return onClicks(touch, {{"Button_31", "", [] { answerLater(note::kUiCloseTakeHeroWindow); }},
                            {"Button_3", "", [] { answerLater(note::kUiWorldWillNotTakeHero); }},
                            {"Button_4", "", [] { answerLater(note::kUiWorldWillTakeHero); }}});
}

// Covers the whole body, not just its buttons, and is false if the body was never loaded.
bool TakeHeroWindow::onClickAndStay(engine::Touch* touch) { return body && ui_is_clicked(body, touch); }

GatherGoldTipWindow* GatherGoldTipWindow::create() { return createNoThrow<GatherGoldTipWindow>(); }

bool GatherGoldTipWindow::init() {
    if (!engine::Widget::init() || !loadQuestionBody(this, body, kLayout)) return false;
    ui_ = body;
    // The gold wording is the starting state; setType replaces it for trophies.
    game::ui::setMultiLineText(body, "Label_text", "301109");
    fill({Fill::key("Button_left", "B100256"), Fill::key("Button_right", "B100160")});
    return true;
}

// Call it after init, because the body must exist for the picture, text and position to change.
// The type is stored even when nothing else happens.
void GatherGoldTipWindow::setType(int32_t type) {
    tileType = type;
    if (!gatherTipAnswers(type) || !body) return;
    if (type == TileData::kTrophy) {
        game::ui::setImage(body, "Image_gold", ResourceController::getTrophySmallIcon());
        game::ui::setMultiLineText(body, "Label_text", "301122");
    }
    // Applies to gold and trophies alike and moves the body down from the 0 that loadQuestionBody
    // gave it.
    body->setPositionY(kBodyY);
}

bool GatherGoldTipWindow::onClickAndClose(engine::Touch* touch) {
    // Looked up at click time from the stored type. For a trophy tile the left button posts the
    // trophy entry's never name and the right one its carryOn name; before setType the type is 0.
    const GatherTipAnswers* answers = gatherTipAnswers(tileType);
    // Returns a callback and posts nothing yet; the name goes out only when the button's action
    // runs.
    const auto post = [](const char* name) { return [name] { answerLater(name); }; };
    return onClicks(touch, {{"Button_left", "", answers ? std::function<void()>(post(answers->never)) : nullptr},
                            {"Button_right", "", answers ? std::function<void()>(post(answers->carryOn)) : nullptr}});
}

bool GatherGoldTipWindow::onClickAndStay(engine::Touch* touch) { return body && ui_is_clicked(body, touch); }

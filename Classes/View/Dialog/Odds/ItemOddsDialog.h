#pragma once

#include <cstdint>
#include <string>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/Dialog/DialogFrame.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Core/Object.h"

class ItemOddTableViewLayer;

/// Tells the player what something can give: a box's contents with their chances, a casino prize pool, a mini-game
/// stage's rewards, or a list of rewards by id, under a title and a block of explanation.
class ItemOddsDialog : public DialogFrame {
public:
    static constexpr char kLayout[] = "new/recharge_more_odds_1";
    static constexpr char kStageLayout[] = "new/recharge_more_odds1_1";
    static constexpr char kTextBlockLayout[] = "font_new_2019_550_1";
    static constexpr double kHeightShare = 0.55;
    /// The top line of the list area, and that of a stage's window.
    static constexpr int32_t kListTop = 570;
    static constexpr int32_t kStageListTop = 470;
    static constexpr float kListWidth = 550;
    /// The string shows: rewards with drop marks, and a named list.
    static constexpr int32_t kMarkedMode = 2;
    static constexpr int32_t kNamedMode = -1;

    static ItemOddsDialog* create() { return createScreen<ItemOddsDialog>(); }

    /// `type`: 0 an item box, 1 a casino prize pool, 2 a mini-game stage. Nothing without a main scene.
    static void showOdds(int32_t id, int32_t type);
    static void showOdds(const std::string& first, const std::string& second, int32_t mode);
    /// The action runs once, when the dialog is closed by its buttons.
    static void setFromMonsterData(engine::CallAction* action);
    static ItemOddsDialog* getPopupLayer();
    static void closeLayer();

    /// Loads the explanation block into `parent`: its "Label_text" wraps the key's text at `width`. Returns the
    /// block, null if it could not be loaded; `height` receives the text's height, whole.
    static engine::Widget* loadTextBlock(engine::Node* parent, const std::string& key, float width, int32_t* height);

    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Widget* getUIButton(int32_t* found) override;
    bool onGuideClick(engine::Touch* touch) override;

    void initWindow();
    void showOddsWindow(int32_t id, int32_t type);
    void showOddsWindow(const std::string& first, const std::string& second, int32_t mode);
    void setFromMonsterDataFuc(engine::CallAction* action);
    /// Fires the guide step that follows a stage's close in the forced tutorial.
    void setCheckGuideAfterClose();

    ItemOddTableViewLayer* getList() const { return list_; }
    int32_t getType() const { return type_; }
    engine::CallAction* getCloseCallback() const { return closeCallback_.get(); }
    bool isGuideClicked() const { return guideClicked_; }

private:
    /// The title and the explanation, then the list under them, whose top line is `listTop`.
    void showTextAndList(const std::string& title, const std::string& text, int32_t listTop);
    void close();

    ItemOddTableViewLayer* list_ = nullptr;
    int32_t type_ = 0;
    int32_t stageId_ = -1;
    engine::Ref<engine::CallAction> closeCallback_;
    bool guideClicked_ = false;
};

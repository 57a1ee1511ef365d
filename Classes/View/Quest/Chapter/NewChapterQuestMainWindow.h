#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/Data/Quest/QuestData.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Widgets/TableView.h"

class ArmatureWidget;
class NewChapterQuestItemWidget;

namespace engine {
class ColorLayer;
}

/// The list of the chapter's quests in the chapter window, a row each. The window offers it the touches.
class NewChapterQuestMainTableViewWidget : public TableViewLayer {
public:
    static constexpr float kCellWidth = 585;
    static constexpr float kCellHeight = 135;

    static NewChapterQuestMainTableViewWidget* create(int32_t height);
    bool init(int32_t height);
    /// The quests of these unique ids, in this order; an empty list changes nothing.
    void updateItems(const std::vector<int32_t>& questIds, int32_t chapterId,
                     NewChapterQuestMainTableViewWidget* owner);
    /// Shows the end of the list at once: a quest that opens lies below the one whose claim opened it.
    void scrollToBottom();

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    /// Offers the touch to the rows in view, until one takes it.
    bool onClick(engine::Touch* touch) override;

    engine::TableView* getTableView() const { return tableView; }
    const std::vector<std::shared_ptr<ChapterQuestData>>& getQuests() const { return quests; }

private:
    std::vector<std::shared_ptr<ChapterQuestData>> quests;
    int32_t chapterId = 0;
    NewChapterQuestMainTableViewWidget* owner = nullptr;
};

/// The chapter quest window: the chapter's title, picture and story, its quests with their progress, rewards and
/// go or claim buttons, and the chapter's own reward under them. It asks for the list each time it opens.
class NewChapterQuestMainWindow : public TouchChainNodeLayer {
public:
    static constexpr int32_t kGuideTag = 99999;
    /// A description longer than this many bytes wraps over several lines.
    static constexpr size_t kShortDescription = 50;

    static NewChapterQuestMainWindow* create() { return createScreen<NewChapterQuestMainWindow>(); }
    ~NewChapterQuestMainWindow() override;

    /// The window of the main scene, shown and taking touches; null without a main scene.
    static NewChapterQuestMainWindow* getPopupLayer();
    /// Shows the window, zooming out of `from` when animated, and asks for the list.
    static void showWindow(bool animated, engine::Vec2 from, engine::Vec2 anchor);
    static void closeLayer();

    bool init();
    void update(float delta) override;
    void showMainWindow() { initWindow(); }
    bool isWindowShowing() override;
    void refreshView();
    bool onClick(engine::Touch* touch) override;
    bool isInGuide() override;
    bool onGuideClick(engine::Touch* touch) override;

    void onQuestDataChange(engine::Payload);
    void onCloseNotice(engine::Payload payload);
    void onShowRewardDetail(engine::Payload payload);

    NewChapterQuestMainTableViewWidget* getQuestTable() const { return questTable; }
    NewChapterQuestItemWidget* getChapterRewardRow() const { return chapterRewardRow; }
    engine::Widget* getRoot() const { return root; }
    bool isDataReady() const { return dataReady; }
    int32_t getChapterId() const { return chapterId; }

private:
    void initWindow();
    /// Asks for the list, with the busy mark until it comes.
    void requestList();
    void fillDescription(const std::string& key);

    engine::Widget* root = nullptr;
    engine::Widget* questListPanel = nullptr;
    engine::Widget* rewardRowPanel = nullptr;
    engine::Widget* descriptionLabel = nullptr;
    engine::Widget* titleLabel = nullptr;
    engine::Widget* captionLabel = nullptr;
    engine::Widget* rewardDetailPanel = nullptr;
    ArmatureWidget* guideArmature = nullptr;
    NewChapterQuestItemWidget* chapterRewardRow = nullptr;
    NewChapterQuestMainTableViewWidget* questTable = nullptr;
    engine::ColorLayer* mask = nullptr;
    int32_t chapterId = 0;
    int32_t guideStepId = -1;
    bool allQuestsClaimed = false;
    bool dataReady = false;
};

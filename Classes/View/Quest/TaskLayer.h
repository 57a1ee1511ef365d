#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Constants/Names/ScreenNames.h"
#include "Classes/Data/Quest/QuestDataManager.h"
#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/Lifeline.h"
#include "Engine/Core/NotificationCenter.h"

class AsyncImageLoader;
class MainScene;
class QuestDetail;

namespace engine {
class ColorLayer;
class Texture;
}  // namespace engine

/// One section of the quest list: the section's type icon and name, and a line for each of its quests with its name,
/// its tip and, while its reward waits, the claim button.
class TaskTableWidget : public UIWidget {
public:
    static constexpr float kLineHeight = 80;
    static constexpr float kHeaderHeight = 55;

    static TaskTableWidget* create() { return createScreen<TaskTableWidget>(); }

    bool init();
    /// The quests of a section; null when the group is gone.
    static const QuestDataManager::QuestList* getQuest(const std::string& key);
    static std::string getTypeName(const QuestDetail* detail, bool completedSection);
    static std::string getTypeIcon(const QuestDetail* detail, bool completedSection);
    bool isResetNecessary(const std::string& key) const;
    bool isUpdateNecessary(const std::string& key) const;
    void updateTask(const std::string& key);
    static void updateTask(engine::Widget* line, const std::shared_ptr<QuestData>& quest);
    bool onClick(engine::Touch* touch);

    const std::vector<engine::Widget*>& getQuestWidgets() const { return questWidgets; }
    /// The node that stays while the table recycles its sections: it holds the wait of a claim on its way.
    void setClaimHolder(engine::Node* holder) { claimHolder = holder; }

private:
    /// The busy mark on the claim button is the claimSpinner; the holder's mark, hidden, guards the claim on its way,
    /// since a section's lines are rebuilt, and their marks with them, whenever the list changes.
    void claim(engine::Widget* button, int32_t questId);

    engine::Weak<engine::Node> claimHolder;
    engine::Widget* headerWidget = nullptr;
    std::vector<engine::Widget*> questWidgets;
    float rowWidth = 0;
};

class TaskLayer;

/// The table of the quest list: the completed quests first, then a section for each group of accepted quests.
class TaskInfoLayer : public TableViewLayer {
public:
    /// The section of the completed quests, "compelte_quest" as the server's tutorial steps spell it.
    static constexpr const char* kCompletedKey = note::kCompelteQuest;
    static constexpr float kHeaderRoom = 190;
    static constexpr float kBottomRoom = 150;

    static TaskInfoLayer* create() { return createScreen<TaskInfoLayer>(); }

    bool init();
    void updateTask();
    void generateData();
    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;
    std::string getQuests(int32_t index) const;
    bool onClick(engine::Touch* touch) override;
    engine::Widget* getUIButton(int32_t* index) override;
    TaskLayer* getTaskLayer();

    const std::vector<std::string>& getGroups() const { return groups; }

private:
    int32_t cellCount = 0;
    std::vector<std::string> groups;
};

/// The city's quests: the recommended quest in a header, and the table of sections below it.
class TaskLayer : public TouchChainMiddleLayer {
public:
    static TaskLayer* create() { return createScreen<TaskLayer>(); }
    ~TaskLayer() override;

    bool init();
    /// Asks for the quest list, once the quest pictures are in.
    void updateTask();
    void onResourceLoaded(engine::Texture* texture);
    void onTaskListUpdated(engine::Payload);
    bool onClick(engine::Touch* touch) override;
    MainScene* getMainScene();
    TaskInfoLayer* getInfoLayer() const { return infoLayer; }
    engine::Widget* getHeaderWidget() const { return headerWidget; }
    bool isWaiting() { return isBusy(this); }

private:
    TaskInfoLayer* infoLayer = nullptr;
    engine::Widget* rootWidget = nullptr;
    engine::Widget* headerWidget = nullptr;
    engine::ColorLayer* dimMask = nullptr;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
};

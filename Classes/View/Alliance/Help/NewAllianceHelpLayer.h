#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"

class AllianceHelpData;
class AsyncImageLoader;

namespace engine {
class Payload;
class Texture;
class Widget;
}  // namespace engine

/// One call for help: who asks, for what job, how far the helps have come, and the button that helps it.
class NewAllianceHelpWidget : public UIWidget {
public:
    static constexpr char kLayout[] = "new/league_main_05_league_help02_1";
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 125;

    static NewAllianceHelpWidget* create() { return createScreen<NewAllianceHelpWidget>(); }
    bool init();
    void updateHelp(const std::shared_ptr<AllianceHelpData>& request);
    engine::Widget* getLayout() const { return ui_; }
};

/// The alliance's open calls for help, the lord's own first; a tap helps one.
class NewAllianceHelpTableViewLayer : public TableViewLayer {
public:
    static constexpr float kContributionRoom = 150;
    static constexpr float kBottomBorder = 255;

    static NewAllianceHelpTableViewLayer* create() { return createScreen<NewAllianceHelpTableViewLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;
    /// The rows anew from the first page of calls.
    void updateHelp();

    int32_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    engine::Widget* createItem(int32_t index) override;

    const std::vector<std::shared_ptr<AllianceHelpData>>& getRows() const { return rows; }
    engine::Widget* getEmptyTip() const { return emptyTip; }

private:
    void help(NewAllianceHelpWidget* row);

    std::vector<std::shared_ptr<AllianceHelpData>> rows;
    engine::Widget* emptyTip = nullptr;
    /// Wears the mark of the one help that a row sent, so that a scroll or a new list does not end it.
    engine::Node* helpWait = nullptr;
};

/// The alliance's calls for help: the lord's help contribution of the period, the calls, and the buttons that explain
/// help and help every call at once.
class NewAllianceHelpLayer : public TouchChainMiddleLayer {
public:
    static constexpr char kContributionLayout[] = "new/league_main_05_league_help01_1";
    static constexpr char kButtonLayout[] = "new/league_main_05_league_help03_1";
    static constexpr float kContributionRoom = 150;
    static constexpr float kButtonY = 150;
    static constexpr float kListRoom = 255;

    static NewAllianceHelpLayer* create() { return createScreen<NewAllianceHelpLayer>(); }
    bool init();
    bool onClick(engine::Touch* touch) override;

    /// Loads the pictures, then asks for the calls; each show of the screen calls it.
    void updateHelp();
    /// The contribution panel and the help-all button from what the game holds; once a second too.
    void updateContribution();

    NewAllianceHelpTableViewLayer* getList() const { return list; }
    engine::Widget* getContributionPanel() const { return contributionPanel; }
    engine::Widget* getHelpAllButton() const { return helpAllButton; }
    engine::Widget* getInfoButton() const { return infoButton; }
    bool isListPending() { return isBusy(root); }

private:
    void onResourceLoaded(engine::Texture* texture);
    void doInit();
    void initTableViewLayer();
    void onHelpListUpdated(engine::Payload payload);
    void onHelpAllUpdated(engine::Payload payload);
    void updatePerSecond(float seconds);
    void helpAll();

    NewAllianceHelpTableViewLayer* list = nullptr;
    engine::Widget* root = nullptr;
    engine::Widget* contributionPanel = nullptr;
    engine::Widget* buttonPanel = nullptr;
    engine::Widget* infoButton = nullptr;
    engine::Widget* helpAllButton = nullptr;
    std::shared_ptr<AsyncImageLoader> loader;
};

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/View/Widget/UIWidget.h"
#include "Classes/View/Window/AbstractWindowWidget.h"
#include "Engine/Scene/Node.h"

class AllianceData;
class AsyncImageLoader;
class NewJoinAllianceFilterWidget;

namespace engine {
class Payload;
class Texture;
class Touch;
}  // namespace engine

/// The invisible node that asks for the recommended alliances and opens the join window once they are there.
class NewJoinAllianceWindowHelper : public engine::Node {
public:
    static constexpr char kHelperName[] = "NewJoinAllianceWindowHelper";

    /// Starts the request under the node; nothing without a node, or while the node's request is still under way.
    static void start(engine::Node* node, bool openAllianceLayer, bool showFilterButton);
    static NewJoinAllianceWindowHelper* create();

    bool getOpenAllianceLayer() const { return openAllianceLayer; }
    bool getShowFilterButton() const { return showFilterButton; }

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    bool init();
    void onRecommendAllianceUpdated(engine::Payload payload);
    void onRequestEnded(engine::Payload payload);

    bool openAllianceLayer = false;
    bool showFilterButton = false;
};

/// One recommended alliance: its flag, name, leader, size, gift level, language and ranks, and its join or apply
/// button.
class NewJoinAllianceWidget : public UIWidget {
public:
    static NewJoinAllianceWidget* create();

    void updateAlliance(const std::shared_ptr<AllianceData>& data);
    /// Whether the touch was on the row.
    bool onClick(engine::Touch* touch);

    const std::string& getAllianceId() const { return allianceId; }

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    bool init();
    void joinOrApply(const std::shared_ptr<AllianceData>& data);
    void openProfile() const;
    void onApplicationRefused(engine::Payload payload);
    void onApplicationAnswered(engine::Payload payload);
    void showApplied();

    std::string allianceId;
};

/// The window that offers a player without an alliance a few recommended alliances to join or apply to, with the
/// reward of a first join; in filter mode it holds the recommendation filter instead.
class NewJoinAllianceWindow : public AbstractWindowWidget {
public:
    enum Mode : int32_t { kList = 0, kFilter = 1 };
    static constexpr int32_t kRowTag = 1992;

    static NewJoinAllianceWindow* create();
    ~NewJoinAllianceWindow() override;

    bool getOpenAllianceLayer() const { return openAllianceLayer; }
    void setOpenAllianceLayer(bool open) { openAllianceLayer = open; }
    void showRecommendList(bool showFilterButton);
    void showFilter();
    void showFilterWindow();
    void initResource();
    void loadingResourceFinished(engine::Texture* texture);
    bool onClickAndClose(engine::Touch* touch) override;
    bool onClickAndStay(engine::Touch* touch) override;
    void doResetSize(engine::Size size);

    int32_t getMode() const { return mode; }
    engine::Widget* getLayout() const { return layout; }
    const std::vector<NewJoinAllianceWidget*>& getRows() const { return rows; }
    NewJoinAllianceFilterWidget* getFilter() const { return filter; }

private:
    template <class Node, class... Arguments>
    friend Node* createNoThrow(Arguments&&... arguments);
    bool init();
    void initWindow();
    void initAllianceWidgets();
    void initFilter();
    void showFirstJoinReward();
    void onJoinAllianceWindowHide(engine::Payload payload);
    void onJoinAllianceWindowShow(engine::Payload payload);
    void onApplyAlliance(engine::Payload payload);
    void onJoinAlliance(engine::Payload payload);
    void onUpdateAllianceFilter(engine::Payload payload);
    void onRecommendAllianceUpdated(engine::Payload payload);

    bool openAllianceLayer = false;
    int32_t mode = kList;
    bool showFilterButton = false;
    engine::Widget* layout = nullptr;
    engine::Size baseSize;
    std::shared_ptr<AsyncImageLoader> sheetLoader;
    std::vector<NewJoinAllianceWidget*> rows;
    NewJoinAllianceFilterWidget* filter = nullptr;
};

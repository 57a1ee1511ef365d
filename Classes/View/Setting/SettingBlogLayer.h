#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/View/CreateScreen.h"
#include "Classes/View/TouchChainOwner.h"
#include "Classes/View/Widget/TableViewLayer.h"
#include "Classes/View/Widget/UIWidget.h"
#include "Engine/Core/NotificationCenter.h"

class BlogConfig;
namespace engine {
class WebView;
class Widget;
}  // namespace engine

/// One news card: the icon, the title, what the entry is about, and the badge of an entry not yet read.
class SettingBlogTableCell : public UIWidget {
public:
    static constexpr char kLayout[] = "new/blog_001_1";
    static constexpr float kMinHeight = 120;

    static SettingBlogTableCell* create() { return createScreen<SettingBlogTableCell>(); }
    ~SettingBlogTableCell() override;

    bool init();
    bool onClick(engine::Touch* touch);
    void setData(std::shared_ptr<BlogConfig> entry);
    void refreshView();
    float getCellH() const;
    void onBlogReadTimeChange(engine::Payload payload);

    /// The card's height for a title and a description of these heights.
    static float cardHeight(float titleHeight, float descriptionHeight);

private:
    std::shared_ptr<BlogConfig> blogConfig;
    engine::Widget* rootWidget = nullptr;
};

/// The news cards, each as high as its text; the loading screen's maintenance news shows the same list.
class SettingBlogTableViewLayer : public TableViewLayer {
public:
    static constexpr float kBottomRoom = 150;
    static constexpr float kDefaultRowHeight = 200;
    static constexpr float kRowGap = 5;

    static SettingBlogTableViewLayer* create() { return createScreen<SettingBlogTableViewLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, int32_t index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int32_t index) override;
    int32_t numberOfCellsInTableView(engine::TableView* table) override;

    /// The entries of the server's configuration that may be shown now.
    void generateData();
    void setBlogData(const std::vector<std::shared_ptr<BlogConfig>>& entries);

    const std::vector<std::shared_ptr<BlogConfig>>& getBlogData() const { return blogData; }
    /// The height of the entry's row, 0 past the last.
    float rowHeight(int32_t index) { return tableCellSizeForIndex(tableView, index).height; }
    std::vector<SettingBlogTableCell*> getShownCards() { return shownRows<SettingBlogTableCell>(); }

private:
    std::vector<std::shared_ptr<BlogConfig>> blogData;
    engine::Widget* measureWidget = nullptr;
    int32_t lastCellHeight = 0;
};

/// The news screen of the main scene.
class SettingBlogListLayer : public TouchChainMiddleLayer {
public:
    static SettingBlogListLayer* create() { return createScreen<SettingBlogListLayer>(); }

    bool init();
    bool onClick(engine::Touch* touch) override;
    void initTableViewLayer();

    SettingBlogTableViewLayer* getTableViewLayer() const { return tableViewLayer; }

private:
    engine::Widget* backgroundWidget = nullptr;
    SettingBlogTableViewLayer* tableViewLayer = nullptr;
};

/// One news entry's page, in a web view under the top bar. Opening it marks the entry read; closing it tells how long
/// it was open.
class SettingBlogLayer : public TouchChainMiddleLayer {
public:
    static constexpr float kBottomRoom = 150;

    static SettingBlogLayer* create() { return createScreen<SettingBlogLayer>(); }
    ~SettingBlogLayer() override;

    bool init();
    bool onClick(engine::Touch*) override { return false; }
    void onShow() override;
    void onHide() override;
    void onExit() override;
    void setData(const std::shared_ptr<BlogConfig>& entry);
    void doShow();
    void doHide();
    void logRecord();
    void onRechargeWindowOpened(engine::Payload payload);
    void onRechargeWindowClosed(engine::Payload payload);

    engine::WebView* getWebView() const { return webView; }

private:
    engine::Widget* backgroundWidget = nullptr;
    engine::WebView* webView = nullptr;
    std::shared_ptr<BlogConfig> blogConfig;
    int64_t openTime = 0;
    /// Whether a store window or the maintenance notice in front, or a screen over it, hides the page: a load that
    /// ends meanwhile leaves the web view hidden, and it shows once the page does again.
    bool hidden = false;
};

/// The title of the news screens: the name of the settings' news entry, or none.
std::string newsTitle();

/*
 * Builds three scenes that show the game's widgets with made-up state: a zoomable city map, a
 * paged list of buffs, and a page of tab rows, bars and a grid. Each scene first calls
 * useTablesAndTexts, so that tables and texts are loaded before a widget needs them. The map makes
 * its widgets in init, so the user data goes into the shared managers before the map is created.
 * The buff list gets its rows later, in onEnter, where it also plays the server that answers it.
 * What a scene puts into the singletons stays there after it.
 */
#include "Tests/Runner/MapWidgetsSample.h"

#include <fmt/format.h>

#include <filesystem>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/Effect/CityBuffDesc.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Constants/Time.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/TabRows.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Widget/BeastCageTopMarkWidget.h"
#include "Classes/View/Widget/CityBuffItemWidget.h"
#include "Classes/View/Widget/CityBuildingNameWidget.h"
#include "Classes/View/Widget/CityTaskProgressWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/PageScrollLayer.h"
#include "Classes/View/Widget/QueueIdleTipsWidget.h"
#include "Classes/View/Widget/TameBeastWidget.h"
#include "Classes/View/Widget/ZoomScrollLayer.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LayoutReader.h"
#include "Engine/Widgets/ScrollView.h"
#include "Tests/Game/OfflineGame.h"
#include "Tests/Support/Folders.h"

using engine::Vec2;

/// The city as a map of 1600 x 1400 points with a few buildings, each with what stands over it.
class GalleryCityMap : public ZoomScrollLayer {
public:
    CREATE_WITH_INIT(GalleryCityMap)
    bool init() {
        // The map's size and scale limits are in place before initZoomScrollLayer runs. The
        // opening scale further down, 0.8, has to lie between the two limits.
        mapSize = {1600, 1400};
        minScale = 0.6f;
        maxScale = 1.5f;
        initZoomScrollLayer();
        auto* ground = engine::ColorLayer::create(engine::Color{74, 98, 52, 255}, mapSize);
        scrollView->addChild(ground);
        // Four columns 512 apart and six rows 256 apart step over 2048 x 1536 points, which is
        // more than the ground's 1600 x 1400. The last column starts at x = 1536 and the last row
        // at y = 1280, both still on the ground.
        for (int32_t x = 0; x < 4; ++x) {
            for (int32_t y = 0; y < 6; ++y) {
                // Where the frame is not found, the ground's plain green shows instead.
                if (auto* grass = engine::Sprite::createWithSpriteFrameName("town_grass.png")) {
                    grass->setAnchorPoint(engine::anchors::kBottomLeft);
                    grass->setPosition({x * 512.0f, y * 256.0f});
                    ground->addChild(grass);
                }
            }
        }
        // The points are where the buildings' feet stand. The plot has no name key and so gets no
        // plate.
        building("town_headquarters_3.png", {800, 760}, "building_name_100000");
        building("town_hall.png", {560, 560}, "building_name_100100");
        building("town_cottage.png", {1040, 560}, "building_name_102900");
        building("town_plot.png", {580, 1020}, "");

        // The mark sits 60 points above the foot of the plot at {580, 1020}. It and the widgets
        // after it take order 10, which keeps them over the buildings at 1 and the name plates at
        // 5.
        auto* mark = BeastCageTopMarkWidget::create();
        mark->setPosition({580, 1080});
        scrollView->addChild(mark, 10);
        mark->setData(BeastCageTopMarkWidget::kBeastCage, 0, 0);

        auto* deposit = CityTaskProgressWidget::create();
        deposit->setPosition({920, 760});
        scrollView->addChild(deposit, 10);
        const int64_t now = server_timestamp_seconds();
        // These times are in seconds, unlike the milliseconds that the buffs and the beast use.
        // The span runs from an hour ago to two hours ahead, so one third of its three hours has
        // passed.
        deposit->setData(CityTaskProgressWidget::kCoffer, now - 3600, now + 7200, true, "gold_icon");

        auto* beast = TameBeastWidget::create();
        beast->setPosition({1010, 1020});
        scrollView->addChild(beast, 10);

        // The two x values are those of the town hall and the cottage. At y = 515 a tip lies 45
        // points below their feet and 15 below the position of their plates; move a building and
        // its tip has to move too.
        for (const auto& [kind, x] : {std::pair{kPopTipQueue1, 560.0f}, std::pair{kPopTipQueue3, 1040.0f}}) {
            auto* tip = QueueIdleTipsWidget::create();
            tip->setPosition({x, 515});
            scrollView->addChild(tip, 10);
            tip->setData(kind);
        }
        // The scale comes first, so that the centring works at the scale that stays. The centre is
        // 70 points above the foot of the headquarters.
        changeScaleTo(0.8f, false);
        centerMoveToByAnimated({800, 830}, false);
        return true;
    }

    bool onClick(engine::Touch*) override { return false; }

private:
    // Stands a picture with the middle of its foot at `at` and puts its name plate 30 points
    // lower: a building at {560, 560} has its plate at {560, 530}. If the frame is not found, the
    // plate is left out as well.
    void building(const std::string& frame, Vec2 at, const std::string& nameKey) {
        if (auto* sprite = engine::Sprite::createWithSpriteFrameName(frame)) {
            sprite->setAnchorPoint(engine::anchors::kMiddleBottom);
            sprite->setPosition(at);
            scrollView->addChild(sprite, 1);
            if (nameKey.empty()) return;
            auto* plate = CityBuildingNameWidget::create();
            plate->setPosition({at.x, at.y - 30});
            scrollView->addChild(plate, 5);
            plate->setData(nameKey, 121);
        }
    }
};

/// The city's buffs, five to a page, as the server would send them.
class GalleryBuffPages : public PageScrollLayer, public PageScrollDataSource {
public:
    // Page n holds the rows from 3n to 3n + 2, so page 1 holds rows 3, 4 and 5. buildPageWidgets
    // and getPerPageCount both take the number from here and so agree on where a page ends.
    static constexpr int32_t kPerPage = 3;

    CREATE_WITH_INIT(GalleryBuffPages)
    bool init() {
        // The tables must be loaded by now, since the list is read once, here, and its length is
        // the total that getTotalCount gives.
        for (const auto& [id, buff] : CityBuffDesc::getCityBuffDescs()) buffs_.push_back(buff);
        // The 120 points are 60 below the list, where createPagedBuffsSample places it, and 60
        // above it. Change that position and this number together.
        height = engine::Director::getInstance()->getVisibleSize().height - 120;
        topBorder = 10;
        bottomBorder = 10;
        scrollView->setContentSize({width, height - topBorder - bottomBorder});
        nextSpinnerPosition = {width / 2, bottomBorder + 40};
        scheduleUpdate();
        return true;
    }

    // Plays the exchange with the server in one go. An answer takes effect if its page has been
    // requested by then, so each one follows the step that can bring the request.
    void onEnter() override {
        PageScrollLayer::onEnter();
        // The first two pages have arrived; the third is asked for as the list reaches its end.
        answer(0);
        jumpToBottom();
        // Runs the list's update by hand after the jump, so that the request for the next page
        // need not wait for a frame.
        update(0);
        answer(1);
        jumpToBottom();
    }

    // Just notes the page; nothing is sent, and the rows come when answer is called for it. A page
    // noted twice does no harm, as answer asks only whether it is there.
    void requestPage(int32_t page) override { requested_.push_back(page); }
    void buildPageWidgets() override {
        const int64_t now = server_timestamp();
        // The last page may be short: with 7 buffs, page 2 would run from row 6 to min(9, 7) = 7
        // and build one row.
        for (int32_t row = page_ * kPerPage; row < std::min<int32_t>((page_ + 1) * kPerPage, buffs_.size()); ++row) {
            const CityBuffDesc& buff = *buffs_[row];
            auto* cell = CityBuffItemWidget::create();
            container->addChild(cell);
            // The middle row of each page (1, 4, 7 and so on) shows a buff that is running, the
            // others one that is not. It began an hour ago and ends half an hour later for each
            // row: row 1 in 60 minutes, row 4 in 150.
            if (row % 3 == 1) {
                cell->updateItem({buff.getId(), buff.getIcon(), buff.getName(), buff.getDescription(),
                                  now - 3600 * kMsPerSecond, now + (row + 1) * 1800 * kMsPerSecond, buff.getShow(),
                                  row == 4 ? 1 : 0, 0});
            } else {
                cell->updateItem({buff.getId(), buff.getIcon(), buff.getName(), buff.getDescription(), buff.getShow()});
            }
            // The cell is filed under its page before resizePage runs, so that the page is
            // measured with all its rows.
            pages[page_].push_back(cell);
        }
        resizePage();
    }
    PageScrollDataSource* getPageDataSource() override { return this; }
    bool onClick(engine::Touch*) override { return false; }

    int32_t getPerPageCount() const override { return kPerPage; }
    int32_t getTotalCount() const override { return static_cast<int32_t>(buffs_.size()); }
    int32_t getCurrentPage() const override { return page_; }
    // The page size and the total follow from the constant and the buffs, so values set from
    // outside are dropped. Only the current page can be set.
    void setPerPageCount(int32_t) override {}
    void setTotalCount(int32_t) override {}
    void setCurrentPage(int32_t page) override { page_ = page; }

private:
    // Delivers a page as if the server had replied, or does nothing if the page was not requested.
    // page_ is set before the update, because buildPageWidgets picks its rows by it.
    void answer(int32_t page) {
        if (std::ranges::find(requested_, page) == requested_.end()) return;
        page_ = page;
        onPageDataUpdated(nullptr);
    }

    std::vector<CityBuffDesc::Ptr> buffs_;
    std::vector<int32_t> requested_;
    int32_t page_ = 0;
};

namespace test {

// The pages show real rows and texts: the packed tables and the English texts, read as the game reads them.
void useTablesAndTexts() {
    // The game reads its tables from the writable folder, where a download leaves them; here they come with the app.
    auto* files = engine::FileUtils::getInstance();
    if (files->getWritablePath().empty()) {
        // One of its own for each program, as several draw their pages side by side.
        static const test::TemporaryFolder folder;
        // The folder is static, so it lasts beyond this call, and later calls find the path set
        // and skip this step.
        files->setWritablePath(folder.path().string() + "/");
    }
    const std::string writable = files->getWritablePath();
    const std::string shipped = files->fullPathForFilename("json/database.pd");
    if (!writable.empty() && !shipped.empty()) {
        std::filesystem::create_directories(std::filesystem::path(writable) / "json");
        // An older table left in the folder is replaced, so the pages show the one that came with
        // the app. A copy that fails throws.
        std::filesystem::copy_file(shipped, std::filesystem::path(writable) / "json/database.pd",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Has to follow the copy, which puts the table where this reads it.
    ConfigManager::getInstance()->loadConfig();
    // The texts of the language that the game plays in, as its start chose it; a page that starts no game has those of
    // the language that its games would play in, and English where there is none.
    std::string language = LanguageConfig::getInstance()->getLanguage();
    if (language.empty()) language = chosenLanguage();
    const std::string translated = engine::FileUtils::getInstance()->fullPathForFilename(
        fmt::format("language/{}.properties", language.empty() ? "en" : language));
    // With "fr" chosen, language/fr.properties is loaded if it is found, and the English file if
    // it is not.
    LanguageConfig::getInstance()->loadPath(
        !translated.empty() ? translated
                            : engine::FileUtils::getInstance()->fullPathForFilename("language/en.properties"),
        true);
}

namespace {

engine::Scene* sceneWith(engine::Node* root, const char* name) {
    auto* scene = engine::Scene::create();
    root->setName(name);
    scene->addChild(root);
    return scene;
}

}  // namespace

engine::Scene* createCityMapSample() {
    useTablesAndTexts();
    // Three of the five sigils that open the beast cage.
    GameUser::getInstance()->addItem({{"id", 1000420}, {"uid", "sample"}, {"item_id", 1000420}, {"item_nums", 3}});
    // The beast works in the fields and its product is being made.
    const int64_t now = server_timestamp();
    // The end time is in milliseconds, ten minutes from now.
    UserDataManager::getInstance()->addTameBullOXData(
        {{"status", 2}, {"train_points", 3}, {"pos", "1"}, {"pro_end_time", now + 600 * kMsPerSecond}});
    // Created last, because init builds the mark and the beast's panel at once and the items and
    // the beast should be there by then.
    return sceneWith(GalleryCityMap::create(), "CityMapWidgets");
}

engine::Scene* createPagedBuffsSample() {
    useTablesAndTexts();
    auto* root = engine::ColorLayer::create(engine::Color{22, 29, 40, 255});
    // Creating the list only gathers the buffs and sets the sizes; the rows appear once the scene
    // is entered.
    auto* list = GalleryBuffPages::create();
    list->setPosition({0, 60});
    root->addChild(list);
    return sceneWith(root, "PagedCityBuffs");
}

engine::Scene* createTabRowsSample() {
    useTablesAndTexts();
    engine::Widget* root = engine::LayoutReader::getInstance()->read("ui/sampler/tab_rows.csb");
    if (!root) root = engine::Widget::create();
    engine::Widget* icons = root->findWidget("Panel_icons");
    const char* captions[] = {"sampler_world", "sampler_quests", "sampler_items", "sampler_alliance", "sampler_mail"};
    // The buttons are numbered from 1 and the captions from 0, hence n - 1. The three tab rows
    // share the five captions, and the bar below takes the first three.
    for (int32_t n = 1; n <= 5; ++n) ui_get_tab_button(icons, n, captions[n - 1]);
    ui_align_tab_buttons(icons, 4);
    ui_highlight_tab_button(icons, 2);

    engine::Widget* letters = root->findWidget("Panel_letters");
    for (int32_t n = 1; n <= 5; ++n) ui_letter_8_get_tab_button(letters, n, captions[n - 1]);
    ui_letter_8_align(letters, 4);
    ui_letter_8_highlight(letters, 1);

    engine::Widget* tabs = root->findWidget("Panel_tabs");
    for (int32_t n = 1; n <= 5; ++n) ui_new_tab_5_get_tab_button(tabs, n, captions[n - 1]);
    ui_new_tab_5_align(tabs, 2);
    ui_new_tab_5_highlight(tabs, 2);

    engine::Widget* bar = root->findWidget("Panel_bar");
    for (int32_t n = 1; n <= 3; ++n) ui_general_13_get_button(bar, n, captions[n - 1]);
    engine::Widget* newBar = root->findWidget("Panel_newbar");
    ui_new_general_13_get_button(newBar, 1, "B100033");
    ui_new_general_13_get_button(newBar, 2, "B100034");

    engine::Widget* grid = root->findWidget("Panel_grid");
    std::vector<engine::Widget*> items;
    const char* icons7[] = {"wood_icon",   "stone_icon", "iron_icon", "food_icon",
                            "silver_icon", "gold_icon",  "glory_icon"};
    for (const char* icon : icons7) {
        auto* cell = engine::ImageView::create();
        game::ui::doSetImage(cell, "well");
        // With auto size off, the cell keeps the 100 x 100 set next instead of its picture's size.
        cell->setAutoSize(false);
        cell->setContentSize({100, 100});
        cell->setAnchorPoint(engine::anchors::kBottomLeft);
        auto* picture = engine::ImageView::create();
        game::ui::doSetImage(picture, icon);
        // The middle of the 100 x 100 cell; it has to follow if the cell's size changes.
        picture->setPosition({50, 50});
        cell->addChild(picture);
        grid->addChild(cell, 10);
        items.push_back(cell);
    }
    // The cells have no positions of their own up to here; this call gets them all together to
    // arrange. The vector only lists them, and they are already children of the grid.
    ui_stronghold_2_add_stronghold_1(grid, items);
    return sceneWith(root, "TabRowsAndGrids");
}

}  // namespace test

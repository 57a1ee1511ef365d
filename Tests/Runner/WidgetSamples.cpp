#include "Tests/Runner/WidgetSamples.h"

#include <memory>

#include "Classes/Config/LanguageConfig.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Widget/HeadLineTextInputWidget.h"
#include "Classes/View/Widget/ItemWidget.h"
#include "Classes/View/Widget/MarqueeWidget.h"
#include "Classes/View/Widget/NumTextInputWidget.h"
#include "Classes/View/Widget/ResourceWidget.h"
#include "Classes/View/Widget/SearchWidget.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Layer.h"

namespace test {
namespace {

using Mode = ItemWidget::ButtonMode;

/// A screen that searches: it keeps nothing of what it hears.
class SampleSearch : public SearchDelegate {
public:
    void doWhenEditBoxReturn(const std::string& /*text*/) override {}
    void doWhenClickCancel() override {}
};

engine::Node* makeRoot(engine::Scene* scene, const char* name) {
    auto* background = engine::ColorLayer::create(engine::Color{22, 29, 40, 255});
    scene->addChild(background);
    auto* root = engine::Node::create();
    root->setName(name);
    scene->addChild(root);
    return root;
}

/// Hands each tap on the root to the widgets, as their owner screen does, until one takes it.
template <class... Widgets>
void passTaps(engine::Node* root, Widgets*... widgets) {
    auto* listener = engine::TouchListener::create();
    listener->onBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onEnded = [=](engine::Touch* touch, engine::Event*) { (widgets->onClick(touch) || ...); };
    // Ahead of the layouts, which take touches of their own.
    constexpr int32_t kBeforeTheWidgets = -50;
    engine::EventDispatcher::getInstance()->addListenerWithPriority(listener, kBeforeTheWidgets, root);
}

float top() { return engine::Director::getInstance()->getWinSize().height; }

/// Rows top-down from `y`, 10 apart; gives the y below the last.
float stackRows(engine::Node* root, float y, const std::vector<std::shared_ptr<ItemWidget::ItemInfo>>& rows) {
    for (const auto& info : rows) {
        ItemWidget* row = ItemWidget::create();
        row->updateItem(info, true);
        y -= row->getContentSize().height;
        row->setPosition({10, y});
        root->addChild(row);
        y -= 10;
    }
    return y;
}

template <class... Arguments>
std::shared_ptr<ItemWidget::ItemInfo> info(Arguments... arguments) {
    return std::make_shared<ItemWidget::ItemInfo>(arguments...);
}

}  // namespace

engine::Scene* createInputSample() {
    // The widgets look their texts up as the game does.
    LanguageConfig::getInstance()->loadLoadingLanguageConfig();
    auto* scene = engine::Scene::create();
    engine::Node* root = makeRoot(scene, "InputWidgets");
    static SampleSearch search;
    SearchWidget* line = SearchWidget::create(&search, "Alliance name or tag", 20, 3);
    line->setPosition({0, top() - line->getHeight() - 20});
    root->addChild(line);

    NumTextInputWidget* number = NumTextInputWidget::create();
    number->setPosition({0, 300});
    root->addChild(number);
    number->openInput(5000, 1200);

    HeadLineTextInputWidget* headline = HeadLineTextInputWidget::create();
    headline->setPosition({0, 420});
    root->addChild(headline);
    headline->openInput("Gather at the north gate", 40);
    passTaps(root, line, number, headline);
    return scene;
}

engine::Scene* createItemRowSample() {
    auto* scene = engine::Scene::create();
    engine::Node* root = makeRoot(scene, "ItemRows");

    // The menus' resource bar: the strips of the player's resources in a ticker that moves.
    constexpr float kBarHeight = 44;
    auto* bar = engine::ColorLayer::create(engine::Color{18, 24, 33, 255}, engine::Size{640, kBarHeight});
    bar->setPosition({0, top() - kBarHeight});
    root->addChild(bar);
    auto* window = engine::ClippingRectNode::create(engine::Rect{{0, 0}, {620, kBarHeight}});
    window->setPosition({10, 0});
    bar->addChild(window);
    MarqueeWidget* ticker = MarqueeWidget::create(620, 32, 0, 1, true);
    ticker->setPosition({0, 6});
    window->addChild(ticker);
    for (const auto& resource : GameUser::getInstance()->getResource()->getAllShowResource()) {
        ResourceWidget* strip = ResourceWidget::create();
        strip->setData(ResourceWidgetShowType::SingleResource, {resource});
        ticker->addCell(strip, strip->getWidth());
    }

    stackRows(root, top() - kBarHeight - 10,
              {info(1010105, Mode::Use), info(1020104, Mode::Buy), info(1020102, Mode::Buy),
               info(1010305, Mode::UseMany), info(1030600, Mode::AllianceBuyAndUse)});
    return scene;
}

engine::Scene* createSpecialItemRowSample() {
    auto* scene = engine::Scene::create();
    // No screen of the game lists items yet: the rows stand on a page of their own, on what the sandbox tells of the
    // player. The free energy is claimed once, as the claim row's button claims it, and the rows come once the reply
    // is in; opened again in the same game, the page finds it claimed. The player belongs to no alliance, so the
    // alliance's soul row counts none.
    if (UserDataManager::getInstance()->freeEnergyTimes < 1) UserManager::getInstance()->doGetFreeEnergyReward();
    auto* waiting = engine::Node::create();
    scene->addChild(waiting);
    constexpr const char* kRowsWhenAnswered = "rows when answered";
    waiting->schedule(kRowsWhenAnswered, {}, [scene, waiting](float) {
        if (UserDataManager::getInstance()->freeEnergyTimes < 1) return;
        waiting->unschedule(kRowsWhenAnswered);
        stackRows(makeRoot(scene, "ItemRowsSpecial"), top() - 20,
                  {info(1060001, Mode::Use), info(1070001, Mode::Information),
                   info(ItemWidget::kFreeEnergyId, Mode::Claim), info(ItemWidget::kAllianceSoulId, Mode::Plain)});
    });
    return scene;
}

}  // namespace test

/*
 * Shows the maintenance news as a list and, on a second screen, a single news page in a web view.
 * The list screen requests its entries while it is set up; the answer is parsed, posted as a
 * notification, sorted and handed to the table. The page screen loads its address on entering the
 * scene and keeps the web view hidden until the load ends. Both build the same top bar and close
 * through its button. They share the record of where and when a page was last closed, which the
 * page writes and the list reads at the next touch.
 */
#include "Classes/View/Setting/MaintainceBlogLayer.h"

#include <algorithm>
#include <utility>

#include "Classes/Config/BlogConfig.h"
#include "Classes/Config/ConfigController.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/MoreConfig.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Plugin/DeviceUtil.h"
#include "Classes/Plugin/RapidJSONUtil.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/View/Setting/SettingBlogLayer.h"
#include "Classes/View/TapGesture.h"
#include "Classes/View/Toolkit/Fill.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Core/Clock.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Scene/EventDispatcher.h"
#include "Engine/Scene/Events.h"
#include "Engine/Widgets/WebView.h"
#include "Engine/Widgets/Widget.h"

namespace {

using game::ui::Fill;

/// Where and when a tap last closed a maintenance page: a tap that follows it on that spot, as the second of a double
/// tap, belongs to its gesture.
struct PageClose {
    int64_t at = -1;
    engine::Vec2 point;

    // Both limits must hold, and a touch exactly on either still counts. The initial time of -1
    // means that no page has been closed yet.
    bool isFollowedBy(engine::Vec2 down) const {
        return at >= 0 && engine::Clock::nowMs() - at <= TapGesture::kFollowingTapMs &&
               down.distance(point) <= TapGesture::kFollowingTapReach;
    }
};

PageClose lastPageClose;

/// The web server's answer, handed to the main thread.
constexpr char kBlogInfoGetBack[] = "blog_info_get_back";
constexpr char kBlogDidFinishLoading[] = "blog_did_finish_loading";
constexpr float kTopBarHeight = 70;
constexpr int32_t kMaintainceBlogTopBarZOrder = 2;
constexpr int32_t kMaintainceBlogListZOrder = 2;
constexpr int32_t kMaintainceBlogWebViewZOrder = 500;

/// The name of the settings' news entry in the database as it was downloaded: the settings' own table is not read
/// yet on the loading screen.
std::string rawNewsTitle() {
    const auto table = ConfigController::getInstance()->getConfigDataMap("more");
    if (!table) return "";
    for (size_t i = 0; i < table->size(); ++i) {
        const ValueMap row = table->rowAt(i);
        if (try_get_int_value(row, "key", 0) == MoreConfig::kNews) return try_get_string_value(row, "name", "");
    }
    return "";
}

// An answer with another status, or whose body is not a map, is dropped, and the list stays as it
// was. The function holds no pointer to the screen and reaches it only through the notification.
void onBlogDataBack(const engine::HttpResponse& response) {
    if (response.status != 200) return;
    const Value parsed = RapidJSONUtil::getValueFromJsonString(response.body);
    if (parsed.getType() != Value::Type::Map) return;
    notifyLater(kBlogInfoGetBack, parsed.asValueMap());
}

// Ties a touch listener to the screen. The page passes true for swallow, to keep touches from what
// lies beneath it; the list passes false and lets them through.
void hearEveryTouch(engine::Node* screen, bool swallow, std::function<bool(engine::Touch*, engine::Event*)> began,
                    std::function<void(engine::Touch*, engine::Event*)> ended) {
    auto* listener = engine::TouchListener::create();
    listener->onBegan = std::move(began);
    listener->onEnded = std::move(ended);
    listener->swallowsTouches = swallow;
    engine::EventDispatcher::getInstance()->addListener(listener, screen);
}

}  // namespace

// Fills the caller's own member through the reference and returns null if the bar could not be
// created. The bar is placed 70 below the top edge: at y 1066 on a screen 1136 high.
engine::Widget* addMaintenanceTopBar(TouchChainMiddleLayer* screen, engine::Widget*& slot) {
    const engine::Size size = game::ui::visibleSize();
    addWidget(screen, slot, MaintainceBlogLayer::kTopLayout, {0, size.height - kTopBarHeight});
    if (!slot) return nullptr;
    slot->setLocalZOrder(kMaintainceBlogTopBarZOrder);
    game::ui::fill(slot, {Fill::key("Label_top", rawNewsTitle())});
    return slot;
}

// The maintenance news

MaintainceBlogLayer::~MaintainceBlogLayer() = default;

bool MaintainceBlogLayer::init() {
    setContentSize(game::ui::visibleSize());
    addMaintenanceTopBar(this, topWidget);
    game::ui::addPanelFrame(this, backgroundWidget, game::ui::visibleSize());
    setTouchChainEnabled(true);
    hearEveryTouch(
        this, false, [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); },
        [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); });
    observe(this, note::kUiRechargeWindowOpened, [this](engine::Payload) { doHide(); });
    observe(this, note::kUiRechargeWindowClosed, [](engine::Payload) {});
    // Observed before the request at the end of init goes out, so the answer has a receiver.
    observe(this, kBlogInfoGetBack, &MaintainceBlogLayer::onBlogInfoGetBack);
    initTableViewLayer();
    getBlogDataFromServer();
    return true;
}

void MaintainceBlogLayer::initTableViewLayer() {
    tableViewLayer = SettingBlogTableViewLayer::create();
    if (!tableViewLayer) return;
    addChild(tableViewLayer, kMaintainceBlogListZOrder);
    // The list is still empty here, as the request has not been sent yet; onBlogInfoGetBack hands
    // over the real entries.
    tableViewLayer->setBlogData(blogData);
}

std::string MaintainceBlogLayer::blogAddress() {
    const std::string host =
        LocalDataManager::getInstance()->getEnvironmentInfo("pux-server-status", "pux-test-server-status");
    DeviceUtil* device = DeviceUtil::getInstance();
    // Each value is URL-encoded, so that a character such as & inside one cannot begin another
    // parameter.
    return "http://" + host + "/blog.php?v=" + engine::urlEncode(device->getVersion()) +
           "&l=" + engine::urlEncode(VAZIZO::getInstance()->getLanguageCode()) +
           "&uuid=" + engine::urlEncode(device->getDeviceUID());
}

void MaintainceBlogLayer::getBlogDataFromServer() {
    engine::HttpClient::getInstance()->send(
        {.url = blogAddress(), .connectTimeout = kConnectTimeout, .readTimeout = kReadTimeout}, this, onBlogDataBack);
}

void MaintainceBlogLayer::onBlogInfoGetBack(engine::Payload payload) {
    // Each answer replaces the earlier entries instead of adding to them.
    blogData.clear();
    forEachValueMapVector(paramsOf(payload), "blog", [this](const ValueMap& row) {
        auto entry = std::make_shared<BlogConfig>();
        entry->fromValueMap(row);
        blogData.push_back(std::move(entry));
    });
    // The highest order comes first, and entries of equal order keep the sequence in which they
    // came: orders 1, 3, 3 become 3, 3, 1 with the two 3s not swapped.
    std::stable_sort(blogData.begin(), blogData.end(),
                     [](const auto& a, const auto& b) { return a->getOrder() > b->getOrder(); });
    if (tableViewLayer) tableViewLayer->setBlogData(blogData);
}

bool MaintainceBlogLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Decided when the finger goes down, as the time since the page closed is measured to that
    // moment. The touch is still accepted, and onTouchEnded discards it.
    followsPageClose = lastPageClose.isFollowedBy(touch->getLocation());
    return true;
}

void MaintainceBlogLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Reading the flag also clears it, so only this one touch is ignored. Without the check, a
    // double tap on the page's close button could also press the list's button beneath it and
    // close both.
    if (std::exchange(followsPageClose, false)) return;
    if (ui_child_button_is_clicked(topWidget, "Button_close", touch)) {
        onHide();
        return;
    }
    if (tableViewLayer && tableViewLayer->getParent()) tableViewLayer->onClick(touch);
}

void MaintainceBlogLayer::onShow() { TouchChainMiddleLayer::onShow(); }

void MaintainceBlogLayer::onHide() {
    TouchChainMiddleLayer::onHide();
    // Removal comes last because it may release the screen, after which no member may be touched.
    removeFromParent();
}

// Takes the screen away without running the base class's onHide, unlike a tap on the close button.
void MaintainceBlogLayer::doHide() { removeFromParent(); }

// A maintenance news page

MaintainceBlogWebLayer::~MaintainceBlogWebLayer() = default;

bool MaintainceBlogWebLayer::init() {
    const engine::Size size = game::ui::visibleSize();
    setContentSize(size);
    addMaintenanceTopBar(this, topWidget);
    game::ui::addPanelFrame(this, backgroundWidget, size);
    setTouchChainEnabled(true);
    hearEveryTouch(
        this, true, [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); },
        [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); });
    webView = engine::WebView::create();
    if (webView) {
        // The view fills the screen from the bottom up to the height of the resource menu, which
        // stays free at the top. As it is anchored at its middle, it is placed at half its own
        // height.
        const float height = size.height - getUIResourceMenuHeight();
        webView->setContentSize({size.width, height});
        webView->setAnchorPoint(engine::anchors::kMiddle);
        webView->setPosition({size.width / 2, height / 2});
        webView->setLocalZOrder(kMaintainceBlogWebViewZOrder);
        webView->setVisible(false);
        webView->setOnShouldStartLoading([](engine::WebView*, const std::string&) { return true; });
        // Serves for success and failure alike. A failed load must also end the wait and reveal
        // the view, or the screen would remain busy.
        const auto loaded = [this](engine::WebView*, const std::string&) {
            webView->setVisible(true);
            notify(kBlogDidFinishLoading);
        };
        webView->setOnDidFinishLoading(loaded);
        webView->setOnDidFailLoading(loaded);
        addChild(webView);
    }
    observe(this, note::kUiRechargeWindowOpened, [this](engine::Payload) { doHide(); });
    observe(this, note::kUiRechargeWindowClosed, [this](engine::Payload) { doShow(); });
    return true;
}

// The page is asked for once the screen stands in the scene, where its wait hears the end of the load.
void MaintainceBlogWebLayer::onEnter() {
    TouchChainMiddleLayer::onEnter();
    // An address already set means the page was requested before, so entering the scene again does
    // not reload it.
    if (!webView || !webView->getUrl().empty()) return;
    // The wait begins before the load, so that the notification ending it cannot come too early.
    showBusy(this, kBlogDidFinishLoading);
    webView->loadURL(url);
}

bool MaintainceBlogWebLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void MaintainceBlogWebLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (!ui_child_button_is_clicked(topWidget, "Button_close", touch)) return;
    // Recorded before onHide takes this screen away, for the list to compare with the next touch.
    lastPageClose = {engine::Clock::nowMs(), touch->getLocation()};
    onHide();
}

void MaintainceBlogWebLayer::onShow() {
    TouchChainMiddleLayer::onShow();
    doShow();
}

void MaintainceBlogWebLayer::doShow() {
    // While the page is still loading the view stays hidden; the load callback will show it.
    if (webView && !isBusy(this)) webView->setVisible(true);
}

void MaintainceBlogWebLayer::onHide() {
    TouchChainMiddleLayer::onHide();
    doHide();
}

void MaintainceBlogWebLayer::doHide() {
    if (webView) webView->setVisible(false);
    removeFromParent();
}

// Hides the view also when the screen leaves the scene by a way other than doHide, such as the
// removal of its parent.
void MaintainceBlogWebLayer::onExit() {
    TouchChainMiddleLayer::onExit();
    if (webView) webView->setVisible(false);
}

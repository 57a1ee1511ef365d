/*
 * Puts a report on screen in two stages, because the body has to wait for a picture sheet that
 * loads asynchronously. updateMail() stores the request and refreshes menu bar and title at once;
 * the body is filled by doUpdateReportInfo(), reached from the loader's callback the first time
 * and straight from updateMail() once resourcesLoaded is set. The stored mail, id, type and place
 * carry the request across that wait. init() must have succeeded first, since later steps use the
 * menu bar without a test.
 */
#include "Classes/View/Mail/Report/NewMailReportLayer.h"

#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Mail/MailDataManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Mail/Reader/MailMenuWidget.h"
#include "Classes/View/Mail/Report/MailReportBattleDetailWindow.h"
#include "Classes/View/Mail/Report/NewMailReportInfoLayer.h"
#include "Classes/View/Mail/Report/NewMailReportTitleWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/UIManager.h"
#include "Engine/Core/Log.h"

namespace {

constexpr char kReportSheetTexture[] = "plist/item-citybuff-0.pvr.ccz";
constexpr char kReportSheetPlist[] = "plist/item-citybuff-0.plist";
constexpr int32_t kReportMenuZOrder = 2000;
constexpr int32_t kReportTitleZOrder = 500;
// A priority in the touch chain and not a drawing order, although the number equals the title's
// z-order.
constexpr int32_t kReportBodyPriority = 500;

void registerMailReportScreens(ScreenRegistry& screens) {
    screens.add<NewMailReportLayer>(ScreenId::NewMailReportLayer);
}
// The variable exists for its initialiser, which hands the function above to the registry; its
// value is not read.
[[maybe_unused]] const bool kMailReportScreensRegistered = ScreenRegistry::family(&registerMailReportScreens);

}  // namespace

NewMailReportLayer::~NewMailReportLayer() = default;

// Without the menu bar the screen refuses to start. The title and the body are made later, when
// the first mail arrives.
bool NewMailReportLayer::init() {
    const engine::Size size = getContentSize();
    menuWidget = MailMenuWidget::create();
    if (!menuWidget) return false;
    menuWidget->setLocalZOrder(kReportMenuZOrder);
    menuWidget->setPosition({0, size.height - getUIResourceMenuHeight()});
    menuWidget->backCallback = [this] { onBackButtonClicked(); };
    addChild(menuWidget);
    addListPage(this, background, size);
    return true;
}

void NewMailReportLayer::updateMail(const MailData::Ptr& shown, MailType type, MailDataPlace where, bool outside) {
    if (!shown) return;
    mail = shown;
    mailId = shown->getId();
    mailType = type;
    place = where;
    external = outside;
    // The sheet is requested once per screen; later mails find the loader in place.
    if (!loader) {
        // A sheet that fails to load still calls back, after the engine has logged it: the report draws without it.
        loader = std::make_shared<AsyncImagesLoader>(std::vector<std::string>{kReportSheetTexture},
                                                     std::vector<std::string>{kReportSheetPlist},
                                                     [self = engine::Weak<NewMailReportLayer>(this)] {
                                                         // The screen may be closed before the sheet arrives.
                                                         // The weak reference then yields null and the
                                                         // callback does nothing.
                                                         if (NewMailReportLayer* host = self.get())
                                                             host->loadingResourceFinished();
                                                     });
    }
    menuWidget->updateMenu(shown, type, where, outside);
    if (!titleWidget) {
        titleWidget = NewMailReportTitleWidget::create();
        if (titleWidget) {
            titleWidget->setLocalZOrder(kReportTitleZOrder);
            // The title sits directly under the menu bar: with a screen height of 960, a menu of
            // 80 and a title of 150, its lower edge is at 730.
            titleWidget->setPosition({0, getContentSize().height - menuWidget->getContentSize().height -
                                             titleWidget->getContentSize().height});
            addChild(titleWidget);
        }
    }
    if (titleWidget) titleWidget->updateTitle(shown);
    // Until the sheet has loaded, the body waits and loadingResourceFinished() fills it with
    // whichever mail was stored last.
    if (resourcesLoaded) doUpdateReportInfo();
}

void NewMailReportLayer::loadingResourceFinished() {
    resourcesLoaded = true;
    doUpdateReportInfo();
}

void NewMailReportLayer::doUpdateReportInfo() {
    const float titleHeight = titleWidget ? titleWidget->getContentSize().height : 0;
    if (!infoLayer) {
        infoLayer = NewMailReportInfoLayer::create();
        if (!infoLayer) return;
        const engine::Size size = getContentSize();
        infoLayer->setAnchorPoint({0, 0});
        infoLayer->setPosition({0, 0});
        // The body takes the height that menu bar and title leave. It is measured only here, when
        // the body is created, and later mails reuse it.
        infoLayer->setContentSize({size.width, size.height - menuWidget->getContentSize().height - titleHeight});
        game::ui::hangInChain(this, infoLayer, kReportBodyPriority);
    }
    // A mailbox report is fetched again by its id, so the body gets the mailbox's current data,
    // and is left as it is if the mail has gone meanwhile. A shared report exists only in the
    // stored pointer.
    const MailData::Ptr shown = external ? mail : MailDataManager::getInstance()->getMailData_(mailId);
    if (shown) infoLayer->updateMail(shown, mailType, place, external);
}

bool NewMailReportLayer::onClick(engine::Touch* touch) {
    // The menu bar's previous and next may close this screen: nothing below touches it after them.
    if (menuWidget && menuWidget->onClick(touch)) return true;
    if (infoLayer && infoLayer->onClick(touch)) return true;
    // The title's answer is ignored, as the screen takes the tap in either case.
    if (titleWidget) titleWidget->onClick(touch);
    return true;
}

void NewMailReportLayer::onBackButtonClicked() {
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeNewMailReportLayer();
}

void NewMailReportLayer::showBattleDetailWindow(const MailData::Ptr& shown) {
    if (!shown) return;
    MailReportBattleDetailWindow* window = MailReportBattleDetailWindow::create();
    if (!window) return;
    WindowController::getInstance()->showWindowInMiddle(window);
    window->updateBattleDetail(shown);
}

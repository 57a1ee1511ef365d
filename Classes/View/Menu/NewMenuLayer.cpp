#include "Classes/View/Menu/NewMenuLayer.h"

#include "Classes/View/CreateScreen.h"

NewMenuLayer* NewMenuLayer::create() { return createScreen<NewMenuLayer>(); }
NewMenuLayer::NewMenuLayer() = default;
NewMenuLayer::~NewMenuLayer() = default;
bool NewMenuLayer::init() { return false; }
bool NewMenuLayer::touchesBegan(const engine::Touches&, engine::Event*) { return false; }
bool NewMenuLayer::touchesEnded(const engine::Touches&, engine::Event*) { return false; }
bool NewMenuLayer::getUIButtonInfo(engine::Vec2*, engine::Size*, int32_t*) { return false; }
bool NewMenuLayer::onClick(engine::Touch*) { return false; }
void NewMenuLayer::editBoxEditingDidBegin(engine::EditBox*) {}
void NewMenuLayer::editBoxEditingDidEnd(engine::EditBox*) {}
void NewMenuLayer::editBoxTextChanged(engine::EditBox*, const std::string&) {}
void NewMenuLayer::editBoxReturn(engine::EditBox*) {}
bool NewMenuLayer::checkIsTouchInScrollView(const engine::Touches&) { return false; }
bool NewMenuLayer::checkIsTouchInScrollView(engine::Touch*) { return false; }
void NewMenuLayer::switchSceneMode(int32_t) {}
void NewMenuLayer::switchSceneMode() {}
bool NewMenuLayer::isShowWorldMapAllMenu() { return false; }
void NewMenuLayer::showWorldMapAllMenu() {}
void NewMenuLayer::hideWorldMapAllMenu() {}
void NewMenuLayer::setShowMenuFlag(bool) {}
void NewMenuLayer::hideWorldMapZoomButton() {}
void NewMenuLayer::initProfile() {}
void NewMenuLayer::updateInfo() {}
void NewMenuLayer::resetResource(engine::Payload) {}
void NewMenuLayer::initGiftBagWidget() {}
void NewMenuLayer::delayShowAni(float) {}
void NewMenuLayer::delayCheckTriggerStart(float) {}
void NewMenuLayer::initCheckTameBullOXGuideSomething() {}
void NewMenuLayer::updateMainUI() {}
void NewMenuLayer::initWorldMenu() {}
void NewMenuLayer::initKingdomMenu() {}
void NewMenuLayer::initWorldSearchWidget() {}
void NewMenuLayer::updateCoordinate(engine::Vec3, bool) {}
void NewMenuLayer::updateServerMapWidget(float) {}
bool NewMenuLayer::canShowFunctionByABPlan(const std::string&) { return false; }
bool NewMenuLayer::canShowAllTips(const std::string&) { return false; }
bool NewMenuLayer::isCheckChapterCanShow() { return false; }
bool NewMenuLayer::isShowUI() { return false; }
void NewMenuLayer::showKingdomBuffPanel(bool) {}
void NewMenuLayer::initAds() {}
void NewMenuLayer::initQueuePanel() {}
void NewMenuLayer::initPurchaseExWidget() {}
void NewMenuLayer::initLimitInviteWidget() {}
void NewMenuLayer::initCheckinRewardWidget() {}
void NewMenuLayer::initAdRewardWidget() {}
void NewMenuLayer::initRecallRewardWidget() {}
void NewMenuLayer::initRecallBackWidget() {}
void NewMenuLayer::initMiniGameWidget() {}
void NewMenuLayer::initZhuanpanWidget() {}
void NewMenuLayer::initTreasureWidget() {}
void NewMenuLayer::initDingyueWidget() {}
void NewMenuLayer::initSystemNoticeWidget() {}
void NewMenuLayer::initWorldDistanceWidget() {}
void NewMenuLayer::initUIAnimation() {}
void NewMenuLayer::initCityMiniEventCooldownWidget() {}
void NewMenuLayer::showCityMiniEventCooldownParticle(engine::Vec2) {}
void NewMenuLayer::initTaskPanel() {}
void NewMenuLayer::initChapterQuestWidget() {}
void NewMenuLayer::initOnlinePrizeGift() {}
void NewMenuLayer::initFirstPurchaseGift() {}
void NewMenuLayer::initCasinoWidget() {}
void NewMenuLayer::initBlogWidget() {}
void NewMenuLayer::initFacebookLikeWidget() {}
void NewMenuLayer::initFBGoldWidget() {}
void NewMenuLayer::initRateWidget() {}
void NewMenuLayer::initJoinAllianceWidget() {}
void NewMenuLayer::showJoinAllianceRewardEffect() {}
void NewMenuLayer::initCompletedQuest() {}
bool NewMenuLayer::onProfileClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onResourceClick(engine::Touch*) { return false; }
bool NewMenuLayer::onAdsClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onWorldMenuClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onWorldSearchClick(engine::Touch*) { return false; }
bool NewMenuLayer::onWorldDistanceWidgetClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onEnterServerWidgetClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onPinExampleClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onRecommendWindowClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onOnlinePrizeGiftClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onCasinoWidgetClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onBlogWidgetClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onFacebookLikeWidgetClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onFirstPurchaseGiftClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onMenuQuestClicked(engine::Touch*) { return false; }
bool NewMenuLayer::onQueuePanelClicked(engine::Touch*) { return false; }
bool NewMenuLayer::isVillageMode() { return false; }
bool NewMenuLayer::isWorldMapMode() { return false; }
bool NewMenuLayer::isKingdomOrServerMapMode() { return false; }
MainScene* NewMenuLayer::getMainScene() { return nullptr; }
void NewMenuLayer::showOrHideCoordinate(bool) {}
void NewMenuLayer::adjustCoordinatePositionY(float) {}
void NewMenuLayer::togglePinType(int32_t, engine::Widget*) {}
void NewMenuLayer::showAllianceRecommand() {}
bool NewMenuLayer::canShowVillageTips(const std::string&) { return false; }
void NewMenuLayer::onChapterDataChange(engine::Payload) {}
void NewMenuLayer::OnImageResDataUpdated(engine::Payload) {}
void NewMenuLayer::onUserUpdated(engine::Payload) {}
void NewMenuLayer::onMainUIUpdated(engine::Payload) {}
void NewMenuLayer::onCallAllianceHelpUpdated(engine::Payload) {}
void NewMenuLayer::onGetRecommendAllianceUpdated(engine::Payload) {}
void NewMenuLayer::onGetRecommendAllianceOnce(engine::Payload) {}
void NewMenuLayer::onAllianceInvitationUpdated(engine::Payload) {}
void NewMenuLayer::onNewMailUpdate(engine::Payload) {}
void NewMenuLayer::onNewReportUpdate(engine::Payload) {}
void NewMenuLayer::onNewTaskCompleted(engine::Payload) {}
void NewMenuLayer::onGiftBagPushed(engine::Payload) {}
void NewMenuLayer::onPurchaseExPushed(engine::Payload) {}
void NewMenuLayer::onGuideCartoonPlay(engine::Payload) {}
void NewMenuLayer::onGuideHasFinished(engine::Payload) {}
void NewMenuLayer::onEnterBuildingEditMode(engine::Payload) {}
void NewMenuLayer::onExitBuildingEditMode(engine::Payload) {}
void NewMenuLayer::onFirstPurchaseStatusUpdated(engine::Payload) {}
void NewMenuLayer::onFirstPurchaseRewardClaimed(engine::Payload) {}
void NewMenuLayer::onGiftBagResourceDownloaded(engine::Payload) {}
void NewMenuLayer::onGiftWindowResourceDownloaded(engine::Payload) {}
void NewMenuLayer::onCheckinResourceDownloaded(engine::Payload) {}
void NewMenuLayer::onPEResourceDownloaded(engine::Payload) {}
void NewMenuLayer::onLIResourceDownloaded(engine::Payload) {}
void NewMenuLayer::onRRResourceDownloaded(engine::Payload) {}
void NewMenuLayer::onRBResourceDownloaded(engine::Payload) {}
void NewMenuLayer::onZPResourceDownloaded(engine::Payload) {}
void NewMenuLayer::onTRResourceDownloaded(engine::Payload) {}
void NewMenuLayer::onEnterServerMapShow(engine::Payload) {}
void NewMenuLayer::onEnterServerMapHide(engine::Payload) {}
void NewMenuLayer::onShowJoinAllianceRewardEffect(engine::Payload) {}
void NewMenuLayer::onTaskPanelShowOrHide(engine::Payload) {}
void NewMenuLayer::onPushFacebookLike(engine::Payload) {}
void NewMenuLayer::onShowFacebookFeedDialog(engine::Payload) {}
void NewMenuLayer::onRateOk(engine::Payload) {}
void NewMenuLayer::onADResourceDownloaded(engine::Payload) {}
void NewMenuLayer::onMapTileUpdated(engine::Payload) {}
void NewMenuLayer::onTaskListUpdated(engine::Payload) {}
void NewMenuLayer::onEventKingdomBattleInfos(engine::Payload) {}
void NewMenuLayer::onEventKingdomBattleCheckCloseUpView(engine::Payload) {}
void NewMenuLayer::onGoldAnimation(engine::Payload) {}
void NewMenuLayer::onFinishClickTriggerOkCallback(engine::Payload) {}
void NewMenuLayer::onCloseKingdomBattleViewCallback(engine::Payload) {}
void NewMenuLayer::onGetTameBullOXDataInfoCallback(engine::Payload) {}
void NewMenuLayer::onForceNewUserGuideUpdateStepCallback(engine::Payload) {}
void NewMenuLayer::onResourceTypeNumChange(engine::Payload) {}
void NewMenuLayer::observeAll() {}
void NewMenuLayer::afterBuildingEditMode() {}
bool NewMenuLayer::isPendingResource(engine::Payload, const std::string&) { return false; }
engine::Widget* NewMenuLayer::profileChild(const char*, const char*) { return nullptr; }

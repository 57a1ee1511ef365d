/*
 * Gives a group of the layer's methods bodies that do nothing, return a fixed answer or forward to
 * the base class. Callers such as onClick can therefore call them at any time without a change to
 * the layer's state.
 */
#include "Classes/View/Menu/NewMenuLayer.h"

// The status panels, the task panel and the promotion scheduling answer nothing until their own files are in.

void NewMenuLayer::updateCityBuff() {}
void NewMenuLayer::updateKingdomBuff() {}
void NewMenuLayer::updateEvent() {}
void NewMenuLayer::showEventPanel(const ValueVector&) {}
void NewMenuLayer::updateEventPanel(const ValueVector&, int32_t) {}
void NewMenuLayer::updateAllianceHelp() {}
void NewMenuLayer::updateAlarm() {}
void NewMenuLayer::updateMarchInfo() {}
void NewMenuLayer::updateKingdomWarCountdown() {}
void NewMenuLayer::updateWorldDistanceWidget() {}
void NewMenuLayer::onJoinAllianceRewardUpdated(engine::Payload) {}

void NewMenuLayer::updateTaskInfo() {}
void NewMenuLayer::updateTaskButtonInfo() {}
void NewMenuLayer::updateRecommendTaskInfo() {}
void NewMenuLayer::updateCompletedTaskNumber() {}
// A fixed false: callers are told that the task animation may not show.
bool NewMenuLayer::canShowTaskArmature() { return false; }
void NewMenuLayer::initTaskHighlight() {}
void NewMenuLayer::initTaskArmature() {}
void NewMenuLayer::initTaskHeadline() {}
// False means that the tap was not used. onClick ignores this result, but it tests that of
// onTaskPanelClicked, and the false there lets the tap reach the pin, quest and promotion
// handlers.
bool NewMenuLayer::onCompletedTaskClick(engine::Touch*) { return false; }
bool NewMenuLayer::onTaskPanelClicked(engine::Touch*) { return false; }
void NewMenuLayer::initQuestPanel() {}
void NewMenuLayer::showAllTips() {}
// Forwards to the base class with the same pointer, so both the button and the value written to
// found are the base's. onGuideClick hands its touch on in the same way.
engine::Widget* NewMenuLayer::getUIButton(int32_t* found) { return TouchChainNode::getUIButton(found); }
bool NewMenuLayer::onGuideClick(engine::Touch* touch) { return TouchChainNode::onGuideClick(touch); }
void NewMenuLayer::tryCheckTriggerGuideUpdate() {}
// Unlike the other fixed answers this one is true, so a caller that waits for this status is not
// held up.
bool NewMenuLayer::isFixCheckTameBullOXGuideStatus() { return true; }
void NewMenuLayer::tryStartTameBullOXGuide(bool) {}

// The body is empty and does not call a base version, so no per-frame work happens through this
// method.
void NewMenuLayer::update(float) {}
void NewMenuLayer::showUIOnEnter() {}
void NewMenuLayer::tryShowRichBag() {}
void NewMenuLayer::tryShowRichWindow() {}
void NewMenuLayer::tryShowPurchaseEx() {}
void NewMenuLayer::tryShowCheckinReward() {}
void NewMenuLayer::tryShowAdReward() {}
void NewMenuLayer::tryShowJoinAlliance() {}
void NewMenuLayer::tryShowRate() {}
void NewMenuLayer::tryShowFbGold() {}
void NewMenuLayer::tryShowLimitInvite() {}
void NewMenuLayer::tryShowRecallReward() {}
void NewMenuLayer::tryShowRecallBack() {}
void NewMenuLayer::tryShowZhuanpan() {}
void NewMenuLayer::tryShowTreasure() {}
void NewMenuLayer::tryShowDingyue() {}
void NewMenuLayer::tryShowMiniGame() {}
void NewMenuLayer::doShowRichBag(int32_t) {}
void NewMenuLayer::doShowPurchaseEx(const std::string&) {}
void NewMenuLayer::doShowCheckinReward() {}
void NewMenuLayer::doShowAdReward() {}
void NewMenuLayer::doShowLimitInvite(const std::string&) {}
void NewMenuLayer::doShowRecallReward() {}
void NewMenuLayer::doShowRecallBack() {}
void NewMenuLayer::doShowZhuanpan() {}
void NewMenuLayer::doShowTreasure() {}
void NewMenuLayer::doShowMiniGame() {}
void NewMenuLayer::tryCheckWorldKindomBattleWindowShow() {}
void NewMenuLayer::showAnimation() {}
void NewMenuLayer::playUIAnimation(int32_t) {}

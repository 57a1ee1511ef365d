/*
 * Carries a page from the request for its hero to the display and the close. updateHero stores the
 * uid and asks under a mask, and hero() looks that uid up again at each call, so pages see the
 * current record.
 */
#include "Classes/View/Lord/HeroStatePage.h"

#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Plugin/Extension/AsyncImageLoader.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Engine/Widgets/Widget.h"

void HeroStatePage::updateHero(const std::string& uid) {
    if (isBusy(this)) return;
    heroUid = uid;
    // An error ends the wait as the reply would: the page then shows what it has.
    showBusy(this, {.reply = note::kUiHeroInfoUpdated, .error = note::kUiHeroInfoError}, waitMask);
    // Sent after the wait is set up, so that even an immediate reply finds it.
    UserManager::getInstance()->doGetHeroInfo(uid);
    requestAlso();
}

void HeroStatePage::loadingResourceFinished() {
    initWidgets();
    doUpdateHero();
}

std::shared_ptr<General> HeroStatePage::hero() const { return GameUser::getInstance()->getGeneral(heroUid); }

bool HeroStatePage::isLit(engine::Widget* button, engine::Touch* touch) {
    return button && button->isVisible() && button->isBright() && ui_is_clicked(button, touch);
}

void HeroStatePage::closeSelf() {
    if (closing) return;
    // Set before closeLayer, so a second call returns early.
    closing = true;
    UIManager::getInstance()->closeLayer(this);
}

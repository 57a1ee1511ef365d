/*
 * Shows the bull-ox's state in the city and answers the tutorial's clicks on it. setData() copies
 * the record and tuning numbers from UserDataManager and the config tables into fields, and
 * refreshView() draws from those fields alone. It runs once from init() and again whenever the
 * data notification arrives. While production runs, a scheduled tick redraws the bar and the time
 * left without reading the record again. The tutorial side works from the current guide step,
 * whose button name decides both the widget to point at and the action to take.
 */
#include "Classes/View/Widget/TameBeastWidget.h"

#include <charconv>

#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/DataConfig.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/GuideNames.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/TutorialNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/AudioController.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserDataManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/View/Guide/TutorialUIManager.h"
#include "Classes/View/Toolkit/Images.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/Widget/ArmatureWidget.h"
#include "Engine/Widgets/ImageView.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"

namespace {

constexpr char kTameBeastLayout[] = "new/renwumianban_new5";
constexpr char kHoldName[] = "niutouguai_hold";
constexpr char kHoldPicture[] = "niutouguai_empty_001";
constexpr char kIcon[] = "niutouguai_icon";
constexpr char kBeastButton[] = "button_monster";
constexpr char kProductButton[] = "button_monster_stone";
// The building that the tutorial hides or shows with the beast's menu.
constexpr int32_t kBeastBuilding = 20211201;

// A missing row counts as 0, so callers get a usable number: a training target of 0, for instance,
// makes trained() true from 0 points on.
double tuning(const char* table, const char* column) {
    const auto row = ConfigManager::getInstance()->getDataConfig(table);
    return row ? row->getValue(column) : 0;
}

// Reads leading digits with an optional minus sign: "2" gives 2 and "-1" gives -1. Text that is
// empty, does not start with a number or overflows leaves the initial 0.
int32_t decimal(const std::string& text) {
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

NewTutorialConfig::Ptr tameBeastCurrentGuideStep() { return TutorialUIManager::getInstance()->getNewTutorialConfig(); }

// The button that a step limited to the city points at, or nothing.
std::string cityGuideButton() {
    // The step can be null when no guide step is current. The empty result then matches neither
    // button name, so callers need no test of their own.
    const NewTutorialConfig::Ptr step = tameBeastCurrentGuideStep();
    if (!step || !step->isCityLimit()) return {};
    const std::vector<std::string> parts = getStringVectorFromRegex(step->getArea());
    return parts.size() >= 2 ? parts[1] : std::string();
}

}  // namespace

// The parts made here are guarded by null tests, so a second call would reuse them. A layout that
// fails to load does not fail init(); ui_ then stays null and refreshView() returns at once.
bool TameBeastWidget::init() {
    setAnchorPoint(engine::anchors::kMiddle);
    setContentSize({kWidth, kHeight});
    const engine::Vec2 centre(kWidth / 2, kHeight / 2);
    if (loadLayout(this, kTameBeastLayout)) {
        ui_->setAnchorPoint(engine::anchors::kMiddle);
        // With the middle anchor, the panel's centre lands at y = 282, just above the 280-high box
        // that holds the beast.
        ui_->setPosition({kWidth / 2, kHeight + 2});
        ui_->setVisible(false);
        setContentSize({ui_->getContentSize().width, ui_->getContentSize().height + 200});
    }
    // Taken after the layout branch, so it holds the enlarged size if the panel loaded and 250 by
    // 280 if not.
    widgetSize = getContentSize();
    if (!touchArea) {
        touchArea = engine::Widget::create();
        touchArea->setContentSize({kWidth, kHeight});
        touchArea->setAnchorPoint(engine::anchors::kMiddle);
        touchArea->setPosition(centre);
        addChild(touchArea);
    }
    if (!armature) {
        armature = ArmatureWidget::create(armatureName);
        if (armature && armature->getArmature()) {
            addChild(armature);
            armature->setAnchorPoint(engine::anchors::kMiddle);
            armature->setPosition(centre);
            armature->setVisible(false);
            armature->setTag(kBeastTag);
            armature->setLocalZOrder(kBeastZOrder);
            armature->play(armatureName, -1, -1);
        } else {
            // The pointer is cleared because this armature was never added as a child. The other
            // methods test it for null and work without the animation.
            armature = nullptr;
        }
    }
    if (!holdImage) {
        holdImage = engine::ImageView::create();
        holdImage->setName(kHoldName);
        holdImage->setAnchorPoint(engine::anchors::kMiddle);
        holdImage->setTag(kBeastTag);
        holdImage->setLocalZOrder(kBeastZOrder);
        holdImage->setPosition(centre);
        addChild(holdImage);
        game::ui::doSetImage(holdImage, kHoldPicture);
        holdImage->setVisible(false);
    }
    // The payload is ignored: the handler reads the record afresh from UserDataManager, which must
    // therefore be up to date before the notification goes out.
    observe(this, note::kUiGetTameBulloxDataOk, [this](engine::Payload) { setData(); });
    setData();
    return true;
}

// When the user data says the beast is not to be shown, this returns before touching anything, so
// the fields and the view keep their last state. A null record keeps the old record fields too,
// but the tuning numbers are still read and the view refreshed.
void TameBeastWidget::setData() {
    UserDataManager* user = UserDataManager::getInstance();
    if (!user->isShowTameBullOXToBeastSlot()) return;
    beastData = user->tameBullOXData;
    if (beastData) {
        status = beastData->getOX_status();
        positionText = beastData->getOX_bullox_pos();
        productAmount = beastData->getOX_pro_resource();
        productionEnd = beastData->getOX_pro_end_time();
        producing = user->isBullOXShowProducting();
        trainingPoints = beastData->getOX_train_points();
        positionIndex = decimal(positionText);
    }
    trainingTarget = static_cast<int32_t>(tuning("new_monster", "k1"));
    secondValue = static_cast<int32_t>(tuning("new_monster", "k2") * 1000);
    // The table holds seconds, while productionEnd is in milliseconds. Multiplying before the cast
    // keeps fractions: 1.5 becomes 1500.
    productionDuration = static_cast<int64_t>(tuning("new_monster_work", "k1") * 1000);
    refreshView();
}

void TameBeastWidget::refreshView() {
    if (!ui_) return;
    // The initial status of -1 also ends here, so the widget stays hidden until a record with
    // status 1 or 2 has been read.
    if (status != kTraining && status != kProducing) {
        if (armature) armature->setVisible(false);
        ui_->setVisible(false);
        setVisible(false);
        return;
    }
    setVisible(true);
    // The position drives two choices: below 1 the panel is hidden, at 1 it shows with the beast,
    // and from 2 on it shows over the empty pen.
    ui_->setVisible(positionIndex >= 1);
    fill({Fill::image("Image_3", kIcon), Fill::text("Label_1", tipText())});
    if (status == kTraining) {
        fill({Fill::text("Label_2", std::to_string(trainingPoints) + "/" + std::to_string(trainingTarget))});
    } else {
        showTimeLeft();
    }
    setProgressBar();
    setTameBullOXAction();
    // Once the beast has gone to its work place, the pen stands empty.
    const bool penEmpty = positionIndex >= 2;
    // This must follow setTameBullOXAction(), which has just shown the armature for either state;
    // the other way round, beast and empty pen would appear together.
    if (armature && penEmpty) armature->setVisible(false);
    holdImage->setVisible(penEmpty);
    if (armature && !armature->isVisible()) armature->stopAllActions();
    // The flag comes from UserDataManager, separately from status, so status 2 alone does not
    // start the ticks.
    if (producing) startTicking();
}

// The texts for production depend on trained(): with enough points, an amount of 0 or less picks
// the first and a positive amount the second. With too few points the tip is empty.
std::string TameBeastWidget::tipText() const {
    if (status == kTraining) return tr("144564");
    if (trained()) return tr(productAmount <= 0 ? "144565" : "144566");
    return {};
}

void TameBeastWidget::showTimeLeft() {
    fill({Fill::text("Label_2", getTimestampDeviationString(productionEnd, true))});
}

void TameBeastWidget::setProgressBar() {
    if (!ui_) return;
    if (status == kTraining) {
        // Whole percents of the points, as the points themselves are whole.
        const int64_t percent = trainingTarget == 0 ? 0 : int64_t{trainingPoints} * 100 / trainingTarget;
        fill({Fill::shown("ProgressBar_1"), Fill::percent("ProgressBar_1", static_cast<float>(percent))});
        return;
    }
    if (status != kProducing) return;
    // The end time is in server milliseconds, so the server's clock is used; the device's clock
    // could put the bar ahead or behind.
    const int64_t now = server_timestamp();
    if (productionEnd > 0 && now < productionEnd) {
        // The start is not stored but counted back from the end: an end at 10,000,000 with a
        // duration of 3,600,000 starts at 6,400,000.
        const int32_t percent = elapsedPercent(now, productionEnd - productionDuration, productionEnd);
        fill({Fill::shown("ProgressBar_1"), Fill::percent("ProgressBar_1", static_cast<float>(percent))});
    } else {
        stopTicking();
    }
}

void TameBeastWidget::setTameBullOXAction() {
    // Asks for the product guide once in the widget's life, when the beast is trained and has no
    // product yet. The cheap tests come first, so the trigger check runs only when they pass.
    if (status == kProducing && trained() && productAmount <= 0 && !guideTriggered && !guideTriggerPosted &&
        NewTutorialConfig::checkServerAndLocalIsMarkTrigger(guide::trigger::kGuideTamedProduct)) {
        // Both flags are set before the notification, so a listener that refreshes this widget
        // during the call cannot cause a second one.
        guideTriggered = guideTriggerPosted = true;
        notify(guide::trigger::kNotification, {{"id", guide::trigger::kGuideTamedProduct}});
    }
    if (armature) armature->setVisible(status == kTraining || status == kProducing);
}

void TameBeastWidget::startTicking() {
    // The flag keeps repeated refreshes from scheduling the tick again; stopTicking() clears it so
    // that a later refresh can restart it.
    if (ticking_) return;
    ticking_ = true;
    schedule(&TameBeastWidget::updatePerSecond, engine::Timing(1));
}

void TameBeastWidget::stopTicking() {
    if (!ticking_) return;
    ticking_ = false;
    unschedule(&TameBeastWidget::updatePerSecond);
}

void TameBeastWidget::updatePerSecond(float) {
    if (!producing || !ui_) return;
    // This may stop the ticking when the end is reached; the label below is still written on that
    // last tick.
    setProgressBar();
    showTimeLeft();
}

bool TameBeastWidget::onClick(engine::Touch*) { return false; }

// Hides the parts but leaves the fields and the tick alone, so the next refreshView() can restore
// the view from the same data.
void TameBeastWidget::resetUIVisible() {
    if (armature) armature->setVisible(false);
    if (ui_) ui_->setVisible(false);
    if (holdImage) holdImage->setVisible(false);
}

// Beast and product share one touch area. Either out pointer may be null, and neither is written
// when the result is null.
engine::Widget* TameBeastWidget::getUIButton(int32_t* type, engine::Vec2* position) {
    const std::string button = cityGuideButton();
    if ((button != kBeastButton && button != kProductButton) || !touchArea) return nullptr;
    if (type) *type = 1;
    // The tutorial places its pointer from the button itself.
    if (position) *position = engine::Vec2();
    return touchArea;
}

bool TameBeastWidget::onGuideClick(engine::Touch*) {
    const std::string button = cityGuideButton();
    UserDataManager* user = UserDataManager::getInstance();
    if (button == kBeastButton) {
        AudioController::getInstance()->triggerTameBullOxAuidoEffect(kTameOxEffect);
        notify(note::kGuideUiBuildingOperateHideOrShow, {{"hideorshow", 2}, {"buildingId", kBeastBuilding}});
        // Covers training and also the initial -1, when no record has come yet. In production the
        // click still counts as handled, but no catch request is made.
        if (status <= kTraining) {
            UserManager::getInstance()->doCatchTameBullOXMode(1, "1");
            UserManager::getInstance()->doGetTameBullOXDataInfo();
            user->bullGuideRunning = false;
        }
        return true;
    }
    if (button == kProductButton) {
        UserManager::getInstance()->doAfterTameBullOXProductResource(
            static_cast<int32_t>(tuning("new_monster_work", "k2")));
        UserManager::getInstance()->doCatchTameBullOXMode(1, "2");
        user->closeOperateLayerAfterClick = true;
        return true;
    }
    return false;
}

/*
 * Lets the player load a trade caravan with resources for another lord and send it. The list keeps
 * a load for each resource, measured before tax, and a slider or an edit box changes it; each
 * change passes through updateResources, which keeps the total within the gross capacity and
 * reports it to the page. The page shows what arrives after tax, asks for the lord's profile and
 * the march adjustment, and sends after a confirmation. Replies come back as notifications, so its
 * handlers check first that the data they need is there.
 */
#include "Classes/View/Alliance/Member/NewAllianceCaravanLayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/DurationText.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/ResourceTierConfig.h"
#include "Classes/Constants/Format.h"
#include "Classes/Constants/Guard.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Printf.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Controller/WorldController.h"
#include "Classes/Data/Building/Building.h"
#include "Classes/Data/Effect/EffectData.h"
#include "Classes/Data/Effect/EffectDataManager.h"
#include "Classes/Data/Lord/LordInfo.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Data/User/UserResourceData.h"
#include "Classes/Data/User/Village.h"
#include "Classes/Logic/Alliance/AllianceManager.h"
#include "Classes/Logic/User/UserManager.h"
#include "Classes/Logic/World/WorldManager.h"
#include "Classes/Plugin/InputHelper.h"
#include "Classes/View/Main/PopupLayer.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/Screens/ScreenRegistry.h"
#include "Classes/View/Toolkit/ListLayers.h"
#include "Classes/View/Toolkit/Text.h"
#include "Classes/View/Toolkit/WidgetUtil.h"
#include "Classes/View/Toolkit/Widgets.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Widget/NumTextInputWidget.h"
#include "Classes/View/Widget/OptimizedSprite.h"
#include "Classes/View/Widget/Overlays.h"
#include "Engine/Scene/Layer.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Slider.h"
#include "Engine/Widgets/Text.h"
#include "Engine/Widgets/TextField.h"

namespace {

constexpr char kCaravanTitle[] = "135009";
constexpr char kCaravanTip[] = "143301";
constexpr char kCaravanEditFrame[] = "build_new_9patch_03.png";
constexpr int32_t kCaravanListPriority = 400;
constexpr int32_t kCaravanTipZOrder = 500;
constexpr int32_t kCaravanInputZOrder = 500;
constexpr float kCaravanTipSize = 18;
constexpr float kCaravanTipMargin = 40;
constexpr float kCaravanTipBelowBar = 35;
/// The darkness of the screen while it waits for the lord.
constexpr uint8_t kCaravanMaskOpacity = 175;

// The effects of the caravan.
constexpr int32_t kCaravanAdded = 2100;
constexpr int32_t kCaravanTaxAdded = 2101;
constexpr int32_t kCaravanBase = 2102;
constexpr int32_t kCaravanTax = 2103;
constexpr int32_t kCaravanRaised = 2104;

// An effect that the player lacks counts as 0, so sums of effects need no check of their own.
double effectValue(int32_t id) {
    const auto effect = EffectDataManager::getInstance()->getEffectData(id);
    return effect ? effect->getEffectValue() : 0;
}

double effectPercent(int32_t id) {
    const auto effect = EffectDataManager::getInstance()->getEffectData(id);
    return effect ? effect->getEffectPercent() : 0;
}

// Without resource data the amount is 0, which makes limitOf 0 and holds the resource's load at
// nothing.
double amountOf(int32_t resourceId) {
    const auto resources = GameUser::getInstance()->getResource();
    return resources ? resources->getUserResource(resourceId) : 0;
}

std::string separated(int64_t number) { return toThousandSeparatorString(static_cast<long long>(number)); }

void registerAllianceCaravanScreens(ScreenRegistry& screens) {
    screens.add<NewAllianceCaravanLayer>(ScreenId::NewAllianceCaravanLayer);
    // The step that starts the page's work: it passes the lord's id to updateLordInfo, and until
    // then lordId names nobody to send to.
    screens.steps.showNewAllianceCaravanLayer = screenStep(&NewAllianceCaravanLayer::updateLordInfo);
}
[[maybe_unused]] const bool kAllianceCaravanScreensRegistered = ScreenRegistry::family(&registerAllianceCaravanScreens);

}  // namespace

// The capacity

double CaravanCapacity::base() { return effectValue(kCaravanBase) + effectValue(kCaravanAdded); }

// The effects hold percentages and the result is a fraction: 10 and 2.5 give 0.125.
double CaravanCapacity::taxRate() { return (effectPercent(kCaravanTax) + effectPercent(kCaravanTaxAdded)) / 100; }

// The presence of the effect decides here, not its size; net and gross take the answer as their
// raised flag.
bool CaravanCapacity::hasRaise() { return EffectDataManager::getInstance()->getEffectData(kCaravanRaised) != nullptr; }

double CaravanCapacity::raisePercent() { return effectPercent(kCaravanRaised); }

// What can arrive after tax, cut to a whole number: a base of 1000 with a raise of 20 percent
// gives 1200.
int32_t CaravanCapacity::net(double baseLoad, double raisedPercent, bool raised) {
    const double net = raised ? baseLoad * (1 + raisedPercent / 100) : baseLoad;
    return static_cast<int32_t>(net);
}

// A tax of the whole load or more leaves nothing to arrive: no load may leave.
int64_t CaravanCapacity::gross(double baseLoad, double rate, double raisedPercent, bool raised) {
    // Works back from the load that should arrive to the load that must leave. With a base of 1000
    // and a rate of 0.125, kept is 0.875 and the division gives 1142.86, floored to 1142.
    const float kept = 1 - static_cast<float>(rate);
    if (kept <= 0) return 0;
    auto load = static_cast<int64_t>(std::floor(static_cast<float>(baseLoad) / kept));
    // The floor may fall short: 0.875 * 1142 rounds to 999, under 1000, so the load becomes 1143.
    // The raise is applied afterwards, and 20 percent makes that 1371.
    if (std::round(kept * static_cast<float>(load)) < baseLoad) ++load;
    if (raised) load = static_cast<int64_t>(static_cast<double>(load) * (1 + raisedPercent / 100));
    return load;
}

std::string CaravanCapacity::taxRateText(double rate) {
    // Counts in hundredths of a percent and cuts the rest: 0.125 becomes 1250 and reads 12.50%.
    // The two-digit padding matters for small remainders: 506 reads 5.06%, not 5.6%.
    const auto hundredths = static_cast<int32_t>(static_cast<float>(rate * 100) * 100);
    return string_printf("%d.%02d%%", hundredths / 100, hundredths % 100);
}

int64_t CaravanCapacity::arriving(int64_t load, double rate, int32_t net) {
    const float after = static_cast<float>(load) * (1 - static_cast<float>(rate));
    // Hides the rounding done in gross, so a full caravan shows exactly its net capacity: 1371 at
    // a rate of 0.125 leaves 1199.6, within 1 of 1200, and 1200 is returned. Other loads are
    // rounded: 500 gives 437.5 and so 438.
    if (std::fabs(static_cast<float>(net) - after) < 1) return net;
    return static_cast<int64_t>(std::round(static_cast<double>(load) * (1 - rate)));
}

// The rows

int64_t NewAllianceCaravanListLayer::convertResourceToLoad(int32_t resourceId, int64_t amount) {
    // Load is the amount times the resource's weight, cut to a whole number. The way back cuts
    // too, so a round trip may lose a little: at a weight of 4, a load of 11 is 2 units, which
    // weigh 8.
    return static_cast<int64_t>(static_cast<double>(amount) *
                                WorldController::getInstance()->getResourceWeightNew(resourceId));
}

int64_t NewAllianceCaravanListLayer::convertLoadToResource(int32_t resourceId, int64_t load) {
    return static_cast<int64_t>(static_cast<double>(load) /
                                WorldController::getInstance()->getResourceWeightNew(resourceId));
}

bool NewAllianceCaravanListLayer::init() {
    VERIFY(Building::hasBuilding(BuildingType::kTradeHall));
    // The list limits what leaves, so it takes the gross figure, while the page keeps the net one
    // for what arrives.
    grossCapacity = CaravanCapacity::gross(CaravanCapacity::base(), CaravanCapacity::taxRate(),
                                           CaravanCapacity::raisePercent(), CaravanCapacity::hasRaise());
    taxRate = static_cast<float>(CaravanCapacity::taxRate());
    fitBetween(getUIResourceMenuHeight() + kTopRoom, kBottomRoom);
    actualHeight = topBorder + bottomBorder;
    float top = rowsTop();
    const auto resources = GameUser::getInstance()->getResource();
    for (const auto& resource :
         resources ? resources->getAllShowResource(false) : decltype(resources->getAllShowResource())()) {
        // Entries without a tier config are skipped here because addRow reads the tier's name and
        // icon without a check.
        if (!resource || !ResourceTierConfig::getResourceTierConfig(resource->getResourceID())) continue;
        addRow(resource->getResourceID(), top);
        top -= kRowHeight;
        actualHeight += kRowHeight;
    }
    resize();
    // Slider moves are only recorded when they happen; update() has to run for them to reach the
    // loads.
    scheduleUpdate();
    return true;
}

void NewAllianceCaravanListLayer::addRow(int32_t resourceId, float top) {
    engine::Widget* row = nullptr;
    addWidget(container, row, kRowLayout, {0, top - kRowHeight});
    if (!VERIFY(row)) return;
    const auto tier = ResourceTierConfig::getResourceTierConfig(resourceId);
    // The resource id travels as a tag on the row, the edit box and the slider. The handlers read
    // it back from the control, so a control without its tag would change the wrong resource.
    row->setTag(resourceId);
    row->setEnabled(true);
    row->setTouchEnabled(true);
    row->setSwallowTouches(false);
    rows[resourceId] = row;
    fill(row, {Fill::key("Label_name", tier->getName()), Fill::image("Image_icon", tier->getIcon()),
               Fill::text("Label_ds", tr("140606", separated(static_cast<int64_t>(amountOf(resourceId))))),
               Fill::hidden("Image_di")});
    if (auto* field = ui_get_child_textfield(row, "TextField_1"); VERIFY(field)) {
        // This list is passed as the box's delegate, which is why onExit clears the delegate
        // again.
        engine::EditBox* box = createEditBox(field, this, kCaravanEditFrame);
        if (box) {
            box->setTag(resourceId);
            box->setName("EditBox_" + std::to_string(resourceId));
            box->setText("0");
            box->setTextColor(field->getPlaceholderColor());
            box->setReturnKey(engine::EditBox::ReturnKey::Done);
            box->setInputMode(engine::EditBox::InputMode::Numeric);
            if (!box->getParent()) row->addChild(box);
            editBoxes[resourceId] = box;
            allEditBoxes.push_back(box);
            if (engine::Widget* cover = ui_get_child_widget(row, "Panel_2"))
                cover->setLocalZOrder(box->getLocalZOrder() + 1);
        }
    }
    if (auto* slider = ui_get_child_slider(row, "Slider_1"); VERIFY(slider)) {
        slider->setEnabled(true);
        slider->setTouchEnabled(true);
        slider->setSwallowTouches(true);
        slider->setPercent(0);
        slider->setTag(resourceId);
        slider->setEventCallback(
            [this](engine::Slider* moved, engine::Slider::EventType) { onSliderPercentChanged(moved); });
        sliders[resourceId] = slider;
    }
}

// A window over the page (the send's confirmation) owns the touch: a slider under its buttons keeps its load.
void NewAllianceCaravanListLayer::onSliderPercentChanged(engine::Slider* slider) {
    // The slider has already moved when this is called, so ignoring the event is not enough:
    // showLoad puts it back to the percent of the stored load.
    PopupLayer* windows = WindowController::getInstance()->getPopupLayer();
    if (windows && windows->isWindowShowing()) {
        showLoad(slider->getTag());
        return;
    }
    updateSlider(slider);
}

// Keeps just the latest slider and a flag, however many events a drag produces; update() does the
// costly work at its own pace.
void NewAllianceCaravanListLayer::updateSlider(engine::Slider* slider) {
    movedSlider = slider;
    sliderMoved = true;
}

// The most that one resource may load: the gross capacity, or all that the player owns if that
// weighs less.
int64_t NewAllianceCaravanListLayer::limitOf(int32_t resourceId) const {
    return std::min(grossCapacity, convertResourceToLoad(resourceId, static_cast<int64_t>(amountOf(resourceId))));
}

void NewAllianceCaravanListLayer::update(float) {
    if (!sliderMoved || !movedSlider) return;
    const int64_t now = client_timestamp();
    // A move that comes too soon keeps its flag, so a later frame still applies the last position
    // of the drag. The percent is read only then: 25 percent of a limit of 1000 stores a load of
    // 250.
    if (now - lastSliderTime < kSliderIntervalMs) return;
    sliderMoved = false;
    lastSliderTime = now;
    const int32_t id = movedSlider->getTag();
    const auto cap = static_cast<float>(limitOf(id));
    loads[id] = static_cast<int64_t>(movedSlider->getPercent() / 100.0f * cap);
    updateResources(id);
}

void NewAllianceCaravanListLayer::editBoxReturn(engine::EditBox* box) {
    const int32_t id = box->getTag();
    std::string typed = box->getText();
    // The box shows thousands separators and atoll stops at the first comma, so "1,200" would be
    // read as 1. Text that starts with no number gives 0.
    std::erase(typed, ',');
    const int64_t load = convertResourceToLoad(id, std::atoll(typed.c_str()));
    const int64_t limit = limitOf(id);
    // The typed amount is held between 0 and the limit: at a weight of 4 and a limit of 1000, 1200
    // units weigh 4800 and are cut to 1000, which the box then shows as 250.
    loads[id] = std::min(std::max<int64_t>(load, 0), limit);
    updateResources(id);
}

void NewAllianceCaravanListLayer::editBoxTextChanged(engine::EditBox* box, const std::string& text) {
    // The box starts at "0", so typing a 5 after it gives "05", which becomes "5". A single "0"
    // stays, and each change drops one zero.
    if (text.starts_with("0") && text.size() > 1) box->setText(text.substr(1));
}

int32_t NewAllianceCaravanListLayer::convertLoadToPercent(int32_t resourceId) const {
    const int64_t limit = limitOf(resourceId);
    const auto found = loads.find(resourceId);
    const int64_t load = found == loads.end() ? 0 : found->second;
    // Whole percents, cut down: a load of 339 out of 1000 puts the slider at 33. A limit of 0 is
    // answered first, since it would be divided by.
    return limit == 0 ? 0 : static_cast<int32_t>(load * 100 / limit);
}

void NewAllianceCaravanListLayer::showLoad(int32_t resourceId) {
    if (engine::Slider* slider = getSlider(resourceId))
        slider->setPercent(static_cast<float>(convertLoadToPercent(resourceId)));
    if (engine::EditBox* box = getEditBox(resourceId)) {
        // The operator inserts a load of 0 for a resource that had none. The loop in
        // updateResources stays valid because it passes only ids that are already in loads.
        const std::string text = separated(convertLoadToResource(resourceId, loads[resourceId]));
        if (box->getText() != text) box->setText(text);
    }
}

int64_t NewAllianceCaravanListLayer::getTotalCurrentLoad() const {
    int64_t total = 0;
    for (const auto& [id, load] : loads) total += load;
    return total;
}

// Called after a load has been stored. The changed resource keeps its new load, already capped by
// limitOf, and the others give way when the total is too high; the page then gets the corrected
// total.
void NewAllianceCaravanListLayer::updateResources(int32_t resourceId) {
    showLoad(resourceId);
    if (getTotalCurrentLoad() > grossCapacity) {
        adjustResourceLoads(resourceId);
        for (const auto& [id, load] : loads) {
            if (id != resourceId) showLoad(id);
        }
    }
    if (NewAllianceCaravanLayer* page = getAllianceCaravanLayer()) {
        page->setCurrentLoad(static_cast<int32_t>(getTotalCurrentLoad()));
        page->updateLoadInfo();
    }
    const int32_t kinds = WorldController::getInstance()->getResourceHelpMaxResouceNum();
    // Counted after the adjustment, which may have emptied a load and so freed a place.
    const auto loaded = std::ranges::count_if(loads, [](const auto& entry) { return entry.second > 0; });
    for (const auto& [id, row] : rows) {
        const auto own = loads.find(id);
        // Once the allowed number of kinds is loaded, the remaining rows are covered and locked.
        // Loaded rows stay open, so the player can bring one to zero and choose another: with a
        // limit of 2, loading wood and food closes the rest.
        const bool open = loaded < kinds || (own != loads.end() && own->second > 0);
        if (engine::EditBox* box = getEditBox(id)) box->setTouchEnabled(open);
        if (engine::Slider* slider = getSlider(id)) slider->setTouchEnabled(open);
        fill(row, {Fill::shown("Panel_2", !open)});
    }
}

// The excess comes off the other loaded resources, shared evenly, the smallest loads emptied first.
void NewAllianceCaravanListLayer::adjustResourceLoads(int32_t resourceId) {
    // One pass may leave a remainder. An excess of 103 over four loads of 27 leaves 2, 2, 2 and 0
    // with 1 still over, and the next pass takes that 1.
    while (getTotalCurrentLoad() > grossCapacity) {
        std::vector<std::pair<int32_t, int32_t>> others;
        for (const auto& [id, load] : loads) {
            if (id != resourceId && load > 0) others.emplace_back(id, static_cast<int32_t>(load));
        }
        if (others.empty()) {
            // Nothing else to take from: the changed resource gives up the excess itself.
            loads[resourceId] = std::max<int64_t>(0, loads[resourceId] - (getTotalCurrentLoad() - grossCapacity));
            return;
        }
        // Ascending order lets a load too small for its share pass the rest on to larger ones that
        // follow.
        std::ranges::sort(others, {}, &std::pair<int32_t, int32_t>::second);
        int64_t excess = getTotalCurrentLoad() - grossCapacity;
        const auto count = static_cast<int64_t>(others.size());
        int64_t share = excess / count;
        for (int64_t k = 1; k < count; ++k) {
            auto& [id, load] = others[static_cast<size_t>(k - 1)];
            // With an excess of 200 over loads of 50 and 350, the share is 100. The 50 is emptied,
            // the remaining 150 becomes the new share, and the last load ends at 200.
            if (load < share) {
                excess -= load;
                loads[id] = 0;
                share = excess / (count - k);
            } else {
                loads[id] = load - share;
                excess -= share;
            }
        }
        // The largest load takes whatever is left, including the remainder of the integer
        // division: an excess of 100 over three loads of 100 takes 33, 33 and 34.
        const auto& [lastId, lastLoad] = others.back();
        loads[lastId] = lastLoad < excess ? 0 : lastLoad - excess;
    }
}

// The request to send takes amounts of resources, not loads, so each load is converted back and
// empty ones are left out.
std::map<int32_t, int64_t> NewAllianceCaravanListLayer::getResources() const {
    std::map<int32_t, int64_t> amounts;
    for (const auto& [id, load] : loads) {
        if (load > 0) amounts[id] = convertLoadToResource(id, load);
    }
    return amounts;
}

NewAllianceCaravanLayer* NewAllianceCaravanListLayer::getAllianceCaravanLayer() const {
    // Works only while the list is a direct child of the page; with another parent it gives null
    // and updateResources skips the report.
    return dynamic_cast<NewAllianceCaravanLayer*>(getParent());
}

engine::Widget* NewAllianceCaravanListLayer::getRow(int32_t resourceId) const {
    const auto found = rows.find(resourceId);
    return found == rows.end() ? nullptr : found->second;
}

engine::EditBox* NewAllianceCaravanListLayer::getEditBox(int32_t resourceId) const {
    const auto found = editBoxes.find(resourceId);
    return found == editBoxes.end() ? nullptr : found->second;
}

engine::Slider* NewAllianceCaravanListLayer::getSlider(int32_t resourceId) const {
    const auto found = sliders.find(resourceId);
    return found == sliders.end() ? nullptr : found->second;
}

void NewAllianceCaravanListLayer::onExit() {
    // The boxes are closed and cut off from this list before the base class leaves the scene, so
    // no later edit event is delivered to it.
    for (engine::EditBox* box : allEditBoxes) {
        box->setVisible(false);
        box->closeKeyboard();
        box->setDelegate(nullptr);
    }
    InputHelper::closeEditText();
    InputHelper::closeKeyboard();
    ScrollLayer::onExit();
}

bool NewAllianceCaravanListLayer::onClick(engine::Touch*) { return false; }

// The page

bool NewAllianceCaravanLayer::init() {
    setContentSize(visibleSize_);
    observe(this, note::kUiLordInfoUpdated, &NewAllianceCaravanLayer::onLordInfoUpdated);
    observe(this, note::kUiResourceHelpOk, &NewAllianceCaravanLayer::onResourceHelpOk);
    observe(this, note::kUiAllianceResourceHelpWillStart, &NewAllianceCaravanLayer::onResourceHelpWillStart);
    observe(this, note::kUiGetMarchDebuffOk, &NewAllianceCaravanLayer::onMarchDebuff);
    // Without a trade hall the page opens empty. The later handlers test tipsPanel, list and
    // sendButton for null because of this return.
    if (!Building::hasBuilding(BuildingType::kTradeHall)) return true;
    caravanLoad =
        CaravanCapacity::net(CaravanCapacity::base(), CaravanCapacity::raisePercent(), CaravanCapacity::hasRaise());
    taxRate = CaravanCapacity::taxRate();
    game::ui::addPanelFrame(this, root, visibleSize_);
    addUIMenu(kCaravanTitle);
    const float bar = getUIResourceMenuHeight();
    game::ui::addListLayer(this, list, {visibleSize_.width, visibleSize_.height - bar - kTipsY - kTipsRoom},
                           kCaravanListPriority);
    auto* tip = engine::Text::create();
    tip->setFontSize(kCaravanTipSize);
    tip->setAlignment(engine::TextAlign::Center);
    tip->setVerticalAlignment(engine::TextVerticalAlign::Center);
    tip->setTextAreaSize({visibleSize_.width - kCaravanTipMargin, 0});
    tip->setAnchorPoint({0.5f, 0.5f});
    tip->setPosition({visibleSize_.width / 2, visibleSize_.height - bar - kCaravanTipBelowBar});
    addChild(tip, kCaravanTipZOrder);
    game::ui::setMultiLineText(tip, kCaravanTip);
    addPoolWidget(this, &poolWidgets_, tipsPanel, kTipsLayout, {0, kTipsY});
    if (tipsPanel) {
        fill(tipsPanel, {Fill::key("Label_3", "143300"), Fill::text("Label_19", CaravanCapacity::taxRateText(taxRate)),
                         Fill::key("Label_4", "135156"), Fill::key("Label_10", "135157"),
                         Fill::key("Label_18", kCaravanTitle), Fill::bright("Button_9", false)});
        sendButton = ui_get_child_widget(tipsPanel, "Button_9");
    }
    numInput = NumTextInputWidget::create();
    if (numInput) {
        numInput->setVisible(false);
        addChild(numInput, kCaravanInputZOrder);
        numInput->setOnKeyboardWillShow([this](const engine::KeyboardInfo& keyboard) {
            // The input sits on the upper edge of the keyboard while it is open and is visible
            // only during that time.
            numInput->setVisible(true);
            numInput->setPositionY(keyboard.end.size.height);
        });
        numInput->setOnKeyboardWillHide([this](const engine::KeyboardInfo& keyboard) {
            numInput->setVisible(false);
            numInput->setPositionY(keyboard.end.origin.y);
        });
    }
    updateLoadInfo();
    return true;
}

void NewAllianceCaravanLayer::openTextInput(int32_t current, int32_t max) {
    // The two figures are passed on in the opposite order, the maximum first.
    if (numInput) numInput->openInput(max, current);
}

void NewAllianceCaravanLayer::updateLordInfo(const std::string& id) {
    // A second call during the wait is dropped, so lordId keeps matching the profile that was
    // asked for.
    if (isBusy(this) || id.empty()) return;
    lordId = id;
    if (!overlay) {
        overlay = game::ui::addMask(this, {visibleSize_.width, visibleSize_.height - getUIResourceMenuHeight()});
        if (overlay) overlay->setOpacity(kCaravanMaskOpacity);
    }
    // The wait is for the target's profile; the player's own figures pushed meanwhile refresh the totals and leave it.
    showBusy(this, {.reply = note::kUiLordInfoUpdated, .targetKey = note::kLordInfoOwnerKey, .target = id}, overlay);
    // Asked for after the busy state is set, so the wait is already in place whenever the reply
    // comes.
    UserManager::getInstance()->doGetLordInfo(id);
}

// Any reply about the lord may bring the target's place: the march time and the totals follow it.
void NewAllianceCaravanLayer::onLordInfoUpdated(engine::Payload) {
    if (lordId.empty() || !GameUser::getInstance()->getLordInfo(lordId)) return;
    // Asks again on each update until a march time has been shown; after that, lord updates
    // refresh only the totals.
    if (!hasMarchTime) WorldManager::getInstance()->doGetMarchDebuff(lordId, kTradeMarch);
    updateLoadInfo();
}

// The precondition of from() and to(), which read the village and the lord without checks of their
// own.
bool NewAllianceCaravanLayer::hasPlaces() const {
    return GameUser::getInstance()->getVillage() && GameUser::getInstance()->getLordInfo(lordId);
}

engine::Vec3 NewAllianceCaravanLayer::from() const {
    const auto village = GameUser::getInstance()->getVillage();
    // The third component carries the world server id, not a height, so two places with equal x
    // and y on different servers stay distinct.
    return {static_cast<double>(village->getX()), static_cast<double>(village->getY()),
            static_cast<double>(GameUser::getInstance()->getWorldServerId())};
}

engine::Vec3 NewAllianceCaravanLayer::to() const {
    const auto lord = GameUser::getInstance()->getLordInfo(lordId);
    return {static_cast<double>(lord->getX()), static_cast<double>(lord->getY()),
            static_cast<double>(lord->getWorldServerId())};
}

void NewAllianceCaravanLayer::updateLoadInfo() {
    if (!tipsPanel) return;
    // The difference is shown as a loss, so it is zero or negative: a load of 1371 that arrives as
    // 1200 shows -171, beside 1200 out of the net capacity.
    const auto arriving = CaravanCapacity::arriving(currentLoad, taxRate, caravanLoad);
    fill(tipsPanel, {Fill::bright("Button_9", currentLoad > 0 && !isSending()),
                     Fill::text("Label_13", separated(arriving - currentLoad)),
                     Fill::text("Label_14", tr("900300", separated(arriving), separated(caravanLoad)))});
    // The totals above need no lord, but the march bonus depends on both places and waits for
    // them.
    if (!hasPlaces()) return;
    WorldController* world = WorldController::getInstance();
    const float bonus = world->getTradeMarchBuff(world->isInWarZone(from(), to()), 0);
    fill(tipsPanel, {Fill::text("Label_17", tr("135159", string_printf("+%s%%", toThousandSeparatorString(bonus))))});
}

void NewAllianceCaravanLayer::onMarchDebuff(engine::Payload payload) {
    const ValueMap* reply = payload.as<ValueMap>();
    if (!reply || !containsKey(*reply, "percent")) return;
    // Stored even when the places are unknown, while hasMarchTime stays false, so
    // onLordInfoUpdated will ask again and the time can still be shown.
    marchAdjustment = static_cast<float>(try_get_double_value(*reply, "percent"));
    if (!tipsPanel || !hasPlaces()) return;
    hasMarchTime = true;
    const int32_t seconds = WorldController::getInstance()->getTradeMarchTime(from(), to(), marchAdjustment);
    fill(tipsPanel, {Fill::text("Label_16", tr("135158", getTimeDiffDeviationString(seconds)))});
}

bool NewAllianceCaravanLayer::onClick(engine::Touch* touch) {
    if (!tipsPanel || !sendButton) return false;
    // While the caravan is being sent, the dimmed button still takes its taps and does nothing.
    if (isSending() && ui_is_clicked(sendButton, touch)) return true;
    return onClicks(tipsPanel, touch, {{"Button_9", "", [this] { confirmSend(); }}});
}

// Sends nothing itself: the window's OK posts the notification that onResourceHelpWillStart
// handles.
void NewAllianceCaravanLayer::confirmSend() {
    if (isSending() || !hasPlaces()) return;
    const auto lord = GameUser::getInstance()->getLordInfo(lordId);
    const int32_t seconds = WorldController::getInstance()->getTradeMarchTime(from(), to(), marchAdjustment);
    WindowController::getInstance()->showConfirmWindow(
        "A200024", tr("A200025", lord->getNickname(), getTimeDiffDeviationString(seconds)),
        ConfirmEvents{.onOk = note::kUiAllianceResourceHelpWillStart, .okText = "B100198", .cancelText = "B100199"});
}

void NewAllianceCaravanLayer::onResourceHelpWillStart(engine::Payload) {
    // Checked again because the state may have changed while the confirmation was open.
    if (isSending() || !hasPlaces() || !list) return;
    const engine::Vec3 target = to();
    if (!WorldController::getInstance()->checkMarchDistance(target)) return;
    showBusy(sendButton, note::kUiResourceHelpOk);
    marchQueueId = AllianceManager::getInstance()->doResourceHelp(target, list->getResources());
    // A queue id of 0 means that no march was started, so no reply is awaited and the button is
    // released at once.
    if (marchQueueId == 0) RequestingSprite::removeRequestingSprite(sendButton);
}

// The caravan is on its way: the screen closes and the map shows the march.
void NewAllianceCaravanLayer::onResourceHelpOk(engine::Payload) {
    // With no march pending, the reply is not for this page's caravan and is ignored.
    if (marchQueueId == 0) return;
    RequestingSprite::removeRequestingSprite(sendButton);
    // Copied to a local because closing the screen may destroy this page; nothing after the close
    // touches a member.
    const int32_t queue = marchQueueId;
    marchQueueId = 0;
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->closeNewAllianceCaravanLayer();
    if (const auto march = GameUser::getInstance()->getMarchQueue(queue))
        WorldController::getInstance()->goToMap(march);
}

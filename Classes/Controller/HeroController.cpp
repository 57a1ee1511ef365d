/*
 * Reads the lord from GameUser on each call, while the owned heroes live in this class's own map,
 * filled by the "Back" methods from server data and announced by notifications. The status checks
 * decide which hero page opens and whether a hero may be activated. Energy is not counted up
 * anywhere: it is worked out on demand from the stored value, its update time and the current
 * speed. The model part picks a configured zoom and place by screen shape, and a counter shared by
 * the 3D pages switches the main scene's UI camera.
 */
#include "Classes/Controller/HeroController.h"

#include <cmath>

#include "Classes/Config/ConfigEffects.h"
#include "Classes/Config/Equipment/EquipmentConfig.h"
#include "Classes/Config/Hero/HeroConfig.h"
#include "Classes/Config/Hero/HeroModelConfig.h"
#include "Classes/Config/LanguageConfig.h"
#include "Classes/Config/NewTutorialConfig.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Strings.h"
#include "Classes/Constants/Time.h"
#include "Classes/Controller/ControllerFlows.h"
#include "Classes/Controller/DownloadController.h"
#include "Classes/Controller/LogController.h"
#include "Classes/Controller/WindowController.h"
#include "Classes/Data/Lord/General.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Logic/FeatureManager.h"
#include "Classes/Plugin/VAZIZO.h"
#include "Classes/Plugin/ZEMFileUtil.h"
#include "Classes/View/Lord/CapturedHeroInfoLayer.h"
#include "Classes/View/Lord/DeathHeroInfoLayer.h"
#include "Classes/View/Lord/HeroHeadsLayer.h"
#include "Classes/View/Lord/HeroInfoLayer.h"
#include "Classes/View/Lord/HeroUpdateWindow.h"
#include "Classes/View/Lord/LordSkillLayer.h"
#include "Classes/View/Lord/PreSetSkillLayer.h"
#include "Classes/View/Lord/ReviveHeroWindowWidget.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Classes/View/Window/CommonConfirmWindowWidget.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Scene/Model.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Text.h"

namespace {

/// The effect that speeds up the lord's energy.
constexpr int32_t kEnergySpeedEffect = 6020;
constexpr float kHyperLinkWidth = 2.0f;
/// Screens taller than this many widths use the "Long" values, and those below the second the "Ipad" values.
constexpr double kLongScreen = 2.0;
constexpr double kWideScreen = 1.4;

void alert(const std::string& message) { controller::alert(controller::kNoticeTitle, message); }

/// The model's zoom and location texts for one mode: the three screen shapes, longest first.
struct ModeColumns {
    // Index 0 holds the Long getter, 1 the Ipad one and 2 the Criterion one. getModelPlacement
    // chooses its index by this order, so each table in columnsFor must keep it.
    const std::string& (HeroModelConfig::*zoom[3])() const;
    const std::string& (HeroModelConfig::*location[3])() const;
};

// A mode other than "arrest" and "levelup" gets the hero page's columns. The tables are static, so
// the returned reference stays valid.
const ModeColumns& columnsFor(const std::string& mode) {
    using R = HeroModelConfig;
    static const ModeColumns kArrest{
        {&R::getArrestZoomLong, &R::getArrestZoomIpad, &R::getArrestZoomCriterion},
        {&R::getArrestLocationLong, &R::getArrestLocationIpad, &R::getArrestLocationCriterion}};
    static const ModeColumns kLevelup{
        {&R::getLevelupZoomLong, &R::getLevelupZoomIpad, &R::getLevelupZoomCriterion},
        {&R::getLevelupLocationLong, &R::getLevelupLocationIpad, &R::getLevelupLocationCriterion}};
    static const ModeColumns kPage{{&R::getZoomLong, &R::getZoomIpad, &R::getZoomCriterion},
                                   {&R::getLocationLong, &R::getLocationIpad, &R::getLocationCriterion}};
    if (mode == "arrest") return kArrest;
    if (mode == "levelup") return kLevelup;
    return kPage;
}

}  // namespace

void HeroController::init() { observe(this, note::kUiGeneralLevelUpdated, &HeroController::onHeroUpdated); }

std::shared_ptr<General> HeroController::getLord() const { return GameUser::getInstance()->getGeneral(); }

// Shows the level-up data in a window, except during the enforced tutorial or when the payload is
// no map.
void HeroController::onHeroUpdated(engine::Payload payload) {
    const auto* data = payload.as<ValueMap>();
    if (!data || NewTutorialConfig::isInEnforcedTutorial()) return;
    auto* window = HeroUpdateWindow::create();
    if (!window) return;
    window->showWindow(*data);
    MainScene* scene = UIManager::getInstance()->getMainScene();
    // The window is shown with the UI camera off, and the earlier setting is put back straight
    // after, so that a 3D page underneath keeps its camera.
    const bool usedUICamera = scene && scene->isUseUICamera();
    if (scene) scene->setUseUICamera(false);
    WindowController::getInstance()->showWindowInMiddle(window);
    if (scene) scene->setUseUICamera(usedUICamera);
}

// The lord is checked for null first, which makes every status question below answer false without
// one.
bool HeroController::isLordStatusIn(std::initializer_list<int32_t> statuses) const {
    const auto lord = getLord();
    return lord && std::ranges::find(statuses, lord->getStatus()) != statuses.end();
}

bool HeroController::isGeneralInTown() const { return isLordStatusIn({kInTown}); }
bool HeroController::isGeneralOutside() const { return isLordStatusIn({kOutside, kMarching}); }
bool HeroController::isGeneralCaputured() const { return isLordStatusIn({kCaptured}); }
bool HeroController::isGeneralDeath() const { return isLordStatusIn({kDead, kDeadForGood}); }
// Narrower than being outside: a marching lord counts for isGeneralOutside but not here.
bool HeroController::isGeneralInEffectCalculate() const { return isLordStatusIn({kInTown, kOutside}); }

// The result is in points per second, since regainedPhysical multiplies it by elapsed seconds.
double HeroController::getActualEnergySpeed() const {
    const auto lord = getLord();
    return lord ? getConfigPositivePercentEffect(lord->getEnergySpeed(), {kEnergySpeedEffect}) : 0;
}

namespace {

/// What is left of a second below this is the clock's own rounding, not a second still to wait.
constexpr double kPartOfASecond = 1e-6;

/// The lord's energy now, with the part of a point regained since the last one.
double regainedPhysical(const General& lord, double speed) {
    // The update time is compared with the client's clock shifted by the server difference, in
    // milliseconds. With 50 points stored, a speed of 0.01 and 250 seconds gone by, the result is
    // 52.5; the minimum below caps it at the maximum.
    const int64_t serverNow = client_timestamp() + GameUser::getInstance()->getTimeDiff();
    const double elapsedSeconds = static_cast<double>(serverNow - lord.getPhysicalUpdateTime()) / 1000.0;
    return std::min(static_cast<double>(lord.getPhysicalMax()), lord.getPhysical() + speed * elapsedSeconds);
}

}  // namespace

// Gives only whole points: 52.5 reads as 52, and the next point shows once it is fully regained.
int32_t HeroController::getRealtimePhysical() const {
    const auto lord = getLord();
    // Compared as doubles, so that a far-off update time cannot overflow the conversion.
    return lord ? static_cast<int32_t>(std::trunc(regainedPhysical(*lord, getActualEnergySpeed()))) : 0;
}

int64_t HeroController::getSecondsUntilFullEnergy() const {
    const auto lord = getLord();
    const double speed = getActualEnergySpeed();
    // Also keeps the division below from a speed of zero.
    if (!lord || speed <= 0) return 0;
    // From the energy with its part of a point, so that the count runs down between two whole points too; a second
    // begun counts whole, as the clock that shows it would.
    const double missing = static_cast<double>(lord->getPhysicalMax()) - regainedPhysical(*lord, speed);
    // With 0.5 points missing at 0.2 a second, 2.5 seconds are left and 3 are returned. The small
    // subtraction keeps a quotient such as 3.0000000001, a mere rounding remainder, from being
    // raised to 4.
    return missing > 0 ? static_cast<int64_t>(std::ceil(missing / speed - kPartOfASecond)) : 0;
}

// With 90 of 100 stored, an amount of 10 fits exactly and returns false, so the caller adds it. An
// amount of 30 would overshoot, so a question is opened that names the 10 points still free.
bool HeroController::checkCanAddEnergy(int32_t amount, engine::CallAction* ok, engine::CallAction* cancel) {
    const auto lord = getLord();
    if (!lord) return false;
    // The stored energy, not the regenerated value.
    const int64_t stored = lord->getPhysical(), max = lord->getPhysicalMax();
    if (stored >= max) {
        alert("W50001");
        // True without a question: neither action runs, and the caller must not go on.
        return true;
    }
    // Both stored values are held in 64 bits, so a large amount cannot overflow the sum.
    if (max >= stored + amount) return false;
    const std::string message = tr("A600007", static_cast<int32_t>(max - stored));
    // From here on the decision belongs to the two actions; the method returns at once, before the
    // player has answered.
    WindowController::getInstance()->showWindow(
        CommonConfirmWindowWidget::create("A600006", message, ok, ConfirmOptions{.onCancel = cancel}));
    return true;
}

bool HeroController::checkHasMaxLevel() {
    const auto lord = getLord();
    if (!lord) return false;
    const auto hero = HeroConfig::getHeroConfig(lord->getHeroId());
    // Without a config row no top level is known, so the lord counts as not having reached it.
    if (!hero || lord->getLevel() < hero->getMaxLevel()) return false;
    alert("W50002");
    return true;
}

std::string HeroController::getEquipmentQualityName(int32_t quality) const {
    return EquipmentConfig::getQualityNameKey(quality);
}

void HeroController::showReviveHeroWindow() {
    auto* window = ReviveHeroWindowWidget::create();
    if (!window) return;
    window->showWindow();
    WindowController::getInstance()->showWindow(window);
}

// The callback is handed to the layer for when the head changes; if the layer cannot be made, it
// is dropped without being called.
void HeroController::openHeroHeadsLayer(int32_t mode, std::function<void()> done) {
    auto* layer = HeroHeadsLayer::create();
    if (!layer) return;
    layer->updateHeads(HeroHeadsLayer::Mode(mode));
    layer->setOnHeadChanged(std::move(done));
    UIManager::getInstance()->openLayer(layer);
}

// Another player's hero gets the general page whatever its state, and the visit is not logged. For
// the player's own lord the page follows the status: dead, then captured, then the general page.
void HeroController::openHeroInfoLayer(const std::string& userId) {
    const bool own = userId == GameUser::getInstance()->getId();
    bool opened = false;
    if (!own) {
        if (auto* layer = HeroInfoLayer::create()) {
            layer->updateHero(userId);
            UIManager::getInstance()->openLayer(layer);
        }
        return;
    }
    if (!getLord()) return;
    if (isGeneralDeath()) {
        if (auto* layer = DeathHeroInfoLayer::create()) {
            layer->updateHero(userId);
            UIManager::getInstance()->openLayer(layer);
            opened = true;
        }
    } else if (isGeneralCaputured()) {
        if (auto* layer = CapturedHeroInfoLayer::create()) {
            layer->updateHero(userId);
            UIManager::getInstance()->openLayer(layer);
            opened = true;
        }
    } else if (auto* layer = HeroInfoLayer::create()) {
        layer->updateHero(userId);
        UIManager::getInstance()->openLayer(layer);
        opened = true;
    }
    // Logged only when one of the player's own pages was really opened.
    if (opened) LogController::getInstance()->logOperation("hero", "", "");
}

// Unlike openHeroInfoLayer, this opens the general page even when the lord is dead or captured,
// and needs no lord record.
void HeroController::openSelfHeroInfoLayer() {
    auto* layer = HeroInfoLayer::create();
    if (!layer) return;
    layer->updateHero(GameUser::getInstance()->getId());
    UIManager::getInstance()->openLayer(layer);
    LogController::getInstance()->logOperation("hero", "", "");
}

void HeroController::openLordSkillLayer(const std::string& userId, int32_t heroId) {
    auto* layer = LordSkillLayer::create();
    if (!layer) return;
    const auto lord = getLord();
    // A hero id of 0 stands for the lord's current hero; without a lord it is passed on as 0.
    if (heroId == 0 && lord) heroId = lord->getHeroId();
    layer->updateLord(userId, heroId);
    UIManager::getInstance()->openLayer(layer);
}

void HeroController::openPreSetSkillLayer(const std::string& userId, int32_t presetIndex) {
    // The page shows the lord's own presets; without the lord there is nothing to show.
    const auto lord = getLord();
    if (!lord) return;
    auto* layer = PreSetSkillLayer::create();
    if (!layer) return;
    layer->updateLord(userId, presetIndex, lord->getHeroId());
    UIManager::getInstance()->openLayer(layer);
}

// Only asks: the map keeps its old content until getAllHeroBack is called with a list.
void HeroController::getAllHeroFromServer() { sendRequest("ghl"); }

void HeroController::getAllHeroBack(const ValueVector& heroes) {
    // The list replaces the whole map, so a hero missing from it is gone afterwards. Code still
    // holding a shared pointer from before keeps the old object, which later calls here no longer
    // update.
    heroes_.clear();
    for (const Value& hero : heroes) {
        // Entries that are not maps are skipped; the rest of the list still loads.
        if (hero.isMap()) addHero(hero.asValueMap());
    }
    notify(note::kAllGeneralBack);
}

void HeroController::addHero(const ValueMap& data) {
    auto hero = std::make_shared<General>();
    hero->fromValueMap(data);
    // The key comes from the record itself, so a second record with the same id replaces the
    // first. std::move only casts here; the pointer is emptied inside the assignment, after its id
    // has been read.
    heroes_[hero->getHeroId()] = std::move(hero);
}

// Only a lord in town may change heroes. A captured or dead lord gets its own message, while one
// outside or marching falls through to the last alert.
void HeroController::activateHero(int32_t heroId) {
    if (!getLord()) return;
    if (isGeneralCaputured()) return alert("W1401000");
    if (isGeneralDeath()) return alert("W1401001");
    if (isGeneralInTown()) return sendRequest("ah", {{"hero_id", heroId}});
    alert("W1401003");
}

void HeroController::activateHeroBack(int32_t heroId) {
    // Each flag is rewritten, which leaves at most one hero active; an id that is not in the map
    // leaves none.
    for (auto& [id, hero] : heroes_) hero->setActive(id == heroId ? 1 : 0);
    notify(note::kUiHeroInfoUpdated);
}

void HeroController::unlockHero(int32_t heroId) { sendRequest("uh", {{"hero_id", heroId}}); }

void HeroController::unlockHeroBack(const ValueMap& data) {
    addHero(data);
    notify(note::kGeneralUnlockBack);
}

std::shared_ptr<General> HeroController::getHero(int32_t heroId) const {
    const auto found = heroes_.find(heroId);
    return found == heroes_.end() ? nullptr : found->second;
}

std::shared_ptr<General> HeroController::getHeroInSkillLayer(int32_t heroId) const {
    if (auto hero = getHero(heroId)) return hero;
    // A hero the player does not own is shown at nought.
    auto hero = std::make_shared<General>();
    hero->setActive(0);
    hero->setLevel(0);
    hero->setSkillPoint(0);
    hero->setMonsterPoint(0);
    hero->setHeroId(heroId);
    return hero;
}

engine::Vec3 HeroController::parseVec3(const std::string& text) {
    const std::vector<std::string> parts = string_split(text, ";");
    // Parts after the third are ignored, and a part that is no number reads as 0 through atof.
    if (parts.size() < 3) return {};
    return {std::atof(parts[0].c_str()), std::atof(parts[1].c_str()), std::atof(parts[2].c_str())};
}

HeroController::ModelPlacement HeroController::getModelPlacement(const HeroModelConfig& row, engine::Size visible,
                                                                 const std::string& mode) {
    const double shape = visible.width > 0 ? double(visible.height) / double(visible.width) : 0;
    // A screen of 1080 by 2400 has a shape of 2.22 and takes column 0, 1536 by 2048 has 1.33 and
    // takes column 1, and 1080 by 1920 has 1.78 and takes column 2. Exactly 2.0 or 1.4 also falls
    // to column 2, and a width of zero gives shape 0 and so column 1.
    const size_t column = shape > kLongScreen ? 0 : shape < kWideScreen ? 1 : 2;
    const ModeColumns& columns = columnsFor(mode);
    return {std::atof((row.*columns.zoom[column])().c_str()), parseVec3((row.*columns.location[column])())};
}

// The animation pointer is set only on the way to a successful return; after a null result it
// still holds what the caller put there. Without a layer the container is returned with no parent.
engine::Node* HeroController::createSpriteModel(engine::Node* layer, int32_t heroId, engine::ModelAnimation*& animation,
                                                const std::string& mode) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    auto* container = engine::Sprite::create();
    container->setPosition3D({visible.width / 2, visible.height / 2, 0});
    if (layer) layer->addChild(container);

    const auto row = HeroModelConfig::getHeroModelConfig(heroId);
    if (!row) return nullptr;
    const std::string file = row->getName() + ".c3b";
    // A downloaded model lies in the writable folder, with its pictures beside it; a packed one among the app's files.
    std::string path = ZEMFileUtil::fullPathForFilename("csb/" + file);
    // The path under the writable folder is kept only when the download is on record; otherwise it
    // is replaced by the packed one, whose existence is checked before a model is created.
    if (!downloads()->isFileDownloaded("csb/" + file, false)) {
        path = "ui/new/" + file;
        if (!engine::FileUtils::getInstance()->isFileExist(path)) return nullptr;
    }
    auto* model = engine::Model::create(path);
    if (!model) return nullptr;

    const ModelPlacement placement = getModelPlacement(*row, visible, mode);
    model->setScale(static_cast<float>(placement.zoom));
    model->setRotation3D(parseVec3(row->getRotate()));
    model->setPosition3D({0, 0, 0});
    model->setName("heroSprite3D");
    container->setRotation3D({0, 0, 0});
    // The configured place replaces the centre of the screen set at the start. The model itself
    // stays at the container's origin and carries only the zoom and the rotation, so moving the
    // container moves the model with it.
    container->setPosition3D(placement.location);
    container->addChild(model);

    // Reads the same file as the model, so path must already be the final one of the two.
    animation = engine::ModelAnimation::create(path, "");
    return container;
}

// Counted rather than switched, so that pages can overlap: with two open, closing one leaves the
// count at 1 and the camera on. Each call must be paired with one closeCamera3D.
void HeroController::openCamera3D() {
    ++camera3DCount_;
    setCamera3DInUse();
}

void HeroController::closeCamera3D() {
    --camera3DCount_;
    setCamera3DInUse();
}

void HeroController::setCamera3DInUse() {
    // Without a main scene the count has still changed, and it takes effect at the next open or
    // close that finds one.
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) scene->setUseUICamera(camera3DCount_ > 0);
}

void HeroController::logHeroSprite(const std::string& eventName, const std::string& key) {
    VAZIZO::getInstance()->logGameEventByHttp(eventName, {{"key", key}}, "", "", "");
}

void HeroController::addColorHyperLink(engine::Text* text, engine::Color color, bool alignRight) {
    if (!text) return;
    // The line is looked up by its tag and reused, so repeated calls on one text keep a single
    // underline.
    auto* line = text->getChildByTag<engine::DrawNode>(kHyperLinkTag);
    if (!line) {
        line = engine::DrawNode::create(kHyperLinkWidth);
        line->setTag(kHyperLinkTag);
        text->addChild(line);
    }
    // Wipes the earlier line, which may have had another length or colour.
    line->clear();
    const float width = text->getContentSize().width, rendered = text->getRenderedSize().width;
    // The text box can be wider than its words. With a width of 200 and 120 rendered, a
    // right-aligned text is underlined from 80 to 200 and any other from 0 to 120. The line is
    // measured now, so it must be drawn again after the text changes.
    const float from = alignRight ? width - rendered : 0;
    line->drawLine({from, 0}, {from + rendered, 0}, color);
    // A text that is to work as a link has to take touches, so both switches are turned on here;
    // attaching the handler is left to the caller.
    text->setEnabled(true);
    text->setTouchEnabled(true);
}

HeroController::HeroController() = default;
HeroController::~HeroController() = default;

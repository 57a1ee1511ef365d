/*
 * Start-up, outcome and scene notifications drive this code. A loading notification starts a chain
 * of main-thread steps that preload the effect files and, when the count reaches the total,
 * announce the end and subscribe to outcome events. An outcome event is then looked up in a table
 * of rules that yields a sound id, and that id must pass the priority check before the engine gets
 * it. Music takes a separate path: a timer that runs between entering and leaving the main scene
 * compares the wanted track with the one it last started. init has to come first, since it fills
 * the file list and registers the observers.
 */
#include "Classes/Controller/AudioController.h"

#include <fmt/format.h>

#include <functional>
#include <unordered_map>

#include "Classes/Config/Building/BuildingType.h"
#include "Classes/Config/ConfigManager.h"
#include "Classes/Config/SoundDesc.h"
#include "Classes/Constants/Names/AllianceNames.h"
#include "Classes/Constants/Names/ChatNames.h"
#include "Classes/Constants/Names/CityNames.h"
#include "Classes/Constants/Names/EquipmentNames.h"
#include "Classes/Constants/Names/EventNames.h"
#include "Classes/Constants/Names/LifecycleNames.h"
#include "Classes/Constants/Names/MailNames.h"
#include "Classes/Constants/Names/UserNames.h"
#include "Classes/Constants/Names/WorldNames.h"
#include "Classes/Constants/Notify.h"
#include "Classes/Constants/Time.h"
#include "Classes/Constants/ValueReaders.h"
#include "Classes/Controller/ResourceController.h"
#include "Classes/Data/Building/BuildingDataManager.h"
#include "Classes/Data/Local/LocalDataManager.h"
#include "Classes/Data/User/GameUser.h"
#include "Classes/Plugin/MTNotificationQueue.h"
#include "Classes/View/MainScene.h"
#include "Classes/View/UIManager.h"
#include "Engine/Audio/AudioEngine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"

namespace {

constexpr char kLoadingFinished[] = "ui_audio_loading_finished";
constexpr char kCityMusic[] = "audio/city.mp3";
constexpr char kWorldMusic[] = "audio/world.mp3";
// Preloading blocks the main thread, so it is cut into steps of this size with other main-thread
// work able to run between them.
constexpr int32_t kPreloadsPerStep = 5;
constexpr float kMusicTick = 0.1f;
// Ten ticks of 0.1 seconds make one music check a second.
constexpr int32_t kTicksPerMusicCheck = 10;
constexpr int32_t kCityMode = 0;

// The position in this list is the load order, and loadedCount_ is the index of the next file.
// Playing goes by the resource name in the sound's row, not by this list.
constexpr const char* kSoundFiles[] = {
    "all_button",       "bank_click",         "build_complete",  "build_start",       "chat_swipe",
    "city_nav",         "click_academy",      "click_altar",     "click_barrack",     "click_embassy",
    "click_farm",       "click_hallofheroes", "click_hallofwar", "click_hospital",    "click_lumbermill",
    "click_market",     "click_mine",         "click_prison",    "click_quarry",      "click_residence",
    "click_smithy",     "click_stronghold",   "click_wall",      "click_warehouse",   "click_watchtower",
    "destroy_complete", "destroy_start",      "forge_start",     "gather_start",      "gear_install",
    "gear_remove",      "gem_install",        "gem_remove",      "inbox_received",    "kingdom_tile",
    "kingdom_top",      "mail_delete",        "mail_send",       "march_attack",      "march_start",
    "message_send",     "purchase_success",   "report_normal",   "research_complete", "research_start",
    "scout_start",      "spend_talent",       "teleport_finish", "training_complete", "training_start",
    "trap_complete",    "trap_start",
};

// Preloading and playing both build the path here, so they name the same file: "all_button"
// becomes "audio/sound/all_button.ogg".
std::string effectFile(const std::string& name) { return "audio/sound/" + name + ".ogg"; }

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
LocalDataManager* settings() { return LocalDataManager::getInstance(); }

// Outcome sounds. Most outcomes have one sound; a few depend on what the outcome carries.

constexpr int32_t kDefaultOutcomeSound = 35008;
// A rule returns this to keep an outcome silent; onNotifyAudioPlay drops it before playEffect sees
// it.
constexpr int32_t kNoSound = 0;

/// The sound of an outcome from its data, or kNoSound.
using SoundRule = std::function<int32_t(const Value& data)>;

// The id is captured by value because the rule is stored in the table and outlives this call.
SoundRule always(int32_t soundId) {
    return [soundId](const Value&) { return soundId; };
}

// Outcomes about marches and battles may concern other players; one without a "uid" counts as not
// the player's own.
bool isOwn(const ValueMap& data) {
    return containsKey(data, "uid") && try_get_string_value(data, "uid") == GameUser::getInstance()->getId();
}

// The outcome carries only the building's id, so the status comes from the city's records. A
// building that is unknown there, or whose status is 0, makes no sound.
int32_t builtHere(const Value& data) {
    if (!data.isMap() || !containsKey(data.asValueMap(), "id")) return kNoSound;
    const auto building = BuildingDataManager::getInstance()->getBuilding(try_get_int_value(data.asValueMap(), "id"));
    return building && building->getStatus() != 0 ? 35012 : kNoSound;
}

// March type 3 has its own sound and every other readable type shares 35025. A type that is
// absent, null or a nested value is silent, which is why it is tested before asInt.
int32_t byMarchType(const Value& data) {
    if (!data.isMap()) return kNoSound;
    const auto type = data.asValueMap().find("march_type");
    if (type == data.asValueMap().end() || type->second.isNull() || !type->second.isScalar()) return kNoSound;
    return type->second.asInt() == 3 ? 35026 : 35025;
}

// Sounds only for the player's own march of type 0. The key is required first because 0 is the
// very value that sounds, and a missing type must not pass for it.
int32_t ownMarchQueue(const Value& data) {
    if (!data.isMap() || !isOwn(data.asValueMap()) || !containsKey(data.asValueMap(), "march_type")) return kNoSound;
    return try_get_int_value(data.asValueMap(), "march_type") == 0 ? 35008 : kNoSound;
}

// Status 2 gives 35078, 1 gives 35077, and any other value falls back to 35027, so an own battle
// is never silent.
int32_t ownBattle(const Value& data) {
    if (!data.isMap() || !isOwn(data.asValueMap())) return kNoSound;
    switch (try_get_int_value(data.asValueMap(), "battle_status")) {
        case 2: return 35078;
        case 1: return 35077;
        default: return 35027;
    }
}

// Silent when the forge queue in the outcome already holds "boost_info".
int32_t unboostedForge(const Value& data) {
    if (!data.isMap()) return kNoSound;
    return containsKey(try_get_value_map(data.asValueMap(), "equipment_forge_queue"), "boost_info") ? kNoSound : 35034;
}

// One row lets several outcomes share a rule. The names are views, not copies, so they must point
// at text that lives as long as the table.
struct OutcomeSound {
    std::vector<std::string_view> names;
    SoundRule rule;
};

// The table is built once, on the first call. An outcome that should be silent still needs a row,
// as the one for putting on equipment has: a name without a row gets kDefaultOutcomeSound instead.
const std::unordered_map<std::string_view, SoundRule>& outcomeSounds() {
    static const auto table = [] {
        const OutcomeSound rows[] = {
            {{note::kBuildingUiConstructionOk, note::kBuildingUiUpgradeOk}, builtHere},
            {{note::kBuildingUiConstructionImmediateOk, note::kBuildingUiUpgradeImmediateOk,
              note::kBuildingUiFreeOkInfo, note::kBuildingUiCompleteOk},
             always(35013)},
            {{note::kUiResearchOk}, always(35016)},
            {{note::kUiResearchCompleteOk}, always(35017)},
            {{note::kUiTrainingOk, note::kUiRecoverOk}, always(35018)},
            {{note::kUiTrainingCompleteOk, note::kUiTrainingImmediateOk, note::kUiRecoverCompleteOk,
              note::kUiRecoverImmediateOk},
             always(35019)},
            {{note::kUiTrapOk}, always(35020)},
            {{note::kUiTrapCompleteOk, note::kUiTrapImmediateOk}, always(35021)},
            {{note::kBuildingUiRemoveOk}, always(35014)},
            {{note::kBuildingUiBurnUpOk, note::kBuildingUiRemoveCompleteOk}, always(35015)},
            {{note::kUiMailDelete}, always(35022)},
            {{note::kUiMailWrite, note::kUiWriteAllianceLetterOk, note::kUiWriteAllianceCommentOk}, always(35023)},
            {{note::kUiMessageSent}, always(35024)},
            {{note::kUiMarchOk}, byMarchType},
            {{note::kUiScountOk}, always(35028)},
            {{note::kUiMarchQueuesUpdated}, ownMarchQueue},
            {{note::kWorldPushBattleAnimation}, ownBattle},
            {{note::kWorldMoveCityOk}, always(35029)},
            {{note::kUiEquipmentInlayGemOk}, always(35030)},
            {{note::kUiEquipmentRemoveGemOk}, always(35031)},
            {{note::kUiEquipmentPutOnOk}, always(kNoSound)},
            {{note::kUiEquipmentPutOffOk}, always(35033)},
            {{note::kUiEquipmentMaterialComposedOk, note::kUiEquipmentGemComposedOk}, always(35036)},
            {{note::kUiEquipmentForgeOk}, unboostedForge},
            {{note::kUiEquipmentForgeComplete, note::kUiEquipmentForgeImmediateOk}, always(35035)},
            {{note::kUiExchangeSound}, always(35038)},
            {{note::kUiNewMailPushed}, always(35037)},
            {{note::kUiLearnSkillPointOk}, always(35039)},
            {{note::kUiDoAllianceHelpOk}, always(35040)},
            {{note::kBuildingUiCaptureExecuted}, always(35042)},
            {{note::kBuildingUiCaptureReleased}, always(35043)},
            {{note::kUiTickTaskRefreshed}, always(35045)},
            {{note::kUiUseItemOk}, always(35046)},
            {{note::kUiAllianceCreateSucceeded}, always(35049)},
            {{note::kUiTickTaskListRewardClaimed, note::kUiQuestClaimRewardOk, note::kUiMailAttachmentRewardUpdate},
             always(35010)},
            {{note::kUiAllianceGiftRewardOk}, always(35009)},
            {{note::kUiCalendarGetRewardOk}, always(35084)},
        };
        std::unordered_map<std::string_view, SoundRule> byName;
        // Each name of a row becomes its own key. emplace keeps an existing entry, so if a name
        // stood in two rows the earlier row would win.
        for (const OutcomeSound& row : rows) {
            for (std::string_view name : row.names) byName.emplace(name, row.rule);
        }
        return byName;
    }();
    return table;
}

// Both barracks types share 35059. A type that is not listed makes no sound when tapped.
const std::unordered_map<int32_t, int32_t> kBuildingSounds = {
    {BuildingType::kHeadquarters, 35055}, {BuildingType::kAcademy, 35056},   {BuildingType::kWarehouse, 35057},
    {BuildingType::kWatchtower, 35058},   {BuildingType::kBarracks, 35059},  {BuildingType::kSecondBarracks, 35059},
    {BuildingType::kHospital, 35060},     {BuildingType::kManor, 35061},     {BuildingType::kHeroHall, 35062},
    {BuildingType::kEmbassy, 35063},      {BuildingType::kTradeHall, 35064}, {BuildingType::kWarHall, 35065},
    {BuildingType::kIronSmith, 35066},    {BuildingType::kPrison, 35067},    {BuildingType::kAltar, 35068},
    {BuildingType::kWall, 35069},         {BuildingType::kFarm, 35070},      {BuildingType::kIronMine, 35071},
    {BuildingType::kSawmill, 35072},      {BuildingType::kQuarry, 35073},
};

// The ids are listed one by one because they are not a full run: 35100 is not among them, so a
// range test would let it through.
constexpr int32_t kTameBullSounds[] = {35096, 35097, 35098, 35099, 35101, 35102, 35103, 35104};

}  // namespace

void AudioController::init() {
    // Count, list and total change under one lock, so a reader on another thread can't compare a
    // new total with an old count.
    mutex_([&] {
        loadedCount_ = 0;
        soundFiles_.assign(std::begin(kSoundFiles), std::end(kSoundFiles));
        soundTotal_ = static_cast<int32_t>(soundFiles_.size());
    });
    // The outcome event is deliberately not among these observers: doCheckAudioLoaded subscribes
    // to it when loading is over.
    observe(this, note::kUiLoadingInitStarted, &AudioController::onLoadingInitStarted);
    observe(this, note::kAppDidEnterMainScene, &AudioController::onAppDidEnterMainScene);
    observe(this, note::kAppDidExitMainScene, &AudioController::onAppDidExitMainScene);
}

int32_t AudioController::getAudioCount() const {
    return mutex_([&] { return loadedCount_; });
}

int32_t AudioController::getAudioTotal() const {
    return mutex_([&] { return soundTotal_; });
}

// Compares with >= under the guard, so both numbers come from the same moment. An empty list
// counts as loaded, since 0 >= 0.
bool AudioController::isAllLoaded() const {
    return mutex_([&] { return loadedCount_ >= soundTotal_; });
}

void AudioController::onLoadingInitStarted(engine::Payload /*payload*/) {
    // With everything loaded there is no step left to run, so whoever waits for the end is told at
    // once.
    if (isAllLoaded()) return MTNotificationQueue::getInstance()->postUINotification(kLoadingFinished);
    // A start-up that begins again loads from the first file.
    mutex_([&] {
        if (loadedCount_ > 0) loadedCount_ = 0;
    });
    engine::Scheduler::getInstance()->runOnMainThread(this, [this] { loadAudio(); });
}

// Runs one step and queues the next. With 52 files, ten steps load five each and the eleventh
// loads the last two and finishes.
void AudioController::loadAudio() {
    for (int32_t preloads = 0;; ++preloads) {
        // Tested before the step limit, so a list that ends on a multiple of five finishes in the
        // same step instead of queueing an empty one.
        if (doCheckAudioLoaded()) return;
        if (preloads == kPreloadsPerStep) {
            engine::Scheduler::getInstance()->runOnMainThread(this, [this] { loadAudio(); });
            return;
        }
        doLoadAudio();
    }
}

void AudioController::doLoadAudio() {
    // Only the name is read under the guard; the slow preload runs outside it, so getAudioCount
    // and the other readers aren't held up.
    const std::string file = mutex_([&] {
        const bool inRange = loadedCount_ >= 0 && loadedCount_ < static_cast<int32_t>(soundFiles_.size());
        return inRange ? effectFile(soundFiles_[loadedCount_]) : std::string();
    });
    if (!file.empty()) audio()->preloadEffect(file);
    // The count grows even when the index was out of range and nothing was preloaded; without
    // that, loadAudio could never reach its end.
    mutex_([&] { ++loadedCount_; });
}

// More than a question: when it answers true it has also announced the end of loading and opened
// the way for outcome sounds.
bool AudioController::doCheckAudioLoaded() {
    if (!isAllLoaded()) return false;
    notify(kLoadingFinished);
    // Loading can finish more than once, and dropping the old subscription first keeps a single
    // one, so an outcome isn't played twice.
    stopObserving(this, note::kUiSoundEvent);
    observe(this, note::kUiSoundEvent, &AudioController::onNotifyAudioPlay);
    return true;
}

namespace {

/// The row of a sound effect. 0 is the layers' way of saying that a tap plays nothing; any other id without a row is
/// content that is missing, and said so.
std::shared_ptr<SoundDesc> audioEffectRow(int32_t soundId) {
    auto sound = ConfigManager::getInstance()->getSoundDesc(soundId);
    if (!sound && soundId != 0) engine::fault("AudioController: the sound table has no effect %d", soundId);
    return sound;
}

}  // namespace

void AudioController::playEffect(int32_t soundId) {
    if (!isAllLoaded()) return;
    const auto sound = audioEffectRow(soundId);
    if (!sound) return;
    auto* config = ConfigManager::getInstance();
    const auto last = config->getSoundDesc(lastSoundId_);
    // An effect holds its place for its row's duration. If one of duration 3 and priority 5
    // started at 1000, then at 1002 a priority of 4 is dropped while 5 plays; at 1003 any priority
    // plays.
    const bool lastStillSounds = last && server_timestamp() < lastSoundStart_ + last->getDuration();
    if (lastStillSounds && sound->getPriority() < last->getPriority()) return;
    doPlayEffect(soundId);
}

// Goes past the priority check, so it also sounds over a more important effect.
void AudioController::doPlayEffect(int32_t soundId) { startEffect(soundId, false); }

int32_t AudioController::playMiniGameAudioEffect(int32_t soundId, bool loop) { return startEffect(soundId, loop); }

int32_t AudioController::startEffect(int32_t soundId, bool loop) {
    if (!isAllLoaded()) return engine::AudioEngine::kNoEffect;
    const auto sound = audioEffectRow(soundId);
    if (!sound) return engine::AudioEngine::kNoEffect;
    // Recorded before the setting is read, so the priority rule runs the same with effects
    // switched off. Mini-game effects are recorded too and can hold back playEffect; a looping one
    // counts for a single duration.
    lastSoundId_ = soundId;
    lastSoundStart_ = server_timestamp();
    if (!settings()->isUserMusicEffectOn()) return engine::AudioEngine::kNoEffect;
    return audio()->playEffect(effectFile(sound->getResource()), loop);
}

// Takes the id that playMiniGameAudioEffect returned, not the id of a sound row.
void AudioController::stopMiniGameAudioEffect(int32_t engineSoundId) { audio()->stopEffect(engineSoundId); }

void AudioController::triggerBuilidngAuidoEffect(int32_t buildingType) {
    if (const auto found = kBuildingSounds.find(buildingType); found != kBuildingSounds.end())
        playEffect(found->second);
}

void AudioController::triggerTameBullOxAuidoEffect(int32_t soundId) {
    if (std::ranges::find(kTameBullSounds, soundId) != std::end(kTameBullSounds)) playEffect(soundId);
}

void AudioController::onNotifyAudioPlay(engine::Payload payload) {
    const auto* event = payload.as<ValueMap>();
    if (!event || !containsKey(*event, "name") || !containsKey(*event, "data")) return;
    const std::string name = try_get_string_value(*event, "name");
    const auto found = outcomeSounds().find(name);
    // An unknown name gets the default sound, while a listed one may still answer kNoSound. Both
    // keys were checked above, so at() finds its entry.
    const int32_t soundId = found == outcomeSounds().end() ? kDefaultOutcomeSound : found->second(event->at("data"));
    if (soundId != kNoSound) playEffect(soundId);
}

void AudioController::onAppDidEnterMainScene(engine::Payload /*payload*/) {
    // With no remembered track the first check always differs from the target, so it starts the
    // map's music even if another track is playing.
    currentMusic_.clear();
    musicTick_ = 0;
    engine::Scheduler::getInstance()->schedule(this, &AudioController::updateMusic, kMusicTick);
}

// Ends the timer only; a track that is playing is left to play.
void AudioController::onAppDidExitMainScene(engine::Payload /*payload*/) {
    currentMusic_.clear();
    musicTick_ = 0;
    engine::Scheduler::getInstance()->unschedule(this, &AudioController::updateMusic);
}

void AudioController::updateMusic(float /*seconds*/) {
    // The counter is compared before it grows, so ticks 0, 10, 20 and so on do the check, and the
    // first one comes right after entering the scene.
    if (musicTick_++ % kTicksPerMusicCheck != 0) return;
    bool hasMainScene = false;
    int32_t sceneMode = kCityMode;
    if (MainScene* scene = UIManager::getInstance()->getMainScene()) {
        hasMainScene = true;
        sceneMode = scene->getSceneMode();
    }
    if (!hasMainScene) return;
    // The setting is read on every check, so switching music off takes effect within about a
    // second. Switching it on again finds nothing playing and starts the track below.
    if (!settings()->isUserMusicOn()) {
        if (audio()->isBackgroundMusicPlaying()) audio()->pauseBackgroundMusic();
        return;
    }
    const std::string target = sceneMode != kCityMode ? kWorldMusic : kCityMusic;
    // Starts the track when none is playing or when the map has changed. Otherwise it must do
    // nothing, or the music would begin anew every second.
    if (!audio()->isBackgroundMusicPlaying() || target != currentMusic_) {
        playMusic(target);
        currentMusic_ = target;
    }
}

void AudioController::playMusic(const std::string& file) { audio()->playBackgroundMusic(file, true); }

// currentMusic_ is left as it is on purpose: while the map stays the same, updateMusic then sees
// music playing and an unchanged target, and does not replace the mini game's track.
void AudioController::enterMiniGame(const std::string& musicName) {
    if (settings()->isUserMusicOn() && !musicName.empty()) playMusic(fmt::format("audio/{}.mp3", musicName));
}

void AudioController::outMiniGame() {
    if (settings()->isUserMusicOn()) playMusic(kCityMusic);
}

void AudioController::stopBackgroundMusic() {
    if (settings()->isUserMusicOn()) audio()->stopBackgroundMusic();
}

// The track comes from ResourceController rather than from the map that is shown, and
// currentMusic_ does not change.
void AudioController::resetMusic() {
    if (!settings()->isUserMusicOn()) return audio()->pauseBackgroundMusic();
    playMusic(ResourceController::getInstance()->getBackgroundMusic());
}

AudioController::AudioController() = default;
AudioController::~AudioController() = default;

#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "Classes/Plugin/Value.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Geometry.h"
#include "Engine/Core/NotificationCenter.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Singleton.h"

namespace engine {
class CallAction;
class ModelAnimation;
class Node;
class Text;
}  // namespace engine
class General;
class HeroModelConfig;

/// The player's lord and owned heroes: the lord's state and regenerating energy, the checks before energy and
/// experience items, the hero pages and windows, the list of owned heroes, and the heroes' 3D models.
class HeroController : public engine::Object, public engine::Singleton<HeroController> {
public:
    HeroController();
    ~HeroController() override;
    /// The tag of the underline that addColorHyperLink draws under a text.
    static constexpr int32_t kHyperLinkTag = 8888;
    /// The lord's statuses.
    static constexpr int32_t kInTown = 0, kOutside = 1, kCaptured = 2, kDead = 3, kDeadForGood = 4, kMarching = 5;

    void init();

    void onHeroUpdated(engine::Payload payload);

    // Without a lord record these are all false.
    bool isGeneralInTown() const;
    bool isGeneralOutside() const;
    bool isGeneralCaputured() const;
    bool isGeneralDeath() const;
    bool isGeneralInEffectCalculate() const;

    double getActualEnergySpeed() const;
    int32_t getRealtimePhysical() const;
    /// Whole seconds until the lord's energy is full, from the energy now at the actual speed: what every countdown
    /// to a full store shows. 0 without a lord, at full energy or without regeneration.
    int64_t getSecondsUntilFullEnergy() const;

    /// True when the use is stopped or a question is asked; false when the caller may add the energy at once.
    bool checkCanAddEnergy(int32_t amount, engine::CallAction* ok, engine::CallAction* cancel);
    /// True, with an alert, when the lord has reached its hero's top level.
    bool checkHasMaxLevel();
    std::string getEquipmentQualityName(int32_t quality) const;

    void showReviveHeroWindow();
    void openHeroHeadsLayer(int32_t mode, std::function<void()> done);
    void openHeroInfoLayer(const std::string& userId);
    void openSelfHeroInfoLayer();
    void openLordSkillLayer(const std::string& userId, int32_t heroId);
    void openPreSetSkillLayer(const std::string& userId, int32_t presetIndex);

    void getAllHeroFromServer();
    void getAllHeroBack(const ValueVector& heroes);
    void addHero(const ValueMap& data);
    void activateHero(int32_t heroId);
    void activateHeroBack(int32_t heroId);
    void unlockHero(int32_t heroId);
    void unlockHeroBack(const ValueMap& data);
    std::shared_ptr<General> getHero(int32_t heroId) const;
    bool isHaveGeneral() const { return !heroes_.empty(); }
    std::shared_ptr<General> getHeroInSkillLayer(int32_t heroId) const;
    const std::map<int32_t, std::shared_ptr<General>>& getHeroes() const { return heroes_; }

    /// Builds the hero's model in a container added to `layer`, and hands back its animation; null when the model's
    /// file is missing (the empty container stays). `mode` is "arrest", "levelup" or any other for the hero page.
    engine::Node* createSpriteModel(engine::Node* layer, int32_t heroId, engine::ModelAnimation*& animation,
                                    const std::string& mode);
    void openCamera3D();
    void closeCamera3D();
    int32_t getCamera3DCount() const { return camera3DCount_; }

    void logHeroSprite(const std::string& eventName, const std::string& key);
    /// Underlines a text used as a link, in `color`, along its rendered words.
    void addColorHyperLink(engine::Text* text, engine::Color color, bool alignRight);

    /// The zoom and the place of a model on a screen of this size, in the given mode.
    struct ModelPlacement {
        double zoom = 0;
        engine::Vec3 location;
    };
    static ModelPlacement getModelPlacement(const HeroModelConfig& row, engine::Size visible, const std::string& mode);
    /// "x;y;z" as three numbers; fewer than three parts give zeros.
    static engine::Vec3 parseVec3(const std::string& text);

private:
    std::shared_ptr<General> getLord() const;
    /// Whether there is a lord and its status is one of these.
    bool isLordStatusIn(std::initializer_list<int32_t> statuses) const;
    void setCamera3DInUse();

    int32_t camera3DCount_ = 0;
    std::map<int32_t, std::shared_ptr<General>> heroes_;
};

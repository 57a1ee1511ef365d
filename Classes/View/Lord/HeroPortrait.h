#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Core/Object.h"

class General;
class HeroImageWidget;
class HeroModelConfig;

namespace engine {
class Layer;
class ModelAnimation;
class Node;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

/// A hero's portrait on a screen of the hero: the 3D model where the player wants models and the hero has one, else
/// the skeleton of the avatar, else its still picture. Models and skeletons may be downloaded first; the screen shows
/// what it has meanwhile and hands the downloads' notices to onSpineDownloaded and onSprite3dDownloaded.
class HeroPortrait {
public:
    /// What sets one screen's portrait apart.
    struct Style {
        /// The event under which the model's loading is logged.
        std::string logEvent;
        /// The model's placement: "" on the hero page, "levelup" or "arrest".
        std::string mode;
        std::string spineNotice;
        std::string sprite3dNotice;
        /// The frames that the model loops; null for the hero page's entrance followed by its idle pair.
        const std::string& (HeroModelConfig::*loop)() const = nullptr;
        int32_t skeletonZOrder = 0;
        int32_t placeholderZOrder = 0;
        /// Whether a skeleton stands 100 points lower only on wide screens (else on every screen).
        bool dropOnWideScreensOnly = true;
        /// Whether the skeleton's download shows the placeholder figure (else the still picture).
        bool placeholderWhileDownloading = true;
        /// Whether a skeleton that arrives takes the still picture's place.
        bool skeletonReplacesPicture = true;
        /// Makes, places and fills the still picture on the screen.
        std::function<HeroImageWidget*()> makePicture;
    };

    HeroPortrait(engine::Node* screen, Style style);
    ~HeroPortrait();

    /// The layer of the model, made once and added to the screen.
    engine::Layer* getModelLayer();
    /// Chooses and shows the portrait of this hero.
    void show(const General& hero);
    void showHeroSprite();
    void playHeroSpriteAni();
    void showHeroSpine();
    void onSpineDownloaded();
    void onSprite3dDownloaded();
    /// Turns the model about its vertical axis.
    void turn(float degrees);
    void removeAll();

    int32_t modelId = 0;
    engine::Node* heroModel = nullptr;
    engine::Layer* modelLayer = nullptr;
    /// Held, since the model's entrance and idle loop are cut from it after the frame that made it.
    engine::Ref<engine::ModelAnimation> modelAnimation;
    engine::SkeletonAnimation* heroSkeleton = nullptr;
    engine::Sprite* heroPlaceholder = nullptr;
    HeroImageWidget* heroImage = nullptr;

private:
    void removeSkeleton();
    void removePlaceholder();
    void removePicture();
    void showPicture();
    /// Builds the skeleton from its json and atlas, placed by the avatar row's offsets.
    void addSkeleton(const std::string& json, const std::string& atlas);

    engine::Node* screen_;
    Style style_;
    int32_t head_ = 0;
    std::string spine_;
    std::string spineXY_;
    /// A model that could not be built although nothing was missing is tried once more, then given up.
    bool modelRetried_ = false;
    /// Whether the model's files have been fetched since it was last built, or since the hero's avatar changed.
    bool modelFetched_ = false;
};

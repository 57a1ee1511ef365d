#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "Classes/View/MiniGame/MiniGameScene.h"

/// The steps of the world's contact callbacks, shared by the files of the scene that hold them.
struct MiniGameScene::ContactRules {
    /// A contact as the rules read it: the units of fixtures A and B (either may be missing), the manifold's normal
    /// from A to B, and its first point, in metres.
    struct Touch {
        b2Contact* contact = nullptr;
        MiniGameSprite* a = nullptr;
        MiniGameSprite* b = nullptr;
        b2Vec2 normal{0, 0};
        b2Vec2 point{0, 0};

        /// Where the other unit lies, seen from this one.
        int32_t direction(const MiniGameSprite* from) const;
        MiniGameSprite* other(const MiniGameSprite* unit) const;
        /// The height of the contact point, in points.
        float height() const;
    };

    /// The two units of a matched pair row, in the row's order, and where the second lies seen from the first.
    struct Pair {
        MiniGameSprite* first = nullptr;
        MiniGameSprite* second = nullptr;
        int32_t direction = 5;
        b2Vec2 point{0, 0};
    };

    /// Which directions of the second unit, seen from the first, let a row's outcome happen.
    enum class Facing { Any, Up, NotUp };

    struct PairRow;
    using Outcome = void (*)(MiniGameScene& scene, const Pair& pair, const PairRow& row);

    /// A begin-contact rule for two kinds; an empty second kind matches any other unit.
    struct PairRow {
        std::string_view first;
        std::string_view second;
        Facing facing;
        Outcome outcome;
        /// The speed, in metres per second, above which a rock overtaking a unit kills it.
        float threshold = 0;
        /// The second unit, when it lies on top of the first, lands there.
        bool onTop = false;
        /// The second unit, when it lies under the first, is crushed.
        bool below = false;
    };

    static Touch read(b2Contact* contact);
    static MiniGameSprite* unitOf(b2Fixture* fixture);
    static MiniGameSprite* player(MiniGameScene& scene);

    // Begin contact.
    static void playerTouches(MiniGameScene& scene, const Touch& touch);
    static void monsterLands(MiniGameScene& scene, const Touch& touch);
    static void applyPairRule(MiniGameScene& scene, const Touch& touch);
    /// How far a unit that has come to rest on a contact is lifted to stand on it, in points; none when its feet are
    /// not within 8 points under the contact.
    static std::optional<float> landingLift(const Touch& touch, const MiniGameSprite* unit, bool whole);
    static void burnWater(MiniGameScene& scene);
    /// Hides the unit and queues its body for removal.
    static void takeAway(MiniGameScene& scene, MiniGameSprite* unit);
    static void takeRope(MiniGameScene& scene, const Pair& pair, const PairRow& row);
    static void anchorCatches(MiniGameScene& scene, const Pair& pair, const PairRow& row);

    // Bows, shoot areas and bullets.
    static void bulletHits(MiniGameScene& scene, const Pair& pair, const PairRow& row);
    static void bowEntersArea(MiniGameScene& scene, const Pair& pair, const PairRow& row);
    static void targetEntersArea(MiniGameScene& scene, const Pair& pair, const PairRow& row);
    static void areaLoses(const Touch& touch);

    // End contact.
    static void playerLeaves(MiniGameScene& scene, const Touch& touch);
    static void startsToFall(MiniGameScene& scene, const Touch& touch, MiniGameSprite* boy, MiniGameSprite* other);
    /// Whether the fall goes on, judged by the body at the head of the player's contact list.
    static bool fallGoesOn(const b2ContactEdge* first, const Touch& touch, MiniGameSprite* boy, MiniGameSprite* other);
};

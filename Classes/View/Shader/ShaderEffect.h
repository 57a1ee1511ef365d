#pragma once

#include <string>
#include <vector>

#include "Engine/Render/Program.h"
#include "Engine/Scene/Events.h"
#include "Engine/Scene/Sprite.h"

/// A program of the game's own, built from shader files, for sprites to draw with. It builds itself again, from the
/// same two sources, when the renderer was recreated.
class ShaderEffect : public engine::Object {
public:
    ShaderEffect();

    /// The fragment file with the built-in vertex shader that takes world-space vertices. False, with a fault, when the
    /// file cannot be read.
    bool initGLProgramState(const std::string& fragmentFile);
    /// The same with a vertex file; an empty name takes the built-in vertex shader that applies the node's transform.
    bool initGLProgramState(const std::string& vertexFile, const std::string& fragmentFile);

    engine::ProgramState* getGLProgramState() const { return programState_; }

private:
    bool buildProgram(std::string vertexSource, const std::string& fragmentFile);
    /// From the kept sources, both of them.
    void rebuild();

    engine::Ref<engine::ProgramState> programState_;
    std::string vertexSource_;
    std::string fragmentSource_;
    engine::Ref<engine::CustomListener> recreatedListener_;
};

/// An effect kind: its create() runs its init(), which builds the program from the kind's own files.
template <class Self>
class ShaderEffectKind : public ShaderEffect {
public:
    /// Null when the program could not be built.
    static Self* create() {
        auto* effect = new Self();
        if (!effect->init()) {
            effect->release();
            return nullptr;
        }
        effect->autorelease();
        return effect;
    }
};

/// Tints a sprite red by "f_addcolor".
class ServerMapRedEffect : public ShaderEffectKind<ServerMapRedEffect> {
public:
    bool init();
};
/// Brightens a sprite by "f_addcolor".
class ShaderEffectShadeHighlight : public ShaderEffectKind<ShaderEffectShadeHighlight> {
public:
    bool init();
};
/// Brightens the diamond "diamond_center", "diamond_rect" of a sprite by "f_addcolor".
class WorldTileHighLightEffect : public ShaderEffectKind<WorldTileHighLightEffect> {
public:
    bool init();
};

/// Draws a sprite's one quad with a material of its own program.
void drawSpritePass(engine::Renderer& renderer, const engine::Transform& transform, engine::Sprite& sprite,
                    engine::ProgramState* program);

/// A sprite drawn with one effect, at first one of `DefaultEffect`, whose "f_addcolor" the highlight actions move.
template <class Self, class DefaultEffect>
class SingleEffectSprite : public engine::Sprite {
public:
    static Self* create(const std::string& picture) {
        return build([&](Self& sprite) { return sprite.init(picture); });
    }
    static Self* createWithSpriteFrame(engine::SpriteFrame* frame) {
        return build([&](Self& sprite) { return frame && sprite.init(frame); });
    }
    static Self* createWithSpriteFrameName(const std::string& name) {
        return build([&](Self& sprite) { return sprite.init(name); });
    }

    /// Draws with the effect's program from now on; the same effect again changes nothing.
    void setEffect(ShaderEffect* effect) {
        if (effect == effect_.get()) return;
        effect_ = effect;
        setProgramState(effect ? effect->getGLProgramState() : nullptr);
    }
    ShaderEffect* getEffect() const { return effect_; }

    /// Kept, and sent as "f_addcolor" when there is a program.
    void setIncremental(float value) {
        incremental_ = value;
        if (auto* state = getProgramState()) state->setUniformFloat("f_addcolor", value);
    }
    float getIncremental() const { return incremental_; }

protected:
    void draw(engine::Renderer& renderer, const engine::Transform& transform) override {
        drawSpritePass(renderer, transform, *this, getProgramState());
    }

private:
    template <class Init>
    static Self* build(const Init& init) {
        auto* sprite = engine::make<Self>();
        if (!init(*sprite)) return nullptr;
        sprite->setEffect(DefaultEffect::create());
        return sprite;
    }

    float incremental_ = 0;
    engine::Ref<ShaderEffect> effect_;
};

/// A server-map kingdom, red-tinted when picked out.
class ServerMapRedSprite : public SingleEffectSprite<ServerMapRedSprite, ServerMapRedEffect> {};

/// A city building that brightens when highlighted.
class ShaderShadeHighLight : public SingleEffectSprite<ShaderShadeHighLight, ShaderEffectShadeHighlight> {};

/// A world tile whose diamond brightens when highlighted.
class WorldTileHighLightSprite : public SingleEffectSprite<WorldTileHighLightSprite, WorldTileHighLightEffect> {
public:
    static WorldTileHighLightSprite* createWithSpriteFrame(engine::SpriteFrame*) = delete;

    /// Kept, and sent as "diamond_center" when there is a program.
    void setCenter(engine::Vec2 center);
    /// Half the diagonals, kept, and sent as "diamond_rect" when there is a program.
    void setRect(engine::Vec2 size);
    engine::Vec2 getCenter() const { return center_; }
    engine::Vec2 getRect() const { return rect_; }

private:
    engine::Vec2 center_;
    engine::Vec2 rect_;
};

/// A sprite with any number of extra passes: those of a negative order are drawn under it, the others over it.
class ShaderEffectSprite : public engine::Sprite {
public:
    ShaderEffectSprite() { effects_.reserve(2); }

    static ShaderEffectSprite* create(const std::string& picture);
    static ShaderEffectSprite* createWithSpriteFrame(engine::SpriteFrame* frame);
    static ShaderEffectSprite* createWithSpriteFrameName(const std::string& name);

    /// The program of the sprite's own pass; the same effect again changes nothing.
    void setEffect(ShaderEffect* effect);
    ShaderEffect* getEffect() const { return effect_; }
    /// Passes of equal orders come in any order among themselves.
    void addEffect(ShaderEffect* effect, int32_t order);
    size_t getEffectCount() const { return effects_.size(); }

protected:
    void draw(engine::Renderer& renderer, const engine::Transform& transform) override;

private:
    struct Pass {
        int32_t order = 0;
        engine::Ref<ShaderEffect> effect;
    };

    std::vector<Pass> effects_;
    engine::Ref<ShaderEffect> effect_;
};

#pragma once

class MiniGameScene;
class b2World;

/// What every scripted action of the puzzle reaches the running stage through: its scene and its physics world. The
/// scene sets both when it starts and clears both when it goes.
class MiniGameContext {
public:
    /// The one shared context, made on first use.
    static MiniGameContext* getCurrentContext();

    virtual ~MiniGameContext() = default;
    virtual MiniGameScene* getGameScene() const { return gameScene; }
    virtual void setGameScene(MiniGameScene* scene) { gameScene = scene; }
    virtual b2World* getWorld() const { return world; }
    virtual void setWorld(b2World* physicsWorld) { world = physicsWorld; }

private:
    MiniGameScene* gameScene = nullptr;
    b2World* world = nullptr;
};

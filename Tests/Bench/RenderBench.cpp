/*
 * Measures what the engine adds to a frame, once against a plain OpenGL loop that draws the same
 * 2,000 sprites and once against itself with many hidden nodes added. Both benchmarks build the
 * same crowd, whose constructor sets the scene up and draws a first frame. The engine's way and
 * the bare way move the sprites by one shared frame counter.
 */
#include <GLES2/gl2.h>

#include "Engine/Core/Random.h"
#include "Engine/Render/Program.h"
#include "Engine/Render/Surface.h"
#include "Engine/Scene/Sprite.h"
#include "Tests/Bench/BareDrawing.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;

constexpr int32_t kSprites = 2'000;
constexpr int32_t kHiddenNodes = 20'000;
constexpr int32_t kSide = 64;
constexpr int32_t kCellsAcross = 8;
constexpr Size kScreen = Director::kDefaultSize;

/// Sprites from one atlas that sway from side to side, drawn by the engine or by plain OpenGL.
class Crowd {
public:
    Crowd() {
        // A fixed seed gives the sprites the same places in every run.
        Random::seed(1);
        director_->setSurface(test::sharedSurface());
        director_->runWithScene(scene_);
        for (int32_t i = 0; i < kSprites; ++i) {
            // Cells go row by row through the atlas and repeat after 64 sprites: sprite 13 takes
            // column 5 of row 1, at 320, 64.
            const Rect cell(i % kCellsAcross * kSide, i / kCellsAcross % kCellsAcross * kSide, kSide, kSide);
            // The margin of 64 exceeds the sway of 20 plus half a sprite, 32, so no sprite leaves
            // the screen and all must be drawn.
            const Vec2 home(Random::real(kSide, kScreen.width - kSide), Random::real(kSide, kScreen.height - kSide));
            members_.push_back({Sprite::create(atlas_.get(), cell), home, cell});
            scene_->addChild(members_.back().sprite);
        }
        // This frame fills the statistics that movingSprites reads right after building the crowd.
        drawWithEngine();
    }

    Scene* getScene() const { return scene_; }

    void drawWithEngine() {
        const Vec2 sway = nextSway();
        for (const Member& member : members_) member.sprite->setPosition(member.home + sway);
        director_->tick(director_->getAnimationInterval());
    }

    void drawBare() {
        const Vec2 toCorner = nextSway() - Vec2(kSide, kSide) / 2;
        // The atlas is square, 512 pixels a side, so one factor serves both axes: a cell at 320
        // starts at 0.625.
        const float texel = 1.0f / atlas_->getPixelsWide();
        vertices_.clear();
        for (const auto& [sprite, home, cell] : members_) {
            bench::addQuad(vertices_,
                           Quad::fromRect({home + toCorner, cell.size}, {cell.origin * texel, cell.size * texel}, {}));
        }
        // With the scissor test on, glClear() would clear only the scissor's box.
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
        bench::drawBare(*program_, *atlas_, vertices_, kScreen);
    }

private:
    struct Member {
        Sprite* sprite = nullptr;
        Vec2 home;
        Rect cell;
    };

    Vec2 nextSway() { return {20 * std::sin(++frame_ * 0.1), 0}; }

    Director* director_ = Director::getInstance();
    // The scene and the atlas are made before the constructor's body runs, which needs both.
    Ref<Scene> scene_ = Scene::create();
    Ref<Texture> atlas_ = Texture::create(Image(kSide * kCellsAcross, kSide* kCellsAcross, {200, 120, 40, 200}));
    Ref<Program> program_ = Program::create(shaders::kWorldVertex, shaders::kTextureFragment);
    std::vector<Member> members_;
    std::vector<Vertex> vertices_;
    int32_t frame_ = 0;
};

}  // namespace

BENCH(movingSprites) {
    Crowd crowd;
    const FrameStats stats = Director::getInstance()->getFrameStats();
    bench::expectAtMost("2,000 sprites from one atlas: draw calls", stats.drawCalls, 1);
    // A sprite is two triangles, six vertices: 12,000 vertices make 2,000 sprites, and none is
    // missing.
    bench::expectAtMost("2,000 sprites from one atlas: sprites not drawn", kSprites - stats.vertices / 6, 0);
    bench::expectAtMost("2,000 moving sprites: a frame against a bare OpenGL loop",
                        bench::processorTimeRatio([&] { crowd.drawWithEngine(); }, [&] { crowd.drawBare(); }, 100),
                        1.05);
}

BENCH(hiddenNodes) {
    Crowd crowd;
    // Held here, as the node is taken out of the scene and put back in every round.
    const Ref<Node> hidden = Node::create();
    hidden->setVisible(false);
    for (int32_t i = 0; i < kHiddenNodes; ++i) hidden->addChild(Node::create());

    // Entering and leaving the scene is no part of a frame, so the rounds are timed here.
    const auto timeFrame = [&] {
        const auto start = std::chrono::steady_clock::now();
        crowd.drawWithEngine();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<double> ratios;
    for (int round = 0; round < 61; ++round) {
        const double without = timeFrame();
        crowd.getScene()->addChild(hidden);
        // Each ratio compares two frames drawn one after the other, so a slow change in the
        // computer's load touches both alike.
        ratios.push_back(timeFrame() / without);
        hidden->removeFromParent();
    }
    std::sort(ratios.begin(), ratios.end());
    // The median of 61 sorted ratios is the one at index 30, which a few disturbed rounds do not
    // move far.
    bench::expectAtMost("20,000 more nodes under a hidden parent: a frame against one without",
                        ratios[ratios.size() / 2], 1.05);
}

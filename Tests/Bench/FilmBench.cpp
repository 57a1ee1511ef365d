#include <chrono>
#include <thread>

#include "Desktop/Host.h"
#include "Engine/Core/Clock.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/Texture.h"
#include "Engine/Scene/Director.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Widgets/FilmDecoder.h"
#include "Engine/Widgets/VideoPlayer.h"
#include "Tests/Bench/Bench.h"
#include "Tests/Sampler/Sampler.h"
#include "Tests/Support/SceneTest.h"

namespace {

using namespace engine;

constexpr const char* kFilm = "ui/new/story.mp4";
/// Of the film's start, which holds a fade, a slow zoom and the cut to the next shot.
constexpr double kPlayedSeconds = 8;
constexpr int32_t kTimedPictures = 200;

}  // namespace

BENCH(playingTheFilm) {
    sampler::useContent(desktop::contentFolder() / "app");
    Director* director = Director::getInstance();
    director->setSurface(test::sharedSurface());
    director->setDrawsEveryTick(true);
    Scene* scene = Scene::create();
    director->runWithScene(scene);

    // At its own rate, a frame every 25 ms on the wall's clock, as the game's loop gives them.
    VideoPlayer* player = VideoPlayer::create();
    player->setContentSize(Director::kDefaultSize);
    scene->addChild(player);
    player->setFileName(kFilm);
    player->play();
    auto due = std::chrono::steady_clock::now();
    for (int64_t frame = 0; frame * bench::kFrameMs < kPlayedSeconds * 1000; ++frame) {
        director->tick(bench::kFrameMs / 1000.0f);
        due += std::chrono::milliseconds(bench::kFrameMs);
        std::this_thread::sleep_until(due);
    }
    bench::expectAtMost("the story film at its own rate, a frame every 25 ms: pictures dropped",
                        player->getDroppedFrames(), 0);
    // Its clock starts with the first picture, which waits for the sound's decoding.
    bench::expectAtMost("the story film at its own rate: seconds behind the wall's clock",
                        kPlayedSeconds - player->getPlayedTime(), 0.2);
    player->removeFromParent();

    // A picture's decoding, on the decoder's thread, and its upload to the card, on the main one.
    const auto bytes = std::make_shared<const std::string>(*FileUtils::getInstance()->readRequired(kFilm));
    std::string error;
    auto decoder = FilmDecoder::open(bytes, error);
    decoder->start();
    decoder->takeSound();
    std::vector<Image> pictures;
    const auto start = std::chrono::steady_clock::now();
    for (int32_t index = 0; index < kTimedPictures; ++index) {
        auto frame = decoder->take(index / 25.0, true);
        if (frame) pictures.push_back(std::move(frame->picture));
    }
    const double decoding = bench::millisecondsSince(start) / kTimedPictures;
    bench::expectAtMost("the story film: a picture's decoding, ms", decoding, 8);

    Ref<Texture> texture = Texture::create(pictures.front());
    texture->bind();
    std::vector<double> uploads;
    for (const Image& picture : pictures) {
        const auto began = std::chrono::steady_clock::now();
        texture->update(0, 0, picture);
        texture->bind();
        director->tick(0);  // the card takes it within the frame
        uploads.push_back(bench::millisecondsSince(began));
    }
    bench::expectAtMost("the story film: a picture's upload and frame, ms", bench::medianOf(uploads), 8);
}

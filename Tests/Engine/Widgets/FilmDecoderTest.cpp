#include "Engine/Widgets/FilmDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Tests/Support/Folders.h"

namespace engine {
namespace {

std::shared_ptr<const std::string> film(const std::string& name) {
    std::ifstream file(test::sourceFolder() / "Tests/Fuzz/Seeds/Video" / name, std::ios::binary);
    return std::make_shared<const std::string>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

/// Every picture of the film, a step of `step` seconds at a time, as a player whose clock is moved by hand takes them;
/// each is given back once it is copied when `givesBack`.
std::vector<FilmDecoder::Frame> playWhole(const std::shared_ptr<const std::string>& bytes, double step,
                                          bool givesBack) {
    std::string error;
    auto decoder = FilmDecoder::open(bytes, error);
    EXPECT_TRUE(decoder) << error;
    if (!decoder) return {};
    decoder->start();
    std::vector<FilmDecoder::Frame> shown;
    for (double time = 0; !decoder->hasEnded() && time < decoder->getDuration() + 10; time += step) {
        if (auto frame = decoder->take(time, true)) {
            shown.push_back({frame->time, Image(Pixels(frame->picture.getPixels()))});
            if (givesBack) decoder->giveBack(std::move(frame->picture));
        }
    }
    EXPECT_FALSE(decoder->getFailure()) << *decoder->getFailure();
    EXPECT_TRUE(decoder->hasEnded());
    return shown;
}

TEST(FilmDecoderTest, PicturesDecodedIntoTheBuffersOfThoseGivenBackOrPassedOverAreTheSame) {
    const auto bytes = film("film.mp4");
    // Every picture, one at a time, and then a picture a second, the others passed over inside the decoder.
    for (const double step : {1.0 / 25, 1.0}) {
        SCOPED_TRACE(step);
        const std::vector<FilmDecoder::Frame> fresh = playWhole(bytes, step, false);
        const std::vector<FilmDecoder::Frame> reused = playWhole(bytes, step, true);
        ASSERT_EQ(fresh.size(), reused.size());
        EXPECT_GE(fresh.size(), step < 1 ? 120U : 5U);
        for (size_t index = 0; index < fresh.size(); ++index) {
            EXPECT_EQ(fresh[index].time, reused[index].time);
            ASSERT_EQ(reused[index].picture.getWidth(), 32);
            ASSERT_EQ(reused[index].picture.getHeight(), 32);
            EXPECT_EQ(fresh[index].picture.getPixels().rgba, reused[index].picture.getPixels().rgba) << index;
        }
        // The two shots fade into each other: the pictures change along the film.
        EXPECT_NE(fresh.front().picture.getPixels().rgba, fresh.back().picture.getPixels().rgba);
    }
}

TEST(FilmDecoderTest, AnIndexThatClaimsHugeTablesIsRefusedRatherThanAllocated) {
    // A damaged film of 59 KB whose index would have the container's reader take half a gigabyte at once.
    std::string error;
    EXPECT_FALSE(FilmDecoder::open(film("huge-index.mp4"), error));
    EXPECT_EQ(error, "its container: Cannot allocate memory");
}

}  // namespace
}  // namespace engine

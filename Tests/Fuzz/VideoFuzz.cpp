// Films: the input is read as a whole MP4 file, and written over a part of a small film, so that the pictures' and
// the sound's decoders get damaged data inside a container that holds together. Either way decoding ends, with the
// film's end or with a reason, and never takes a picture back from the future. The small film is made as the story
// film is, by the packer's film step, with the same codecs in the same container: two shots of 32 x 32 pixels that
// fade into each other, five seconds in all, with a tune. A run decodes it whole, pictures and sound, in a twentieth
// of the time that the story film's 26 seconds of 300 x 400 pixels take.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "Engine/Widgets/FilmDecoder.h"
#include "Tests/Support/Folders.h"

namespace {

const std::string& smallFilm() {
    static const std::string bytes = [] {
        std::ifstream file(test::sourceFolder() / "Tests/Fuzz/Seeds/Video/film.mp4", std::ios::binary);
        std::string read{std::istreambuf_iterator<char>(file), {}};
        if (read.empty()) std::abort();
        return read;
    }();
    return bytes;
}

void play(std::string bytes) {
    std::string error;
    auto decoder = engine::FilmDecoder::open(std::make_shared<const std::string>(std::move(bytes)), error);
    if (!decoder) {
        if (error.empty()) std::abort();
        return;
    }
    decoder->start();
    decoder->takeSound();
    double last = -1;
    // A second a step, as a slow frame would take them: what falls between is dropped.
    for (double time = 0; !decoder->hasEnded() && !decoder->getFailure(); time += 1) {
        if (auto frame = decoder->take(time, true)) {
            if (frame->time > time || frame->time < last || frame->picture.getWidth() <= 0) std::abort();
            last = frame->time;
            decoder->giveBack(std::move(frame->picture));
        }
        if (time > decoder->getDuration() + 10) std::abort();  // it must have ended by then
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    play(input);
    if (size > 4) {
        // The first four bytes place the rest: counted from the end, where the container's index lies, or from the
        // start, among the pictures and the sound.
        std::string film = smallFilm();
        uint32_t offset = 0;
        std::memcpy(&offset, data, sizeof offset);
        const size_t count = std::min(size - 4, film.size());
        const size_t room = film.size() - count;
        const size_t at =
            offset & 1 ? room - (offset >> 1) % (std::min<size_t>(room, 1 << 16) + 1) : (offset >> 1) % (room + 1);
        std::memcpy(film.data() + at, data + 4, count);
        play(std::move(film));
    }
    return 0;
}

// Films are made of the content's own pictures: each shot shows one picture, slowly zoomed and panned, and fades into
// the next; a tune in the notation of the music plays under them. They are encoded as MPEG-4 video with AAC sound in
// an MP4 file, with every encoder on one thread and in its bit-exact mode, so that the same sources give the same
// bytes.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "Tools/Packer/Art/Raster.h"
#include "Tools/Packer/Steps.h"

namespace packer {

namespace {

// The clock of the whole film: frame n is shown at n / 25 s, and the video codec's time base is
// one frame.
constexpr int kFilmsFramesPerSecond = 25;
// Shorter than the one second that packFilm asks of every shot, so a fade-out starts after its
// shot has begun.
constexpr double kFadeSeconds = 0.8;
constexpr double kShortestFilm = 5;
constexpr double kLongestFilm = 120;
constexpr int64_t kVideoBitRate = 500'000;
constexpr int64_t kSoundBitRate = 96'000;

// One picture and the camera's way across it. The zoom and the middle of the view move together
// from their From to their To values while the shot runs.
struct Shot {
    std::shared_ptr<const Drawing> drawing;
    double seconds = 0;
    double zoomFrom = 1, zoomTo = 1;
    /// Where the middle of the view lies, from 0 to 1 across the picture, at the start and at the end.
    double xFrom = 0.5, xTo = 0.5, yFrom = 0.5, yTo = 0.5;
    /// What shows through the picture's transparent parts.
    std::array<float, 3> fill{};
};

// All that the encoder needs, gathered by packFilm before any picture is rendered. The position is
// that of the film's line, and every failure during encoding is reported there.
struct Film {
    Position at;
    int width = 0;
    int height = 0;
    std::vector<Shot> shots;
    Samples tune;
};

/// Reads "A>B" or "A".
std::pair<double, double> readMotion(const Arguments& arguments, const std::string& key, double fallback) {
    const std::string text = arguments.text(key);
    if (text.empty()) return {fallback, fallback};
    // A single number gives a list of one, so its front and back are the same and the value stays
    // still: "1.2" gives 1.2 to 1.2, while "1>1.5" moves from 1 to 1.5.
    const auto ends = toNumbers(text, '>', arguments.at);
    if (ends.empty() || ends.size() > 2) fail(arguments.at, "'{}' is a number or FROM>TO", key);
    return {ends.front(), ends.back()};
}

template <class Kind, void (*kFree)(Kind**)>
struct Freed {
    // The library's free functions take the address of a pointer and set it to null, so the
    // deleter hands over the address of its own copy.
    void operator()(Kind* value) const { kFree(&value); }
};
using CodecContext = std::unique_ptr<AVCodecContext, Freed<AVCodecContext, avcodec_free_context>>;
using Frame = std::unique_ptr<AVFrame, Freed<AVFrame, av_frame_free>>;
using Packet = std::unique_ptr<AVPacket, Freed<AVPacket, av_packet_free>>;

void check(int result, const Position& at, std::string_view what) {
    // The library reports errors as negative numbers. Zero and above is success, and some calls
    // return a useful value there, so only the sign is tested.
    if (result < 0) {
        char reason[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, reason, sizeof reason);
        fail(at, "cannot {}: {}", what, reason);
    }
}

/// The output file in memory, which the muxer writes and seeks in.
struct FilmOutput {
    std::string bytes;
    size_t position = 0;

    // Writes at the current position, over older bytes if the muxer has gone back to fill in a
    // size or an offset. The string grows only when the write ends past its end; a gap left by an
    // earlier seek is filled with zeros.
    static int write(void* opaque, uint8_t* data, int size) {
        auto& self = *static_cast<FilmOutput*>(opaque);
        if (self.bytes.size() < self.position + size) self.bytes.resize(self.position + size);
        std::memcpy(self.bytes.data() + self.position, data, size);
        self.position += size;
        return size;
    }
    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto& self = *static_cast<FilmOutput*>(opaque);
        // This request asks for the size of the file and must leave the position as it is.
        if (whence == AVSEEK_SIZE) return int64_t(self.bytes.size());
        // The force flag may be mixed into `whence`, so it is masked out before the comparison.
        // What is neither relative to the position nor to the end counts from the start.
        const int64_t base = (whence & ~AVSEEK_FORCE) == SEEK_CUR   ? int64_t(self.position)
                             : (whence & ~AVSEEK_FORCE) == SEEK_END ? int64_t(self.bytes.size())
                                                                    : 0;
        if (base + offset < 0) return -1;
        self.position = size_t(base + offset);
        return int64_t(self.position);
    }
};

/// The colour of `picture` at a point given in its pixels, filtered between the four nearest.
std::array<float, 3> sample(const engine::Pixels& picture, double x, double y, const std::array<float, 3>& fill) {
    // Pixel centres lie at halves, so 0.5 is taken off to make whole numbers mean centres: x =
    // 10.5 reads column 10 alone, and x = 11 reads columns 10 and 11 half each. The clamp repeats
    // the edge pixels for points beyond the outermost centres.
    x = std::clamp(x - 0.5, 0.0, picture.width - 1.0);
    y = std::clamp(y - 0.5, 0.0, picture.height - 1.0);
    const int left = int(x), top = int(y);
    const int right = std::min(left + 1, picture.width - 1), bottom = std::min(top + 1, picture.height - 1);
    const double across = x - left, down = y - top;
    std::array<float, 3> colour{};
    const auto at = [&](int column, int row, double weight) {
        const uint8_t* pixel = picture.rgba.data() + 4 * (size_t(row) * picture.width + column);
        // The fill is laid behind each of the four pixels before they are mixed, so the colour
        // stored in a fully transparent pixel doesn't leak into its neighbours. Pixel and fill
        // both run from 0 to 255.
        const double alpha = pixel[3] / 255.0;
        for (int channel = 0; channel < 3; ++channel) {
            colour[channel] += float((pixel[channel] * alpha + fill[channel] * (1 - alpha)) * weight);
        }
    };
    at(left, top, (1 - across) * (1 - down));
    at(right, top, across * (1 - down));
    at(left, bottom, (1 - across) * down);
    at(right, bottom, across * down);
    return colour;
}

/// Adds the shot's picture at `time` seconds into it, times `weight`, to an RGB frame of floats.
void drawShot(const Shot& shot, const engine::Pixels& picture, double time, double weight, int width, int height,
              std::vector<float>& frame) {
    // Time past the shot's end stays at its last view, and a shot without length stays at its
    // first.
    const double progress = shot.seconds > 0 ? std::clamp(time / shot.seconds, 0.0, 1.0) : 0;
    // Eases in and out, so that the camera starts and stops gently: a quarter of the way through,
    // at 0.25, the motion has done about 0.16.
    const double ease = progress * progress * (3 - 2 * progress);
    const double zoom = std::lerp(shot.zoomFrom, shot.zoomTo, ease);
    // The view covers the frame, as large as the picture allows, then zoomed in.
    const double cover = std::max(double(width) / picture.width, double(height) / picture.height) * zoom;
    // The size of the view in picture pixels. A 600x600 picture in a 300x400 frame has a cover of
    // max(0.5, 0.667) = 0.667 at zoom 1, so the view is 450x600; at zoom 2 it is 225x300.
    const double viewWidth = width / cover, viewHeight = height / cover;
    // The middle is held back far enough from the edges to keep the view inside the picture. With
    // a view 450 wide on a picture 600 wide it stays between 225 and 375, so x=0 shows the left
    // edge rather than centring on it.
    const double middleX =
        std::clamp(std::lerp(shot.xFrom, shot.xTo, ease) * picture.width, viewWidth / 2, picture.width - viewWidth / 2);
    const double middleY = std::clamp(std::lerp(shot.yFrom, shot.yTo, ease) * picture.height, viewHeight / 2,
                                      picture.height - viewHeight / 2);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The middle of each frame pixel is measured from the middle of the frame, then
            // divided by the scale to become a distance in the picture.
            const auto colour = sample(picture, middleX + (column + 0.5 - width / 2.0) / cover,
                                       middleY + (row + 0.5 - height / 2.0) / cover, shot.fill);
            float* out = frame.data() + 3 * (size_t(row) * width + column);
            // Added rather than stored, so that two shots can be blended in one frame. The caller
            // clears the frame first.
            for (int channel = 0; channel < 3; ++channel) out[channel] += float(colour[channel] * weight);
        }
    }
}

// Encodes one film and is used once: the constructor opens both encoders and writes the header,
// and run() sends all frames, drains the encoders and hands over the bytes. The film is held by
// reference and must outlive the encoder.
class FilmEncoder {
public:
    FilmEncoder(const Film& film) : film_(film) {
        check(avformat_alloc_output_context2(&format_, nullptr, "mp4", nullptr), film.at, "make an MP4 file");
        format_->flags |= AVFMT_FLAG_BITEXACT;
        constexpr int kBufferSize = 1 << 16;
        auto* buffer = static_cast<uint8_t*>(av_malloc(kBufferSize));
        // The muxer gets the address of output_, so this object must stay where it is; that is one
        // reason why it can't be copied. The 1 marks the context as one for writing.
        format_->pb =
            avio_alloc_context(buffer, kBufferSize, 1, &output_, nullptr, &FilmOutput::write, &FilmOutput::seek);
        video_ = open(AV_CODEC_ID_MPEG4, [&](AVCodecContext& codec) {
            codec.width = film.width;
            codec.height = film.height;
            codec.pix_fmt = AV_PIX_FMT_YUV420P;
            codec.time_base = {1, kFilmsFramesPerSecond};
            codec.framerate = {kFilmsFramesPerSecond, 1};
            codec.bit_rate = kVideoBitRate;
            // A key frame comes at least every two seconds, which bounds how far a player must
            // decode after a seek.
            codec.gop_size = kFilmsFramesPerSecond * 2;
            // Without B-frames no frame depends on a later one, so frames are coded in the order
            // in which they are shown.
            codec.max_b_frames = 0;
        });
        sound_ = open(AV_CODEC_ID_AAC, [&](AVCodecContext& codec) {
            codec.sample_fmt = AV_SAMPLE_FMT_FLTP;
            codec.sample_rate = kSampleRate;
            av_channel_layout_default(&codec.ch_layout, 1);
            // One tick is one sample, which lets encodeSound use the sample's index as its
            // timestamp.
            codec.time_base = {1, kSampleRate};
            codec.bit_rate = kSoundBitRate;
        });
        // Both streams must exist and be described by now, since the header lists them. The muxer
        // may also choose new time bases here.
        check(avformat_write_header(format_, nullptr), film.at, "write the film's header");
    }
    ~FilmEncoder() {
        if (format_) {
            // Freeing the I/O context doesn't free its buffer. The buffer is taken from the
            // context and not from the constructor's pointer, because the library may have
            // replaced it.
            av_freep(&format_->pb->buffer);
            avio_context_free(&format_->pb);
            avformat_free_context(format_);
        }
    }
    FilmEncoder(const FilmEncoder&) = delete;
    FilmEncoder& operator=(const FilmEncoder&) = delete;

    std::string run(const std::vector<engine::Pixels>& pictures) {
        encodeVideo(pictures);
        encodeSound();
        check(av_write_trailer(format_), film_.at, "finish the film");
        // The last bytes may still wait in the 64 KiB buffer, and must reach output_ before its
        // string is moved out.
        avio_flush(format_->pb);
        return std::move(output_.bytes);
    }

private:
    struct Stream {
        CodecContext codec;
        // Owned by the format context, which frees it, unlike the codec context beside it.
        AVStream* stream = nullptr;
    };

    template <class Setup>
    Stream open(AVCodecID id, Setup setup) {
        const AVCodec* codec = avcodec_find_encoder(id);
        if (!codec) fail(film_.at, "no encoder for {}", avcodec_get_name(id));
        Stream result{CodecContext(avcodec_alloc_context3(codec)), avformat_new_stream(format_, nullptr)};
        AVCodecContext& context = *result.codec;
        // Size, format and rates must be set before the encoder is opened, as they are fixed from
        // then on.
        setup(context);
        context.thread_count = 1;
        context.flags |= AV_CODEC_FLAG_BITEXACT;
        // MP4 keeps the decoder's setup data once in the header instead of in the packets, and the
        // encoder has to know this before it is opened.
        if (format_->oformat->flags & AVFMT_GLOBALHEADER) context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        check(avcodec_open2(&context, codec, nullptr), film_.at, "open the encoder");
        // Copied after opening, because the setup data comes into being only when the encoder
        // opens.
        check(avcodec_parameters_from_context(result.stream->codecpar, &context), film_.at, "describe a stream");
        // Only a wish: the muxer may change it when the header is written, which is why send()
        // converts every timestamp.
        result.stream->time_base = context.time_base;
        return result;
    }

    // Hands one frame to the encoder and writes whatever packets are ready, which may be none. A
    // null frame tells the encoder that no more will come, so that it gives out what it still
    // holds; nothing can be sent to that stream afterwards.
    void send(Stream& stream, const AVFrame* frame) {
        check(avcodec_send_frame(stream.codec.get(), frame), film_.at, "encode");
        Packet packet(av_packet_alloc());
        while (avcodec_receive_packet(stream.codec.get(), packet.get()) == 0) {
            av_packet_rescale_ts(packet.get(), stream.codec->time_base, stream.stream->time_base);
            packet->stream_index = stream.stream->index;
            // The muxer takes over the packet's data and leaves the packet blank, so the same one
            // can receive the next.
            check(av_interleaved_write_frame(format_, packet.get()), film_.at, "write a packet");
        }
    }

    void encodeVideo(const std::vector<engine::Pixels>& pictures) {
        const int width = film_.width, height = film_.height;
        std::unique_ptr<SwsContext, decltype(&sws_freeContext)> scaler(
            sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P,
                           SWS_BILINEAR | SWS_BITEXACT, nullptr, nullptr, nullptr),
            &sws_freeContext);
        Frame frame(av_frame_alloc());
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = width;
        frame->height = height;
        check(av_frame_get_buffer(frame.get(), 0), film_.at, "make a frame");
        // Blending is done in floats and rounded once per frame, so two fading pictures don't each
        // lose their fractions.
        std::vector<float> light(size_t(3) * width * height);
        std::vector<uint8_t> rgb(light.size());
        double start = 0;
        // Counts frames through the whole film and isn't reset for a shot, so timestamps keep
        // rising and uneven lengths don't add up to a drift. A first shot of 1.5 s takes frames 0
        // to 37, and the next starts with frame 38, 0.02 s into it.
        int64_t index = 0;
        for (size_t shot = 0; shot < film_.shots.size(); ++shot) {
            const Shot& current = film_.shots[shot];
            const double end = start + current.seconds;
            for (; double(index) / kFilmsFramesPerSecond < end; ++index) {
                const double time = double(index) / kFilmsFramesPerSecond - start;
                std::fill(light.begin(), light.end(), 0.f);
                // The first shot fades in from black, the last out to black, and each into the next.
                const double in = shot == 0 ? std::min(1.0, time / kFadeSeconds) : 1.0;
                const double left = end - double(index) / kFilmsFramesPerSecond;
                const bool isLast = shot + 1 == film_.shots.size();
                // Falls from 1 to 0 over the shot's last 0.8 s: with 0.4 s left it is 0.5, and the
                // next shot then gets the other half.
                const double out = left < kFadeSeconds ? left / kFadeSeconds : 1.0;
                drawShot(current, pictures[shot], time, in * out, width, height, light);
                // The next shot is held at its first view while it fades in, since its own time
                // starts only when this shot ends. It therefore goes on from there without a jump.
                if (!isLast && out < 1)
                    drawShot(film_.shots[shot + 1], pictures[shot + 1], 0, 1 - out, width, height, light);
                for (size_t n = 0; n < light.size(); ++n) rgb[n] = uint8_t(std::clamp(light[n] + 0.5f, 0.f, 255.f));
                // The encoder may still refer to the last frame's data; if so, this gives the
                // frame a buffer of its own before it is overwritten.
                check(av_frame_make_writable(frame.get()), film_.at, "write a frame");
                const uint8_t* planes[] = {rgb.data()};
                const int strides[] = {3 * width};
                sws_scale(scaler.get(), planes, strides, 0, height, frame->data, frame->linesize);
                frame->pts = index;
                send(video_, frame.get());
            }
            start = end;
        }
        send(video_, nullptr);
    }

    void encodeSound() {
        AVCodecContext& codec = *sound_.codec;
        Frame frame(av_frame_alloc());
        frame->format = codec.sample_fmt;
        frame->sample_rate = codec.sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &codec.ch_layout);
        // The encoder sets its frame size when it is opened and takes sound in pieces of that
        // size.
        frame->nb_samples = codec.frame_size;
        check(av_frame_get_buffer(frame.get(), 0), film_.at, "make a frame of sound");
        for (size_t first = 0; first < film_.tune.size(); first += codec.frame_size) {
            check(av_frame_make_writable(frame.get()), film_.at, "write a frame of sound");
            auto* out = reinterpret_cast<float*>(frame->data[0]);
            for (int n = 0; n < codec.frame_size; ++n) {
                // The last frame is filled up with silence: at 1024 samples a frame, a tune of
                // 2500 samples makes three frames, the last with 452 samples and 572 zeros.
                out[n] = first + n < film_.tune.size() ? film_.tune[first + n] : 0.f;
            }
            frame->pts = int64_t(first);
            send(sound_, frame.get());
        }
        send(sound_, nullptr);
    }

    const Film& film_;
    AVFormatContext* format_ = nullptr;
    FilmOutput output_;
    Stream video_;
    Stream sound_;
};

std::string encode(const Film& film, const std::filesystem::path& cache) {
    av_log_set_level(AV_LOG_ERROR);  // the encoders' statistics are no news
    std::vector<engine::Pixels> pictures;
    // One picture per shot in the same order, even if a drawing is used twice, because encodeVideo
    // finds them by the shot's index.
    for (const Shot& shot : film.shots) pictures.push_back(render(*shot.drawing, 1, cache));
    return FilmEncoder(film).run(pictures);
}

// Reads and checks the whole film first, so mistakes in the text are reported at their own lines;
// rendering and encoding are left to the function given to pack.make.
void packFilm(Pack& pack, const Line& line) {
    const Arguments arguments = line.arguments();
    arguments.allow({"size"});
    const std::string& path = arguments.word(1, "a path");
    if (!path.ends_with(".mp4")) fail(line.at, "a film is an .mp4 file");
    const auto size = toNumbers(arguments.text("size", "300x400"), 'x', line.at);
    // The video format stores colour at half the width and height, hence the even numbers.
    if (size.size() != 2 || size[0] < 16 || size[1] < 16 || int(size[0]) % 2 || int(size[1]) % 2)
        fail(line.at, "a film's size is WIDTHxHEIGHT, even numbers of 16 or more");

    // Shared, because the function given to pack.make keeps the film after this one's own variable
    // is gone.
    auto film = std::make_shared<Film>();
    film->at = line.at;
    film->width = int(size[0]);
    film->height = int(size[1]);
    // Gathers all that the film is made from: its own text, its children's, the tune's voices and
    // the digest of each drawing. A redrawn picture thus changes the inputs even if the film's
    // text stays the same.
    std::string inputs = line.text;
    double seconds = 0;
    for (const Line& child : line.children) {
        const Arguments shot = child.arguments();
        const std::string& kind = shot.word(0, "a keyword");
        if (kind == "tune") {
            film->tune = synthesiseTune(child);
            for (const Line& voice : child.children) inputs += '\n' + voice.text;
        } else if (kind == "shot") {
            shot.allow({"seconds", "zoom", "x", "y", "fill"});
            const Picture& picture = pack.catalogue().picture(shot.word(1, "a picture"), child.at);
            Shot& added = film->shots.emplace_back();
            added.drawing = picture.drawing;
            added.seconds = shot.number("seconds", 4);
            // Written as a negation so that a value that is not a number would be refused too.
            if (!(added.seconds >= 1)) fail(child.at, "a shot lasts a second or more");
            std::tie(added.zoomFrom, added.zoomTo) = readMotion(shot, "zoom", 1);
            std::tie(added.xFrom, added.xTo) = readMotion(shot, "x", 0.5);
            std::tie(added.yFrom, added.yTo) = readMotion(shot, "y", 0.5);
            // Below 1 the view would be larger than the picture, and the limits for its middle in
            // drawShot would cross.
            if (added.zoomFrom < 1 || added.zoomTo < 1) fail(child.at, "a shot's zoom is 1 or more");
            const std::string fill = shot.text("fill", "#000000");
            if (fill.size() != 7 || fill[0] != '#' || fill.find_first_not_of("0123456789abcdefABCDEF", 1) != fill.npos)
                fail(child.at, "a shot's fill is #RRGGBB");
            // Two hex digits per channel, from places 1, 3 and 5: "#FF8000" gives 255, 128 and 0.
            for (int channel = 0; channel < 3; ++channel)
                added.fill[channel] = float(std::stoi(fill.substr(1 + 2 * channel, 2), nullptr, 16));
            seconds += added.seconds;
            inputs += '\n' + child.text + ' ' + picture.drawing->digest;
        } else {
            fail(child.at, "unknown keyword '{}' (known: shot, tune)", kind);
        }
        inputs += '\n' + child.text;
    }
    if (seconds < kShortestFilm || seconds > kLongestFilm)
        fail(line.at, "a film runs {} to {} s, not {}", kShortestFilm, kLongestFilm, seconds);
    pack.make(
        "app/" + path, inputs, [film, cache = pack.options().cache] { return encode(*film, cache); }, line.at);
}

}  // namespace

// Takes films as the top lines of the .films sources; their shots and tune are the lines nested
// below them.
void packFilms(Pack& pack) {
    for (const Source& source : pack.sources("Films", ".films")) {
        for (const Line& line : source.lines()) {
            if (line.arguments().word(0, "a keyword") != "film") fail(line.at, "unknown keyword (known: film)");
            packFilm(pack, line);
        }
    }
}

}  // namespace packer

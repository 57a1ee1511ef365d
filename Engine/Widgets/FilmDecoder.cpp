#include "Engine/Widgets/FilmDecoder.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "Engine/Core/Log.h"
#include "Engine/Widgets/FilmLibraries.h"

namespace engine {

namespace {

/// Decoded frames that wait for their time: enough to ride out a slow frame, few enough to keep memory small.
constexpr size_t kQueuedFrames = 6;
constexpr int kReadBuffer = 1 << 15;
constexpr int32_t kLargestSide = 2048;
/// The most that the libraries may take at once: twice a picture of the largest size. A damaged index would otherwise
/// have them take up to 2 GB for the tables that it claims.
constexpr size_t kLargestAllocation = size_t(2) * 4 * kLargestSide * kLargestSide;
constexpr double kLongestFilm = 3600;
/// A decoder that gives no picture for this long has stalled.
constexpr auto kLongestWait = std::chrono::seconds(5);
/// A film whose pictures stop this much short of its length was cut off.
constexpr double kMissingAtTheEnd = 0.5;
constexpr int kSoundRate = 44100;
constexpr int kSoundChannels = 2;
/// Sound beyond the film's end, which no one hears, is not kept.
constexpr double kSoundOverrun = 2;
/// Room for the sound is made at once for as long as the film says it runs, up to this long, rather than as it comes.
constexpr double kSoundRoomAhead = 120;

/// The film libraries' calls, once `FilmDecoder::open` has loaded them.
const FilmLibraries& av() {
    std::string unused;
    return *FilmLibraries::load(unused);
}

std::string describe(int result) {
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av().av_strerror(result, reason, sizeof reason);
    return reason;
}

template <class Kind, void (*FilmLibraries::*kFree)(Kind**)>
struct Freed {
    void operator()(Kind* value) const { (av().*kFree)(&value); }
};
using CodecContext = std::unique_ptr<AVCodecContext, Freed<AVCodecContext, &FilmLibraries::avcodec_free_context>>;
using AvFrame = std::unique_ptr<AVFrame, Freed<AVFrame, &FilmLibraries::av_frame_free>>;
using Packet = std::unique_ptr<AVPacket, Freed<AVPacket, &FilmLibraries::av_packet_free>>;
using Resampler = std::unique_ptr<SwrContext, Freed<SwrContext, &FilmLibraries::swr_free>>;

/// Decoding stops on the first fault, which carries the reason.
struct Damaged {
    std::string reason;
};

void check(int result, const char* what) {
    if (result < 0) throw Damaged{std::string(what) + ": " + describe(result)};
}

/// Whether the codec is one that films come in.
bool isFilmCodec(AVCodecID id, bool video) {
    return video ? id == AV_CODEC_ID_H264 || id == AV_CODEC_ID_MPEG4
                 : id == AV_CODEC_ID_AAC || id == AV_CODEC_ID_VORBIS;
}

CodecContext openDecoder(const AVStream& stream) {
    const AVCodec* codec = av().avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) throw Damaged{"no decoder for its codec"};
    CodecContext context(av().avcodec_alloc_context3(codec));
    if (!context) throw Damaged{"out of memory"};
    check(av().avcodec_parameters_to_context(context.get(), stream.codecpar), "its codec's parameters");
    context->thread_count = 1;
    context->pkt_timebase = stream.time_base;
    check(av().avcodec_open2(context.get(), codec, nullptr), "its decoder");
    return context;
}

}  // namespace

struct FilmDecoder::State {
    ~State() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();
        av().sws_freeContext(scaler);
        for (AVPacket* packet : pictures) av().av_packet_free(&packet);
        av().avformat_close_input(&format);
        if (io) av().av_freep(&io->buffer);
        av().avio_context_free(&io);
    }

    static int read(void* opaque, uint8_t* buffer, int size) {
        auto& self = *static_cast<State*>(opaque);
        const size_t left = self.bytes->size() - self.position;
        if (left == 0) return AVERROR_EOF;
        const size_t count = std::min(left, size_t(size));
        std::memcpy(buffer, self.bytes->data() + self.position, count);
        self.position += count;
        return int(count);
    }
    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto& self = *static_cast<State*>(opaque);
        const int64_t size = int64_t(self.bytes->size());
        if (whence == AVSEEK_SIZE) return size;
        const int64_t base = (whence & ~AVSEEK_FORCE) == SEEK_CUR   ? int64_t(self.position)
                             : (whence & ~AVSEEK_FORCE) == SEEK_END ? size
                                                                    : 0;
        if (offset > size || base + offset < 0 || base + offset > size) return -1;
        self.position = size_t(base + offset);
        return int64_t(self.position);
    }

    void openContainer() {
        auto* buffer = static_cast<uint8_t*>(av().av_malloc(kReadBuffer));
        if (!buffer) throw Damaged{"out of memory"};
        io = av().avio_alloc_context(buffer, kReadBuffer, 0, this, &State::read, nullptr, &State::seek);
        if (!io) {
            av().av_free(buffer);
            throw Damaged{"out of memory"};
        }
        format = av().avformat_alloc_context();
        if (!format) throw Damaged{"out of memory"};
        format->pb = io;
        format->flags |= AVFMT_FLAG_CUSTOM_IO;
        // Only the one container is read, whatever the bytes look like.
        check(av().avformat_open_input(&format, nullptr, av().av_find_input_format("mp4"), nullptr), "its container");

        const int video = av().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (video < 0) throw Damaged{"no pictures"};
        videoStream = format->streams[video];
        const AVCodecParameters& parameters = *videoStream->codecpar;
        if (!isFilmCodec(parameters.codec_id, true)) throw Damaged{"pictures in an unknown codec"};
        if (parameters.width < 0 || parameters.height < 0 || parameters.width > kLargestSide ||
            parameters.height > kLargestSide) {
            throw Damaged{"pictures of an impossible size"};
        }
        const AVRational base = videoStream->time_base;
        if (base.num <= 0 || base.den <= 0 || videoStream->duration <= 0) throw Damaged{"no length"};
        duration = double(videoStream->duration) * base.num / base.den;
        if (!(duration > 0 && duration <= kLongestFilm)) throw Damaged{"an impossible length"};
        start = videoStream->start_time == AV_NOPTS_VALUE ? 0 : double(videoStream->start_time) * base.num / base.den;
        pictureDecoder = openDecoder(*videoStream);
        // The container may leave the size to the codec's own header, and so to the first picture.
        width = parameters.width;
        height = parameters.height;

        const int sound = av().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, video, nullptr, 0);
        if (sound >= 0 && isFilmCodec(format->streams[sound]->codecpar->codec_id, false)) {
            soundStream = format->streams[sound];
            soundDecoder = openDecoder(*soundStream);
        }
    }

    void run() {
        try {
            readPackets();
            decodePictures();
        } catch (const Damaged& damaged) {
            std::lock_guard lock(mutex);
            failure = damaged.reason;
        }
        {
            std::lock_guard lock(mutex);
            decoded = true;
        }
        changed.notify_all();
    }

    bool isStopping() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    /// Reads the whole container, which is in memory: the pictures' packets are kept for the second pass, the sound
    /// is decoded at once so that it can play from the first frame on.
    void readPackets() {
        Packet packet(av().av_packet_alloc());
        AvFrame frame(av().av_frame_alloc());
        if (!packet || !frame) throw Damaged{"out of memory"};
        auto samples = std::make_shared<std::vector<int16_t>>();
        if (soundStream)
            samples->reserve(std::min(mostSamples(), size_t(kSoundRoomAhead * kSoundRate) * kSoundChannels));
        std::vector<int16_t> resampled;
        double lastPicture = -1;
        for (;;) {
            if (isStopping()) return;
            const int result = av().av_read_frame(format, packet.get());
            if (result == AVERROR_EOF) break;
            check(result, "its packets");
            if (packet->stream_index == videoStream->index) {
                if (packet->pts != AV_NOPTS_VALUE) {
                    const AVRational base = videoStream->time_base;
                    lastPicture = std::max(lastPicture, double(packet->pts + packet->duration) * base.num / base.den);
                }
                // Kept as read: the packet's data moves over, and the next one is read into a new packet.
                AVPacket* kept = av().av_packet_alloc();
                if (!kept) throw Damaged{"out of memory"};
                av().av_packet_move_ref(kept, packet.get());
                pictures.push_back(kept);
            } else if (soundStream && packet->stream_index == soundStream->index) {
                decodeSound(packet.get(), frame.get(), *samples, resampled);
            }
            av().av_packet_unref(packet.get());
        }
        if (soundStream) decodeSound(nullptr, frame.get(), *samples, resampled);
        if (lastPicture - start < duration - kMissingAtTheEnd) {
            throw Damaged{
                fmt::format("cut off after {:.1f} of {:.1f} s", std::max(0.0, lastPicture - start), duration)};
        }
        std::lock_guard lock(mutex);
        if (!samples->empty()) sound = std::move(samples);
    }

    /// The most sound that is kept.
    size_t mostSamples() const { return size_t((duration + kSoundOverrun) * kSoundRate) * kSoundChannels; }

    void decodeSound(const AVPacket* packet, AVFrame* frame, std::vector<int16_t>& samples,
                     std::vector<int16_t>& resampled) {
        const int sent = av().avcodec_send_packet(soundDecoder.get(), packet);
        if (sent < 0 && sent != AVERROR_EOF) check(sent, "its sound");
        const size_t most = mostSamples();
        for (;;) {
            const int received = av().avcodec_receive_frame(soundDecoder.get(), frame);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) break;
            check(received, "its sound");
            if (!resampler) {
                if (frame->ch_layout.nb_channels <= 0 || frame->sample_rate <= 0) throw Damaged{"impossible sound"};
                SwrContext* made = nullptr;
                AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
                check(av().swr_alloc_set_opts2(&made, &stereo, AV_SAMPLE_FMT_S16, kSoundRate, &frame->ch_layout,
                                               AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr),
                      "its sound");
                resampler.reset(made);
                check(av().swr_init(resampler.get()), "its sound");
            }
            const int room = av().swr_get_out_samples(resampler.get(), frame->nb_samples);
            check(room, "its sound");
            if (samples.size() < most) {
                // Resampled where the samples need not be cleared first, and then added.
                if (resampled.size() < size_t(room) * kSoundChannels) resampled.resize(size_t(room) * kSoundChannels);
                uint8_t* out = reinterpret_cast<uint8_t*>(resampled.data());
                const int made = av().swr_convert(resampler.get(), &out, room,
                                                  const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
                check(made, "its sound");
                samples.insert(samples.end(), resampled.begin(), resampled.begin() + ptrdiff_t(made) * kSoundChannels);
            }
            av().av_frame_unref(frame);
        }
    }

    void decodePictures() {
        AvFrame frame(av().av_frame_alloc());
        if (!frame) throw Damaged{"out of memory"};
        for (AVPacket* packet : pictures) {
            if (isStopping()) return;
            const int sent = av().avcodec_send_packet(pictureDecoder.get(), packet);
            check(sent, "its pictures");
            if (!receivePictures(frame.get())) return;
        }
        av().avcodec_send_packet(pictureDecoder.get(), nullptr);
        receivePictures(frame.get());
    }

    /// False once the player has gone, or the film has reached its length.
    bool receivePictures(AVFrame* frame) {
        for (;;) {
            const int received = av().avcodec_receive_frame(pictureDecoder.get(), frame);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return true;
            check(received, "its pictures");
            const double time = frameTime(*frame);
            // A picture stamped after the film's length is none of it: the film ends there, however far its damaged
            // stamps would stretch it.
            if (time > duration + kMissingAtTheEnd) {
                av().av_frame_unref(frame);
                return false;
            }
            Frame decodedFrame{time, convert(*frame)};
            av().av_frame_unref(frame);
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return stopping || queue.size() < kQueuedFrames; });
            if (stopping) return false;
            queue.push_back(std::move(decodedFrame));
            // One who waits is woken once a frame comes that is due after the time he waits for, or room must be made:
            // not for every frame that he would only pass over.
            const bool wakes = awaited && (queue.back().time > *awaited || queue.size() == kQueuedFrames);
            lock.unlock();
            if (wakes) changed.notify_all();
        }
    }

    /// A picture's buffer: one of a frame that was passed over, while there is one, else a new one.
    Pixels spareFor(int32_t pictureWidth, int32_t pictureHeight) {
        std::lock_guard lock(mutex);
        if (spare.empty()) return Pixels{pictureWidth, pictureHeight};
        Pixels pixels = std::move(spare.back());
        spare.pop_back();
        pixels.width = pictureWidth;
        pixels.height = pictureHeight;
        return pixels;
    }

    /// Keeps the buffer of a picture that no one shows for the next one; the mutex is held.
    void recycle(Image picture) {
        if (spare.size() < kQueuedFrames) spare.push_back(picture.releasePixels());
    }

    double frameTime(const AVFrame& frame) {
        const AVRational base = videoStream->time_base;
        const int64_t stamp = frame.best_effort_timestamp;
        const double time = stamp == AV_NOPTS_VALUE ? lastTime + 1.0 / 25 : double(stamp) * base.num / base.den - start;
        lastTime = time;
        return time;
    }

    Image convert(const AVFrame& frame) {
        if (frame.width <= 0 || frame.height <= 0 || frame.width > kLargestSide || frame.height > kLargestSide) {
            throw Damaged{"a picture of an impossible size"};
        }
        if (width == 0 || height == 0) {
            width = frame.width;
            height = frame.height;
        }
        scaler = av().sws_getCachedContext(scaler, frame.width, frame.height, AVPixelFormat(frame.format), width,
                                           height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler) throw Damaged{"pictures in an unknown format"};
        // The scaler writes whole blocks of pixels, past the end of a row that is not a multiple of them: it gets rows
        // with room to spare, and the picture is copied out of them.
        if (!converted) {
            converted.reset(av().av_frame_alloc());
            if (!converted) throw Damaged{"out of memory"};
            converted->format = AV_PIX_FMT_RGBA;
            converted->width = width;
            converted->height = height;
            check(av().av_frame_get_buffer(converted.get(), 0), "its pictures");
        }
        check(av().sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, converted->data, converted->linesize),
              "its pictures");
        const int row = 4 * width;
        Pixels pixels = spareFor(width, height);
        pixels.rgba.resize(size_t(row) * height);
        av().av_image_copy_plane(pixels.rgba.data(), row, converted->data[0], converted->linesize[0], row, height);
        return Image(std::move(pixels));
    }

    std::shared_ptr<const std::string> bytes;
    size_t position = 0;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    CodecContext pictureDecoder;
    CodecContext soundDecoder;
    Resampler resampler;
    SwsContext* scaler = nullptr;
    /// The scaler's output, in the layout that it needs.
    AvFrame converted;
    std::vector<AVPacket*> pictures;
    int32_t width = 0;
    int32_t height = 0;
    double duration = 0;
    double start = 0;
    double lastTime = 0;

    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Frame> queue;
    /// The buffers of pictures that were passed over, for the next ones: every picture of a film has the same size.
    std::vector<Pixels> spare;
    /// The time up to which a taker waits for every frame to be decoded, while he does.
    std::optional<double> awaited;
    std::shared_ptr<const std::vector<int16_t>> sound;
    std::optional<std::string> failure;
    int32_t dropped = 0;
    bool decoded = false;
    bool stopping = false;
};

std::unique_ptr<FilmDecoder> FilmDecoder::open(std::shared_ptr<const std::string> bytes, std::string& error) {
    if (!FilmLibraries::load(error)) return nullptr;
    av().av_log_set_level(AV_LOG_QUIET);  // a damaged film is reported once, by its player
    av().av_max_alloc(kLargestAllocation);
    auto state = std::make_unique<State>();
    state->bytes = std::move(bytes);
    try {
        state->openContainer();
    } catch (const Damaged& damaged) {
        error = damaged.reason;
        return nullptr;
    }
    return std::unique_ptr<FilmDecoder>(new FilmDecoder(std::move(state)));
}

FilmDecoder::FilmDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}

FilmDecoder::~FilmDecoder() = default;

double FilmDecoder::getDuration() const { return state_->duration; }

void FilmDecoder::start() {
    if (!state_->thread.joinable()) state_->thread = std::thread([state = state_.get()] { state->run(); });
}

std::optional<FilmDecoder::Frame> FilmDecoder::take(double time, bool waiting) {
    State& state = *state_;
    std::optional<Frame> due;
    std::unique_lock lock(state.mutex);
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    for (;;) {
        bool taken = false;
        while (!state.queue.empty() && state.queue.front().time <= time) {
            if (due) {
                ++state.dropped;
                state.recycle(std::move(due->picture));
            }
            due = std::move(state.queue.front());
            state.queue.pop_front();
            taken = true;
        }
        if (taken) state.changed.notify_all();  // the decoder has room again
        const bool settled = state.decoded || !state.queue.empty() || !state.thread.joinable();
        if (!waiting || settled) break;
        state.awaited = time;
        const bool late = state.changed.wait_until(lock, deadline) == std::cv_status::timeout;
        state.awaited.reset();
        if (late) {
            state.failure = "its pictures stopped coming";
            break;
        }
    }
    return due;
}

void FilmDecoder::giveBack(Image picture) {
    std::lock_guard lock(state_->mutex);
    state_->recycle(std::move(picture));
}

std::shared_ptr<const std::vector<int16_t>> FilmDecoder::takeSound() {
    std::lock_guard lock(state_->mutex);
    return std::exchange(state_->sound, nullptr);
}

bool FilmDecoder::isReady() const {
    std::lock_guard lock(state_->mutex);
    return state_->decoded || !state_->queue.empty();
}

bool FilmDecoder::hasEnded() const {
    std::lock_guard lock(state_->mutex);
    return state_->decoded && state_->queue.empty();
}

std::optional<std::string> FilmDecoder::getFailure() const {
    std::lock_guard lock(state_->mutex);
    return state_->failure;
}

int32_t FilmDecoder::getDroppedFrames() const {
    std::lock_guard lock(state_->mutex);
    return state_->dropped;
}

}  // namespace engine

/*
 * Turns mono float samples into a complete Ogg Vorbis or MP3 file, held in a string. The Ogg side
 * is a writer for a single use: its constructor sets up the encoder and emits the headers,
 * `encode` feeds in the samples, and packets gather in the Ogg stream until `flush` turns them
 * into pages. The MP3 side is one function under a lock.
 */
#include "Tools/Packer/Sound/Encoders.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace packer {

namespace {

constexpr float kVorbisQuality = 0.3f;
constexpr int kMp3Kilobits = 64;

/// Writes one Ogg Vorbis stream.
class OggWriter {
public:
    OggWriter() {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 1, kSampleRate, kVorbisQuality) != 0)
            throw std::runtime_error("the Vorbis encoder refuses its settings");
        vorbis_analysis_init(&state_, &info_);
        vorbis_block_init(&state_, &block_);
        // A fixed serial number keeps the bytes equal from run to run; with one stream in the
        // file, it need not be unique.
        ogg_stream_init(&stream_, 1);
        vorbis_comment_init(&comment_);
        ogg_packet headers[3] = {};
        vorbis_analysis_headerout(&state_, &comment_, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers) ogg_stream_packetin(&stream_, &header);
        // Vorbis wants the audio to begin on a new page, so the three headers are flushed before
        // any sample goes in.
        flush();
    }
    // Clears in the reverse order of the set-up, since the block points to the state and the state
    // to the info.
    ~OggWriter() {
        vorbis_comment_clear(&comment_);
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&state_);
        vorbis_info_clear(&info_);
    }
    OggWriter(const OggWriter&) = delete;
    OggWriter& operator=(const OggWriter&) = delete;

    // Works once per writer, as it ends the stream. 10,000 samples go in as 4096, 4096 and 1808.
    std::string encode(const Samples& samples) {
        constexpr size_t kChunk = 4096;  // the encoder copies a chunk to the stack
        for (size_t start = 0; start < samples.size(); start += kChunk) {
            const int count = int(std::min(kChunk, samples.size() - start));
            std::copy_n(samples.data() + start, count, vorbis_analysis_buffer(&state_, count)[0]);
            submit(count);
        }
        // A count of 0 tells the encoder that the input is over, so that it hands out what it
        // still holds.
        submit(0);
        flush();
        return bytes_;
    }

private:
    void submit(int count) {
        vorbis_analysis_wrote(&state_, count);
        while (vorbis_analysis_blockout(&state_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            for (ogg_packet packet{}; vorbis_bitrate_flushpacket(&state_, &packet) == 1;)
                ogg_stream_packetin(&stream_, &packet);
        }
    }
    void flush() {
        for (ogg_page page{}; ogg_stream_flush(&stream_, &page) != 0;) {
            bytes_.append(page.header, page.header + page.header_len).append(page.body, page.body + page.body_len);
        }
    }

    vorbis_info info_{};
    vorbis_dsp_state state_{};
    vorbis_block block_{};
    vorbis_comment comment_{};
    ogg_stream_state stream_{};
    std::string bytes_;
};

}  // namespace

std::string encodeOgg(const Samples& samples) { return OggWriter().encode(samples); }

std::string encodeMp3(const Samples& samples) {
    // The library sets up shared tables whenever an encoder starts.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);

    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> encoder(lame_init(), lame_close);
    lame_set_in_samplerate(encoder.get(), kSampleRate);
    lame_set_out_samplerate(encoder.get(), kSampleRate);
    lame_set_num_channels(encoder.get(), 1);
    lame_set_brate(encoder.get(), kMp3Kilobits);
    if (lame_init_params(encoder.get()) < 0) throw std::runtime_error("the MP3 encoder refuses its settings");

    // One second, 44,100 samples, gets 55,125 + 14,400 = 69,525 bytes; the `resize` at the end
    // cuts this to what was used.
    std::string bytes(samples.size() * 5 / 4 + 2 * 7200, '\0');  // the library's stated worst case, and its flush
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    const int room = int(bytes.size());
    const int body =
        lame_encode_buffer_ieee_float(encoder.get(), samples.data(), samples.data(), int(samples.size()), out, room);
    // A failed encode passes its negative code on, so the one check below covers both calls.
    const int tail = body < 0 ? body : lame_encode_flush(encoder.get(), out + body, room - body);
    if (tail < 0) throw std::runtime_error("the MP3 encoder failed");
    // The first frame tells a player how much padding to skip, so that a loop has no gap.
    lame_get_lametag_frame(encoder.get(), out, bytes.size());
    bytes.resize(body + tail);
    return bytes;
}

}  // namespace packer

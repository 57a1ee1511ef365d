#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace engine {

/// The calls of the film libraries that the decoder makes, with the library of each.
#define VOZ_FILM_CALLS(CALL)                     \
    CALL(avutil, av_frame_alloc)                 \
    CALL(avutil, av_frame_free)                  \
    CALL(avutil, av_frame_get_buffer)            \
    CALL(avutil, av_frame_unref)                 \
    CALL(avutil, av_free)                        \
    CALL(avutil, av_freep)                       \
    CALL(avutil, av_image_copy_plane)            \
    CALL(avutil, av_log_set_level)               \
    CALL(avutil, av_malloc)                      \
    CALL(avutil, av_max_alloc)                   \
    CALL(avutil, av_strerror)                    \
    CALL(avcodec, av_packet_alloc)               \
    CALL(avcodec, av_packet_free)                \
    CALL(avcodec, av_packet_move_ref)            \
    CALL(avcodec, av_packet_unref)               \
    CALL(avcodec, avcodec_alloc_context3)        \
    CALL(avcodec, avcodec_find_decoder)          \
    CALL(avcodec, avcodec_free_context)          \
    CALL(avcodec, avcodec_open2)                 \
    CALL(avcodec, avcodec_parameters_to_context) \
    CALL(avcodec, avcodec_receive_frame)         \
    CALL(avcodec, avcodec_send_packet)           \
    CALL(avformat, av_find_best_stream)          \
    CALL(avformat, av_find_input_format)         \
    CALL(avformat, av_read_frame)                \
    CALL(avformat, avformat_alloc_context)       \
    CALL(avformat, avformat_close_input)         \
    CALL(avformat, avformat_open_input)          \
    CALL(avformat, avio_alloc_context)           \
    CALL(avformat, avio_context_free)            \
    CALL(swresample, swr_alloc_set_opts2)        \
    CALL(swresample, swr_convert)                \
    CALL(swresample, swr_free)                   \
    CALL(swresample, swr_get_out_samples)        \
    CALL(swresample, swr_init)                   \
    CALL(swscale, sws_freeContext)               \
    CALL(swscale, sws_getCachedContext)          \
    CALL(swscale, sws_scale)

/// The film libraries, which bring some seventy more with them: they are loaded when the first film is opened rather
/// than with the game, whose start and memory they would weigh on though most games never play a film. Loaded once
/// and kept for the rest of the process.
struct FilmLibraries {
#define VOZ_FILM_MEMBER(library, name) decltype(&::name) name = nullptr;
    VOZ_FILM_CALLS(VOZ_FILM_MEMBER)
#undef VOZ_FILM_MEMBER

    /// The libraries, loaded on the first call; null, with the reason in `error`, if one of them or one of their calls
    /// is missing, which the later calls say again. Any thread.
    static const FilmLibraries* load(std::string& error);
};

}  // namespace engine

/*
 * Makes small MP4 files for the video tests with FFmpeg and returns them as bytes. ColourMp4
 * expands each colour into a full frame and passes the frames to EncodeMp4. There each picture is
 * converted from RGBA to YUV420P, encoded, and written as packets to a temporary file, which is
 * read back and then removed. A Writer holds the FFmpeg objects, so an early return frees them
 * too. A failure is reported to gtest and yields empty bytes. Distance measures how far two
 * colours lie apart.
 */
#include "platform/video/TestVideo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace VideoTest {

namespace {

// Owns the FFmpeg objects except `stream`, which belongs to `format` and is freed with it. The
// pointers start as null and FFmpeg's free functions accept null, so the destructor works however
// far the setup got.
struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;

    ~Writer() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format != nullptr) {
            // Freeing the context does not close its file, so that comes first. avio_closep also
            // sets the pointer to null, which makes this harmless after EncodeMp4 has already
            // closed it.
            avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Hands one frame (or the end, nullptr) to the encoder and writes what comes out.
    bool Encode(AVFrame* in) {
        if (avcodec_send_frame(codec, in) < 0) {
            return false;
        }
        // One frame may yield no packet or several, as encoders hold frames back. EAGAIN means
        // more input is wanted and EOF that the encoder is drained; both count as success.
        for (;;) {
            const int rc = avcodec_receive_packet(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) {
                return true;
            }
            if (rc < 0) {
                return false;
            }
            if (packet->duration <= 0 && codec->codec_type == AVMEDIA_TYPE_VIDEO) {
                packet->duration = 1;  // one frame: the MP4's length counts the last frame's too
            }
            // Encoder times count in frames, while the stream has its own unit. With 30 fps and a
            // stream unit of 1/15360 second, frame 3 becomes 3 * 512 = 1536. The duration above is
            // set first because this call converts it too.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) {
                return false;
            }
        }
    }
};

}  // namespace

// Each frame needs exactly width * height pixels. With soundOnly the frames and options.codec are
// ignored, and the file gets about a second of silent AAC instead.
Bytes EncodeMp4(int width, int height, int fps, const std::vector<std::vector<Rgba>>& frames,
                const Mp4Options& options) {
    av_log_set_level(AV_LOG_ERROR);
    Writer w;
    const AVCodec* encoder = avcodec_find_encoder_by_name(options.soundOnly ? "aac" : options.codec.c_str());
    if (encoder == nullptr) {
        ADD_FAILURE() << "FFmpeg has no encoder " << options.codec;
        return {};
    }
    if (avformat_alloc_output_context2(&w.format, nullptr, "mp4", nullptr) < 0) {
        ADD_FAILURE() << "FFmpeg has no MP4 writer";
        return {};
    }
    // Bit-exact mode, here and on the encoder below, keeps things like library version strings out
    // of the file.
    w.format->flags |= AVFMT_FLAG_BITEXACT;
    // The writer reads its own file again to put the index first, so it writes a real file.
    static std::atomic<int> made{0};
    // The process id separates test programs that run side by side, and the counter separates
    // calls within one.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("zanpo-test-video-" + std::to_string(getpid()) + "-" + std::to_string(made.fetch_add(1)) + ".mp4");
    // Removes the file on every way out of the function. The overload with an error code is used
    // so that the destructor does not throw.
    struct Remove {
        std::filesystem::path path;
        ~Remove() {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    } removeAfter{file};
    if (avio_open(&w.format->pb, file.c_str(), AVIO_FLAG_WRITE) < 0) {
        ADD_FAILURE() << "cannot write " << file;
        return {};
    }
    // Moving the index to the front makes the MP4 writer open the file again by this url, and
    // avio_open does not set it. The context frees the string itself, so it has to come from
    // FFmpeg's allocator.
    w.format->url = av_strdup(file.c_str());
    w.stream = avformat_new_stream(w.format, nullptr);
    w.codec = avcodec_alloc_context3(encoder);
    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();
    w.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    // MP4 stores the codec's setup data in its header rather than in the stream. The encoder has
    // to know this before it is opened.
    if (w.format->oformat->flags & AVFMT_GLOBALHEADER) {
        w.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (options.soundOnly) {
        w.codec->sample_rate = 44100;
        w.codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        av_channel_layout_default(&w.codec->ch_layout, 1);
        w.codec->time_base = AVRational{1, 44100};
    } else {
        w.codec->width = width;
        w.codec->height = height;
        w.codec->pix_fmt = AV_PIX_FMT_YUV420P;
        // A unit of one frame lets the loop below use the frame's index as its timestamp.
        w.codec->time_base = AVRational{1, fps};
        w.codec->framerate = AVRational{fps, 1};
        // The number of threads can change an encoder's output, so one thread keeps it independent
        // of the machine's cores.
        w.codec->thread_count = 1;
        if (options.codec == "libx264") {
            av_opt_set(w.codec->priv_data, "preset", "veryfast", 0);
        }
    }
    AVDictionary* muxing = nullptr;
    if (options.indexFirst) {
        av_dict_set(&muxing, "movflags", "faststart", 0);
    }
    // The parameters are copied only after opening, because opening the encoder fills in its setup
    // data.
    if (avcodec_open2(w.codec, encoder, nullptr) < 0 ||
        avcodec_parameters_from_context(w.stream->codecpar, w.codec) < 0) {
        ADD_FAILURE() << "FFmpeg's encoder " << encoder->name << " does not take " << width << " x "
                      << height;
        av_dict_free(&muxing);
        return {};
    }
    // This is only a wish: writing the header may choose another unit, which is why Encode
    // converts the times of each packet.
    w.stream->time_base = w.codec->time_base;
    const int headerRc = avformat_write_header(w.format, &muxing);
    av_dict_free(&muxing);
    if (headerRc < 0) {
        ADD_FAILURE() << "the MP4 writer does not start";
        return {};
    }
    bool ok = true;
    if (options.soundOnly) {
        w.frame->format = w.codec->sample_fmt;
        w.frame->nb_samples = w.codec->frame_size;
        av_channel_layout_copy(&w.frame->ch_layout, &w.codec->ch_layout);
        ok = av_frame_get_buffer(w.frame, 0) >= 0;
        // frame_size is known once the encoder is open. At 1024 samples, the usual AAC size, the
        // loop runs 44 times, since 43 * 1024 = 44032 is still below 44100.
        for (int i = 0; ok && i * w.codec->frame_size < 44100; ++i) {
            // The encoder may still refer to the buffer of the last frame. This call makes a copy
            // in that case, so refilling does not alter a frame already sent.
            ok = av_frame_make_writable(w.frame) >= 0;
            std::memset(w.frame->data[0], 0, static_cast<std::size_t>(w.codec->frame_size) * sizeof(float));
            w.frame->pts = static_cast<std::int64_t>(i) * w.codec->frame_size;
            ok = ok && w.Encode(w.frame);
        }
    } else {
        w.frame->format = AV_PIX_FMT_YUV420P;
        w.frame->width = width;
        w.frame->height = height;
        ok = av_frame_get_buffer(w.frame, 0) >= 0;
        w.scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                                  SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
        ok = ok && w.scaler != nullptr;
        for (std::size_t i = 0; ok && i < frames.size(); ++i) {
            // sws_scale trusts the size it is given, so a short frame would be read past its end.
            if (frames[i].size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
                ADD_FAILURE() << "frame " << i << " is not " << width << " x " << height;
                return {};
            }
            ok = av_frame_make_writable(w.frame) >= 0;
            const auto* rgba = reinterpret_cast<const std::uint8_t*>(frames[i].data());
            // RGBA is packed into a single plane, so only the first row pointer and pitch are
            // used, at 4 bytes per pixel.
            const std::uint8_t* rows[4] = {rgba, nullptr, nullptr, nullptr};
            const int pitches[4] = {width * 4, 0, 0, 0};
            sws_scale(w.scaler, rows, pitches, 0, height, w.frame->data, w.frame->linesize);
            w.frame->pts = static_cast<std::int64_t>(i);
            ok = ok && w.Encode(w.frame);
        }
    }
    // Sending null drains the frames the encoder still holds. That must precede the trailer, which
    // writes the index of all packets.
    ok = ok && w.Encode(nullptr) && av_write_trailer(w.format) >= 0;
    if (!ok) {
        ADD_FAILURE() << "FFmpeg could not make the MP4";
        return {};
    }
    // Closing flushes what is still buffered, so the read below gets the whole file.
    avio_closep(&w.format->pb);
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes one frame per colour, so three colours at 30 fps last a tenth of a second.
Bytes ColourMp4(int width, int height, int fps, const std::vector<Rgba>& colours, const Mp4Options& options) {
    std::vector<std::vector<Rgba>> frames;
    for (const Rgba& c : colours) {
        frames.emplace_back(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), c);
    }
    return EncodeMp4(width, height, fps, frames, options);
}

// Takes the largest difference of the four channels, not their sum: (10, 20, 30, 255) and (12, 15,
// 30, 255) are 5 apart.
int Distance(const Rgba& a, const Rgba& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

}  // namespace VideoTest

/*
 * Turns an MP4 held in memory into timed RGBA pictures, one per call. Open builds the FFmpeg chain
 * inside State: memory input, MP4 reader, H.264 decoder. Next asks the decoder for a picture and
 * feeds it packets only when it wants more; Time then gives the picture its place and Convert its
 * pixels. Damage first lets the decoder's held pictures out and then becomes a lasting failure,
 * which both Next and Rewind report. FFmpeg's log is caught per thread to enrich the reasons.
 */
#include "platform/video/VideoDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Platform::Video {

namespace {

constexpr int kInputBufferBytes = 64 * 1024;
constexpr double kFallbackFrameSeconds = 1.0 / 30.0;

// FFmpeg says why it failed only in its log; the last error line of this thread is kept for the
// reason we give, and nothing is printed.
thread_local std::string lastComplaint;

// FFmpeg's level numbers grow as messages matter less, so errors and worse pass while warnings are
// dropped. The text is cut to 511 characters.
void KeepComplaint(void*, int level, const char* format, va_list args) {
    if (level > AV_LOG_ERROR || format == nullptr) {
        return;
    }
    char line[512];
    std::vsnprintf(line, sizeof line, format, args);
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    // A blank line must not wipe out the complaint before it.
    if (!text.empty()) {
        lastComplaint = std::move(text);
    }
}

void InstallLogOnce() {
    // The log callback is one for the whole process, while lastComplaint is separate for each
    // thread.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_callback(KeepComplaint); });
}

// The reason of an FFmpeg return code, with FFmpeg's last complaint when it said one.
std::string Reason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    std::string reason(text);
    // Used up here, so that a later failure does not repeat an old complaint.
    if (!lastComplaint.empty()) {
        reason += " (" + lastComplaint + ")";
        lastComplaint.clear();
    }
    return reason;
}

bool Fail(std::string* error, std::string reason) {
    if (error != nullptr) {
        *error = std::move(reason);
    }
    return false;
}

// The file's bytes as FFmpeg's input.
struct MemoryInput {
    std::vector<std::uint8_t> bytes;
    // Stays between 0 and bytes.size(), which keeps the subtraction in Read from wrapping.
    std::size_t at = 0;

    static int Read(void* opaque, std::uint8_t* buffer, int size) {
        auto* in = static_cast<MemoryInput*>(opaque);
        const std::size_t left = in->bytes.size() - in->at;
        const std::size_t n = std::min(left, static_cast<std::size_t>(std::max(size, 0)));
        // FFmpeg expects the end as AVERROR_EOF, not as a count of 0.
        if (n == 0) {
            return AVERROR_EOF;
        }
        std::memcpy(buffer, in->bytes.data() + in->at, n);
        in->at += n;
        return static_cast<int>(n);
    }
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence) {
        auto* in = static_cast<MemoryInput*>(opaque);
        const auto size = static_cast<std::int64_t>(in->bytes.size());
        std::int64_t to = 0;
        // AVSEEK_FORCE is a flag that may be mixed into whence and changes nothing here.
        // AVSEEK_SIZE asks for the size and leaves the position alone.
        switch (whence & ~AVSEEK_FORCE) {
            case AVSEEK_SIZE:
                return size;
            case SEEK_SET:
                to = offset;
                break;
            case SEEK_CUR:
                to = static_cast<std::int64_t>(in->at) + offset;
                break;
            case SEEK_END:
                to = size + offset;
                break;
            default:
                return AVERROR(EINVAL);
        }
        // Standing exactly at the end is allowed; the next Read then reports the end. In 100
        // bytes, SEEK_END with -8 goes to 92 and with 8 is refused.
        if (to < 0 || to > size) {
            return AVERROR(EINVAL);
        }
        in->at = static_cast<std::size_t>(to);
        return to;
    }
};

// A file inside the video naming another file (an MP4 may refer to outside data) is never opened.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

}  // namespace

// Owns the FFmpeg objects of one video. The fields up to height are settled in Open, apart from
// the scaler, which Convert makes. The later ones describe the current pass, except failure, which
// outlasts it.
struct VideoDecoder::State {
    MemoryInput input;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* picture = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1};
    double fallbackSeconds = kFallbackFrameSeconds;
    int width = 0;
    int height = 0;
    // This pass.
    bool flushed = false;  // the end of the file was handed to the decoder
    bool ended = false;
    std::string failure;  // set once the file proved damaged
    std::string damage;   // the damage found, told once the frames before it are out
    bool haveStart = false;
    // The first timestamp met in this pass; times count from it.
    std::int64_t start = 0;
    int index = 0;
    double lastTime = 0.0;
    double lastDuration = 0.0;

    // Works on a half-built State too, since these calls accept null. The format context reads
    // through io and so closes first; as custom input, io is left for us to free. Its buffer is
    // reached through io->buffer because FFmpeg may have replaced the one given in Open.
    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&picture);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        if (io != nullptr) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
    }

    // Leaves failure alone: Rewind does not get this far once it is set.
    void NewPass() {
        flushed = false;
        ended = false;
        damage.clear();
        haveStart = false;
        index = 0;
        lastTime = 0.0;
        lastDuration = 0.0;
    }

    // Brings the picture to the size fixed in Open, scaling it if the stream changes size midway.
    bool Convert(DecodedFrame& out, std::string* error) {
        if (picture->width <= 0 || picture->height <= 0 || picture->format < 0) {
            return Fail(error, "frame " + std::to_string(index) + " has no picture");
        }
        // Reuses the scaler while sizes and format stay the same. Otherwise FFmpeg frees the old
        // one and returns a new one, so the result must replace the pointer.
        scaler =
            sws_getCachedContext(scaler, picture->width, picture->height,
                                 static_cast<AVPixelFormat>(picture->format), width, height, AV_PIX_FMT_RGBA,
                                 SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
        if (scaler == nullptr) {
            return Fail(error, "frame " + std::to_string(index) + " cannot be turned into RGBA");
        }
        out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
        // RGBA lies in a single plane, hence one row pointer and one pitch: a width of 1920 pixels
        // makes 7680 bytes a row.
        std::uint8_t* rows[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int pitches[4] = {width * 4, 0, 0, 0};
        const int done =
            sws_scale(scaler, picture->data, picture->linesize, 0, picture->height, rows, pitches);
        if (done != height) {
            return Fail(error, "frame " + std::to_string(index) + " cannot be turned into RGBA");
        }
        return true;
    }

    // Places the picture on the clock of this pass. With a time base of 1/90000 and stamps 9000,
    // 12600 and 16200 the times are 0, 0.04 and 0.08 s. It must run before Next raises index, as
    // the first picture is treated apart.
    void Time(DecodedFrame& out) {
        const double tb = av_q2d(timeBase);
        double duration = picture->pkt_duration > 0 ? static_cast<double>(picture->pkt_duration) * tb : 0.0;
        // Written as a negation so that NaN fails too. The resulting duration is above zero, which
        // the player needs when it wraps its time by the length of a pass.
        if (!(duration > 0.0) || !std::isfinite(duration)) {
            duration = fallbackSeconds;
        }
        double time = lastTime + lastDuration;
        const std::int64_t stamp = picture->best_effort_timestamp;
        if (stamp != AV_NOPTS_VALUE) {
            if (!haveStart) {
                haveStart = true;
                start = stamp;
            }
            // Subtracting as doubles avoids integer overflow for stamps far apart.
            const double t = (static_cast<double>(stamp) - static_cast<double>(start)) * tb;
            if (std::isfinite(t)) {
                time = t;
            }
        }
        // After a picture at 1.0 s lasting 0.04 s, one stamped 0.9 s is moved to 1.04 s.
        if (index > 0 && time < lastTime) {
            time = lastTime + lastDuration;
        }
        if (index == 0) {
            time = 0.0;
        }
        out.index = index;
        out.time = time;
        out.duration = duration;
        lastTime = time;
        lastDuration = duration;
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}

VideoDecoder::~VideoDecoder() = default;

int VideoDecoder::width() const {
    return state_->width;
}

int VideoDecoder::height() const {
    return state_->height;
}

// Each early return drops the State, whose destructor frees what was built so far, so the order of
// the steps may leave any later pointer null.
std::unique_ptr<VideoDecoder> VideoDecoder::Open(std::vector<std::uint8_t> bytes, std::string* error) {
    InstallLogOnce();
    lastComplaint.clear();
    auto s = std::make_unique<State>();
    s->input.bytes = std::move(bytes);
    if (s->input.bytes.empty()) {
        Fail(error, "the file is empty");
        return nullptr;
    }
    // FFmpeg may resize or free this buffer itself, so it must come from av_malloc.
    auto* buffer = static_cast<unsigned char*>(av_malloc(kInputBufferBytes));
    if (buffer == nullptr) {
        Fail(error, "out of memory");
        return nullptr;
    }
    // The address of input stays valid because State sits on the heap and only the pointer to it
    // moves later. The 0 makes the input read-only.
    s->io = avio_alloc_context(buffer, kInputBufferBytes, 0, &s->input, &MemoryInput::Read, nullptr,
                               &MemoryInput::Seek);
    if (s->io == nullptr) {
        // No io exists yet to own the buffer, so ~State would miss it.
        av_free(buffer);
        Fail(error, "out of memory");
        return nullptr;
    }
    s->format = avformat_alloc_context();
    if (s->format == nullptr) {
        Fail(error, "out of memory");
        return nullptr;
    }
    // With pb set before opening, FFmpeg reads from memory and needs no file name.
    s->format->pb = s->io;
    s->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    s->format->io_open = RefuseNestedOpen;
    // The context frees these strings along with itself, so they must be FFmpeg's own copies. They
    // are set before opening because probing the streams may open decoders as well.
    s->format->format_whitelist = av_strdup("mov,mp4,m4a,3gp,3g2,mj2");
    s->format->codec_whitelist = av_strdup("h264");
    const AVInputFormat* mp4 = av_find_input_format("mp4");
    int rc = avformat_open_input(&s->format, nullptr, mp4, nullptr);
    if (rc < 0) {
        // avformat_open_input frees the context when it fails.
        Fail(error, "not an MP4 video: " + Reason(rc));
        return nullptr;
    }
    rc = avformat_find_stream_info(s->format, nullptr);
    if (rc < 0) {
        Fail(error, "the MP4 cannot be read: " + Reason(rc));
        return nullptr;
    }
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (s->stream < 0) {
        lastComplaint.clear();
        Fail(error, "the MP4 holds no video");
        return nullptr;
    }
    AVStream* stream = s->format->streams[s->stream];
    const AVCodecParameters* par = stream->codecpar;
    if (par->codec_id != AV_CODEC_ID_H264) {
        const char* name = avcodec_get_name(par->codec_id);
        Fail(error,
             std::string("the MP4's video is ") + (name != nullptr ? name : "unknown") + ", not H.264");
        return nullptr;
    }
    if (par->width <= 0 || par->height <= 0 || par->width > kMaxSide || par->height > kMaxSide) {
        Fail(error, "a video of " + std::to_string(par->width) + " x " + std::to_string(par->height) +
                        " pixels (at most " + std::to_string(kMaxSide) + " each way)");
        return nullptr;
    }
    s->width = par->width;
    s->height = par->height;
    s->timeBase = stream->time_base;
    // A zero numerator or denominator would spoil the times computed in Time, so a usable base
    // takes its place.
    if (s->timeBase.num <= 0 || s->timeBase.den <= 0) {
        s->timeBase = AVRational{1, 90000};
    }
    // An unknown rate has zeros in it and keeps the 1/30 s default; 25/1 inverts to 0.04 s.
    if (stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0) {
        const double seconds = av_q2d(av_inv_q(stream->avg_frame_rate));
        if (std::isfinite(seconds) && seconds > 0.0 && seconds <= 60.0) {
            s->fallbackSeconds = seconds;
        }
    }
    // Asking by name picks FFmpeg's own decoder instead of whichever one is registered first for
    // H.264.
    const AVCodec* decoder = avcodec_find_decoder_by_name("h264");
    if (decoder == nullptr) {
        Fail(error, "this FFmpeg has no H.264 decoder");
        return nullptr;
    }
    s->codec = avcodec_alloc_context3(decoder);
    s->packet = av_packet_alloc();
    s->picture = av_frame_alloc();
    if (s->codec == nullptr || s->packet == nullptr || s->picture == nullptr) {
        Fail(error, "out of memory");
        return nullptr;
    }
    // Brings over the H.264 setup data stored in the MP4, which the decoder needs when it opens.
    rc = avcodec_parameters_to_context(s->codec, par);
    if (rc < 0) {
        Fail(error, "the MP4's video cannot be decoded: " + Reason(rc));
        return nullptr;
    }
    s->codec->pkt_timebase = s->timeBase;
    // Decoding stays on the calling thread, where lastComplaint can catch its messages.
    s->codec->thread_count = 1;
    // The H.264 data carries its own picture size, which may differ from the one checked above;
    // this holds it to 4096 x 4096 = 16777216 pixels.
    s->codec->max_pixels = static_cast<std::int64_t>(kMaxSide) * kMaxSide;
    // A damaged picture is an error, not a picture patched up from its neighbours.
    s->codec->err_recognition = AV_EF_EXPLODE;
    rc = avcodec_open2(s->codec, decoder, nullptr);
    if (rc < 0) {
        Fail(error, "the MP4's video cannot be decoded: " + Reason(rc));
        return nullptr;
    }
    // The constructor is private, which rules out make_unique.
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(s)));
}

// Each turn of the loop first tries to receive, and reads on in the file only when the decoder
// answers EAGAIN. Pictures come out in showing order, so several packets may go in before one
// appears.
VideoDecoder::Step VideoDecoder::Next(DecodedFrame& frame, std::string* error) {
    State& s = *state_;
    if (!s.failure.empty()) {
        Fail(error, s.failure);
        return Step::Error;
    }
    if (s.ended) {
        return Step::End;
    }
    // Makes the error final: later calls of Next and Rewind repeat it.
    auto broken = [&](std::string reason) {
        s.failure = std::move(reason);
        Fail(error, s.failure);
        return Step::Error;
    };
    // At damage the frames the decoder already holds still come out, then the error.
    auto damaged = [&](const std::string& what, int rc) {
        // The first damage is the one told; errors met while draining do not replace it.
        if (s.damage.empty()) {
            s.damage = "the video is damaged: " + what + " (" + Reason(rc) + ")";
        }
        // Sending null starts the drain, which happens once in a pass. True means go on receiving,
        // false that the damage is to be told now.
        if (!s.flushed) {
            s.flushed = true;
            if (avcodec_send_packet(s.codec, nullptr) >= 0) {
                return true;
            }
        }
        return false;
    };
    lastComplaint.clear();
    for (;;) {
        int rc = avcodec_receive_frame(s.codec, s.picture);
        if (rc == 0) {
            // Time and Convert both use index for this picture, so it grows only after them. The
            // picture is released before the result is checked, which covers both ways out.
            s.Time(frame);
            std::string reason;
            const bool converted = s.Convert(frame, &reason);
            av_frame_unref(s.picture);
            if (!converted) {
                return broken(reason);
            }
            ++s.index;
            return Step::Frame;
        }
        // EOF from a drained decoder is a normal end only when no damage was noted; otherwise it
        // is the moment to tell it.
        if (rc == AVERROR_EOF && s.damage.empty()) {
            s.ended = true;
            return Step::End;
        }
        if (rc == AVERROR_EOF || (rc != AVERROR(EAGAIN) && !damaged("a picture cannot be decoded", rc))) {
            return broken(s.damage);
        }
        // The drain has just been started by damaged, so go and fetch what is left.
        if (rc != AVERROR(EAGAIN)) {
            continue;
        }
        // A draining decoder has no cause to ask for input, and going on would read past the end.
        if (s.flushed) {
            return broken(s.damage.empty() ? "the decoder stopped before the end of the video" : s.damage);
        }
        rc = av_read_frame(s.format, s.packet);
        // The decoder may still hold pictures waiting for their turn, and null lets them out. EOF
        // as its answer means it was already draining.
        if (rc == AVERROR_EOF) {
            s.flushed = true;
            rc = avcodec_send_packet(s.codec, nullptr);
            if (rc < 0 && rc != AVERROR_EOF) {
                return broken("the end of the video is damaged: " + Reason(rc));
            }
            continue;
        }
        if (rc < 0) {
            if (!damaged("the MP4 cannot be read on", rc)) {
                return broken(s.damage);
            }
            continue;
        }
        // Packets of sound or other streams must be released here, since av_read_frame does not
        // release the one before.
        if (s.packet->stream_index != s.stream) {
            av_packet_unref(s.packet);
            continue;
        }
        const bool corrupt = (s.packet->flags & AV_PKT_FLAG_CORRUPT) != 0;
        // A packet marked corrupt is not given to the decoder but counts as damage. It can be
        // released right after sending, since the decoder keeps its own reference.
        rc = corrupt ? AVERROR_INVALIDDATA : avcodec_send_packet(s.codec, s.packet);
        av_packet_unref(s.packet);
        if (rc < 0 && rc != AVERROR(EAGAIN) &&
            !damaged(corrupt ? "a picture cut short" : "a picture cannot be decoded", rc)) {
            return broken(s.damage);
        }
    }
}

bool VideoDecoder::Rewind(std::string* error) {
    State& s = *state_;
    if (!s.failure.empty()) {
        return Fail(error, s.failure);
    }
    lastComplaint.clear();
    // The lowest possible timestamp with the backward flag leads to the start of the stream.
    const int rc = av_seek_frame(s.format, s.stream, INT64_MIN, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) {
        s.failure = "the video cannot go back to its start: " + Reason(rc);
        return Fail(error, s.failure);
    }
    // After a drain the decoder takes no packets until it is flushed. The flush also drops
    // pictures held from the old pass, before NewPass starts index and times anew.
    avcodec_flush_buffers(s.codec);
    s.NewPass();
    return true;
}

}  // namespace Platform::Video

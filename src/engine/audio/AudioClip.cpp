/*
 * Turns WAV files into audio clips from their headers alone: LoadWavClip reads the file's bytes
 * into memory, ReadWavInfo walks the chunks to work out format and length, and the clip keeps the
 * path and those numbers while the bytes are dropped. AudioClip::Silent skips the file and makes
 * up a header for a given length. Both ways end in the one constructor, which hands out the serial
 * that backends use as a key.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/Log.h"

namespace Runtime {

using DEZoveDaz::Util::Log;

namespace {

// Starts at 1 and is atomic, so clips constructed on different threads still get distinct serials.
std::atomic<std::uint64_t> g_nextSerial{1};

// Little-endian read: the bytes 44 AC 00 00 (hex) give 44100. The caller must have checked that at
// + 3 lies inside b, since operator[] does not. The cast to unsigned char keeps bytes from 0x80 up
// from being sign-extended into the higher bits.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

std::optional<WavInfo> Fail(std::string* reason, const char* why) {
    if (reason != nullptr) {
        *reason = why;
    }
    return std::nullopt;
}

}  // namespace

std::optional<WavInfo> ReadWavInfo(std::string_view b, std::string* reason) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
        return Fail(reason, "not a RIFF/WAVE file");
    }
    // The format fields stay in these locals until the data chunk arrives; they are checked only
    // there.
    bool haveFormat = false;
    int format = 0;
    int blockAlign = 0;
    WavInfo info;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const std::uint64_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so the subtraction cannot wrap, whatever
        // size the file claims.
        if (size > b.size() - body) {
            return Fail(reason, "a chunk runs past the end of the file");
        }
        if (id == "fmt ") {
            // The fields read below span bytes 0 to 15 of the chunk.
            if (size < 16) {
                return Fail(reason, "the format chunk is too short");
            }
            format = U16(b, body);
            info.channels = U16(b, body + 2);
            info.frequency = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            info.bitsPerSample = U16(b, body + 14);
            // The length test covers the read at offset 24; a shorter chunk keeps 0xFFFE and is
            // refused at the data chunk.
            if (format == 0xFFFE && size >= 40) {
                format = U16(b, body + 24);  // the sub-format of an extensible header
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                return Fail(reason, "the data chunk comes before the format chunk");
            }
            if (format != 1 && format != 3) {
                return Fail(reason, "only PCM and float samples are supported");
            }
            if (info.channels < 1 || info.channels > 8) {
                return Fail(reason, "unsupported channel count");
            }
            if (info.frequency < 1000 || info.frequency > 384000) {
                return Fail(reason, "unsupported sample rate");
            }
            const int bits = info.bitsPerSample;
            if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
                return Fail(reason, "unsupported sample size");
            }
            if (format == 3 && bits != 32) {
                return Fail(reason, "float samples must be 32-bit");
            }
            // 16-bit stereo must have blocks of 2 * 16 / 8 = 4 bytes. With the checks above this
            // also rules out a zero divisor below.
            if (blockAlign != info.channels * bits / 8) {
                return Fail(reason, "the block size does not match the channels and sample size");
            }
            // With 4-byte blocks, 176400 data bytes are 44100 frames; an incomplete last block is
            // not counted.
            info.frames = size / static_cast<std::uint64_t>(blockAlign);
            return info;
        }
        // A 5-byte chunk advances by 6. The pad byte may carry at past the end, which simply ends
        // the loop.
        at = body + static_cast<std::size_t>(size) + (size & 1U);  // chunks are padded to even sizes
    }
    return Fail(reason, "no data chunk");
}

AudioClip::AudioClip(std::filesystem::path file, WavInfo info)
    : file_(std::move(file)), info_(info), length_(info.Seconds()), serial_(g_nextSerial++) {}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, double seconds) {
    WavInfo info;
    info.channels = 1;
    info.frequency = 22050;
    info.bitsPerSample = 16;
    // Adding 0.5 rounds to the nearest frame: 0.1 s gives 2205.5, cut to 2205. Zero and negative
    // lengths give no frames.
    info.frames = seconds > 0.0 ? static_cast<std::uint64_t>(seconds * info.frequency + 0.5) : 0;
    auto clip = std::make_shared<AudioClip>(std::filesystem::path{}, info);
    // Replaces the length the constructor derived from whole frames, so the clip reports exactly
    // the seconds asked for.
    clip->length_ = seconds > 0.0 ? seconds : 0.0;
    clip->SetIdentity(name, name);
    return clip;
}

std::shared_ptr<Asset> LoadWavClip(const std::filesystem::path& file) {
    // Binary mode, because newline translation would shift the chunk offsets.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string reason;
    const std::optional<WavInfo> info = ReadWavInfo(bytes.str(), &reason);
    if (!info) {
        Log::Error("Audio: " + file.string() + " is not a usable WAV file: " + reason);
        return nullptr;
    }
    return std::make_shared<AudioClip>(file, *info);
}

}  // namespace Runtime

/*
 * Checks the WAV header reader against files built in memory, both usable and broken. Put16 and
 * Put32 write numbers, Chunk and Format wrap them into chunks, and Riff adds the outer header.
 * Each test walks a table and compares either the format and length read or the exact reason for
 * refusal.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

namespace {

using Runtime::ReadWavInfo;

// Low byte first, as RIFF stores numbers: 22050 is 0x5622 and becomes 22 56. Bits above 16 are
// dropped.
void Put16(std::string& s, unsigned v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, std::uint32_t v) {
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
std::string Chunk(const std::string& id, const std::string& body) {
    std::string s = id;
    Put32(s, static_cast<std::uint32_t>(body.size()));
    s += body;
    // Chunks are padded to an even length, but the size field keeps the unpadded count: "abc"
    // states 3 and takes 12 bytes in all.
    if (body.size() % 2 != 0) {
        s += '\0';
    }
    return s;
}
// An align of 0 means the matching block size is worked out, such as 2 * 16 / 8 = 4 for 16-bit
// stereo; another value forces a mismatch.
std::string Format(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits,
                   unsigned align = 0) {
    std::string f;
    Put16(f, format);
    Put16(f, channels);
    Put32(f, rate);
    Put32(f, rate * channels * bits / 8);
    Put16(f, align != 0 ? align : channels * bits / 8);
    Put16(f, bits);
    return Chunk("fmt ", f);
}
std::string Riff(const std::string& chunks) {
    std::string s = "RIFF";
    // The 4 counts the "WAVE" tag, which lies inside the stated size.
    Put32(s, static_cast<std::uint32_t>(4 + chunks.size()));
    return s + "WAVE" + chunks;
}

TEST(WavHeader, ReadsTheLengthOfUsableFiles) {
    struct Case {
        const char* what;
        std::string bytes;
        int channels;
        int frequency;
        double seconds;
    };
    // Seconds are data bytes / block size / rate: 4800 * 8 bytes in blocks of 8 at 48000 give 0.1.
    // The three-byte LIST chunk can be passed only by skipping its pad byte.
    const Case cases[] = {
        {"16-bit mono", Riff(Format(1, 1, 22050, 16) + Chunk("data", std::string(22050 * 2, '\0'))), 1, 22050,
         1.0},
        {"float stereo", Riff(Format(3, 2, 48000, 32) + Chunk("data", std::string(4800 * 8, '\0'))), 2, 48000,
         0.1},
        {"odd-sized chunk before the data",
         Riff(Chunk("LIST", "abc") + Format(1, 1, 8000, 8) + Chunk("data", std::string(4000, '\0'))), 1, 8000,
         0.5},
        {"empty data", Riff(Format(1, 1, 22050, 16) + Chunk("data", "")), 1, 22050, 0.0},
    };
    for (const Case& c : cases) {
        std::string reason;
        const auto info = ReadWavInfo(c.bytes, &reason);
        ASSERT_TRUE(info.has_value()) << c.what << ": " << reason;
        EXPECT_EQ(info->channels, c.channels) << c.what;
        EXPECT_EQ(info->frequency, c.frequency) << c.what;
        EXPECT_DOUBLE_EQ(info->Seconds(), c.seconds) << c.what;
    }
}

TEST(WavHeader, RefusesBrokenAndUnsupportedFiles) {
    std::string truncated = Riff(Format(1, 1, 22050, 16) + Chunk("data", std::string(100, '\0')));
    // Cut after the sizes were written, so the data chunk states 100 bytes and only 90 remain.
    truncated.resize(truncated.size() - 10);
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Some inputs have more than one fault, and the expected reason fixes which check comes first.
    // Format 2 also has 4-bit samples, for example, but the sample format is what gets reported.
    const Case cases[] = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"another RIFF", "RIFF\4\0\0\0AVI ", "not a RIFF/WAVE file"},
        {"truncated data", truncated, "a chunk runs past the end of the file"},
        {"no data", Riff(Format(1, 1, 22050, 16)), "no data chunk"},
        {"data first", Riff(Chunk("data", "ab") + Format(1, 1, 22050, 16)),
         "the data chunk comes before the format chunk"},
        {"compressed", Riff(Format(2, 1, 22050, 4) + Chunk("data", "ab")),
         "only PCM and float samples are supported"},
        {"no channels", Riff(Format(1, 0, 22050, 16) + Chunk("data", "ab")), "unsupported channel count"},
        {"zero rate", Riff(Format(1, 1, 0, 16) + Chunk("data", "ab")), "unsupported sample rate"},
        {"12-bit", Riff(Format(1, 1, 22050, 12) + Chunk("data", "ab")), "unsupported sample size"},
        {"wrong block size", Riff(Format(1, 2, 22050, 16, 3) + Chunk("data", "ab")),
         "the block size does not match the channels and sample size"},
        {"short format", Riff(Chunk("fmt ", "abcd") + Chunk("data", "ab")), "the format chunk is too short"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(ReadWavInfo(c.bytes, &reason).has_value()) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
    }
}

}  // namespace

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Asset.h"

namespace Runtime {

// What a WAV file's header says about its sound.
struct WavInfo {
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    std::uint64_t frames = 0;  // samples per channel

    double Seconds() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }
};

// Reads the header of a RIFF/WAVE file held in memory (PCM or float samples). Refuses anything it cannot
// vouch for (truncated chunks, unknown formats, absurd rates) with the reason, never reading past the end.
std::optional<WavInfo> ReadWavInfo(std::string_view bytes, std::string* reason = nullptr);

// A sound loaded from the resources (assets/Sounds/...). Its name is the file name without the
// extension, which is how the game plays it ("Card_Flip"). The samples stay in the file until an audio
// device needs them; the silent backend only uses the length.
class AudioClip final : public Asset {
public:
    AudioClip(std::filesystem::path file, WavInfo info);
    // A clip made in code (tests, generated sounds) with only a length.
    static std::shared_ptr<AudioClip> Silent(std::string name, double seconds);

    const std::filesystem::path& file() const { return file_; }
    double length() const { return length_; }
    int frequency() const { return info_.frequency; }
    int channels() const { return info_.channels; }
    std::uint64_t samples() const { return info_.frames; }
    // Unique for the process, so a backend can key its device copies without holding the clip.
    std::uint64_t serial() const { return serial_; }

private:
    std::filesystem::path file_;
    WavInfo info_;
    double length_ = 0.0;
    std::uint64_t serial_;
};

// The resource loader of ".wav" files.
std::shared_ptr<Asset> LoadWavClip(const std::filesystem::path& file);

}  // namespace Runtime

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// The kind of device the program runs on. The desktop build is LinuxPlayer; tests set the others.
enum class RuntimePlatform { LinuxPlayer = 0, Android = 1, IPhonePlayer = 2 };

// The device's language, as far as the program tells languages apart.
enum class SystemLanguage {
    Unknown = 0,
    English,
    Korean,
    Japanese,
    Chinese,
    ChineseSimplified,
    ChineseTraditional
};

// What the program knows about itself and the device: its product name, the platform kind, the
// system language (from the locale: LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and its data folder
// ($XDG_DATA_HOME/zanpo, else ~/.local/share/zanpo; empty when neither can be found). Tests put
// their own values in with ScopedAppInfo. Main thread only.
struct AppInfo {
    static constexpr const char* kDefaultProductName = "Zanpo";

    static std::string ProductName();
    static RuntimePlatform CurrentPlatform();
    static SystemLanguage Language();
    static std::filesystem::path PersistentDataPath();

    // The language a locale name such as "ko_KR.UTF-8" or "zh_TW" stands for.
    static SystemLanguage LanguageOfLocale(const std::string& locale);
};

// Values that replace what AppInfo would find; unset ones keep it.
struct AppInfoValues {
    std::optional<std::string> productName;
    std::optional<RuntimePlatform> platform;
    std::optional<SystemLanguage> language;
    std::optional<std::filesystem::path> persistentDataPath;
};

// Puts values in for the lifetime of the object (tests).
class ScopedAppInfo {
public:
    explicit ScopedAppInfo(AppInfoValues values);
    ~ScopedAppInfo();
    ScopedAppInfo(const ScopedAppInfo&) = delete;
    ScopedAppInfo& operator=(const ScopedAppInfo&) = delete;

private:
    AppInfoValues previous_;
};

}  // namespace Platform

/*
 * Answers each question about the app or device from the overrides in g_values first, and
 * otherwise from a built-in default or the environment. Nothing found in the environment is kept,
 * so a changed variable shows at the next call. ScopedAppInfo lays its values over g_values and
 * puts back the earlier state when destroyed, so nested scopes must end in the reverse order of
 * their creation.
 */
#include "platform/web/AppInfo.h"

#include <cstdlib>

#include "base/TextUtil.h"

namespace Platform {

namespace {

AppInfoValues g_values;

// An unset variable and one set to nothing both come back empty, and the callers below then move
// on to their next choice.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

}  // namespace

std::string AppInfo::ProductName() {
    return g_values.productName ? *g_values.productName : std::string(kDefaultProductName);
}

RuntimePlatform AppInfo::CurrentPlatform() {
    return g_values.platform ? *g_values.platform : RuntimePlatform::LinuxPlayer;
}

SystemLanguage AppInfo::LanguageOfLocale(const std::string& locale) {
    const std::string l = DEZoveDaz::Util::TextUtil::ToLowerAscii(locale);
    // The prefix must be the whole locale or be followed by a separator: "ko_KR.UTF-8" matches
    // "ko", while "kok_IN" does not, since a 'k' follows. The size is compared first, which keeps
    // l[p.size()] inside the text.
    auto is = [&](const char* prefix) {
        const std::string p(prefix);
        return l.compare(0, p.size(), p) == 0 &&
               (l.size() == p.size() || l[p.size()] == '_' || l[p.size()] == '-' || l[p.size()] == '.' ||
                l[p.size()] == '@');
    };
    if (is("ko")) {
        return SystemLanguage::Korean;
    }
    if (is("ja")) {
        return SystemLanguage::Japanese;
    }
    if (is("zh")) {
        // Traditional is tested before Simplified, so a script tag beats a region: "zh-Hant-CN" is
        // Traditional. A bare "zh" passes both tests and ends as plain Chinese.
        if (l.find("hant") != std::string::npos || l.find("_tw") != std::string::npos ||
            l.find("_hk") != std::string::npos || l.find("_mo") != std::string::npos ||
            l.find("-tw") != std::string::npos || l.find("-hk") != std::string::npos) {
            return SystemLanguage::ChineseTraditional;
        }
        if (l.find("hans") != std::string::npos || l.find("_cn") != std::string::npos ||
            l.find("_sg") != std::string::npos || l.find("-cn") != std::string::npos) {
            return SystemLanguage::ChineseSimplified;
        }
        return SystemLanguage::Chinese;
    }
    if (is("en")) {
        return SystemLanguage::English;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage AppInfo::Language() {
    if (g_values.language) {
        return *g_values.language;
    }
    // The first of these that is set names the language of messages; LANGUAGE may list several.
    std::string locale = Env("LANGUAGE");
    // Keeps the first entry of a list, "ko:en" giving "ko"; without a colon, find returns npos and
    // the text stays whole.
    locale = locale.substr(0, locale.find(':'));
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!locale.empty()) {
            break;
        }
        locale = Env(name);
    }
    return LanguageOfLocale(locale);
}

std::filesystem::path AppInfo::PersistentDataPath() {
    if (g_values.persistentDataPath) {
        return *g_values.persistentDataPath;
    }
    // A relative XDG_DATA_HOME is passed over as if it were unset, and HOME decides.
    if (const std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
        return std::filesystem::path(xdg) / "zanpo";
    }
    if (const std::string home = Env("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "zanpo";
    }
    return {};
}

// The copy in previous_ is taken before the body changes anything; fields left unset keep what an
// enclosing scope put in.
ScopedAppInfo::ScopedAppInfo(AppInfoValues values) : previous_(g_values) {
    if (values.productName) {
        g_values.productName = values.productName;
    }
    if (values.platform) {
        g_values.platform = values.platform;
    }
    if (values.language) {
        g_values.language = values.language;
    }
    if (values.persistentDataPath) {
        g_values.persistentDataPath = values.persistentDataPath;
    }
}

ScopedAppInfo::~ScopedAppInfo() {
    g_values = previous_;
}

}  // namespace Platform

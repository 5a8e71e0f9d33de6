#include "services/crosspromotion/NewCrossPromotionManager.h"

#include <tuple>

#include "base/EngineRandom.h"
#include "base/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "platform/web/AppInfo.h"
#include "platform/web/DataFolder.h"
#include "platform/web/WebRequest.h"
#include "services/crosspromotion/BannerVideo.h"
#include "services/crosspromotion/CrossIntersitial.h"
#include "services/crosspromotion/CrossVideo.h"
#include "services/crosspromotion/NewCrossPromotionUtil.h"

namespace NewCrossPromotion {

using DEZoveDaz::Util::Log;
using Platform::Web::WebRequest;
using Platform::Web::WebRequestResult;
using Util::NewCrossPromotionUtil;

namespace {

// A name from the list as it may stand in a log line.
std::string Shown(const std::string& text) {
    std::string out;
    for (const char c : text.substr(0, 300)) {
        if (c == '\r') {
            out += "\\r";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            out += '?';
        } else {
            out += c;
        }
    }
    return out;
}

void LogFailure(const std::string& url, const WebRequest& request) {
    Log::Error("Download Fail.., link: " + url);
    Log::Debug("Download Fail reason: " +
               Shown(request.error().empty() ? std::string("no bytes came") : request.error()));
}

}  // namespace

// ---- the pass ---------------------------------------------------------------------------------------

Runtime::Routine NewCrossPromotionManager::InitNewCrossPromotionManager(bool interShow, bool videoShow,
                                                                        bool bannerVideoShow) {
    _isDownDone = false;
    InitCrossAppDic();
    if (appName.empty()) {
        appName = Platform::AppInfo::ProductName();
    }
    co_await DownloadPromoList(appName);

    if (downVideo && !_crossAppDic[CrossPromoType::video].empty()) {
        _curVideoModel = std::make_shared<VideoModel>();
        co_await PrepareCrossVideo(videoShow);
    }
    if (downInter && !_crossAppDic[CrossPromoType::inter].empty()) {
        _curInterModel = std::make_shared<InterModel>();
        co_await DownloadInter(interShow);
    }
    if (downBanner && !_crossAppDic[CrossPromoType::banner].empty()) {
        _curBannerModel = std::make_shared<BannerModel>();
        co_await DownloadBanner();
    }
    if (downBannerVideo && !_crossAppDic[CrossPromoType::banner_video].empty()) {
        _curBannerVideoModel = std::make_shared<BannerVideoModel>();
        co_await PrepareBannerVideo(bannerVideoShow);
    }
    if (downBannerIcon && !_crossAppDic[CrossPromoType::banner_icon].empty()) {
        bannerIconModelList.clear();
        co_await DownloadBannerIcon();
        if (onDownloadDoneBannerIconAction) {
            onDownloadDoneBannerIconAction(bannerIconModelList);
        }
    }
    Log::Info("Download Done");
    _isDownDone = true;
}

void NewCrossPromotionManager::InitCrossAppDic() {
    _crossAppDic.clear();
    for (const CrossPromoType t : {CrossPromoType::inter, CrossPromoType::banner, CrossPromoType::banner_icon,
                                   CrossPromoType::video, CrossPromoType::banner_video}) {
        _crossAppDic[t] = {};
    }
}

Runtime::Routine NewCrossPromotionManager::DownloadPromoList(std::string myAppName) {
    co_await DownloadString(NewCrossPromotionUtil::GetPromoListURL(myAppName));
    if (_curDownloadString.empty()) {
        co_return;
    }
    ParsePromoList(_curDownloadString, myAppName);
}

void NewCrossPromotionManager::ParsePromoList(const std::string& text, const std::string& myAppName) {
    // Lines end at '\n' only; a header is any line holding '-', named by the line without its first
    // character. App lines before the first header, or under a header that names no kind, belong to no
    // section and are skipped.
    std::vector<std::string>* current = nullptr;
    bool underUnknownHeader = false;
    int skipped = 0;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        const std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (line.find('-') != std::string::npos) {
            const std::string name = line.substr(1);
            const std::optional<CrossPromoType> type = CrossPromoTypeFromName(name);
            if (!type) {
                Log::Warning("promote_list.txt: \"" + Shown(name) +
                             "\" names no kind of promotion; its apps are skipped");
                current = nullptr;
                underUnknownHeader = true;
            } else if (const auto it = _crossAppDic.find(*type); it != _crossAppDic.end()) {
                current = &it->second;
                underUnknownHeader = false;
            }
            // "-none" names a kind without a list: the section goes on.
        } else if (current == nullptr) {
            skipped += underUnknownHeader ? 0 : 1;
        } else if (line != myAppName) {
            current->push_back(line);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    if (skipped > 0) {
        Log::Warning("promote_list.txt: " + std::to_string(skipped) +
                     " app line(s) before the first header are skipped");
    }
}

std::string NewCrossPromotionManager::PickApp(CrossPromoType type, const char* logName) {
    const std::vector<std::string>& apps = _crossAppDic[type];
    Log::Debug(std::string(logName) + ": " + std::to_string(apps.size()));
    if (apps.empty()) {
        return {};
    }
    return apps[static_cast<std::size_t>(
        DEZoveDaz::Util::EngineRandom::Range(0, static_cast<int>(apps.size())))];
}

std::pair<std::string, std::string> NewCrossPromotionManager::SplitLinks(const std::string& text) {
    const std::size_t first = text.find('\n');
    if (first == std::string::npos || text.find('\n', first + 1) != std::string::npos) {
        return {};  // not exactly two lines
    }
    return {text.substr(0, first), text.substr(first + 1)};
}

Runtime::Routine NewCrossPromotionManager::DownloadInter(bool interShow) {
    if (_crossAppDic[CrossPromoType::inter].empty()) {
        Log::Debug("interAppList: 0");
        co_return;
    }
    const std::string folder = NewCrossPromotionUtil::GetResourceBaseAppURL(
        CrossPromoType::inter, PickApp(CrossPromoType::inter, "interAppList"));
    const std::shared_ptr<InterModel> model = _curInterModel;
    co_await DownloadImage(folder + "content.png");
    model->content = _curDownloadSprite;
    co_await DownloadString(folder + "app_name.txt");
    model->appName = _curDownloadString;
    co_await DownloadString(folder + "play_color.txt");
    model->playColorCode = _curDownloadString;
    co_await DownloadString(folder + "app_link.txt");
    std::tie(model->andLink, model->iosLink) = SplitLinks(_curDownloadString);
    if (model->IsDownDone() && crossIntersitial) {
        crossIntersitial->BindResources(model, interShow);
    }
}

Runtime::Routine NewCrossPromotionManager::PrepareCrossVideo(bool videoShow) {
    if (_crossAppDic[CrossPromoType::video].empty()) {
        Log::Debug("videoAppList: 0");
        co_return;
    }
    const std::string folder = NewCrossPromotionUtil::GetResourceBaseAppURL(
        CrossPromoType::video, PickApp(CrossPromoType::video, "videoAppList"));
    const std::shared_ptr<VideoModel> model = _curVideoModel;
    co_await DownloadVideo(folder + "content.mp4", kCrossVideoFile);
    if (_curDownloadVideoPath.empty()) {
        co_return;
    }
    model->videoPath = _curDownloadVideoPath;
    co_await DownloadString(folder + "app_name.txt");
    model->appName = _curDownloadString;
    co_await DownloadString(folder + "play_color.txt");
    model->playColorCode = _curDownloadString;
    co_await DownloadString(folder + "app_link.txt");
    std::tie(model->andLink, model->iosLink) = SplitLinks(_curDownloadString);
    if (model->IsDownDone() && crossVideo) {
        crossVideo->BindResources(model, videoShow);
    }
}

Runtime::Routine NewCrossPromotionManager::DownloadBanner() {
    if (_crossAppDic[CrossPromoType::banner].empty()) {
        Log::Debug("bannerAppList: 0");
        co_return;
    }
    const std::string folder = NewCrossPromotionUtil::GetResourceBaseAppURL(
        CrossPromoType::banner, PickApp(CrossPromoType::banner, "bannerAppList"));
    const std::shared_ptr<BannerModel> model = _curBannerModel;
    co_await DownloadImage(folder + "app_icon.png");
    model->appIcon = _curDownloadSprite;
    co_await DownloadImage(folder + "banner_bg.png");
    model->bannerBg = _curDownloadSprite;
    co_await DownloadString(folder + "app_link.txt");
    std::tie(model->andLink, model->iosLink) = SplitLinks(_curDownloadString);
    if (model->IsDownDone() && onDownloadDoneBannerAction) {
        onDownloadDoneBannerAction(model);
    }
}

Runtime::Routine NewCrossPromotionManager::PrepareBannerVideo(bool bannerVideoShow) {
    if (_crossAppDic[CrossPromoType::banner_video].empty()) {
        Log::Debug("bannerVideoAppList: 0");
        co_return;
    }
    const std::string folder = NewCrossPromotionUtil::GetResourceBaseAppURL(
        CrossPromoType::banner_video, PickApp(CrossPromoType::banner_video, "bannerVideoAppList"));
    const std::shared_ptr<BannerVideoModel> model = _curBannerVideoModel;
    co_await DownloadVideo(folder + "content.mp4", kBannerVideoFile);
    if (_curDownloadVideoPath.empty()) {
        co_return;
    }
    model->videoPath = _curDownloadVideoPath;
    co_await DownloadString(folder + "app_name.txt");
    model->appName = _curDownloadString;
    co_await DownloadString(folder + "app_link.txt");
    std::tie(model->andLink, model->iosLink) = SplitLinks(_curDownloadString);
    if (model->IsDownDone() && bannerVideo) {
        bannerVideo->BindResources(model, bannerVideoShow);
    }
}

Runtime::Routine NewCrossPromotionManager::DownloadBannerIcon() {
    const std::vector<std::string> apps = _crossAppDic[CrossPromoType::banner_icon];
    Log::Debug("bannerIconAppList: " + std::to_string(apps.size()));
    for (const std::string& app : apps) {
        const std::string folder =
            NewCrossPromotionUtil::GetResourceBaseAppURL(CrossPromoType::banner_icon, app);
        auto model = std::make_shared<BannerIconModel>();
        co_await DownloadImage(folder + "app_icon.png");
        model->appIcon = _curDownloadSprite;
        co_await DownloadString(folder + "app_name.txt");
        model->appName = _curDownloadString;
        co_await DownloadString(folder + "app_link.txt");
        std::tie(model->andLink, model->iosLink) = SplitLinks(_curDownloadString);
        if (model->IsAllDownloadDone()) {
            bannerIconModelList.push_back(std::move(model));
        }
    }
}

// ---- single downloads ---------------------------------------------------------------------------------

Runtime::Routine NewCrossPromotionManager::DownloadString(std::string downloadUrl) {
    _curDownloadString.clear();
    WebRequest request = WebRequest::Get(downloadUrl + NewCrossPromotionUtil::GetTimeStamp());
    request.SetMaxBytes(kMaxTextBytes);
    request.Send();
    co_await Runtime::WaitUntil([r = &request] { return r->isDone(); });
    // Only a whole answer counts: a storage's error page ("404 Not Found" with a body) is no text of ours.
    if (request.result() == WebRequestResult::Success && request.downloadedBytes() > 0) {
        _curDownloadString = request.text();
    } else {
        LogFailure(downloadUrl, request);
    }
}

Runtime::Routine NewCrossPromotionManager::DownloadImage(std::string downloadUrl) {
    _curDownloadSprite.reset();
    WebRequest request = WebRequest::GetTexture(downloadUrl + NewCrossPromotionUtil::GetTimeStamp());
    request.Send();
    co_await Runtime::WaitUntil([r = &request] { return r->isDone(); });
    if (request.result() == WebRequestResult::Success && request.downloadedBytes() > 0 && request.texture()) {
        _curDownloadSprite = request.texture();
    } else {
        LogFailure(downloadUrl, request);
    }
}

Runtime::Routine NewCrossPromotionManager::DownloadVideo(std::string downloadUrl, std::string fileName) {
    _curDownloadVideoPath.clear();
    WebRequest request = WebRequest::Get(downloadUrl + NewCrossPromotionUtil::GetTimeStamp());
    request.SetMaxBytes(kMaxVideoBytes);
    request.Send();
    co_await Runtime::WaitUntil([r = &request] { return r->isDone(); });
    if (request.result() != WebRequestResult::Success || request.downloadedBytes() == 0) {
        LogFailure(downloadUrl, request);
        co_return;
    }
    std::string error;
    if (!Platform::DataFolder::WriteAllBytes(fileName, request.data(), &error)) {
        Log::Error("Cannot save the downloaded video: " + error);
        co_return;
    }
    _curDownloadVideoPath = Platform::DataFolder::Path().string() + "/" + fileName;
}

// ---- scene controls -----------------------------------------------------------------------------------

void NewCrossPromotionManager::ShowIntersitial() {
    if (_curInterModel && _curInterModel->IsDownDone() && crossIntersitial) {
        crossIntersitial->ShowIntersitial();
    }
}

Runtime::Routine NewCrossPromotionManager::ShowVideo(float waitForDownloadTime) {
    if (waitForDownloadTime > 0) {
        float waited = 0;
        while (_curVideoModel && !_curVideoModel->IsDownDone() && waited < waitForDownloadTime) {
            co_await Runtime::NextFrame();
            waited += Runtime::Time::DeltaTime();
        }
    }
    if (_curVideoModel && _curVideoModel->IsDownDone() && crossVideo) {
        crossVideo->StartRoutine(crossVideo->PlayVideo(true));
    }
}

void NewCrossPromotionManager::ShowBannerVideo() {
    if (_curBannerVideoModel && _curBannerVideoModel->IsDownDone() && bannerVideo) {
        bannerVideo->StartRoutine(bannerVideo->PlayVideo(true));
    }
}

void NewCrossPromotionManager::HideBannerVideo() {
    if (bannerVideo) {
        bannerVideo->ShowBefore();
    }
}

void NewCrossPromotionManager::ReleaseAssets(CrossPromoType crossPromoType) {
    switch (crossPromoType) {
        case CrossPromoType::video:
            crossVideo.Reset();
            _curVideoModel.reset();
            break;
        case CrossPromoType::banner_video:
            bannerVideo.Reset();
            _curBannerVideoModel.reset();
            break;
        case CrossPromoType::inter:
            crossIntersitial.Reset();
            _curInterModel.reset();
            break;
        default:
            break;
    }
    Runtime::Resources::UnloadUnusedAssets();
}

void NewCrossPromotionManager::SetNewInter(CrossIntersitial* inter, bool isShowNow) {
    if (inter == nullptr) {
        return;
    }
    crossIntersitial = Runtime::Ref<CrossIntersitial>(inter);
    if (_curInterModel && _curInterModel->IsDownDone()) {
        inter->BindResources(_curInterModel, isShowNow);
    }
}

Runtime::Routine NewCrossPromotionManager::WaitForSetNewInter(Runtime::Ref<CrossIntersitial> inter,
                                                              bool isShowNow) {
    co_await Runtime::WaitUntil([this] { return _isDownDone; });
    SetNewInter(inter.Get(), isShowNow);
}

void NewCrossPromotionManager::SetNewVideo(CrossVideo* video, bool isShowNow) {
    if (video == nullptr) {
        return;
    }
    crossVideo = Runtime::Ref<CrossVideo>(video);
    if (_curVideoModel && _curVideoModel->IsDownDone()) {
        video->BindResources(_curVideoModel, isShowNow);
    }
}

Runtime::Routine NewCrossPromotionManager::WaitForSetNewVideo(Runtime::Ref<CrossVideo> video,
                                                              bool isShowNow) {
    co_await Runtime::WaitUntil([this] { return _isDownDone; });
    SetNewVideo(video.Get(), isShowNow);
}

void NewCrossPromotionManager::SetNewBannerVideo(BannerVideo* bVideo) {
    if (bVideo == nullptr) {
        return;
    }
    bannerVideo = Runtime::Ref<BannerVideo>(bVideo);
    if (_curBannerVideoModel && _curBannerVideoModel->IsDownDone()) {
        bVideo->BindResources(_curBannerVideoModel, false);
    }
}

}  // namespace NewCrossPromotion

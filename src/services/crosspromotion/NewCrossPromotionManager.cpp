/*
 * Runs the promotion downloads one after another and hands each complete model to a view or a
 * callback. The list is read first, because its sections decide which kinds have anything to
 * fetch; each step then fills a model through pointers to its fields, and one shared routine does
 * the requests. A view and its model may arrive in either order: the step binds a view that is
 * already set, and the setters bind a model that is already complete. The scene controls act only
 * on complete models and tolerate absent views.
 */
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
    // Looks at the first 300 bytes at most. A carriage return is spelled out, so a header that
    // matches no kind because its line ended in "\r\n" can be recognised in the log. The cast to
    // unsigned keeps UTF-8 bytes from 0x80 up: as signed chars they would be negative and turn
    // into '?'.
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

// The empty reason covers an answer that succeeded but brought no bytes, where the request may
// have no error text to give.
void LogFailure(const std::string& url, const std::string& reason) {
    Log::Error("Download Fail.., link: " + url);
    Log::Debug("Download Fail reason: " + Shown(reason.empty() ? std::string("no bytes came") : reason));
}

// Keeps a new view of a kind (none is ignored) and binds the kind's model to it when it is complete.
template <class View, class M>
void KeepAndBind(Runtime::Ref<View>& kept, View* view, const std::shared_ptr<M>& model, bool isShowNow) {
    if (view == nullptr) {
        return;
    }
    // The view is kept even when its model is not complete yet, because the running download step
    // looks at the same reference when its files are in and binds it then.
    kept = Runtime::Ref<View>(view);
    if (model && model->IsDownDone()) {
        view->BindResources(model, isShowNow);
    }
}

}  // namespace

// ---- the pass ---------------------------------------------------------------------------------------

Runtime::Routine NewCrossPromotionManager::InitNewCrossPromotionManager(bool interShow, bool videoShow,
                                                                        bool bannerVideoShow) {
    // Lowered before the first wait, so that WaitForSetNewInter and WaitForSetNewVideo hold back
    // until this pass is over and not an earlier one.
    _isDownDone = false;
    InitCrossAppDic();
    if (appName.empty()) {
        appName = Platform::AppInfo::ProductName();
    }
    // When the list cannot be read the sections stay empty, so the steps below are skipped and the
    // pass still reaches its end.
    co_await DownloadPromoList(appName);

    if (downVideo && !_crossAppDic[CrossPromoType::video].empty()) {
        // The model is published before its files arrive, so ShowVideo can watch it filling up.
        // The video step comes first, and the other kinds wait until it has ended.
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
            // Called whenever the section named some app, even if no icon was completed and the
            // list is empty.
            onDownloadDoneBannerIconAction(bannerIconModelList);
        }
    }
    Log::Info("Download Done");
    // Set after failed downloads too: it tells that the pass is over, not that a model is
    // complete.
    _isDownDone = true;
}

void NewCrossPromotionManager::InitCrossAppDic() {
    _crossAppDic.clear();
    // ParsePromoList only looks sections up and never adds one, so a kind missing here gets no
    // list. Starting from empty lists also keeps a repeated pass from adding the same apps twice.
    for (const CrossPromoType t : {CrossPromoType::inter, CrossPromoType::banner, CrossPromoType::banner_icon,
                                   CrossPromoType::video, CrossPromoType::banner_video}) {
        _crossAppDic[t] = {};
    }
}

Runtime::Routine NewCrossPromotionManager::DownloadPromoList(std::string myAppName) {
    std::string text;
    // The address is already whole, so the file name to append is empty. The text lives in this
    // routine's frame, which keeps the pointer to it valid during the wait.
    std::vector<FileDownload> list{{"", &text}};
    co_await DownloadFiles(NewCrossPromotionUtil::GetPromoListURL(myAppName), std::move(list));
    if (text.empty()) {
        co_return;
    }
    ParsePromoList(text, myAppName);
}

// If "video" names the video kind and myAppName is "B", the lines "-video", "A", "B" add just "A"
// to that section. Names are appended to what the sections already hold.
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
                // The pointer stays good for the whole loop, because the map gains no entries here
                // and growing a list does not move the list object itself.
                current = &it->second;
                underUnknownHeader = false;
            }
            // "-none" names a kind without a list: the section goes on.
        } else if (current == nullptr) {
            // Lines under an unknown header are left out of the count, since the warning for that
            // header already covers them.
            skipped += underUnknownHeader ? 0 : 1;
        } else if (line != myAppName) {
            // This app's own name is dropped, so it does not promote itself.
            current->push_back(line);
        }
        // Checked after the line was handled, so a last line without a line end still counts.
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

// The index has to stay below the size, so the pick relies on Range leaving out its upper bound:
// three apps give 0, 1 or 2. An empty section returns before the draw.
std::string NewCrossPromotionManager::PickAppFolder(CrossPromoType type, const char* logName) {
    const std::vector<std::string>& apps = _crossAppDic[type];
    Log::Debug(std::string(logName) + ": " + std::to_string(apps.size()));
    if (apps.empty()) {
        return {};
    }
    return NewCrossPromotionUtil::GetResourceBaseAppURL(
        type, apps[static_cast<std::size_t>(
                  DEZoveDaz::Util::EngineRandom::Range(0, static_cast<int>(apps.size())))]);
}

// "a\nb" gives "a" and "b". Both "a" and "a\nb\n" give two empty links, as the first has no line
// end and the second has two.
std::pair<std::string, std::string> NewCrossPromotionManager::SplitLinks(const std::string& text) {
    const std::size_t first = text.find('\n');
    if (first == std::string::npos || text.find('\n', first + 1) != std::string::npos) {
        return {};  // not exactly two lines
    }
    return {text.substr(0, first), text.substr(first + 1)};
}

Runtime::Routine NewCrossPromotionManager::DownloadInter(bool interShow) {
    // The local reference keeps the model alive while the downloads write through raw pointers
    // into it; ReleaseAssets may drop the member during the wait. The other steps hold their
    // models for the same reason.
    const std::shared_ptr<InterModel> model = _curInterModel;
    std::vector<FileDownload> files{{"content.png", &model->content},
                                    {"app_name.txt", &model->appName},
                                    {"play_color.txt", &model->playColorCode},
                                    {"app_link.txt", FileDownload::Links{&model->andLink, &model->iosLink}}};
    co_await DownloadFiles(PickAppFolder(CrossPromoType::inter, "interAppList"), std::move(files));
    // The view is looked up only after the wait, so one that was set or released in the meantime
    // is respected.
    if (model->IsDownDone() && crossIntersitial) {
        crossIntersitial->BindResources(model, interShow);
    }
}

Runtime::Routine NewCrossPromotionManager::PrepareCrossVideo(bool videoShow) {
    const std::shared_ptr<VideoModel> model = _curVideoModel;
    std::vector<FileDownload> files{
        {"content.mp4", FileDownload::SavedVideo{kCrossVideoFile, &model->videoPath}},
        {"app_name.txt", &model->appName},
        {"play_color.txt", &model->playColorCode},
        {"app_link.txt", FileDownload::Links{&model->andLink, &model->iosLink}}};
    co_await DownloadFiles(PickAppFolder(CrossPromoType::video, "videoAppList"), std::move(files));
    if (model->IsDownDone() && crossVideo) {
        crossVideo->BindResources(model, videoShow);
    }
}

Runtime::Routine NewCrossPromotionManager::DownloadBanner() {
    const std::shared_ptr<BannerModel> model = _curBannerModel;
    std::vector<FileDownload> files{{"app_icon.png", &model->appIcon},
                                    {"banner_bg.png", &model->bannerBg},
                                    {"app_link.txt", FileDownload::Links{&model->andLink, &model->iosLink}}};
    co_await DownloadFiles(PickAppFolder(CrossPromoType::banner, "bannerAppList"), std::move(files));
    // No view of this kind is kept here, so the finished model goes to whoever set the callback;
    // without one it can still be read from CurBannerModel.
    if (model->IsDownDone() && onDownloadDoneBannerAction) {
        onDownloadDoneBannerAction(model);
    }
}

Runtime::Routine NewCrossPromotionManager::PrepareBannerVideo(bool bannerVideoShow) {
    const std::shared_ptr<BannerVideoModel> model = _curBannerVideoModel;
    std::vector<FileDownload> files{
        {"content.mp4", FileDownload::SavedVideo{kBannerVideoFile, &model->videoPath}},
        {"app_name.txt", &model->appName},
        {"app_link.txt", FileDownload::Links{&model->andLink, &model->iosLink}}};
    co_await DownloadFiles(PickAppFolder(CrossPromoType::banner_video, "bannerVideoAppList"),
                           std::move(files));
    if (model->IsDownDone() && bannerVideo) {
        bannerVideo->BindResources(model, bannerVideoShow);
    }
}

Runtime::Routine NewCrossPromotionManager::DownloadBannerIcon() {
    // A copy, because the loop waits between apps and the section map could be refilled during a
    // wait, which would break the iteration.
    const std::vector<std::string> apps = _crossAppDic[CrossPromoType::banner_icon];
    Log::Debug("bannerIconAppList: " + std::to_string(apps.size()));
    for (const std::string& app : apps) {
        auto model = std::make_shared<BannerIconModel>();
        std::vector<FileDownload> files{
            {"app_icon.png", &model->appIcon},
            {"app_name.txt", &model->appName},
            {"app_link.txt", FileDownload::Links{&model->andLink, &model->iosLink}}};
        co_await DownloadFiles(NewCrossPromotionUtil::GetResourceBaseAppURL(CrossPromoType::banner_icon, app),
                               std::move(files));
        // An incomplete icon is left out and the loop goes on, so one bad app does not cost the
        // others. The finished ones keep the order of the list.
        if (model->IsAllDownloadDone()) {
            bannerIconModelList.push_back(std::move(model));
        }
    }
}

// ---- the downloads ------------------------------------------------------------------------------------

Runtime::Routine NewCrossPromotionManager::DownloadFiles(std::string folder,
                                                         std::vector<FileDownload> files) {
    // The folder and the file list are parameters by value, so they live in the routine's frame
    // and outlast every wait below.
    for (const FileDownload& file : files) {
        const std::string url = folder + file.file;
        auto* const picture = std::get_if<std::shared_ptr<Runtime::Sprite>*>(&file.into);
        const auto* const video = std::get_if<FileDownload::SavedVideo>(&file.into);
        // The time stamp makes the address differ from one second to the next, so a cache does not
        // answer with an older file. The plain address is kept for the log.
        WebRequest request = picture != nullptr
                                 ? WebRequest::GetTexture(url + NewCrossPromotionUtil::GetTimeStamp())
                                 : WebRequest::Get(url + NewCrossPromotionUtil::GetTimeStamp());
        if (picture == nullptr) {
            // Texts stop at 1 MiB and videos at 256 MiB; no limit is set here for pictures.
            request.SetMaxBytes(video != nullptr ? kMaxVideoBytes : kMaxTextBytes);
        }
        request.Send();
        // An answer that does not come in time is given up (the request is aborted), as a failure.
        const double giveUpAt = Runtime::Time::UnscaledTimeSinceStart() + kAnswerTimeoutSeconds;
        co_await Runtime::WaitUntil([r = &request, giveUpAt] {
            return r->isDone() || Runtime::Time::UnscaledTimeSinceStart() >= giveUpAt;
        });
        // Read before the abort, so a request that was given up stays a failure whatever state the
        // abort leaves it in.
        const bool answered = request.isDone();
        if (!answered) {
            request.Abort();
        }
        // Only a whole answer counts: a storage's error page ("404 Not Found" with a body) is no file.
        const bool whole = answered && request.result() == WebRequestResult::Success &&
                           request.downloadedBytes() > 0 && (picture == nullptr || request.texture());
        if (!whole) {
            LogFailure(url, answered ? request.error()
                                     : "no answer within " +
                                           std::to_string(static_cast<int>(kAnswerTimeoutSeconds)) + " s");
        }
        if (picture != nullptr) {
            **picture = whole ? request.texture() : nullptr;
        } else if (video != nullptr) {
            // Ending the routine leaves the path unset and the following files unrequested.
            if (!whole) {
                co_return;
            }
            std::string error;
            if (!Platform::DataFolder::WriteAllBytes(video->fileName, request.data(), &error)) {
                Log::Error("Cannot save the downloaded video: " + error);
                // The path is written only after the bytes were saved, so a failed save does not
                // leave the model pointing at a file that was never finished.
                co_return;
            }
            *video->path = Platform::DataFolder::Path().string() + "/" + video->fileName;
        } else if (const auto* const links = std::get_if<FileDownload::Links>(&file.into)) {
            // A failed download goes in as an empty text, which has no line end and therefore
            // comes back as two empty links.
            std::tie(*links->andLink, *links->iosLink) = SplitLinks(whole ? request.text() : std::string());
        } else if (auto* const text = std::get_if<std::string*>(&file.into)) {
            **text = whole ? request.text() : std::string();
        } else {
            *std::get<std::optional<std::string>*>(file.into) = whole ? request.text() : std::string();
        }
    }
}

// ---- scene controls -----------------------------------------------------------------------------------

void NewCrossPromotionManager::ShowIntersitial() {
    if (_curInterModel && _curInterModel->IsDownDone() && crossIntersitial) {
        crossIntersitial->ShowIntersitial();
    }
}

// A time of zero or less skips the wait and checks the model once.
Runtime::Routine NewCrossPromotionManager::ShowVideo(float waitForDownloadTime) {
    if (waitForDownloadTime > 0) {
        float waited = 0;
        // The member is read again each frame, so a model released meanwhile ends the wait, and so
        // does a missing one. With a limit of 2 and frames of 0.5 seconds, an unfinished video is
        // waited for over four frames.
        while (_curVideoModel && !_curVideoModel->IsDownDone() && waited < waitForDownloadTime) {
            co_await Runtime::NextFrame();
            waited += Runtime::Time::DeltaTime();
        }
    }
    if (_curVideoModel && _curVideoModel->IsDownDone() && crossVideo) {
        // Started on the view and not awaited, so this routine ends without waiting for the video
        // to be prepared or played.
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

// The references are dropped before the unload, since assets they still hold would not count as
// unused. The remaining kinds have no case: nothing of theirs is forgotten and only the unload
// runs. A download in progress keeps its own hold on the model until it ends.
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
    KeepAndBind(crossIntersitial, inter, _curInterModel, isShowNow);
}

Runtime::Routine NewCrossPromotionManager::WaitForSetNewInter(Runtime::Ref<CrossIntersitial> inter,
                                                              bool isShowNow) {
    // The flag rises only at the end of a pass, so a pass has to be started for this wait to
    // finish. The view is fetched from its reference afterwards, and a null one is ignored.
    co_await Runtime::WaitUntil([this] { return _isDownDone; });
    SetNewInter(inter.Get(), isShowNow);
}

void NewCrossPromotionManager::SetNewVideo(CrossVideo* video, bool isShowNow) {
    KeepAndBind(crossVideo, video, _curVideoModel, isShowNow);
}

Runtime::Routine NewCrossPromotionManager::WaitForSetNewVideo(Runtime::Ref<CrossVideo> video,
                                                              bool isShowNow) {
    co_await Runtime::WaitUntil([this] { return _isDownDone; });
    SetNewVideo(video.Get(), isShowNow);
}

void NewCrossPromotionManager::SetNewBannerVideo(BannerVideo* bVideo) {
    // Binds with false for showing at once; ShowBannerVideo is the call that starts playing.
    KeepAndBind(bannerVideo, bVideo, _curBannerVideoModel, false);
}

}  // namespace NewCrossPromotion

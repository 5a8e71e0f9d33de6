#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "foundation/patterns/Singleton.h"
#include "services/crosspromotion/CrossPromoModels.h"

namespace NewCrossPromotion {

class CrossIntersitial;
class CrossVideo;
class BannerVideo;

// Downloads the list of the maker's other apps promoted in this app, picks apps from its sections,
// downloads their creative files into small models and binds the finished models to the views. The whole
// pass runs once per process as a routine of a screen:
//     screen.StartRoutine(NewCrossPromotionManager::Instance()->InitNewCrossPromotionManager(false, true,
//     false));
// Every download answers a few frames later; nothing else in the game waits for the pass.
class NewCrossPromotionManager final : public BV_Patterns::Singleton<NewCrossPromotionManager> {
public:
    // The longest text and video a download may bring.
    static constexpr std::uint64_t kMaxTextBytes = 1ull << 20;
    static constexpr std::uint64_t kMaxVideoBytes = 256ull << 20;
    // The longest wait for the answer of one download (unscaled seconds); the web requests end their own
    // transfers earlier, so this only ends a wait on a source that never answers.
    static constexpr double kAnswerTimeoutSeconds = 150.0;
    // The downloaded videos, in the app's data folder.
    static constexpr const char* kCrossVideoFile = "crossVideo.mp4";
    static constexpr const char* kBannerVideoFile = "bannerVideo.mp4";

    // ---- scene-set
    std::string appName;  // this app's name in the list service; empty: the product name
    bool downInter = false;
    bool downVideo = true;
    bool downBanner = false;
    bool downBannerIcon = false;
    bool downBannerVideo = false;
    Runtime::Ref<CrossIntersitial> crossIntersitial;
    Runtime::Ref<CrossVideo> crossVideo;
    Runtime::Ref<BannerVideo> bannerVideo;

    std::vector<std::shared_ptr<BannerIconModel>> bannerIconModelList;
    std::function<void(const std::vector<std::shared_ptr<BannerIconModel>>&)> onDownloadDoneBannerIconAction;
    std::function<void(std::shared_ptr<BannerModel>)> onDownloadDoneBannerAction;

    const std::shared_ptr<InterModel>& CurInterModel() const { return _curInterModel; }
    const std::shared_ptr<VideoModel>& CurVideoModel() const { return _curVideoModel; }
    const std::shared_ptr<BannerModel>& CurBannerModel() const { return _curBannerModel; }
    const std::shared_ptr<BannerVideoModel>& CurBannerVideoModel() const { return _curBannerVideoModel; }
    // The whole download pass has ended.
    bool IsDownDone() const { return _isDownDone; }
    // The app names of each section of the last list read.
    const std::map<CrossPromoType, std::vector<std::string>>& CrossAppDic() const { return _crossAppDic; }

    // The whole download pass, one step after another.
    Runtime::Routine InitNewCrossPromotionManager(bool interShow, bool videoShow, bool bannerVideoShow);

    // ---- for scene controls
    void ShowIntersitial();
    // Waits up to the time (summed frame times) for an unfinished video, then plays a finished one.
    Runtime::Routine ShowVideo(float waitForDownloadTime);
    void ShowBannerVideo();
    void HideBannerVideo();
    // Forgets the view and current model of the kind (video, banner_video or inter), then releases the
    // assets nothing holds any more.
    void ReleaseAssets(CrossPromoType crossPromoType);
    void SetNewInter(CrossIntersitial* inter, bool isShowNow);
    Runtime::Routine WaitForSetNewInter(Runtime::Ref<CrossIntersitial> inter, bool isShowNow);
    void SetNewVideo(CrossVideo* video, bool isShowNow);
    Runtime::Routine WaitForSetNewVideo(Runtime::Ref<CrossVideo> video, bool isShowNow);
    void SetNewBannerVideo(BannerVideo* bVideo);

    // Reads a list file into the section map (exposed for tests; the pass calls it).
    void ParsePromoList(const std::string& text, const std::string& myAppName);

private:
    // One download of the pass and the model field it fills. A failed download leaves the field empty (a
    // name of the icon row counts as set even then); a video is saved in the data folder, and a video
    // that fails or cannot be saved ends the downloads that follow it.
    struct FileDownload {
        // The video saved under the file name in the data folder; `path` takes where it lies.
        struct SavedVideo {
            const char* fileName;
            std::string* path;
        };
        // The two lines of "app_link.txt", or two empty links.
        struct Links {
            std::string* andLink;
            std::string* iosLink;
        };
        using Field = std::variant<std::string*, std::optional<std::string>*,
                                   std::shared_ptr<Runtime::Sprite>*, SavedVideo, Links>;

        FileDownload(std::string fileName, Field field) : file(std::move(fileName)), into(field) {}

        std::string file;  // appended to the folder of the downloads
        Field into;
    };

    Runtime::Routine DownloadPromoList(std::string myAppName);
    Runtime::Routine DownloadInter(bool interShow);
    Runtime::Routine PrepareCrossVideo(bool videoShow);
    Runtime::Routine DownloadBanner();
    Runtime::Routine PrepareBannerVideo(bool bannerVideoShow);
    Runtime::Routine DownloadBannerIcon();
    // Every download of the pass: the files one after another, each with the time stamp.
    Runtime::Routine DownloadFiles(std::string folder, std::vector<FileDownload> files);
    void InitCrossAppDic();
    // The folder of one app of the section picked at random; empty when the section is empty.
    std::string PickAppFolder(CrossPromoType type, const char* logName);
    // The two lines of "app_link.txt", or two empty links.
    static std::pair<std::string, std::string> SplitLinks(const std::string& text);

    std::shared_ptr<InterModel> _curInterModel;
    std::shared_ptr<VideoModel> _curVideoModel;
    std::shared_ptr<BannerModel> _curBannerModel;
    std::shared_ptr<BannerVideoModel> _curBannerVideoModel;
    bool _isDownDone = false;
    std::map<CrossPromoType, std::vector<std::string>> _crossAppDic;
};

}  // namespace NewCrossPromotion

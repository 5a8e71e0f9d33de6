#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RecyclingGridScrollView.h"
#include "foundation/ui/PopupBase.h"
#include "hub/staticdata/VelkGameResources.h"
#include "playerdata/GameSetting.h"
#include "records/BettingInfo.h"
#include "records/Money.h"

namespace Velk::Popup {

// One stake grade of the list.
struct MatchCellModel {
    int cellIndex = 0;  // the grade's position in the rules table
    std::shared_ptr<Zanpo::Sdb::BettingInfo> bettingInfo;
    bool isOpen = false;
    std::function<void(const std::shared_ptr<Zanpo::Sdb::BettingInfo>& grade)> onPressedAction;
};

// The grades of the rules table as the list offers them for an amount of money: the grade whose range
// holds it and the two below are open. Above every grade the last one holds it; zero or less opens none
// (a negative amount, only in a damaged save, counts as zero). `centre` is the grade to centre.
struct StakeGrades {
    std::vector<bool> open;
    int centre = 0;
    static StakeGrades For(const Data::Money& money, const Zanpo::Sdb::GameSetting& setting);
};

// A cell of the stake list: the grade's name and stake per point on the frame of its tier (one per
// three grades), or the grey frame with the lock; only open cells can be pressed.
class MatchCell : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Button> cellButton;
    Runtime::Ref<Runtime::Image> cellBg;
    Runtime::Ref<Runtime::Image> centerLine;
    Runtime::Ref<Runtime::Text> gradeText;
    Runtime::Ref<Runtime::Text> bettingPriceText;
    Runtime::Ref<Runtime::Image> choiceImage;
    Runtime::Ref<Runtime::GameObject> lockObject;

    void PreInit(std::shared_ptr<const Velk::Sdb::VelkGameResources> resources);
    bool IsPrepared() const { return _isPrepared; }
    void Init(const MatchCellModel& model);
    void OnPressedMatchCell();
    const MatchCellModel& Model() const { return _model; }
    std::string ToString() const override { return "MatchCell"; }

private:
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
    MatchCellModel _model;
    bool _isPrepared = false;
};

// The grid of the stake list, and the way to the card table: a pressed grade becomes
// ZanpoGlobalValue::curBettingInfo and the scene "ZanpoScene" loads in the background; it activates once
// loaded and once a minimum wait drawn from 1.5 to 2.6 seconds has passed. Presses while it loads are
// ignored.
class MatchCellGridAdapter : public Runtime::Component {
public:
    static constexpr const char* kZanpoScene = "ZanpoScene";
    static constexpr float kCellSize = 380.0f;
    static constexpr float kCellMargin = 100.0f;
    static constexpr float kCellPadding = 280.0f;
    static constexpr float kMinWaitFrom = 1.5f;
    static constexpr float kMinWaitTo = 2.6f;

    // Set in the scene.
    Runtime::Ref<Runtime::RecyclingGridScrollView> grid;
    Runtime::Ref<Runtime::GameObject> loadingObj;
    Runtime::Ref<Runtime::Animator> loadingAnimator;
    // Set by the hub screen: the scene change has started (the currency bar goes back to its normal
    // layout).
    std::function<void()> onSceneChangeStart;

    std::vector<MatchCellModel> Data;

    void PreInit();
    // Rebuilds the models from the save's money and centres the player's grade.
    void RefreshScrollView();
    // Stores the grade and starts the scene change, unless one runs already.
    void ChangeToZanpoScene(const std::shared_ptr<Zanpo::Sdb::BettingInfo>& grade);
    bool IsChangingScene() const { return _isChanging; }
    // The minimum wait drawn for the running scene change (seconds).
    float MinimumWait() const { return _minimumWait; }
    int CentredIndex() const { return _centredIndex; }
    // The hub's resources table the cells are drawn from (taken at every refresh).
    const std::shared_ptr<const Velk::Sdb::VelkGameResources>& Resources() const { return _resources; }
    std::string ToString() const override { return "MatchCellGridAdapter"; }

protected:
    void Update() override;

private:
    Runtime::Routine ChangeSceneRoutine();

    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
    Runtime::RoutineHandle _sceneChange;
    bool _isChanging = false;
    float _minimumWait = 0.0f;
    int _centredIndex = 0;
};

// The stake list, "SelectMatchPopup": every stake grade of the rules table in table order.
class SelectMatchPopup : public DEZoveDaz::UI::PopupBase {
public:
    static constexpr const char* kName = "SelectMatchPopup";

    // Set in the scene.
    Runtime::Ref<MatchCellGridAdapter> matchCellGridAdapter;
    Runtime::Ref<Runtime::Animator> logoAnimator;
    Runtime::Ref<Runtime::GameObject> closeObject;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    Runtime::Routine ShowPopup(bool isReOpen) override;
    Runtime::Routine HidePopup(bool isTemporaryHide) override;
    void OnPressedBackKey() override;
    void OnPressedCloseButton();
    std::string ToString() const override { return kName; }
};

}  // namespace Velk::Popup

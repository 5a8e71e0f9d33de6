#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Prefab.h"
#include "foundation/ui/CanvasRootObject.h"
#include "foundation/ui/HorizontalSnapScrollView.h"
#include "foundation/ui/PopupBase.h"
#include "hub/economy/VelkGameUtil.h"
#include "hub/shop/EventContent.h"
#include "hub/staticdata/VelkGameResources.h"

namespace Velk::Popup {

// A tab header of the carousel.
class EventHeader : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::Text> headerText;
    Runtime::Ref<Runtime::Image> headerBg;
    Runtime::Ref<Runtime::GameObject> newTag;
    std::vector<std::shared_ptr<Runtime::Sprite>> headerSprites;  // [0] selected, [1] not selected
    Runtime::Ref<Runtime::Button> button;

    void Init(const Velk::Sdb::StartEventData& data, int headerIndex,
              std::function<void(int)> onPressedHeader);
    void SetSelected(bool isSelected);
    void OnPressedHeader();
    bool IsSelected() const { return _isSelected; }
    std::string ToString() const override { return "EventHeader"; }

private:
    std::function<void(int)> _onPressedHeader;
    int _headerIndex = 0;
    bool _isSelected = false;
};

// The close confirmation of the carousel: a panel that grows in; OK runs the carousel's action.
class ReCheckSection : public Runtime::Component {
public:
    Runtime::Ref<DEZoveDaz::UI::CanvasRootObject> rootObject;

    void PreInit(std::function<void()> onOkAction);
    void SetEnable(bool enable);
    void OnPressedOkButton();
    void OnPressedCancelButton();
    bool IsEnable = false;
    std::string ToString() const override { return "ReCheckSection"; }

private:
    Runtime::Ref<Runtime::Transform> _popup;
    std::function<void()> _okAction;
};

// The offer carousel, "StartEventPopup": a column of headers and one page per offer the player can still
// take, the pages side by side in a snap pager (a swipe turns the page, a header jumps to its page).
class StartEventPopup : public DEZoveDaz::UI::PopupBase, public DEZoveDaz::UI::ISnapListen {
public:
    static constexpr const char* kName = "StartEventPopup";
    static constexpr const char* kDailyGiftPopup = "DailyGiftPopup";
    static constexpr int kHeaderRows = 4;
    static constexpr float kHeaderCellSize = 180.0f;
    static constexpr float kHeaderMargin = 18.0f;
    static constexpr float kHeaderX = 45.0f;

    // Set in the scene.
    std::shared_ptr<Runtime::Prefab> headerTemplate;  // a template whose root holds an EventHeader
    Runtime::Ref<Runtime::Transform> headerRoot;
    Runtime::Ref<Runtime::Transform> contentRoot;
    Runtime::Ref<DEZoveDaz::UI::HorizontalSnapScrollView> pager;
    Runtime::Ref<ReCheckSection> reCheckSection;
    Runtime::Ref<Runtime::GameObject> tablePopup;
    // The hub's currency bar (may stay null).
    Velk::UI::MoneyBarDisplay* moneyBar = nullptr;

    void PreInit(Runtime::RectTransform& popupCanvasTrs, float dimmingTime) override;
    void ShowWill() override;
    void HideWill() override;
    void OnPressedBackKey() override { OnPressedCloseButton(); }

    // The pages the player can take, by their index in the resources table's list.
    static std::vector<int> FilteredEventData(const Velk::Sdb::VelkGameResources& resources);
    void UpdateByEventData();
    void SetForceLastIndex();
    void OnChangedIndex(int newIndex);
    void OnListen(int index) override;
    void OnBuyAction(EventOffer offer, int buyIndex);
    void OnPressedCloseButton();

    // The rotating first page: the stored curShowIndex (0 when it is past the pages), which moves on by
    // one (back to 0 at the end) and is saved.
    static int GetCurIndexByUserData(int count);

    int CurIndex() const { return _curIndex; }
    const std::vector<int>& EventDataList() const { return _eventDataList; }
    const std::vector<Runtime::Ref<EventHeader>>& Headers() const { return _eventHeaders; }
    const std::vector<Runtime::Ref<EventContent>>& Contents() const { return _eventContents; }
    std::string ToString() const override { return kName; }

    // What the page filter reads besides the save record (kept in the preference store).
    static bool WasStarterGranted();
    static bool WasGoldPlusGrantedDaily();

private:
    void Grant(EventOffer offer);
    void Completion();

    std::vector<Runtime::Ref<EventHeader>> _eventHeaders;
    std::vector<Runtime::Ref<EventContent>> _eventContents;
    std::vector<int> _eventDataList;
    Runtime::Ref<InsuranceContent> _insuranceContent;
    int _curIndex = 0;
    bool _isForcedIndex = false;
    std::shared_ptr<const Velk::Sdb::VelkGameResources> _resources;
};

}  // namespace Velk::Popup

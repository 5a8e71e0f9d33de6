/*
 * Shared steps of the reward popups, built around the held save record. The credit functions check
 * the amount, change the record and save it; the bar functions then read the record again, so a
 * bar shows a new amount only when the credit came first. The queue functions count the shows of
 * one popup by name, which FillingQueue relies on to match fills with shows. The sprite, ray,
 * particle and sound helpers accept missing scene objects and skip them.
 */
#include "hub/popups/RewardKit.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/sound/SoundManager.h"
#include "foundation/ui/PopupManager2.h"

namespace Velk::Popup {

MoneyBarRef::MoneyBarRef(Velk::UI::MoneyBarDisplay* bar) : bar_(bar) {
    // The cast yields null for a null bar too, so isComponent_ stays false and Get() returns the
    // null bar_ without asking component_.
    if (auto* component = dynamic_cast<Runtime::Component*>(bar)) {
        component_ = component;
        isComponent_ = true;
    }
}

Velk::UI::MoneyBarDisplay* MoneyBarRef::Get() const {
    // bar_ is a plain pointer and can't tell that its object is gone, so for a component the
    // reference is asked before bar_ is handed out.
    return isComponent_ && component_.IsNone() ? nullptr : bar_;
}

}  // namespace Velk::Popup

namespace Velk::Popup::Kit {

using Data::Money;
using Data::UserData;
using DEZoveDaz::Data::GameDataManager2;
using DEZoveDaz::Util::Log;
using ZIDer::Popup::PopupAction;
using ZIDer::Popup::PopupActionData;
using ZIDer::Popup::PopupManager2;

std::shared_ptr<UserData> HeldUser(const char* who) {
    auto user = GameDataManager2::GetData<UserData>();
    // gameMoney is checked along with the record, so CreditMoney can dereference it without a
    // check of its own.
    if (user == nullptr || user->gameMoney == nullptr) {
        Log::Error(std::string(who) + ": no save record is held; nothing changes");
        return nullptr;
    }
    return user;
}

bool CreditMoney(const Money& amount, const char* who) {
    // A zero that carries the minus flag is not refused; it goes on as an ordinary zero.
    if (amount.isMinus && !amount.IsZero()) {
        Log::Error(std::string(who) + ": a negative reward of " + amount.ToDecimalString() +
                   " is not credited");
        return false;
    }
    const auto user = HeldUser(who);
    if (user == nullptr)
        return false;
    user->gameMoney->AddMoney(amount);
    GameDataManager2::SaveData<UserData>(true);
    return true;
}

bool CreditGems(int gems, const char* who) {
    if (gems < 0) {
        Log::Error(std::string(who) + ": a negative reward of " + std::to_string(gems) +
                   " gems is not credited");
        return false;
    }
    const auto user = HeldUser(who);
    if (user == nullptr)
        return false;
    // The gem count is changed in the held record before the save, so the save already contains
    // it.
    user->diamond.val += gems;
    GameDataManager2::SaveData<UserData>(true);
    return true;
}

void ShowMoneyOnBar(Velk::UI::MoneyBarDisplay* bar, bool isParticleOn) {
    if (bar == nullptr)
        return;
    if (const auto user = GameDataManager2::GetData<UserData>(); user != nullptr && user->gameMoney)
        bar->UpdateMoney(*user->gameMoney, Runtime::Vector2{0.0f, 0.0f}, true, isParticleOn);
}

void ShowGemsOnBar(Velk::UI::MoneyBarDisplay* bar) {
    if (bar == nullptr)
        return;
    if (const auto user = GameDataManager2::GetData<UserData>())
        bar->UpdateGem(user->diamond.val, true);
}

std::string ShortMoney(const Money& money) {
    return money.GetShortenMoney(true, false);
}

Money MoneyOf(long long value) {
    // The clamp comes before the conversion: -5 becomes 0, while 5 stays 5.
    return Money::FromInt64(std::max(0LL, value));
}

int QueuedShows(const std::string& popupName) {
    const PopupManager2* popups = PopupManager2::Instance();
    const auto isShow = [&](const PopupActionData& a) {
        return a.actionType == PopupAction::Show && a.popupName == popupName;
    };
    const auto& pending = popups->PendingActions();
    const auto& waiting = popups->waitingPopupQueue;
    // Entries are counted, not distinct names: one pending Show and two waiting ones for the same
    // popup give 3, and each of them will want its own filling step.
    return static_cast<int>(std::count_if(pending.begin(), pending.end(), isShow) +
                            std::count_if(waiting.begin(), waiting.end(), isShow));
}

bool IsShowingOrQueued(const std::string& popupName) {
    const auto& showing = PopupManager2::Instance()->showingPopupList;
    return std::find(showing.begin(), showing.end(), popupName) != showing.end() ||
           QueuedShows(popupName) > 0;
}

std::shared_ptr<Runtime::Sprite> LoadSprite(const Runtime::Component& owner, const std::string& name) {
    if (name.empty())
        return nullptr;
    std::shared_ptr<Runtime::Sprite> sprite = owner.world().Resources().Load<Runtime::Sprite>(name);
    if (!sprite)
        Log::Error(owner.gameObject().name() + ": no sprite \"" + name + "\"");
    return sprite;
}

void ShowSprite(Runtime::Image* image, std::shared_ptr<Runtime::Sprite> sprite, bool nativeSize) {
    if (image == nullptr)
        return;
    // Noted before the move below, which leaves the local pointer empty; testing it afterwards
    // would switch every image off.
    const bool has = sprite != nullptr;
    image->SetSprite(std::move(sprite));
    image->SetEnabled(has);
    if (has && nativeSize)
        image->SetNativeSize();
}

void StartRayRotation(Runtime::Transform* ray) {
    if (ray == nullptr)
        return;
    // The turn loops without end, so an earlier one has to be killed before a new one starts on
    // the same transform. The reset to 0 gives each loop the same path, from 0 to -360 degrees.
    Runtime::Tweens::Kill(*ray);
    ray->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    Runtime::Tweens::LocalRotate(*ray, {0.0f, 0.0f, -360.0f}, 4.0f)
        .SetEase(Runtime::Ease::Linear)
        .SetLoops(-1, Runtime::LoopType::Restart);
}

void StopRay(Runtime::Transform* ray) {
    if (ray != nullptr)
        Runtime::Tweens::Kill(*ray);
}

void PlayAll(const std::vector<Runtime::Ref<Runtime::ParticleSystem>>& systems) {
    for (const auto& ps : systems) {
        if (Runtime::ParticleSystem* p = ps.Get())
            p->Play();
    }
}

void StopAll(const std::vector<Runtime::Ref<Runtime::ParticleSystem>>& systems) {
    for (const auto& ps : systems) {
        if (Runtime::ParticleSystem* p = ps.Get())
            p->Stop();
    }
}

void PlaySound(const std::string& name) {
    DEZoveDaz::Sound::SoundManager* sound = DEZoveDaz::Sound::SoundManager::Instance();
    // Until the sound manager reports its pre-init done, the effect is skipped and not played
    // later.
    if (sound->IsPreInit())
        sound->PlayEffect(name);
}

}  // namespace Velk::Popup::Kit

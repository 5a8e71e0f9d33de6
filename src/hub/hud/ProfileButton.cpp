/*
 * Awake links the engine button's click to onPressed, and UpdateProfileButton copies the save's
 * portrait, stake grade and nickname into the widgets. The widgets are refreshed by that call
 * alone, so it has to be repeated after the save changes. Each widget reference may be unset, and
 * its part is then skipped.
 */
#include "hub/hud/ProfileButton.h"

#include <string>

#include "base/Log.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/ui/Layout.h"
#include "foundation/save/GameDataManager2.h"
#include "foundation/staticdata/SdbManager.h"
#include "hub/hud/ViewKit.h"
#include "hub/staticdata/VelkGameResources.h"
#include "playerdata/GameSetting.h"
#include "playerdata/UserData.h"
#include "table/GameUtil.h"

namespace Velk::UI {

using DEZoveDaz::NewSdb::SdbManager;
using DEZoveDaz::Util::Log;

// The listener looks at onPressed at the moment of the click, so the callback may be set or
// replaced after Awake; while it is empty a click does nothing.
void ProfileButton::Awake() {
    if (auto* button = GetComponent<Runtime::Button>()) {
        button->onClick.AddListener([this] {
            if (onPressed) {
                onPressed();
            }
        });
    }
}

// With no user data loaded it returns early and the widgets keep what they showed.
void ProfileButton::UpdateProfileButton() {
    const auto user = DEZoveDaz::Data::GameDataManager2::GetData<Data::UserData>();
    if (user == nullptr) {
        return;
    }
    const auto resources = SdbManager::GetSdbOrNull<Velk::Sdb::VelkGameResources>();
    if (portraitIcon) {
        if (resources == nullptr || resources->portraitSprites.empty()) {
            Log::Error("ProfileButton: the hub resources hold no portraits; the portrait stays as it is");
        } else {
            int index = user->portraitIndex.val;
            const int count = static_cast<int>(resources->portraitSprites.size());
            // With 5 portraits, a saved 7 or -3 warns and shows portrait 0, while -1 shows
            // portrait 0 silently.
            if (index >= count || index < -1) {
                Log::Warning("ProfileButton: saved portrait " + std::to_string(index) +
                             " is not in the table (" + std::to_string(count) + "); the first is shown");
            }
            if (index < 0 || index >= count) {
                index = 0;
            }
            portraitIcon->SetSprite(
                ViewKit::Sprite(resources->portraitSprites[static_cast<std::size_t>(index)]));
        }
    }
    if (gradeText) {
        const auto rules = SdbManager::GetSdbOrNull<Zanpo::Sdb::GameSetting>();
        // The lookup needs this output argument; the text uses just the returned grade.
        int bettingIndex = 0;
        const auto grade = rules != nullptr && user->gameMoney != nullptr
                               ? rules->GetBettingInfoByYourMoney(*user->gameMoney, bettingIndex)
                               : nullptr;
        if (grade == nullptr) {
            Log::Error("ProfileButton: no stake grade for the player's money (rules table missing)");
        }
        // A missing grade blanks the text, so no grade from an earlier update lingers.
        gradeText->SetText(grade != nullptr ? grade->gradeName : std::string());
    }
    if (nicknameText) {
        // Rich text is switched off before the player's own text goes in, so tags typed in a name
        // stay plain characters.
        nicknameText->SetSupportRichText(false);
        nicknameText->SetText(user->userName.val);
        if (userNameFitter) {
            Zanpo::Util::GameUtil::SetFitterWidth(*userNameFitter, *nicknameText, 220.0f, {0.6f, 1.0f});
        }
    }
}

}  // namespace Velk::UI

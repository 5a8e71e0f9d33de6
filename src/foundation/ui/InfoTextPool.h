#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "foundation/patterns/ObjectPool.h"
#include "foundation/ui/InfoText.h"

namespace DEZoveDaz::UI {

// Floating texts and banners by kind: each kind is a text template registered under a type name
// ("KISS", "Go", "ALERT_DECK", ...), copied into a pool of its own under textPoolRoot. A shown text
// goes back to its pool by itself after its time. A kind without a template shows nothing.
//     pool.ShowInfoText("KISS", InfoTextShowData{lastCardPos + Vector2{60, 0}, 0}, false);
class InfoTextPool : public Runtime::Component {
public:
    // Set in the scene.
    Runtime::Ref<Runtime::RectTransform> textPoolRoot;
    std::map<std::string, Runtime::Ref<InfoText>> infoTextTemplateDic;
    // When set and true, shows are refused.
    std::function<bool()> IsIgnoreFuncAtShow;

    void PreInit();
    void Init();
    // Shows one text of the kind and returns its total time in seconds (0 when nothing is shown).
    float ShowInfoText(const std::string& infoTextType, std::shared_ptr<const InfoTextShowData> data,
                       bool pushAllOthers = false);
    // The same with a copy of the data (of any kind of show data).
    template <class Data>
    requires std::is_base_of_v<InfoTextShowData, Data>
    float ShowInfoText(const std::string& infoTextType, const Data& data, bool pushAllOthers = false) {
        std::shared_ptr<const InfoTextShowData> copy = std::make_shared<const Data>(data);
        return ShowInfoText(infoTextType, std::move(copy), pushAllOthers);
    }
    void PushText(InfoText* infoText, const std::string& infoTextType);
    void PushAll();
    void Release() { PushAll(); }
    void PushAllSpecific(const std::string& infoTextType);
    // Handed-out texts of the kind; -1 for an unknown kind.
    int GetInfoTextCount(const std::string& infoTextType) const;
    bool IsContainInDic(const std::string& infoTextType) const;

    // The kind's pool (nullptr for an unknown kind), for tools and tests.
    const BV_Patterns::ObjectPool<InfoText>* PoolOf(const std::string& infoTextType) const;

private:
    std::map<std::string, std::unique_ptr<BV_Patterns::ObjectPool<InfoText>>> _infoTextPoolDic;
};

}  // namespace DEZoveDaz::UI

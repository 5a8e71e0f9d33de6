/*
 * Keeps one object pool per type of text and lends texts out by type name. PreInit builds the
 * pools from the templates and must run before anything can show; ShowInfoText then takes a text
 * from its pool and starts it, and the text's own routine gives it back through PushText under the
 * same type name.
 */
#include "foundation/ui/InfoTextPool.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/GameObject.h"

namespace DEZoveDaz::UI {

using DEZoveDaz::Util::Log;

void InfoTextPool::PreInit() {
    _infoTextPoolDic.clear();
    for (const auto& [type, ref] : infoTextTemplateDic) {
        InfoText* original = ref.Get();
        if (original == nullptr) {
            Log::Error("InfoTextPool: the template of \"" + type + "\" is missing");
            // A missing template costs only its own type; the other pools are still built.
            continue;
        }
        // The two sizes never drop below 1: a textCount of 5 passes 5 and 2, while 0 passes 1 and
        // 1.
        _infoTextPoolDic[type] = std::make_unique<BV_Patterns::ObjectPool<InfoText>>(
            original, type, textPoolRoot.Get(), std::max(original->textCount, 1),
            std::max(original->textCount / 2, 1), false, false);
    }
}

void InfoTextPool::Init() {
    // The last sibling is drawn on top of the others under the same parent.
    transform().SetAsLastSibling();
}

float InfoTextPool::ShowInfoText(const std::string& infoTextType,
                                 std::shared_ptr<const InfoTextShowData> data, bool pushAllOthers) {
    const auto it = _infoTextPoolDic.find(infoTextType);
    // An unknown type or empty data ends here, before pushAllOthers can clear the texts on show.
    if (it == _infoTextPoolDic.end() || !data) {
        return 0.0f;
    }
    // Clearing comes before the ignore check, so the other texts go away even when the new one is
    // then suppressed.
    if (pushAllOthers) {
        PushAll();
    }
    if (IsIgnoreFuncAtShow && IsIgnoreFuncAtShow()) {
        Log::Debug("Ignore show!!");
        return 0.0f;
    }
    InfoText* text = it->second->Pop(true);
    if (text == nullptr) {
        return 0.0f;
    }
    Log::Debug("Info text: " + infoTextType);
    return text->ShowInfoText(std::move(data), infoTextType, *this);
}

void InfoTextPool::PushText(InfoText* infoText, const std::string& infoTextType) {
    const auto it = _infoTextPoolDic.find(infoTextType);
    if (it == _infoTextPoolDic.end() || infoText == nullptr) {
        return;
    }
    it->second->Push(infoText, false, true);
}

void InfoTextPool::PushAll() {
    for (auto& [type, pool] : _infoTextPoolDic) {
        pool->PushAll(false);
    }
}

void InfoTextPool::PushAllSpecific(const std::string& infoTextType) {
    if (const auto it = _infoTextPoolDic.find(infoTextType); it != _infoTextPoolDic.end()) {
        it->second->PushAll(false);
    }
}

int InfoTextPool::GetInfoTextCount(const std::string& infoTextType) const {
    const auto it = _infoTextPoolDic.find(infoTextType);
    if (it == _infoTextPoolDic.end()) {
        // -1 marks an unknown type, as opposed to 0 for a known type with nothing handed out.
        return -1;
    }
    const auto& handedOut = it->second->PopList;
    // Texts destroyed while handed out leave empty references in the list, and these are not
    // counted.
    return static_cast<int>(std::count_if(handedOut.begin(), handedOut.end(),
                                          [](const Runtime::Ref<InfoText>& r) { return !r.IsNone(); }));
}

bool InfoTextPool::IsContainInDic(const std::string& infoTextType) const {
    return _infoTextPoolDic.find(infoTextType) != _infoTextPoolDic.end();
}

const BV_Patterns::ObjectPool<InfoText>* InfoTextPool::PoolOf(const std::string& infoTextType) const {
    const auto it = _infoTextPoolDic.find(infoTextType);
    // The map keeps ownership, so the pointer is valid only until PreInit rebuilds the pools or
    // this object goes away.
    return it == _infoTextPoolDic.end() ? nullptr : it->second.get();
}

}  // namespace DEZoveDaz::UI

/*
 * Sets up a popup canvas on the headless harness and turns what happens on it into lines of text
 * that a test can compare as a whole. PopupScene owns the log and the start frame, and each
 * LoggedPopup built by AddPopup writes through pointers to both, so the scene must stay in place
 * while its popups live. The popup manager's list changes go into the same log, which keeps their
 * order relative to the popups' notices. BuildCanvas comes first, because the other two steps need
 * the root it returns.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "engine/harness/Harness.h"
#include "foundation/ui/PopupBase.h"
#include "foundation/ui/PopupLayout.h"
#include "foundation/ui/PopupManager2.h"

namespace PopupTest {

// Writes "frame Name:Notice" for every notice and for the end of each transition, with frames counted
// from the scene's start (the frame in which the popup manager was set up is 0).
class LoggedPopup : public DEZoveDaz::UI::PopupBase {
public:
    std::vector<std::string>* log = nullptr;
    // Must be set whenever log is, because Note checks only log for null before it reads this.
    const std::uint64_t* frameZero = nullptr;

    void ShowWill() override {
        PopupBase::ShowWill();
        Note("ShowWill");
    }
    void ShowDone() override {
        PopupBase::ShowDone();
        Note("ShowDone");
    }
    void SetGoodsArea() override { Note("SetGoodsArea"); }
    void HideWill() override { Note("HideWill"); }
    Runtime::Routine HidePopup(bool isTemporaryHide) override {
        // The base transition is awaited first, so the line carries the frame in which the hiding
        // ended.
        co_await PopupBase::HidePopup(isTemporaryHide);
        Note(isTemporaryHide ? "TemporarilyHidden" : "Hidden");
    }
    Runtime::Routine ShowPopup(bool isReOpen) override {
        co_await PopupBase::ShowPopup(isReOpen);
        // A first show adds no line here; only a reopening does.
        if (isReOpen) {
            Note("ReOpened");
        }
    }

    void Note(const std::string& what) {
        if (log != nullptr) {
            log->push_back(std::to_string(Runtime::Time::FrameCount() - *frameZero) + " " + name() + ":" +
                           what);
        }
    }
};

// A scene with one popup canvas ("Canvas/PopupRoot") holding the popups A, B and C.
struct PopupScene {
    Runtime::Harness h;
    Runtime::World& w = h.world();
    std::vector<std::string> log;
    std::uint64_t frameZero = 0;

    Runtime::Transform& BuildCanvas() {
        Runtime::GameObject& canvas = w.CreateUiObject("Canvas");
        canvas.AddComponent<Runtime::Canvas>();
        canvas.AddComponent<Runtime::CanvasScaler>();
        Runtime::GameObject& root = w.CreateUiObject("PopupRoot", &canvas.transform());
        root.rectTransform()->StretchToParent();
        return root.transform();
    }

    LoggedPopup& AddPopup(Runtime::Transform& root, const std::string& name,
                          DEZoveDaz::UI::PopupLayoutOptions options = {}) {
        LoggedPopup& p = DEZoveDaz::UI::BuildPopup<LoggedPopup>(w, root, options, name);
        p.log = &log;
        p.frameZero = &frameZero;
        p.showingTime = 0.25f;  // 16 frames of 1/64 s
        p.hidingTime = 0.25f;
        return p;
    }

    ZIDer::Popup::PopupManager2& StartManager(Runtime::Transform& root, bool onlyOne = true) {
        ZIDer::Popup::PopupManagerSettings2 settings;
        settings.isOnlyOnePopup = onlyOne;
        // 0.2 s is 12.8 frames of 1/64 s, so the dimming is shorter than the popups' 16 frames.
        settings.dimmingTime = 0.2f;
        // The callback holds this scene by pointer, so the scene must still exist whenever the
        // manager reports a change.
        settings.onChangedPopupList = [this](const std::vector<std::string>& list) {
            std::string line = std::to_string(Runtime::Time::FrameCount() - frameZero) + " list=[";
            for (std::size_t i = 0; i < list.size(); ++i) {
                line += (i > 0 ? "," : "") + list[i];
            }
            log.push_back(line + "]");
        };
        auto& m = *ZIDer::Popup::PopupManager2::Instance();
        // Taken before PreInit, so that anything logged during the set-up already counts from this
        // frame.
        frameZero = w.Time().FrameCount();
        m.PreInit({root.AsRect()}, settings);
        return m;
    }
};

}  // namespace PopupTest

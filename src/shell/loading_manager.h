#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/singleton.h"
#include "shell/loading_sequences.h"
#include "shell/progress_panel.h"
#include "shell/transition_manager.h"

namespace sb {

// Changes scene behind the fade: runs the loading sequence of that change, one step a frame, and shows its progress.
class KyLoadingManager final : public SingletonMono<KyLoadingManager>,
                               public TransitionActionDelegate,
                               public IProgressable {
public:
    // A request made while a sequence runs is served when that has ended.
    void LoadToScene(std::string_view scene);
    // Drops the running sequence.
    void ResetLoading();

    void Update() override;

    void Begin() override;
    bool IsFinished() override { return loadScene_.empty() || endLoading_; }
    void End() override;
    float GetProgress() const override;
    ProgressableStatus GetProgressStatus() const override;

    // Optional.
    Ref<UIProgressPanelController> progressPanel;

private:
    static constexpr int kIdle = -1;

    void StartSequence();
    std::unique_ptr<KyLoading> SequenceTo(std::string_view scene);
    void Finish();

    std::unique_ptr<KyLoading> currentLoading_;
    int step_ = kIdle;
    // The scene last asked for, and the one that the running sequence leads to.
    std::string loadScene_;
    std::string sequenceScene_;
    bool endLoading_ = false;
};

}  // namespace sb

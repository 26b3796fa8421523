/*
 * Drives a change of scene from request to finish. LoadToScene notes the target and hands this
 * object to the transition manager; Begin builds the sequence that fits the target, Update runs
 * its steps, and IsFinished reports true once Finish has cleared the target. The progress on the
 * panel is worked out from the running sequence and the step counter, so the two must change
 * together.
 */
#include "shell/loading_manager.h"

#include "shell/scenes.h"

namespace sb {

void KyLoadingManager::LoadToScene(std::string_view scene) {
    loadScene_ = scene;
    endLoading_ = false;
    if (TransitionManager* transition = TransitionManager::Instance()) {
        transition->DoAction(this, true);
    } else {
        World::Get().LoadScene(scene);
    }
}

void KyLoadingManager::ResetLoading() {
    currentLoading_.reset();
    step_ = kIdle;
}

void KyLoadingManager::Update() {
    if (!currentLoading_) return;
    // A new sequence already reports step 0, so that step is passed over. With 3 steps the first
    // frame runs nothing, the next two run steps 1 and 2, and the fourth finds step_ at 3 and
    // ends.
    if (step_ < currentLoading_->NumberLoadingSteps()) {
        // A step that fails does not hold up the rest.
        if (currentLoading_->CurrentStep() < step_) Guard(*this, [this] { currentLoading_->Update(step_); });
        ++step_;
        if (progressPanel) progressPanel->UpdateAll();
    } else if (loadScene_ == sequenceScene_) {
        Finish();
    } else {
        // Another scene was asked for during this run, so its sequence follows directly.
        StartSequence();
    }
}

void KyLoadingManager::Begin() {
    // A second Begin must not restart a sequence that is halfway through.
    if (loadScene_.empty() || currentLoading_) return;
    if (progressPanel) {
        progressPanel->Object().SetActiveRecursively(true);
        progressPanel->SetObject(this);
    }
    StartSequence();
}

void KyLoadingManager::End() {
    if (!progressPanel) return;
    progressPanel->SetObject(nullptr);
    progressPanel->Object().SetActiveRecursively(false);
}

float KyLoadingManager::GetProgress() const {
    switch (GetProgressStatus()) {
        case ProgressableStatus::Pending: return 0;
        case ProgressableStatus::Finished: return 1;
        case ProgressableStatus::Running: break;
    }
    // With 12 steps, step_ 0 gives 1/12, and step_ 11 gives 1 while the status is still Running.
    return static_cast<float>(step_ + 1) / static_cast<float>(currentLoading_->NumberLoadingSteps());
}

ProgressableStatus KyLoadingManager::GetProgressStatus() const {
    if (!currentLoading_) return ProgressableStatus::Pending;
    return step_ < currentLoading_->NumberLoadingSteps() ? ProgressableStatus::Running : ProgressableStatus::Finished;
}

void KyLoadingManager::StartSequence() {
    sequenceScene_ = loadScene_;
    currentLoading_ = SequenceTo(loadScene_);
    if (!currentLoading_) {
        // A scene with no sequence of its own loads directly, before Finish clears its name.
        World::Get().LoadScene(loadScene_);
        return Finish();
    }
    step_ = 0;
    if (progressPanel) progressPanel->UpdateAll();
}

std::unique_ptr<KyLoading> KyLoadingManager::SequenceTo(std::string_view scene) {
    if (scene == KyScenes::MainMenu) {
        if (World::Get().SceneName() == KyScenes::Intro) return std::make_unique<KyLoading_SplashToMM>(*this);
        return std::make_unique<KyLoading_GPToMM>(*this);
    }
    if (scene == KyScenes::Single) return std::make_unique<KyLoading_MMToSingle>(*this);
    if (scene == KyScenes::Multi) return std::make_unique<KyLoading_MMToMulti>(*this);
    if (scene == KyScenes::Online) return std::make_unique<KyLoading_MMToOnline>(*this);
    return nullptr;
}

void KyLoadingManager::Finish() {
    ResetLoading();
    endLoading_ = true;
    loadScene_.clear();
}

}  // namespace sb

/*
 * Copies the progress of the followed work to the bar and the percentage, and calls the finish
 * callback when the status turns to Finished. SetObject forgets the earlier state and picks a
 * random hint in the current language.
 */
#include "shell/progress_panel.h"

#include "shell/system.h"

namespace sb {

void UIProgressPanelController::SetObject(Ref<IProgressable> obj) {
    if (progress) progress->SetValue(0);
    progressableObject_ = obj;
    curStatus_ = ProgressableStatus::Pending;
    const auto& choices = KySystem::Instance().isVNese ? vnesehints : hints;
    hint->SetText(choices[static_cast<std::size_t>(Random().Next(static_cast<int>(choices.size())))]);
    UpdateProgress();
}

void UIProgressPanelController::UpdateProgress() {
    if (!progress || !progressableObject_) return;
    const float done = progressableObject_->GetProgress();
    const ProgressableStatus status = progressableObject_->GetProgressStatus();
    // The status is compared too: loading reaches 1 while still Running, and by the value alone
    // the finish would be missed.
    if (done == progress->Value() && status == curStatus_) return;
    progress->SetValue(done);
    curStatus_ = status;
    percent->SetText(std::to_string(static_cast<int>(progress->Value() * 100)) + "%");
    if (status == ProgressableStatus::Finished && onDownloadFinished) onDownloadFinished();
}

}  // namespace sb

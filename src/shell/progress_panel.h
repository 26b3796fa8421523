#pragma once

#include <array>
#include <functional>

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace sb {

enum class ProgressableStatus { Pending, Running, Finished };

// Work whose progress can be shown.
class IProgressable {
public:
    virtual ~IProgressable() = default;

    // From 0 to 1.
    virtual float GetProgress() const = 0;
    virtual ProgressableStatus GetProgressStatus() const = 0;
};

// The loading screen: a bar, a percentage and a hint.
class UIProgressPanelController final : public Component {
public:
    static constexpr std::array hints{
        "Buy gold packages in cash shop",
        "Get daily gold bonus at 12:00",
        "Play more often to get more free gold",
    };
    static constexpr std::array vnesehints{
        "Nhận xu miễn phí hàng ngày lúc 12:00",
        "Mua xu trong cửa hàng bằng thẻ cào điện thoại",
        "Chơi game thường xuyên nhận nhiều xu miễn phí hơn",
    };

    void Awake() override { hint->SetText(" "); }

    // Starts over with a new hint, following this work or none.
    void SetObject(Ref<IProgressable> obj);
    void UpdateProgress();
    void UpdateAll() { UpdateProgress(); }

    Ref<Slider> progress;
    Ref<Label> percent;
    Ref<Label> hint;
    std::function<void()> onDownloadFinished;

private:
    Ref<IProgressable> progressableObject_;
    ProgressableStatus curStatus_ = ProgressableStatus::Pending;
};

}  // namespace sb

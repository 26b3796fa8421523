#pragma once

#include "framework/singleton.h"

namespace sb {

class KyPlayerMultiController;

enum class KyCircleMenuType { None = -1, GoldPacks, Skills };
enum class KyCircleMenuRotatingType { None = -1, Show, Hide };

// A half disc that swings in round a seat's gun, bearing either its gold packs or its special weapons. The two come
// from opposite sides, and each goes back the way it came.
class KyCircleMenu final : public Component {
public:
    // From the end of its opening swing to the end of its closing one.
    bool IsShowed() const { return isShowed_; }
    bool IsOpenOrOpening() const;
    KyCircleMenuType GetCurrentMenuType() const { return currentMenuType_; }
    KyCircleMenuRotatingType GetCurrentRotatingType() const { return rotatingType_; }

    // Opens, closes or reverses the swing. Ignored while a gold pack is being dragged.
    void Toggle(KyCircleMenuType menuType);
    void Toggle();
    void Show(KyCircleMenuType menuType);
    void Hide() { Reverse(KyCircleMenuRotatingType::Hide); }
    void BuyShop();

    void Start() override;
    void Update() override;
    void OnClick(GameObject& clicked) override;

    Ref<KyPlayerMultiController> player;
    Ref<GameObject> goldPacksMenu;
    Ref<GameObject> skillsMenu;
    // Degrees about the local Z.
    float startAngleShowCW = 160;
    float endAngleShowCW = 0;
    float startAngleHideCW = 0;
    float endAngleHideCW = -160;
    float rotatingSpeed = 500;

private:
    void SetupGUI(KyCircleMenuType menuType, GameObject& menu);
    void HideAllMenus();
    void SetStartAngle();
    void SetEndAngle();
    void SetAngle(float angle);
    void Reverse(KyCircleMenuRotatingType rotatingType);
    void Park();

    float direction_ = 1;
    float angle_ = 0;
    float endAngle_ = 0;
    bool isShowed_ = false;
    KyCircleMenuType currentMenuType_ = KyCircleMenuType::None;
    KyCircleMenuRotatingType rotatingType_ = KyCircleMenuRotatingType::None;
};

// Sees to it that only one seat has its gold packs out.
class KyCircleMenuManager final : public SingletonMono<KyCircleMenuManager> {
public:
    void Init();
    void HideAllGoldPacksMenusExcept(const KyCircleMenu& menu);

private:
    std::vector<Ref<KyCircleMenu>> circleMenus_;
};

}  // namespace sb

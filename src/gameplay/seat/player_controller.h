#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/game_object.h"
#include "framework/constants.h"
#include "framework/job_scheduler.h"

namespace sb {

class KyFish;
class KyGoldHudPanel;
class KyGun;
class KyGunHudPanel;
class KyPlayerHudPanel;
class KyPlayerProfile;
class KyQuestPanel;
class KySkillPanel;
class SoundableObject;
struct ConfigGunRecord;
struct ConfigLevelRecord;
enum class KyQuestParam;

// One seat at the table: its gun, bet, gold, level and special weapons. It pays for shots, rolls their victims and pays
// the kills out. This is the single player's seat, which keeps its values in the profile; the seats of the shared table
// and of the matches derive from it.
class KyPlayerController : public Component {
public:
    static constexpr int kNoGun = -1;

    // Every read and write of these values goes through here, so a derived seat may keep its own.
    virtual int Gold() const;
    virtual void SetGold(int value);
    virtual int Xp() const;
    virtual void SetXp(int value);
    virtual int Level() const;
    virtual void SetLevel(int value);
    virtual int Lightning() const;
    virtual void SetLightning(int value);
    virtual int Nuke() const;
    virtual void SetNuke(int value);

    void Awake() override;
    void Start() override;
    void Update() override;
    // Going to the background is a save: the trigger is let go, so that nothing is spent out of sight, and what has
    // been won is collected and written to disk before the game sleeps, or dies there.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { BankUncollectedGold(); }
    void OnDestroy() override { BankUncollectedGold(); }

    // A normal gun fires while the finger is down, a special one once as it lifts.
    virtual void OnFingerDown(Vec3 hitPoint);
    virtual void OnFingerUp();
    virtual void OnFingerMove(Vec3 hitPoint);
    // Frees the seat and its trigger without a shot. All that happens when the finger is taken away.
    virtual void LetGo();

    // Negative amounts are ignored.
    virtual void SubCoin(int subValue);
    virtual void AddCoin(int addValue);
    void AddXP(int addValue);
    // Flies a coin from the middle of the table, and pays it with the next collection.
    void SpawnCollectGold(int gold);

    virtual void OnShot(int /*gunID*/, Vec3 /*toward*/) {}
    // A normal gun has put a bullet in flight: pays for it.
    virtual void OnFireBullet(int gunID, int betMultiplier, int bulletPrice);
    // Rolls each victim of one impact and pays the kills. A fish listed twice is rolled, and may be paid, twice.
    virtual void CalculateHitRate(KyGun& gun, std::span<KyFish* const> fishes, int betMultiplier);
    // Gains one level at most.
    virtual void CheckLevelUp();
    // A saved value has changed: "gold", "lightning", "nuke" or "powerUp".
    virtual void ProfileUpdate(std::string_view prop);

    // At once between normal guns; to or from a special gun, by a swap during which the seat takes no input.
    virtual void SetCurrentGun(int id);
    // These two mount at once.
    void SetCurrentGun(const std::string& name);
    void _SetCurrentGun(const ConfigGunRecord* configGun);
    bool IsSwappingGun() const { return targetGunID_ != kNoGun; }

    int GetCurrentBetMultiplier() const { return KyGameConstant::BET_MULTIPLIERS[betMultiplierIndex]; }
    // Steps to the next bet that the level allows and the gold can pay, else to the lowest. Returns the bet in force.
    int TurnBetMultiplier();

    void LoadPowerups();
    // A paid shot fills the meter of its bet.
    void IncreasePowerup(int multiplier, int bulletPrice);
    // A lightning or nuke was won, or fired.
    void IncreasePowerup(int powerupID);
    void DecreasePowerup(int powerupID);
    // The power-up gun was fired.
    void ResetPowerup(int multiplier);
    void RestoreNormalGun() { SetCurrentGun(lastNormalGunID); }
    void UpdatePowerupIcons();

    // What the HUD asks of a seat that keeps its gold packs and special weapons in a menu.
    virtual void OnShareCoinButton() {}
    virtual void OnSkillButton() {}
    virtual void OnSkillChosen() {}
    virtual bool AreSkillsFolded() const { return false; }

    // Set-up. The level, skill and quest panels are optional.
    Ref<KyGunHudPanel> gunHudPanel;
    Ref<KyPlayerHudPanel> playerHudPanel;
    Ref<KyGoldHudPanel> goldHudPanel;
    Ref<KySkillPanel> skillPanel;
    Ref<KyQuestPanel> questPanel;
    Ref<GameObject> gunAnchor;

    // A finger holds the seat.
    bool isDragging = false;
    std::string playerName;
    Ref<KyGun> currentGun;
    // The power-up meter of each bet that has been fired at, in gold.
    std::map<int, std::int64_t> powerups;
    std::size_t betMultiplierIndex = 0;
    // Won, and not yet moved into the gold.
    int uncollectedGold = 0;
    int lastNormalGunID = 0;

protected:
    // What one impact has killed.
    struct Haul {
        int basePrice = 0;
        int coins = 0;
    };

    // The steps of CalculateHitRate in which seats differ, in the order they come.
    virtual bool RollKill(const KyGun& gun, const KyFish& fish, int& powerupID);
    virtual void OnFishKilled(const KyFish& fish);
    virtual void FlyWinnings(Vec3 from, int amount);
    virtual void OnImpactSettled(const KyGun& gun, int betMultiplier, const Haul& haul);
    // Shows the pop-up if the haul is a rich one.
    static void ShowScore(const Haul& haul);

    // The scene is ending: what was won must not be lost with it.
    virtual void BankUncollectedGold();
    // A periodic save is beginning: what has been won joins it, so that no save keeps a shot without its catch.
    void CollectBeforeSave();

    // The pieces of a seat's start-up and end.
    void LoadLevelRecords();
    void MountFirstGun();
    // Also ends a swap.
    void UnmountGun();
    // The job that moves uncollected gold into the gold twice a second.
    void StartCollecting();
    void StopCollecting();
    bool OnCollectCoinInterval();

    Ref<SoundableObject> soundable_;
    // Without one the meters are not saved.
    Ref<KyPlayerProfile> profile_;
    JobScheduler scheduler_;
    const ConfigLevelRecord* currentLevel_ = nullptr;
    const ConfigLevelRecord* nextLevel_ = nullptr;

private:
    void PayKill(KyFish& fish, int powerupID, int amount);
    void LevelUp();
    void UpdateXPProgress();
    void UpdateMinCoin();
    void ShowMeter(std::int64_t meter, int cap, bool isFull);

    void Mount(const ConfigGunRecord& configGun);
    // The swap: the gun straightens, sinks, is exchanged and rises.
    void SetCurrentGun_Special(int id);
    void OnCompleteRotate();
    void OnCompleteHide();
    void OnCompleteShow() { targetGunID_ = kNoGun; }
    void _SetCurrentGun_Special(int id);

    std::map<KyQuestParam, int> questParams_;
    int targetGunID_ = kNoGun;
    Vec3 gunAnchorPos_{0};
};

}  // namespace sb

#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/singleton.h"
#include "gameplay/seasons/season.h"

namespace sb {

// Runs the seasons that belong to the scene one after another, normal and special ones in turn.
class KyFishSeasonManager final : public SingletonMono<KyFishSeasonManager> {
public:
    static bool IsSpecialSeason(int id) { return id > 100; }
    // Whether the loaded scene is that of the online and LAN matches, which has only normal seasons.
    static bool IsMatchScene();

    // Opens the gate, `canStart`, in a second.
    void StartSeason();
    // Starts the music and the first season now, whatever the gate says.
    void SetSeasonStart();
    // Draws the season to come, as a position in `listSeason`.
    int NextSeason();
    void SetSeason(const std::string& name);
    KyFishSeason* GetCurrentSeason() const { return currentSeason; }

    // The design table that a match plays instead of its season's own.
    const std::string& SeasonOnlineName() const { return seasonOnlineName_; }
    void SetSeasonOnlineName(std::string name) { seasonOnlineName_ = std::move(name); }

    void Awake() override;
    void Start() override;
    void Update() override;

    // The first season waits for this.
    bool canStart = false;
    // Spares the shared table an advert before its first season.
    bool isFirstStartMulti = true;
    std::vector<ConfigSeasonRecord> listSeason;
    // Positions in `listSeason`, as is `currentSeasonID`.
    std::vector<int> listNormalSeasonID;
    std::vector<int> listSpecialSeasonID;
    Ref<KyFishSeason> currentSeason;
    int currentSeasonID = -1;
    std::map<std::string, Ref<KyFishSeason>> seasons;

private:
    void AddSeason(int position);
    Routine AwaitStart();
    void PlayNextSeason();
    // Asked once as each season starts.
    bool IsAdvertDue();

    std::string seasonOnlineName_;
};

}  // namespace sb

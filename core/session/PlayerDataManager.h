#pragma once

#include <string_view>

#include "platform/engine/Future.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/WorldStatic.h"

namespace sk {

class CloudValue;

// The signed-in player's lifetime statistics kept in the cloud record, with a
// copy of the coins and level taken at sign-in. Survives scene changes.
class PlayerDataManager : public MonoBehaviour {
public:
    static constexpr const char* kObjectName = "PlayerDataManager";

    static PlayerDataManager* GetInstance();
    static void SetInstance(PlayerDataManager* manager);

    void Awake() override;
    void OnDestroy() override;

    int Coins() const { return coins_; }
    void SetCoins(int value) { coins_ = value; }
    int Level() const { return level_; }
    void SetLevel(int value) { level_ = value; }
    int Kills() const { return kills_; }
    void SetKills(int value) { kills_ = value; }
    int Deaths() const { return deaths_; }
    void SetDeaths(int value) { deaths_ = value; }
    int Assists() const { return assists_; }
    void SetAssists(int value) { assists_ = value; }
    float BestChickJumpTime() const { return bestChickJumpTime_; }
    void SetBestChickJumpTime(float value) { bestChickJumpTime_ = value; }

    // Never fails outward: a failed load is logged and the values stay.
    Task<> LoadPlayerDataFromCloud();
    // Starts a save in the background. Saves wait until a load has succeeded
    // (a failed load retries first), and go one at a time, in order.
    void SaveChangesToCloud();
    void AddMatchStats(int kills, int deaths, int assists);
    bool TryRecordBestTime(float seconds);
    void AddCoins(int amount);
    void IncrementLevel();
    void ResetLocalData();

    // Whether the totals come from a successful load (saves may go out).
    bool hasLoaded() const { return loaded_; }
    bool isSaving() const { return saving_; }

    static int ParseInt(std::string_view text, int defaultValue);
    static float ParseFloat(std::string_view text, float defaultValue);
    // Tolerant reads of one cloud value (typed read, then the text).
    static int ReadInt(const CloudValue& value, int defaultValue);
    static float ReadFloat(const CloudValue& value, float defaultValue);

private:
    static WorldStatic<Handle<PlayerDataManager>> instance_;

    Task<> LoadThenSave();
    Task<> SaveLoop();

    int coins_ = 0;
    int level_ = 1;
    int kills_ = 0;
    int deaths_ = 0;
    int assists_ = 0;
    float bestChickJumpTime_ = 0.0f;

    bool loaded_ = false;
    bool loading_ = false;
    bool saving_ = false;
    bool saveRequested_ = false;
    bool unsavedChanges_ = false;  // local additions not yet in the cloud
    int generation_ = 0;           // bumped by ResetLocalData: older replies are dropped
};

}  // namespace sk

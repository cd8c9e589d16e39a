#pragma once
// A fish that stretches the spawn interval while the dive lasts (shortens it below 1): its factor
// goes to the spawner when the fish is hooked, once per trip out of the pool, and is never taken
// back; the spawner drops every factor when the hook arrives at the rod. Without a spawner the
// module stays unapplied, so a later hook notice in the same trip tries again.
#include "Script/Fish/Modules/FishModule.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class FishSpawnSlowModule final : public FishModule {
public:
    float spawnSpeedMultiplier = 2.0f;

    static void DescribeFields(pf::FieldList<FishSpawnSlowModule>& f);

    float SpawnSpeedMultiplier() const { return spawnSpeedMultiplier; }
    bool IsBonusApplied() const { return isBonusApplied; }

    void OnHooked(HookFish* hookFish) override;
    void OnPoolGet() override;

private:
    bool isBonusApplied = false;
};

}  // namespace deepline

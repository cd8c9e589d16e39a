#pragma once
// A fish: the root behaviour of every fish template. Everything that makes one kind of fish differ
// from another lives in fish modules on the root or any descendant; the fish finds them once, at
// creation, and is from then on their only caller:
//   creation          RefreshModules, InitializeModules (OnInit once each), deactivate
//   spawn             OnGetFromPool: leave the pool, activate, OnPoolGet then OnPoolExit per module
//   frame tick        Tick(scaled dt) on every enabled module while out of the pool
//   hook / let go     NotifyHooked / NotifyReleased / NotifyRoundEnd, forwarded in module order
//   back to the pool  OnReturnToPool: OnPoolEnter then OnPoolReturn per module, then pooled,
//                     reparented under the pool root (local values kept) and deactivated
//   destruction       OnFinalize per module
// The module list is built at creation and never changes, so nested calls (a module returning its
// own fish to the pool from a surface handler) walk it safely by index.
#include <cstdint>
#include <string>
#include <vector>

#include "Script/Hook/HookableFish.h"
#include "platform/core/behaviour.h"
#include "platform/core/object.h"
#include "platform/core/object_memory.h"
#include "platform/core/template.h"
#include "platform/core/serialize_fwd.h"

namespace deepline {

class FishModule;
class HookFish;

enum class FishRarity : int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };

}  // namespace deepline

template <>
struct pf::EnumNames<deepline::FishRarity> {
    static constexpr pf::EnumName<deepline::FishRarity> values[] = {
        {"Common", deepline::FishRarity::Common}, {"Uncommon", deepline::FishRarity::Uncommon},
        {"Rare", deepline::FishRarity::Rare},     {"Epic", deepline::FishRarity::Epic},
        {"Legendary", deepline::FishRarity::Legendary},
    };
};

namespace deepline {

class Fish final : public HookableFish {
public:
    FishRarity rarity = FishRarity::Common;
    int32_t fishPrice = 10;

    static void DescribeFields(pf::FieldList<Fish>& f);

    // The name of the fish's scene object: the spawner names instances after their template.
    const std::string& FishName() const override;
    bool IsInPool() const override { return isInPool; }
    FishRarity Rarity() const { return rarity; }
    int32_t FishPrice() const override { return fishPrice; }
    void SetFishPrice(int32_t value) { fishPrice = value; }
    const pf::TemplateRef& SourceTemplate() const { return sourceTemplate; }
    void SetSourceTemplate(pf::TemplateRef tmpl) { sourceTemplate = std::move(tmpl); }
    bool IsFreeSwimming() const { return isFreeSwimming; }
    void SetIsFreeSwimming(bool value) { isFreeSwimming = value; }

    void OnGetFromPool();
    void OnReturnToPool(pf::Transform* poolParent);
    void NotifyHooked(HookFish* hookFish) override;
    void NotifyReleased(HookFish* hookFish) override;
    void NotifyRoundEnd();
    // On the hook, through the fish's hook attachment module.
    float ColumnSpacing(float fallback) const override;
    void SetColumnOffset(float offset) override;
    pf::Vec3 HangPosition(pf::Vec3 hookPoint) const override;
    void Land(HookFish* hookFish) override;

    // The first module that is a T, in discovery order; none when there is none.
    template <class T>
    T* GetModule() const;
    // The modules in discovery order: the root's own first, then each child's subtree, depth
    // first, inactive objects and disabled modules included.
    const std::vector<pf::Handle<FishModule>>& Modules() const { return modules; }

    // Rebuilds the module list (done at creation).
    void RefreshModules();
    // Binds and initialises every module once; a second call does nothing.
    void InitializeModules();

protected:
    void OnCreate() override;
    void OnTick() override;
    void OnDestroy() override;

private:
    // First: with the fields above, in the fish's first cache line, the only one a tick reads.
    bool isInPool = true;
    // The modules still ticked: those gone or with an empty Tick drop out after their first call.
    // Read for every fish every frame: from the object memory, beside the lists of the fish made
    // before and after this one.
    std::vector<pf::Handle<FishModule>, pf::ObjectMemoryAllocator<pf::Handle<FishModule>>> tickingModules;
    std::vector<pf::Handle<FishModule>> modules;
    bool isInitialized = false;
    pf::TemplateRef sourceTemplate;
    bool isFreeSwimming = false;
};

}  // namespace deepline

#include "Script/Fish/Modules/FishModule.h"

namespace deepline {

template <class T>
T* Fish::GetModule() const {
    for (const pf::Handle<FishModule>& handle : modules)
        if (FishModule* module = handle.Get())
            if (T* typed = dynamic_cast<T*>(module)) return typed;
    return nullptr;
}

}  // namespace deepline

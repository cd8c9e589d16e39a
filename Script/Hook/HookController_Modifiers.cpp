// The hook's bonus lists: each hooked fish (or reward) adds its own entry and later removes it by
// value; the effective speed, fish limit, size and sideways speed are worked out from the base
// value and the list whenever they are asked for.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

#include "Script/Hook/HookController.h"
#include "Script/Hook/HookData.h"
#include "platform/math/approx.h"

namespace deepline {

namespace {

constexpr float kScaleTweenSeconds = 0.2f;

// Removes the first entry equal to value; true when there was one.
template <class T>
bool RemoveFirst(std::vector<T>& list, T value) {
    const auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// Clears the list; true when it held anything (and so was cleared).
template <class T>
bool ClearIfAny(std::vector<T>& list) {
    if (list.empty()) return false;
    list.clear();
    return true;
}

float Sum(const std::vector<float>& list) { return std::accumulate(list.begin(), list.end(), 0.0f); }

// Integer sums saturate instead of overflowing.
int SaturatedSum(int64_t a, int64_t b) {
    return static_cast<int>(std::clamp<int64_t>(a + b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// --- speed ---

void HookController::AddExtraSpeedBonus(float bonus) {
    if (pf::Approximately(bonus, 0.0f)) return;
    extraSpeedBonuses.push_back(bonus);
    NotifyCurrentSpeedChanged();
}

void HookController::RemoveExtraSpeedBonus(float bonus) {
    if (RemoveFirst(extraSpeedBonuses, bonus)) NotifyCurrentSpeedChanged();
}

void HookController::ClearExtraSpeedBonuses() {
    if (ClearIfAny(extraSpeedBonuses)) NotifyCurrentSpeedChanged();
}

float HookController::GetExtraSpeedBonus() const { return Sum(extraSpeedBonuses); }

// --- fish limit ---

void HookController::AddExtraHookFishLimitBonus(int bonus) {
    if (bonus == 0) return;
    extraHookFishLimitBonuses.push_back(bonus);
    if (HookData* data = hookData.Get()) data->NotifyValuesChanged();
}

void HookController::RemoveExtraHookFishLimitBonus(int bonus) {
    if (!RemoveFirst(extraHookFishLimitBonuses, bonus)) return;
    if (HookData* data = hookData.Get()) data->NotifyValuesChanged();
}

void HookController::ClearExtraHookFishLimitBonuses() {
    if (!ClearIfAny(extraHookFishLimitBonuses)) return;
    if (HookData* data = hookData.Get()) data->NotifyValuesChanged();
}

int HookController::GetExtraHookFishLimitBonus() const {
    int sum = 0;
    for (int bonus : extraHookFishLimitBonuses) sum = SaturatedSum(sum, bonus);
    return sum;
}

int HookController::CurrentHookFishLimit() const {
    const HookData* data = hookData.Get();
    if (!data) return 0;
    const int total = SaturatedSum(data->hookFishLimit, GetExtraHookFishLimitBonus());
    return total < 1 ? 1 : total;
}

// --- size ---

void HookController::AddExtraScaleBonus(float bonus) {
    if (pf::Approximately(bonus, 0.0f) || pf::Approximately(bonus, 1.0f)) return;
    extraScaleBonuses.push_back(bonus);
    ApplyScaleModifiers();
}

void HookController::RemoveExtraScaleBonus(float bonus) {
    if (RemoveFirst(extraScaleBonuses, bonus)) ApplyScaleModifiers();
}

void HookController::ClearExtraScaleBonuses() {
    if (ClearIfAny(extraScaleBonuses)) ApplyScaleModifiers();
}

void HookController::ApplyScaleModifiers() {
    float factor = 1.0f;
    for (float bonus : extraScaleBonuses) factor *= bonus;
    // Retarget from wherever the running tween has brought the hook.
    m_ScaleTween.Kill();
    pf::Transform* hook = HookPoint();
    if (!hook) return;
    m_ScaleTween = pf::Tweens().ScaleTo(*hook, baseHookScale * factor, kScaleTweenSeconds).SetEase(pf::Ease::OutQuad);
}

// --- sideways speed while returning ---

void HookController::AddExtraHorizontalSpeedBonus(float bonus) {
    if (pf::Approximately(bonus, 0.0f)) return;
    extraHorizontalSpeedBonuses.push_back(bonus);
    NotifyCurrentSpeedChanged();
}

void HookController::RemoveExtraHorizontalSpeedBonus(float bonus) {
    if (RemoveFirst(extraHorizontalSpeedBonuses, bonus)) NotifyCurrentSpeedChanged();
}

void HookController::ClearExtraHorizontalSpeedBonuses() {
    if (ClearIfAny(extraHorizontalSpeedBonuses)) NotifyCurrentSpeedChanged();
}

float HookController::GetExtraHorizontalSpeedBonus() const { return Sum(extraHorizontalSpeedBonuses); }

float HookController::CurrentHorizontalReturnSpeed() const {
    const HookData* data = hookData.Get();
    if (!data) return 0.0f;
    const float total = data->horizontalReturnSpeed + GetExtraHorizontalSpeedBonus();
    return total <= 0.0f ? 0.0f : total;
}

}  // namespace deepline

/*
 * Carries a win's coins from the first grant to the multiplied payout. The systems share no state
 * of their own beyond numbers copied from the config: they meet on the current player record,
 * where a reward without a multiplier means the offer is open. A victory writes the reward, a
 * button press turns an open offer into an advertisement request, and a true result pays the
 * difference and closes the offer. A level start removes the reward, so a result that arrives
 * after it finds nothing to multiply.
 */
#include "src/playerdata/level_reward_systems.h"

#include <exception>
#include <limits>
#include <string>

#include "ecs/added_trigger.h"
#include "engine/runtime/log.h"
#include "generated/contexts.h"
#include "src/core/configs/advertisement_reward_config.h"
#include "src/core/configs/configs_catalogs_manager.h"
#include "src/playerdata/level_record_system.h"

namespace Core::PlayerData {

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

// Coins never wrap: a sum past the largest int stays there.
int SaturatingAdd(int a, int b) {
    // Both operands are widened before the addition, because overflow in a signed int sum is
    // undefined and could not be tested for afterwards.
    const long long sum = static_cast<long long>(a) + static_cast<long long>(b);
    if (sum > kMaxInt) {
        return kMaxInt;
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

int SaturatingTimes(int a, int b) {
    // The product of two 32-bit ints fits in a long long, so the range checks below see the exact
    // value.
    const long long product = static_cast<long long>(a) * static_cast<long long>(b);
    if (product > kMaxInt) {
        return kMaxInt;
    }
    if (product < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(product);
}

// Turns a failed lookup into null, which the systems read as a reward of 0 and a factor of 1, so
// play goes on without the config. Only exceptions derived from std::exception are caught.
const AdvertisementRewardConfig* LookUpRewardConfig() {
    try {
        return Configs::ConfigsCatalogsManager::GetConfig<AdvertisementRewardConfig>();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("LevelCompleteRewardSystems: ") + e.what() +
                             "; a win earns no coins and x3 multiplies nothing");
        return nullptr;
    }
}

}  // namespace

// Both the button and the result system ask this, so a press and a late result are judged by the
// same rule.
bool LevelCompleteRewardOfferOpen(const GameEntity& record) {
    return record.hasPlayerMoneyReward() && !record.hasPlayerRewardMultiply();
}

LevelCompleteRewardSystems::LevelCompleteRewardSystems(Contexts& contexts)
    : Feature("LevelCompleteRewardSystems") {
    // Looked up once for both systems that need it, so a missing config is warned about a single
    // time. Each copies its one number in its constructor and keeps no pointer.
    const AdvertisementRewardConfig* config = LookUpRewardConfig();
    Add(std::make_unique<LevelCompleteMoneyRewardSystem>(contexts.game, contexts.state, config));
    Add(std::make_unique<ButtonGetXRewardCompleteLevelReactSystem>(contexts.input, contexts.game,
                                                                   contexts.advertisement));
    Add(std::make_unique<XRewardCompleteLevelResultSystem>(contexts.game, config));
    Add(std::make_unique<CloseLevelCompleteRewardSystem>(contexts.game));
    Add(std::make_unique<LevelRecordSystem>(contexts.game, contexts.state));
}

// --- The win's coins ---

LevelCompleteMoneyRewardSystem::LevelCompleteMoneyRewardSystem(
    GameContext& gameContext, StateContext& stateContext, const AdvertisementRewardConfig* config)
    : ecs::ReactiveSystem<StateEntity>(stateContext),
      _gameContext(gameContext),
      _reward(config != nullptr ? config->LevelCompleteMoneyReward : 0) {}

std::unique_ptr<ecs::Collector> LevelCompleteMoneyRewardSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, StateMatcher::Victory());
}

// The collected entities are ignored: however many arrive in one pass, the reward is granted once.
void LevelCompleteMoneyRewardSystem::Execute(std::vector<StateEntity*>&) {
    GameEntity* record = _gameContext.currentPlayerDataEntity();
    if (record == nullptr) {
        return;
    }
    const int money = record->hasPlayerMoney() ? record->playerMoney()->value : 0;
    record->ReplacePlayerMoney(SaturatingAdd(money, _reward));
    // A multiplier left from the previous win would keep the new offer closed, so it goes before
    // the new reward is written.
    if (record->hasPlayerRewardMultiply()) {
        record->RemovePlayerRewardMultiply();
    }
    record->ReplacePlayerMoneyReward(_reward);
    record->systemTriggerSaveData(true);
}

// --- The x3 button ---

ButtonGetXRewardCompleteLevelReactSystem::ButtonGetXRewardCompleteLevelReactSystem(
    InputContext& inputContext, GameContext& gameContext,
    AdvertisementContext& advertisementContext)
    : ecs::ReactiveSystem<InputEntity>(inputContext),
      _gameContext(gameContext),
      _advertisementContext(advertisementContext) {}

std::unique_ptr<ecs::Collector> ButtonGetXRewardCompleteLevelReactSystem::GetTrigger(
    ecs::Context& context) {
    return ecs::AddedOf(context, InputMatcher::ButtonGetXRewardCompleteLevel());
}

void ButtonGetXRewardCompleteLevelReactSystem::Execute(std::vector<InputEntity*>&) {
    GameEntity* record = _gameContext.currentPlayerDataEntity();
    if (record == nullptr || !LevelCompleteRewardOfferOpen(*record)) {
        return;
    }
    AdvertisementEntity* rewarded = _advertisementContext.rewardedAdEntity();
    // Checked before anything is marked: a request mark set with no advertisement to show would
    // make later presses return early.
    if (rewarded == nullptr) {
        engine::Log::Warning(
            "x3 reward: there is no rewarded advertisement to show; the reward stays as it is");
        return;
    }
    // Setting the flag provides the unique entity that is fetched and used directly below, so this
    // has to come first.
    if (!_gameContext.isStaticAdsCompleteLevelReward()) {
        _gameContext.isStaticAdsCompleteLevelReward(true);
    }
    GameEntity* waiting = _gameContext.adsCompleteLevelRewardEntity();
    if (waiting->isAdsGameShowRequest()) {
        return;  // one advertisement at a time: a second tap while it is awaited does nothing
    }
    // This mark is what the check above reads. Nothing in this class takes it off, so another
    // press gets through only after it has been cleared elsewhere.
    waiting->isAdsGameShowRequest(true);
    rewarded->requestShowAdvertisement(true);
}

// --- The advertisement's result ---

XRewardCompleteLevelResultSystem::XRewardCompleteLevelResultSystem(
    GameContext& gameContext, const AdvertisementRewardConfig* config)
    : ecs::ReactiveSystem<GameEntity>(gameContext),
      _gameContext(gameContext),
      _multiply(config != nullptr ? config->LeveleCompleteRewardMultiply : 1) {}

std::unique_ptr<ecs::Collector> XRewardCompleteLevelResultSystem::GetTrigger(
    ecs::Context& context) {
    return ecs::AddedOf(context, GameMatcher::AdsRewardResult());
}

// Results can sit on entities of other advertisement rewards, which are left alone here. The
// result's presence is tested again because Execute reads its value without a check.
bool XRewardCompleteLevelResultSystem::Filter(GameEntity& entity) {
    return entity.isStaticAdsCompleteLevelReward() && entity.hasAdsRewardResult();
}

void XRewardCompleteLevelResultSystem::Execute(std::vector<GameEntity*>& entities) {
    bool earned = false;
    for (GameEntity* entity : entities) {
        // One true result is enough, and several in the same pass still pay only once.
        earned = earned || entity->adsRewardResult()->value;
    }
    GameEntity* record = _gameContext.currentPlayerDataEntity();
    // The offer is tested again because the record may have changed while the advertisement was
    // shown, for example by a level start that removed the reward.
    if (!earned || record == nullptr || !LevelCompleteRewardOfferOpen(*record)) {
        return;
    }
    const int reward = record->playerMoneyReward()->value;
    const int multiplied = SaturatingTimes(reward, _multiply);
    const int money = record->hasPlayerMoney() ? record->playerMoney()->value : 0;
    // The money already contains the plain reward, so only the difference is added. With a reward
    // of 100, a factor of 3 and 1000 coins held, multiplied is 300 and the money becomes 1200. A
    // factor of 1 adds nothing but still closes the offer.
    record->ReplacePlayerMoney(SaturatingAdd(money, multiplied - reward));
    record->AddPlayerRewardMultiply(_multiply);
    // From here the reward holds the full multiplied amount. Multiplying it again would compound,
    // 300 becoming 900, which the multiplier added above prevents.
    record->ReplacePlayerMoneyReward(multiplied);
    record->systemTriggerSaveData(true);
}

// --- The offer's end ---

CloseLevelCompleteRewardSystem::CloseLevelCompleteRewardSystem(GameContext& gameContext)
    : ecs::ReactiveSystem<GameEntity>(gameContext), _gameContext(gameContext) {}

std::unique_ptr<ecs::Collector> CloseLevelCompleteRewardSystem::GetTrigger(ecs::Context& context) {
    return ecs::AddedOf(context, GameMatcher::GameStarted());
}

void CloseLevelCompleteRewardSystem::Execute(std::vector<GameEntity*>&) {
    GameEntity* record = _gameContext.currentPlayerDataEntity();
    // Only the reward is removed. A multiplier from the last win may stay on the record, since the
    // offer needs the reward to be open and the next win clears the multiplier.
    if (record != nullptr && record->hasPlayerMoneyReward()) {
        record->RemovePlayerMoneyReward();
    }
}

}  // namespace Core::PlayerData

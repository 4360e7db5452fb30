/*
 * Delays an action with a coroutine that waits and then calls it, skipping an empty one.
 */
#include "game/core/BehaviourExtension.h"

namespace game {

namespace {
eng::Task RunAfter(float wait, std::function<void()> act) {
    co_await eng::Wait(wait);
    if (act) act();
}
}  // namespace

void BehaviourExtension::WaitAfterExec(float wait, std::function<void()> act) {
    StartCoroutine(RunAfter(wait, std::move(act)));
}

}  // namespace game

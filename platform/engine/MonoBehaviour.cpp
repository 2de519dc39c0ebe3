/*
 * Connects a script to its world's routine scheduler and to its class's message table. Coroutines
 * and delayed calls are kept by the scheduler, keyed by this script, while direct messages go
 * through table_. That pointer stays null for a class without declared handlers, so the code here
 * checks it before use.
 */
#include "platform/engine/MonoBehaviour.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/World.h"

namespace sk {

namespace {
const MessageTable kEmptyTable;
}

// Start state and list slots are left at their defaults: a copy counts as not started and holds no
// slot in the world's frame or start lists, whatever the original's state.
MonoBehaviour::MonoBehaviour(const MonoBehaviour& other)
    : Behaviour(other), table_(other.table_), physicsCallbacks_(other.physicsCallbacks_) {}

MonoBehaviour::~MonoBehaviour() = default;

Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    return world().routines().Start(*this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
    world().routines().Stop(routine);
}

void MonoBehaviour::StopAllCoroutines() {
    world().routines().StopAll(*this);
}

void MonoBehaviour::Invoke(std::string_view method, float delay) {
    world().routines().Invoke(*this, method, delay, -1.0f);
}

void MonoBehaviour::InvokeRepeating(std::string_view method, float delay, float period) {
    if (period <= 0.0f) {
        world().log().Warning("InvokeRepeating " + detail::LogSafe(method) +
                              ": the period must be above zero; invoking once");
        // The same value Invoke passes for a single call, so a period of 0 or -2 runs the handler
        // once after `delay`.
        period = -1.0f;
    }
    world().routines().Invoke(*this, method, delay, period);
}

void MonoBehaviour::CancelInvoke() {
    // The final true selects every pending call of this script, and the empty name is then only a
    // filler; the overload below passes false to match by name.
    world().routines().CancelInvoke(*this, {}, true);
}

void MonoBehaviour::CancelInvoke(std::string_view method) {
    world().routines().CancelInvoke(*this, method, false);
}

bool MonoBehaviour::IsInvoking() const {
    return world().routines().IsInvoking(*this, {}, true);
}

bool MonoBehaviour::IsInvoking(std::string_view method) const {
    return world().routines().IsInvoking(*this, method, false);
}

const MessageTable& MonoBehaviour::messages() const {
    return table_ != nullptr ? *table_ : kEmptyTable;
}

bool MonoBehaviour::CallMessage(std::string_view method, std::span<const std::any> args) {
    if (table_ == nullptr || destroyed())
        return false;
    return table_->Call(*this, method, args);
}

namespace detail {
void StartRoutineFromMessage(MonoBehaviour& target, Routine&& routine) {
    // The returned Coroutine is dropped, so a routine started by a message can be stopped through
    // StopAllCoroutines but not by its own handle.
    target.StartCoroutine(std::move(routine));
}
}  // namespace detail

}  // namespace sk

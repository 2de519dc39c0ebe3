#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <thread>

#include "platform/base/Log.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Text.h"

namespace sk {

// An on-screen copy of the game's log while enabled: each message on its own
// line, newest last. Only the newest `maxLines` lines are kept, so a chatty
// log cannot grow the label without end.
class LogListener : public MonoBehaviour {
public:
    Handle<Text> log;
    std::string output;
    std::string stack;  // the log carries no stack traces; stays empty
    std::size_t maxLines = 200;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::string& shownText() const { return shown_; }

private:
    void Receive(const std::string& message);
    void StopListening();

    int listener_ = 0;
    std::thread::id mainThread_;
    std::deque<std::string> lines_;
    std::string shown_;
};

}  // namespace sk

/*
 * Copies log messages into a label, handing those from other threads to the world's queue so that
 * the lines and the label change on the enabling thread.
 */
#include "core/diagnostics/LogListener.h"

#include "platform/engine/World.h"

namespace sk {

void LogListener::OnEnable() {
    // Drops an earlier registration first, so enabling twice cannot show each message twice.
    StopListening();
    mainThread_ = std::this_thread::get_id();
    Handle<LogListener> self(this);
    World* home = &world();
    // The log may call from other threads, even just after removal: the
    // listener holds no pointer to this component, only a checked handle.
    const std::thread::id mainThread = mainThread_;
    listener_ = world().log().AddListener([self, home, mainThread](const LogEntry& entry) {
        if (std::this_thread::get_id() == mainThread) {
            // A zero id means disabled, so a message that arrives late is dropped.
            if (auto* listener = self.Get(); listener != nullptr && listener->listener_ != 0)
                listener->Receive(entry.text);
            return;
        }
        // The text is copied because the posted function runs after this call has returned.
        home->Post([self, text = entry.text] {
            if (auto* listener = self.Get(); listener != nullptr && listener->listener_ != 0)
                listener->Receive(text);
        });
    });
}

void LogListener::OnDisable() {
    StopListening();
}

void LogListener::OnDestroy() {
    StopListening();
}

void LogListener::StopListening() {
    if (listener_ != 0) {
        world().log().RemoveListener(listener_);
        listener_ = 0;
    }
}

void LogListener::Receive(const std::string& message) {
    output = message;
    lines_.push_back(message);
    // A maxLines of 0 means no limit.
    while (maxLines > 0 && lines_.size() > maxLines)
        lines_.pop_front();
    shown_.clear();
    for (const auto& line : lines_) {
        shown_ += '\n';
        shown_ += line;
    }
    if (log)
        log->SetText(shown_);
}

}  // namespace sk

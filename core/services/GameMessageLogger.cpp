/*
 * Shows a message in a text field and clears it after a delay. The newest logger to wake becomes
 * the instance.
 */
#include "core/services/GameMessageLogger.h"

namespace sk {

WorldStatic<Handle<GameMessageLogger>> GameMessageLogger::instance;

void GameMessageLogger::DeclareMessages(MessageTable& t) {
    t.Add("ShowMessage", &GameMessageLogger::ShowMessage);
    t.Add("Clear", &GameMessageLogger::Clear);
}

void GameMessageLogger::Awake() {
    *instance = this;
}

void GameMessageLogger::ShowMessage(std::string text) {
    if (logTest)
        logTest->SetText(std::move(text));
    // Drops the pending clear: with messages at 0 s and 2 s, the text goes at 5 s, not 3 s.
    CancelInvoke("Clear");
    Invoke("Clear", kClearDelaySeconds);
}

void GameMessageLogger::Clear() {
    if (logTest)
        logTest->SetText({});
}

}  // namespace sk

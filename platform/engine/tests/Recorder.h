#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace sk::test {

// A script that writes "<label>.<Callback>" into a shared journal.
class Recorder : public MonoBehaviour {
public:
    static void DeclareMessages(MessageTable& t) {
        t.Add("Ping", &Recorder::Ping);
        t.Add("Add", &Recorder::Add);
        t.Add("Tick", &Recorder::Tick);
    }

    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    bool logFrames = true;
    int updates = 0;
    int fixedUpdates = 0;
    int ticks = 0;
    int total = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        ++fixedUpdates;
        if (logFrames)
            Note("FixedUpdate");
    }
    void Update() override {
        ++updates;
        if (logFrames)
            Note("Update");
    }
    void LateUpdate() override {
        if (logFrames)
            Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Ping() { Note("Ping"); }
    void Add(int amount) { total += amount; }
    void Tick() { ++ticks; }

    void Note(const std::string& what) {
        if (journal != nullptr)
            journal->push_back(label + "." + what);
    }
};

// Journals shared with scripts made before their fields can be set: Awake of a
// component added to an active object runs inside AddComponent.
inline std::vector<std::string>*& PendingJournal() {
    static std::vector<std::string>* journal = nullptr;
    return journal;
}

class EarlyRecorder : public Recorder {
public:
    EarlyRecorder() { journal = PendingJournal(); }
};

}  // namespace sk::test

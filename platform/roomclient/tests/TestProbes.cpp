/*
 * Turns what happens to networked objects into short text lines that tests can compare. Probe's
 * handlers and life-cycle methods, and CallbackProbe's room callbacks, all write to the Recorder
 * service of the world they live in, so each simulated client keeps its own ordered history.
 * ProbeBed prepares the worlds with the templates and the listener that produce these lines, and
 * offers shortcuts to spawn a probe and find it again. The line formats are a contract with the
 * tests, which match them literally.
 */
#include "platform/roomclient/tests/TestProbes.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/roomclient/NetworkTransformSync.h"

namespace sk::testing {

namespace {

// Puts commas between parts only: {"x", "y"} gives "x,y" and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        out += out.empty() ? p : "," + p;
    }
    return out;
}

// Lists the keys in the table's iteration order and leaves the values out, so a test sees which
// properties changed but not what they became.
std::string Keys(const ValueTable& table) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : table) {
        keys.push_back(key);
    }
    return Join(keys);
}

}  // namespace

std::vector<std::string> Recorder::With(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // Searching backwards from position 0 can match only at the very start of the line, which
        // makes this a prefix test that does not scan the rest.
        if (line.rfind(prefix, 0) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

// Needs the whole line to match, unlike With: after "Hit:12:1001" is recorded, Has("Hit") is still
// false.
bool Recorder::Has(std::string_view line) const {
    for (const std::string& l : lines) {
        if (l == line) {
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------ Probe

const RpcTable& Probe::Rpcs() {
    // Set is overloaded, so each entry needs a cast to say which method it means; a bare
    // &Probe::Set would be ambiguous. Both stay under one name, and delivery chooses between them
    // by argument type. The names here are what callers send, so they must match the strings used
    // in the tests.
    static const RpcTable table{
        Rpc("Note", &Probe::Note, RpcSender::Anyone),
        Rpc("OwnerCall", &Probe::OwnerCall, RpcSender::Owner),
        Rpc("MasterCall", &Probe::MasterCall, RpcSender::Master),
        Rpc("Hit", &Probe::Hit),
        Rpc("Set", static_cast<void (Probe::*)(int)>(&Probe::Set)),
        Rpc("Set", static_cast<void (Probe::*)(std::string)>(&Probe::Set)),
        Rpc("Names", &Probe::Names),
        Rpc("Team", &Probe::Team, RpcSender::Owner, RpcBuffering::LatestOnly),
        Rpc("Later", &Probe::Later),
        Rpc("Chain", &Probe::Chain),
    };
    return table;
}

Recorder& Probe::rec() {
    return world().Service<Recorder>();
}

// Shows who sent the call as well as its text: "hi" from actor 3 becomes "Note:hi@3".
void Probe::Note(std::string text, const RpcInfo& info) {
    rec().Add("Note:" + text + "@" + std::to_string(info.SenderActor()));
}

void Probe::OwnerCall(int n) {
    rec().Add("OwnerCall:" + std::to_string(n));
}

void Probe::MasterCall(int n) {
    rec().Add("MasterCall:" + std::to_string(n));
}

void Probe::Hit(float damage, int from) {
    // The cast drops the fraction so that 12.0 is written as "12"; std::to_string on the float
    // itself would give "12.000000".
    rec().Add("Hit:" + std::to_string(static_cast<int>(damage)) + ":" + std::to_string(from));
}

// The two overloads write different prefixes, SetInt and SetText, so a test can tell which one was
// chosen.
void Probe::Set(int value) {
    rec().Add("SetInt:" + std::to_string(value));
}

void Probe::Set(std::string value) {
    rec().Add("SetText:" + value);
}

void Probe::Names(std::vector<std::string> names) {
    rec().Add("Names:" + Join(names));
}

void Probe::Team(int team, const RpcInfo& info) {
    rec().Add("Team:" + std::to_string(team) + "@" + std::to_string(info.SenderActor()));
}

const RpcTable& TakeoverProbe::Rpcs() {
    // Holds no calls at all; the table exists only to declare an ownership mode for the object
    // this script sits on.
    static const RpcTable table{OwnershipMode::Takeover, {}};
    return table;
}

const RpcTable& RequestProbe::Rpcs() {
    static const RpcTable table{OwnershipMode::Request, {}};
    return table;
}

// Runs as a coroutine: the first line is recorded during delivery, the second after the wait.
// Taking n by value keeps a copy in the coroutine's frame, where a reference could outlive the
// argument it points to.
Routine Probe::Later(int n) {
    rec().Add("LaterStart:" + std::to_string(n));
    co_await NextFrame{};
    rec().Add("LaterEnd:" + std::to_string(n));
}

// Sends a further call from inside a handler. The own line is recorded before sending, so
// "Chain:3" comes ahead of any "Note:after-3" it causes here. Each client that runs Chain sends
// its own Note.
void Probe::Chain(int n) {
    rec().Add("Chain:" + std::to_string(n));
    networkView()->RPC("Note", RpcTarget::All, "after-" + std::to_string(n));
}

void Probe::Awake() {
    // Scripts of a networked copy wake only once its view knows its identity.
    NetworkView* view = networkView();
    // Writes the id and ownership as seen at wake-up, which lets a test check that the identity
    // was already assigned. Without a view the line reads "Awake:-1:theirs".
    rec().Add("Awake:" + std::to_string(view ? view->viewId() : -1) + ":" +
              (view && view->IsMine() ? "mine" : "theirs"));
}

void Probe::OnDestroy() {
    NetworkView* view = GetComponent<NetworkView>();
    rec().Add("Destroyed:" + std::to_string(view ? view->viewId() : -1));
}

// Records the view id, the creation data joined by commas, and the creator's actor number. The
// view is used without a null check, so the object must carry one.
void Probe::OnNetworkInstantiate(const RpcInfo& info) {
    std::string data;
    for (const Value& v : networkView()->instantiationData()) {
        data += (data.empty() ? "" : ",") + v.ToDebugString();
    }
    rec().Add("Spawn:" + std::to_string(networkView()->viewId()) + ":" + data + "@" +
              std::to_string(info.SenderActor()));
}

void Probe::OnSerializeView(ViewStream& stream, const RpcInfo& info) {
    (void)info;
    // Streaming is off unless a test switches it on. With the flag off a probe neither writes nor
    // reads, so it has to be set on both the sending and the receiving copy for State lines to
    // appear.
    if (!streams) {
        return;
    }
    // The writer raises its counter before each write, so successive records differ. The reader
    // expects that one int; if it is absent or of another kind, nothing is recorded.
    if (stream.IsWriting()) {
        stream.Write(++counter);
    } else if (auto n = stream.Read<int>()) {
        rec().Add("State:" + std::to_string(networkView()->viewId()) + ":" + std::to_string(*n));
    }
}

// ------------------------------------------------------------------ callbacks

Recorder& CallbackProbe::rec() {
    return world().Service<Recorder>();
}

void CallbackProbe::OnConnected() {
    rec().Add("OnConnected");
}
void CallbackProbe::OnConnectedToMaster() {
    rec().Add("OnConnectedToMaster");
}
void CallbackProbe::OnDisconnected(DisconnectCause cause) {
    rec().Add(std::string("OnDisconnected:") + DisconnectCauseName(cause));
}
void CallbackProbe::OnJoinedLobby() {
    rec().Add("OnJoinedLobby");
}
// Each room appears as name and player count, so a room "a" with two players is written as "a/2".
void CallbackProbe::OnRoomListUpdate(const std::vector<RoomInfo>& rooms) {
    std::vector<std::string> names;
    for (const RoomInfo& r : rooms) {
        names.push_back(r.name + "/" + std::to_string(r.playerCount));
    }
    rec().Add("OnRoomListUpdate:" + Join(names));
}
void CallbackProbe::OnCreatedRoom() {
    rec().Add("OnCreatedRoom");
}
// Only the code's name is recorded; the message text is ignored, so tests do not depend on its
// wording.
void CallbackProbe::OnCreateRoomFailed(FailureCode code, const std::string&) {
    rec().Add(std::string("OnCreateRoomFailed:") + FailureCodeName(code));
}
void CallbackProbe::OnJoinedRoom() {
    rec().Add("OnJoinedRoom");
}
void CallbackProbe::OnJoinRoomFailed(FailureCode code, const std::string&) {
    rec().Add(std::string("OnJoinRoomFailed:") + FailureCodeName(code));
}
void CallbackProbe::OnJoinRandomFailed(FailureCode code, const std::string&) {
    rec().Add(std::string("OnJoinRandomFailed:") + FailureCodeName(code));
}
void CallbackProbe::OnLeftRoom() {
    rec().Add("OnLeftRoom");
}
void CallbackProbe::OnPlayerEnteredRoom(const Player& player) {
    rec().Add("OnPlayerEnteredRoom:" + std::to_string(player.actorNumber));
}
void CallbackProbe::OnPlayerLeftRoom(const Player& player) {
    rec().Add("OnPlayerLeftRoom:" + std::to_string(player.actorNumber));
}
void CallbackProbe::OnMasterClientSwitched(const Player& newMaster) {
    rec().Add("OnMasterClientSwitched:" + std::to_string(newMaster.actorNumber));
}
void CallbackProbe::OnRoomPropertiesUpdate(const ValueTable& changed) {
    rec().Add("OnRoomPropertiesUpdate:" + Keys(changed));
}
void CallbackProbe::OnPlayerPropertiesUpdate(const Player& player, const ValueTable& changed) {
    rec().Add("OnPlayerPropertiesUpdate:" + std::to_string(player.actorNumber) + ":" +
              Keys(changed));
}
void CallbackProbe::OnOwnershipRequest(NetworkView& view, const Player& requester) {
    // Recorded before any transfer is started, so the request comes ahead of whatever lines the
    // transfer itself causes in this world.
    rec().Add("OnOwnershipRequest:" + std::to_string(view.viewId()) + ":" +
              std::to_string(requester.actorNumber));
    // With grantRequests off the request is only noted and ownership is left as it is.
    if (grantRequests) {
        view.TransferOwnership(requester);
    }
}
void CallbackProbe::OnOwnershipTransfered(NetworkView& view, std::int32_t previousOwner) {
    // The new owner is read from the view at the time of the callback, while the old one comes as
    // an argument: a change from actor 1 to 2 on view 1001 ends in "1001:1->2".
    rec().Add("OnOwnershipTransfered:" + std::to_string(view.viewId()) + ":" +
              std::to_string(previousOwner) + "->" + std::to_string(view.ownerActor()));
}
void CallbackProbe::OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender) {
    // std::to_string widens the byte to an int, so the code appears as a number and not as a
    // character.
    rec().Add("OnEvent:" + std::to_string(code) + ":" + payload.ToDebugString() + "@" +
              std::to_string(sender));
}
void CallbackProbe::OnRemoteInstantiate(NetworkView& view, const RpcInfo& info) {
    rec().Add("OnRemoteInstantiate:" + std::to_string(view.viewId()) + "@" +
              std::to_string(info.SenderActor()));
}

// ------------------------------------------------------------------ test bed

ProbeBed::ProbeBed(std::size_t worlds, LinkConditions conditions, float frameTime)
    : RoomTestBed(worlds, conditions, frameTime, &ProbeBed::PrepareProbes) {}

// Handed to the RoomTestBed constructor as the set-up step for a world. The template names are
// looked up as strings when spawning, so renaming one here means changing the tests and Spawn
// below too. Both ownership templates also carry a Probe, so their objects record lines like a
// plain one.
void ProbeBed::PrepareProbes(World& world) {
    GameObject& tmpl = world.templates().Create("Probe");
    tmpl.AddComponent<NetworkView>();
    tmpl.AddComponent<Probe>();
    GameObject& takeover = world.templates().Create("TakeoverProbe");
    takeover.AddComponent<NetworkView>();
    takeover.AddComponent<Probe>();
    takeover.AddComponent<TakeoverProbe>();
    GameObject& request = world.templates().Create("RequestProbe");
    request.AddComponent<NetworkView>();
    request.AddComponent<Probe>();
    request.AddComponent<RequestProbe>();
    GameObject& mover = world.templates().Create("Mover");
    mover.AddComponent<NetworkView>();
    mover.AddComponent<NetworkTransformSync>().smoothing = 5.0f;
    // Unlike the templates above, this is a live object, so room callbacks have a listener without
    // a test spawning anything. It is marked to stay through loads so that recording can go on.
    GameObject& listener = world.CreateGameObject("Listener");
    listener.AddComponent<CallbackProbe>();
    Object::DontDestroyOnLoad(listener);
}

Recorder& ProbeBed::rec(std::size_t i) {
    return world(i).Service<Recorder>();
}

// Fixes the template to "Probe" and moves the data along; the spawned probe reports that data in
// its Spawn line.
NetworkView* ProbeBed::Spawn(std::size_t i, ValueArray data) {
    return RoomTestBed::Spawn(i, "Probe", std::move(data));
}

// Finds the copy of a networked object in world i, so the same id can be checked on different
// clients. Returns null if that world has no such view, for example when testing that an object is
// gone.
Probe* ProbeBed::ProbeOf(std::size_t i, std::int32_t id) {
    NetworkView* view = View(i, id);
    return view == nullptr ? nullptr : view->GetComponent<Probe>();
}

}  // namespace sk::testing

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/LoopbackNetwork.h"
#include "platform/roomclient/NetworkBehaviour.h"
#include "platform/roomclient/NetworkView.h"
#include "platform/roomclient/RoomCallbacks.h"
#include "platform/roomclient/RoomClient.h"
#include "platform/roomclient/testing/RoomTestBed.h"

namespace sk::testing {

// What happened in one world, in order, as short text lines.
struct Recorder {
    explicit Recorder(World&) {}
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Lines that start with `prefix`, in order.
    std::vector<std::string> With(std::string_view prefix) const;
    bool Has(std::string_view line) const;
};

// A networked script with one call of each sender rule.
class Probe : public Networked<Probe> {
public:
    static const RpcTable& Rpcs();

    void Note(std::string text, const RpcInfo& info);
    void OwnerCall(int n);
    void MasterCall(int n);
    void Hit(float damage, int from);
    void Set(int value);
    void Set(std::string value);
    void Names(std::vector<std::string> names);
    // State resent on every change: buffered latest only.
    void Team(int team, const RpcInfo& info);
    Routine Later(int n);
    // Sends "Note" to All from inside a handler (nested sends keep their order).
    void Chain(int n);

    void Awake() override;
    void OnDestroy() override;
    void OnNetworkInstantiate(const RpcInfo& info) override;
    void OnSerializeView(ViewStream& stream, const RpcInfo& info) override;

    bool streams = false;
    int counter = 0;

private:
    Recorder& rec();
};

// Scripts that only declare how their object's ownership may change; the
// templates "TakeoverProbe" and "RequestProbe" carry one beside a Probe.
class TakeoverProbe : public Networked<TakeoverProbe> {
public:
    static const RpcTable& Rpcs();
};
class RequestProbe : public Networked<RequestProbe> {
public:
    static const RpcTable& Rpcs();
};

// Writes every room callback into the world's Recorder.
class CallbackProbe : public RoomCallbacks {
public:
    void OnConnected() override;
    void OnConnectedToMaster() override;
    void OnDisconnected(DisconnectCause cause) override;
    void OnJoinedLobby() override;
    void OnRoomListUpdate(const std::vector<RoomInfo>& rooms) override;
    void OnCreatedRoom() override;
    void OnCreateRoomFailed(FailureCode code, const std::string& message) override;
    void OnJoinedRoom() override;
    void OnJoinRoomFailed(FailureCode code, const std::string& message) override;
    void OnJoinRandomFailed(FailureCode code, const std::string& message) override;
    void OnLeftRoom() override;
    void OnPlayerEnteredRoom(const Player& player) override;
    void OnPlayerLeftRoom(const Player& player) override;
    void OnMasterClientSwitched(const Player& newMaster) override;
    void OnRoomPropertiesUpdate(const ValueTable& changed) override;
    void OnPlayerPropertiesUpdate(const Player& player, const ValueTable& changed) override;
    void OnOwnershipRequest(NetworkView& view, const Player& requester) override;
    void OnOwnershipTransfered(NetworkView& view, std::int32_t previousOwner) override;
    void OnEvent(std::uint8_t code, const Value& payload, std::int32_t sender) override;
    void OnRemoteInstantiate(NetworkView& view, const RpcInfo& info) override;

    // Answer ownership requests by handing the view over.
    bool grantRequests = false;

private:
    Recorder& rec();
};

// The room test bed with a Recorder, a CallbackProbe and the "Probe" and
// "Mover" templates in every world.
class ProbeBed : public RoomTestBed {
public:
    explicit ProbeBed(std::size_t worlds, LinkConditions conditions = {},
                      float frameTime = 1.0f / 30.0f);

    Recorder& rec(std::size_t i);
    // Client i spawns the Probe template; returns its main view.
    NetworkView* Spawn(std::size_t i, ValueArray data = {});
    Probe* ProbeOf(std::size_t i, std::int32_t id);

    static void PrepareProbes(World& world);
};

}  // namespace sk::testing

/*
 * Runs several room clients and one room service in a single process over a loopback network. The
 * constructor listens and prepares the worlds, and after that messages move only while Step runs.
 * Connect, Create and Join start a request and then step until it settles, so tests call them in
 * that order and read a plain bool.
 */
#include "platform/roomclient/testing/RoomTestBed.h"

#include "platform/engine/GameObject.h"

namespace sk::testing {

std::optional<std::string> TokenVerifier::Verify(std::string_view token) {
    // "tok:u0" yields "u0"; a bare "tok:" has length 4 and names no user, so it is refused.
    if (token.rfind("tok:", 0) == 0 && token.size() > 4) {
        return std::string(token.substr(4));
    }
    return std::nullopt;
}

RoomTestBed::RoomTestBed(std::size_t worlds, LinkConditions conditions, float frameTime,
                         Prepare prepare)
    : network(std::make_shared<LoopbackNetwork>(11, conditions)),
      service(RoomServiceConfig{}, std::make_shared<TokenVerifier>(), &serviceLog),
      harness(worlds, frameTime),
      prepare_(std::move(prepare)) {
    network->Listen("room");
    for (std::size_t i = 0; i < harness.size(); ++i) {
        PrepareWorld(harness.world(i));
    }
}

void RoomTestBed::PrepareWorld(World& world) {
    World::Scope scope(world);
    // Set before prepare_ runs, so that prepare_ finds a client already pointed at the room.
    world.Service<RoomClient>().UseTransport(network, "room");
    if (prepare_) {
        prepare_(world);
    }
}

std::size_t RoomTestBed::AddWorld() {
    PrepareWorld(harness.AddWorld());
    return harness.size() - 1;
}

RoomClient& RoomTestBed::client(std::size_t i) {
    return harness.world(i).Service<RoomClient>();
}

void RoomTestBed::Step(int frames) {
    for (int f = 0; f < frames; ++f) {
        harness.StepFrames(1);
        network->Step(harness.frameTime());
        now += harness.frameTime();
        service.AcceptFrom(*network);
        service.Update(now);
        // Zero time keeps the network's clock at one frame per round, in step with now.
        network->Step(0);
    }
}

bool RoomTestBed::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        if (done()) {
            return true;
        }
        Step();
    }
    // The last frame may have met the condition, so it is tested once more: 300 frames allow 301
    // tests.
    return done();
}

bool RoomTestBed::Connect(std::size_t i) {
    RoomClient& c = client(i);
    c.SetNickName("n" + std::to_string(i));
    if (!c.Connect("v1", "tok:u" + std::to_string(i))) {
        return false;
    }
    // Only success ends this wait early; a refused login uses up all the frames and then gives
    // false.
    return StepUntil([&] { return c.state() == ClientState::ConnectedToMaster; });
}

bool RoomTestBed::ConnectAll() {
    for (std::size_t i = 0; i < size(); ++i) {
        if (!Connect(i)) {
            return false;
        }
    }
    return true;
}

bool RoomTestBed::Create(std::size_t i, const std::string& name, RoomOptions options) {
    RoomClient& c = client(i);
    if (!c.CreateRoom(name, std::move(options))) {
        return false;
    }
    // Leaving Joining ends the wait on success and on refusal alike; InRoom tells the two apart. A
    // timeout gives false as well.
    return StepUntil([&] { return c.state() != ClientState::Joining; }) && c.InRoom();
}

bool RoomTestBed::Join(std::size_t i, const std::string& name, const std::string& password) {
    RoomClient& c = client(i);
    if (!c.JoinRoom(name, password)) {
        return false;
    }
    return StepUntil([&] { return c.state() != ClientState::Joining; }) && c.InRoom();
}

NetworkView* RoomTestBed::Spawn(std::size_t i, const std::string& templateName, ValueArray data) {
    World::Scope scope(world(i));
    GameObject* object = client(i).Instantiate(templateName, Vector3(1, 2, 3), Quaternion::identity,
                                               0, std::move(data));
    // Only world i has the object at this point; the others need further Steps before EveryoneHas
    // can be true.
    return object == nullptr ? nullptr : object->GetComponent<NetworkView>();
}

NetworkView* RoomTestBed::View(std::size_t i, std::int32_t id) {
    return client(i).FindView(id);
}

bool RoomTestBed::EveryoneHas(std::int32_t id) {
    for (std::size_t i = 0; i < size(); ++i) {
        if (View(i, id) == nullptr) {
            return false;
        }
    }
    return true;
}

}  // namespace sk::testing

#include "vehicles/bodyguards/testing/GuardBed.h"

#include "content/bots/BotTemplates.h"
#include "content/catalogue/CatalogueContent.h"
#include "content/creatures/CreatureTemplates.h"
#include "platform/roomclient/NetworkView.h"

namespace sk::testing {

GuardBed::GuardBed(std::size_t worlds, int streamRate) : MatchBed(worlds, streamRate) {
    for (std::size_t i = 0; i < worlds; ++i)
        PrepareWorld(i);
    Step(2);  // the catalogues start
}

void GuardBed::PrepareWorld(std::size_t i) {
    // Before the catalogue, which would otherwise stub the templates it finds missing.
    CreatureTemplates::AddTo(world(i).templates());
    BotTemplates::AddTo(world(i).templates());
    On(i, [] { CatalogueContent::CreateDataModel(); });
}

std::int32_t GuardBed::Call(std::size_t i, const std::string& itemId) {
    On(i, [&] { Ours(i)->SpawnBodyguard(itemId); });
    Bodyguard* guard = Ours(i)->GetBodyguard();
    if (guard == nullptr)
        return 0;
    const std::int32_t id = guard->GetViewId();
    return StepUntil([&] { return EveryoneHasGuard(id); }) ? id : 0;
}

Bodyguard* GuardBed::Guard(std::size_t w, std::int32_t viewId) {
    NetworkView* view = client(w).FindView(viewId);
    return view != nullptr ? view->GetComponent<Bodyguard>() : nullptr;
}

bool GuardBed::EveryoneHasGuard(std::int32_t viewId) {
    for (std::size_t i = 0; i < size(); ++i) {
        if (!client(i).InRoom())
            continue;
        Bodyguard* guard = Guard(i, viewId);
        if (guard == nullptr || !guard->started())
            return false;
    }
    return true;
}

bool GuardBed::NobodyHasGuard(std::int32_t viewId) {
    for (std::size_t i = 0; i < size(); ++i) {
        if (client(i).InRoom() && Guard(i, viewId) != nullptr)
            return false;
    }
    return true;
}

bool GuardBed::Place(std::size_t of, Vector3 at) {
    On(of, [&] { Ours(of)->transform().SetPosition(at); });
    return StepUntil(
        [&] {
            for (std::size_t i = 0; i < size(); ++i) {
                if (!client(i).InRoom())
                    continue;
                const Vector3 p = CopyOf(i, of)->transform().position();
                if (Vector3::Distance({p.x, 0, p.z}, {at.x, 0, at.z}) > 0.1f)
                    return false;
            }
            return true;
        },
        120);
}

}  // namespace sk::testing

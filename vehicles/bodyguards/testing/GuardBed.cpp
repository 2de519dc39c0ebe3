#include "vehicles/bodyguards/testing/GuardBed.h"

#include "content/catalogue/CatalogueContent.h"
#include "content/creatures/CreatureTemplates.h"

namespace sk::testing {

GuardBed::GuardBed(std::size_t worlds, int streamRate) : BotBed(worlds, streamRate, false) {
    for (std::size_t i = 0; i < worlds; ++i)
        PrepareWorld(i);
    Step(2);  // the catalogues start
}

void GuardBed::PrepareWorld(std::size_t i) {
    // Before the catalogue, which would otherwise stub the templates it finds
    // missing (the bot bed has added the bots' already).
    CreatureTemplates::AddTo(world(i).templates());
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

}  // namespace sk::testing

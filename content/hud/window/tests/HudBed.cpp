/*
 * Fills each world of a match bed with the stores and managers that the final tables pay into, and
 * reads the results back for the tests. The constructor registers the shared scene parts and
 * templates before it creates objects world by world. Table rows are copied into plain strings, so
 * tests can compare them across worlds by value.
 */
#include "content/hud/window/tests/HudBed.h"

#include "content/catalogue/CatalogueContent.h"
#include "content/controls/PlayerViewScene.h"
#include "content/weapons/WeaponTemplates.h"
#include "core/catalogue/DataModel.h"
#include "core/catalogue/LocalStore.h"
#include "core/session/PlayerDataManager.h"
#include "core/session/StorageController.h"
#include "hud/finaltables/TeamPlayerRowFinal.h"
#include "platform/engine/Engine.h"

namespace sk::testing {

HudBed::HudBed(std::size_t worlds, bool armed) : MatchBed(worlds) {
    // The touch controls after the match objects, as the game adds them.
    PlayerViewScene::RegisterMapPart();
    // The catalogue holds the guns' damage; it finds the weapon templates
    // when they are registered before it.
    if (armed)
        WeaponTemplates::RegisterAll();
    for (std::size_t i = 0; i < worlds; ++i) {
        On(i, [&, i] {
            // Lives until the end of the lambda, so it covers every object created for this world.
            World::BuildScope build(world(i));
            if (armed)
                CatalogueContent::CreateDataModel();
            LocalStore& store = CatalogueContent::CreateLocalStore();
            store.userId = "u" + std::to_string(i);
            GameObject::Create(PlayerDataManager::kObjectName).AddComponent<PlayerDataManager>();
            GameObject::Create(StorageController::kObjectName).AddComponent<StorageController>();
        });
    }
    Step();
}

// Returns a reference without a check, so the window must exist by then; the tests ask for it
// after StartMatch.
GameWindow& HudBed::window(std::size_t i) {
    return *GameWindow::instance.Get(world(i)).Get();
}

int HudBed::Coins(std::size_t i) {
    return LocalStore::balance.Get(world(i));
}

int HudBed::Experience(std::size_t i) {
    int xp = 0;
    // GetLocalXp takes no world, unlike the balance above, so On has to select it.
    On(i, [&] { xp = DataModel::GetLocalXp(); });
    return xp;
}

namespace {

HudBed::Row RowOf(const TeamPlayerRowFinal& row) {
    // A missing label reads "?", which fails a comparison visibly and avoids a null dereference.
    auto text = [](const Handle<Text>& t) { return t ? t->text() : std::string("?"); };
    HudBed::Row out;
    const Transform* parent = row.transform().parent();
    // Fallback for a shallow tree: the parent's name, or nothing for a row without a parent.
    out.column = parent != nullptr ? parent->gameObject().name() : "";
    // The column is named by its scroll view, two levels up.
    if (parent != nullptr && parent->parent() != nullptr && parent->parent()->parent() != nullptr)
        out.column = parent->parent()->parent()->gameObject().name();
    out.name = text(row.playerName);
    out.kills = text(row.kills);
    out.assists = text(row.killAssists);
    out.deaths = text(row.deaths);
    out.score = text(row.score);
    out.highlighted = row.playerName && row.playerName->fontStyle() == FontStyle::Bold;
    return out;
}

}  // namespace

// Skips dead handles and objects without a row component, so the result can be shorter than the
// input.
std::vector<HudBed::Row> HudBed::RowsOf(const std::vector<Handle<GameObject>>& rows) {
    std::vector<Row> out;
    for (const Handle<GameObject>& object : rows) {
        if (const GameObject* go = object.Get()) {
            if (const auto* row = go->GetComponent<TeamPlayerRowFinal>())
                out.push_back(RowOf(*row));
        }
    }
    return out;
}

// For tables read through their container. Rows come in child order, so the first is the top
// child.
std::vector<HudBed::Row> HudBed::RowsUnder(Transform& content) {
    std::vector<Row> out;
    for (Transform* child : content.children()) {
        if (!child->gameObject().activeSelf())
            continue;
        if (const auto* row = child->gameObject().GetComponent<TeamPlayerRowFinal>())
            out.push_back(RowOf(*row));
    }
    return out;
}

}  // namespace sk::testing

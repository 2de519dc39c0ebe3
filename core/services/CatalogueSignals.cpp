/*
 * Keeps one signal hub per world, fetched through the world's services.
 */
#include "core/services/CatalogueSignals.h"

#include "platform/engine/World.h"

namespace sk {

CatalogueSignals::CatalogueSignals(World&) {}

CatalogueSignals& CatalogueSignals::Of(World& world) {
    return world.Service<CatalogueSignals>();
}

void CatalogueSignals::ReportBuilt() {
    // Set before the event is raised, so a handler that reads built() already sees true.
    built_ = true;
    TemplatesLoaded.Invoke();
}

}  // namespace sk

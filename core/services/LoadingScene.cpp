/*
 * Awake subscribes to the catalogue's progress and completion events. Progress only rewrites a
 * text, while completion shows the menu canvas and destroys this object, whose OnDestroy then
 * drops both subscriptions.
 */
#include "core/services/LoadingScene.h"

#include "core/services/CatalogueSignals.h"
#include "platform/base/Format.h"
#include "platform/engine/Object.h"

namespace sk {

void LoadingScene::Awake() {
    CatalogueSignals& catalogue = CatalogueSignals::Of(world());
    if (!catalogue.HasLiveInstance() && myWindow)
        myWindow->SetActive(true);
    loadedToken_ = catalogue.TemplatesLoaded.Subscribe(*this, [this] { OnTemplatesLoaded(); });
    progressToken_ =
        catalogue.LoagingProgress.Subscribe(*this, [this](int p) { OnLoadingProgress(p); });
    // The build raises its event once; a window that came later would wait forever.
    if (catalogue.built())
        OnTemplatesLoaded();
}

void LoadingScene::OnDestroy() {
    CatalogueSignals& catalogue = CatalogueSignals::Of(world());
    catalogue.TemplatesLoaded.Unsubscribe(loadedToken_);
    catalogue.LoagingProgress.Unsubscribe(progressToken_);
}

void LoadingScene::OnLoadingProgress(int percent) {
    if (persent)
        persent->SetText(Format::String("{0}%", percent));
}

void LoadingScene::OnTemplatesLoaded() {
    // Awake's direct call can be followed by the event itself, so the flag lets the menu be shown
    // and the destruction requested only once.
    if (finished_)
        return;
    finished_ = true;
    if (menuSceneCanvas)
        menuSceneCanvas->SetActive(true);
    Object::Destroy(&gameObject());
}

}  // namespace sk

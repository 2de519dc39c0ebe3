/*
 * Equips a character for the sandbox: it tags the object, hangs a pivot and a hidden line under
 * its transform, and adds the manager last, when both parts exist to be handed to it.
 */
#include "content/sandbox/SandboxCharacterParts.h"

#include "platform/engine/GameObject.h"
#include "platform/media/LineRenderer.h"
#include "sandbox/building/InventoryConnectionLine.h"
#include "sandbox/building/PlayerInventaryManager.h"

namespace sk {

void SandboxCharacterParts::AddTo(GameObject& character) {
    // Trigger zones of the sandbox props know players by this tag.
    character.SetTag("Player");
    Transform& root = character.transform();

    GameObject& pivot = GameObject::Create(kItemPivot);
    pivot.transform().SetParent(&root, false);
    // A local position, so the point turns with the character: 1.4 up and 2.5 along its own z
    // axis.
    pivot.transform().SetLocalPosition(Vector3(0, 1.4f, 2.5f));

    GameObject& lineObject = GameObject::Create(kConnectionLine);
    lineObject.transform().SetParent(&root, false);
    LineRenderer& renderer = lineObject.AddComponent<LineRenderer>();
    // Two points make one straight segment, whose opacity falls from 0.9 at the start to 0.4 at
    // the end.
    renderer.SetPositionCount(2);
    renderer.SetStartWidth(0.03f);
    renderer.SetEndWidth(0.03f);
    renderer.SetStartColor(Color(0.3f, 0.85f, 1.0f, 0.9f));
    renderer.SetEndColor(Color(0.3f, 0.85f, 1.0f, 0.4f));
    InventoryConnectionLine& line = lineObject.AddComponent<InventoryConnectionLine>();
    line.lineRenderer = &renderer;
    lineObject.SetActive(false);

    PlayerInventaryManager& manager = character.AddComponent<PlayerInventaryManager>();
    manager.itemPivotContainer = &pivot.transform();
    manager.connectionLine = &line;
}

}  // namespace sk

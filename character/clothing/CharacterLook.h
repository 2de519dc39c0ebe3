#pragma once

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "platform/media/Material.h"
#include "platform/media/Texture2D.h"

namespace sk {

class PlayerClothingManager;

// Data of the character templates, read by the shop and the dressing code;
// none of them behaves on its own.

// A character's skin: its texture, what it may wear and its body's shape.
class Skin : public MonoBehaviour {
public:
    enum class MeshType { Ball = 0, Cube = 1, Disk = 2, Mesh = 3 };

    std::shared_ptr<Texture2D> texture;
    bool canWearEyes = true;
    bool canWearSmile = true;
    bool canWearHat = true;
    MeshType meshType = MeshType::Mesh;
    Handle<GameObject> MeshSkin;
};

// Marks the playable character's object.
class P_Player : public MonoBehaviour {};

// Marks a character whose renderers have been on screen.
class PlayerBecameVisible : public MonoBehaviour {};

// The grey stand-in of a character (placement previews): where its hat and
// shoes go and its material.
class PlayerGhost : public MonoBehaviour {
public:
    Handle<Transform> hatPivot;
    Handle<Transform> leftShoesPivot;
    Handle<Transform> rightShoesPivot;
    std::shared_ptr<Material> grayMat;
    Handle<PlayerClothingManager> clothingManager;
};

}  // namespace sk

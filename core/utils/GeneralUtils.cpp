/*
 * Walks scene hierarchies, converts colours to and from hex text, and copies components by
 * run-time type. The copying rests on a process-wide table: registration stores one function per
 * type, and a copy looks up the type the object really has. Hex text that cannot be read and
 * unknown types are logged and answered with a fallback value, not an exception.
 */
#include "core/utils/GeneralUtils.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"

namespace sk {

namespace {

// Type copiers are code, not state of a world: one table for the process.
struct CopierTable {
    // Held for every lookup and insert in copiers.
    std::mutex mutex;
    std::map<std::type_index, Component& (*)(const Component&, GameObject&)> copiers;
};

CopierTable& Copiers() {
    static CopierTable table;
    return table;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // No digit has a negative value, so callers can test for it with >= 0.
    return -1;
}

}  // namespace

void GeneralUtils::SetLayerRecursively(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (int i = 0; i < object.childObjectCount(); ++i)
        SetLayerRecursively(object.childObject(i), layer);
}

void GeneralUtils::DestroyChildren(Transform& parent) {
    // Collected first: the child list is not walked while destroying.
    std::vector<Handle<GameObject>> children;
    children.reserve(parent.children().size());
    for (Transform* child : parent.children())
        children.emplace_back(&child->gameObject());
    for (auto& child : children) {
        // A handle turns false once its object is gone, so a child that vanished since the
        // collecting is skipped.
        if (child)
            Object::Destroy(child.Get());
    }
}

std::string GeneralUtils::ColorToHex(Color32 color) {
    // Six digits and the closing zero need seven characters.
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", color.r, color.g, color.b);
    return text;
}

Color GeneralUtils::HexToColor(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#')
        hex.remove_prefix(1);
    int bytes[3] = {0, 0, 0};
    // With fewer than six characters the loop never runs, so hex is not read past its end.
    bool ok = hex.size() >= 6;
    for (int i = 0; ok && i < 3; ++i) {
        const int hi = HexDigit(hex[2 * i]);
        const int lo = HexDigit(hex[2 * i + 1]);
        ok = hi >= 0 && lo >= 0;
        // "80" gives 8 * 16 + 0 = 128. After a bad digit the value is meaningless, but ok is false
        // and it is never used.
        bytes[i] = hi * 16 + lo;
    }
    if (!ok) {
        Debug::LogWarning("HexToColor: not a colour: \"" + std::string(hex.substr(0, 16)) + "\"");
        return Color::white;
    }
    return Color(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, 1.0f);
}

void GeneralUtils::RegisterCopier(std::type_index type, Copier copier) {
    auto& table = Copiers();
    std::lock_guard lock(table.mutex);
    // emplace keeps an existing entry, so a repeated registration changes nothing.
    table.copiers.emplace(type, copier);
}

Component* GeneralUtils::CopyComponentOfType(const Component& original, GameObject& destination) {
    Copier copier = nullptr;
    {
        auto& table = Copiers();
        std::lock_guard lock(table.mutex);
        // typeid on a reference to a polymorphic object gives its run-time type, not the declared
        // one.
        auto it = table.copiers.find(std::type_index(typeid(original)));
        if (it != table.copiers.end())
            copier = it->second;
    }
    if (copier == nullptr) {
        Debug::LogError(std::string("CopyComponent: no field copy known for ") +
                        typeid(original).name());
        return nullptr;
    }
    // Called after the lock is released, so adding the component does not hold up other users of
    // the table.
    return &copier(original, destination);
}

}  // namespace sk

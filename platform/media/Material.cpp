/*
 * Stores a material's properties in one list per value type, searched linearly by name. Setters go
 * through Put or Slot, which update an entry or append it, so a name occurs at most once in each
 * list. Getters go through Find and fall back to a default without adding anything. The lists are
 * independent, so one name may hold both a float and a colour.
 */
#include "platform/media/Material.h"

#include <algorithm>

#include "platform/base/Mathf.h"

namespace sk {

Material::Material(std::string shader) : shader_(std::move(shader)) {
    // Both entries exist from the start, so HasProperty reports them on a new material even though
    // the main texture slot is still empty.
    Put(colors_, kColor, Color::white);
    Put(textures_, kMainTex, TextureSlot{});
}

// The pointer leads into the vector, so it is good only until an entry is added to that list.
template <class T>
T* Material::Find(std::vector<Named<T>>& list, std::string_view name) {
    for (auto& entry : list) {
        if (entry.name == name)
            return &entry.value;
    }
    return nullptr;
}

template <class T>
const T* Material::Find(const std::vector<Named<T>>& list, std::string_view name) {
    for (const auto& entry : list) {
        if (entry.name == name)
            return &entry.value;
    }
    return nullptr;
}

template <class T>
void Material::Put(std::vector<Named<T>>& list, std::string_view name, T value) {
    if (T* existing = Find(list, name)) {
        *existing = std::move(value);
        return;
    }
    // The name is copied into a string, so the caller's view need not outlive the call.
    list.push_back(Named<T>{std::string(name), std::move(value)});
}

// Creates the slot on first use, which lets texture, offset and scale be set in any order without
// resetting one another. Use the reference at once: adding another slot may move it.
Material::TextureSlot& Material::Slot(std::string_view name) {
    if (TextureSlot* slot = Find(textures_, name))
        return *slot;
    textures_.push_back(Named<TextureSlot>{std::string(name), TextureSlot{}});
    return textures_.back().value;
}

bool Material::HasProperty(std::string_view name) const {
    // A texture slot counts even when it holds no texture, for example after only its offset was
    // set.
    return Find(colors_, name) || Find(floats_, name) || Find(vectors_, name) ||
           Find(textures_, name);
}

void Material::SetColor(std::string_view name, const Color& color) {
    Put(colors_, name, color);
}
Color Material::GetColor(std::string_view name) const {
    const Color* c = Find(colors_, name);
    return c ? *c : Color::clear;
}
void Material::SetFloat(std::string_view name, float value) {
    Put(floats_, name, value);
}
float Material::GetFloat(std::string_view name) const {
    const float* f = Find(floats_, name);
    return f ? *f : 0.0f;
}
void Material::SetVector(std::string_view name, const Vector4& value) {
    Put(vectors_, name, value);
}
Vector4 Material::GetVector(std::string_view name) const {
    const Vector4* v = Find(vectors_, name);
    return v ? *v : Vector4::zero;
}
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    Slot(name).texture = std::move(texture);
}
std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    const TextureSlot* slot = Find(textures_, name);
    return slot ? slot->texture : nullptr;
}
void Material::SetTextureOffset(std::string_view name, Vector2 offset) {
    Slot(name).offset = offset;
}
Vector2 Material::GetTextureOffset(std::string_view name) const {
    const TextureSlot* slot = Find(textures_, name);
    return slot ? slot->offset : Vector2::zero;
}
void Material::SetTextureScale(std::string_view name, Vector2 scale) {
    Slot(name).scale = scale;
}
Vector2 Material::GetTextureScale(std::string_view name) const {
    const TextureSlot* slot = Find(textures_, name);
    return slot ? slot->scale : Vector2::one;
}

std::vector<std::string> Material::GetTexturePropertyNames() const {
    std::vector<std::string> out;
    // Lists slots in the order they were first added, including those with a null texture.
    for (const auto& t : textures_)
        out.push_back(t.name);
    return out;
}

void Material::EnableKeyword(std::string_view keyword) {
    // The check keeps the keywords free of duplicates.
    if (!IsKeywordEnabled(keyword))
        keywords_.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    std::erase_if(keywords_, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// Writes into this material's existing lists, so properties that neither a nor b has keep their
// values. Each mix is computed before Put stores it, so a or b may be this material itself.
void Material::Lerp(const Material& a, const Material& b, float t) {
    t = Mathf::Clamp01(t);
    // Generic over the value type, so colours, floats and vectors share one set of rules and
    // differ only in the mix function.
    auto blend = [&](auto& mine, const auto& fromA, const auto& fromB, auto mix) {
        for (const auto& ea : fromA) {
            const auto* vb = Find(fromB, ea.name);
            // A float of 2 in a and 6 in b gives 3 at t = 0.25; without a partner in b it stays 2
            // whatever t is.
            Put(mine, ea.name, vb ? mix(ea.value, *vb) : ea.value);
        }
        for (const auto& eb : fromB) {
            // Names found in a were handled by the first loop; writing them again here would
            // replace the blend with b's value.
            if (Find(fromA, eb.name) == nullptr)
                Put(mine, eb.name, eb.value);
        }
    };
    blend(colors_, a.colors_, b.colors_,
          [t](const Color& x, const Color& y) { return Color::Lerp(x, y, t); });
    blend(floats_, a.floats_, b.floats_, [t](float x, float y) { return x + (y - x) * t; });
    blend(vectors_, a.vectors_, b.vectors_,
          [t](const Vector4& x, const Vector4& y) { return Vector4::Lerp(x, y, t); });
}

// Replaces whole lists, so properties missing from the other material disappear here, unlike in
// Lerp. Textures are shared through their pointers, not duplicated. A new property list must be
// added here too.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    renderQueue_ = other.renderQueue_;
    colors_ = other.colors_;
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
}

}  // namespace sk

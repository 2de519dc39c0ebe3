#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Vector2.h"
#include "platform/base/Vector4.h"
#include "platform/media/Texture2D.h"

namespace sk {

// Surface settings as named properties: colours, floats, vectors and textures
// (each texture with its offset and scale). Materials are shared through
// std::shared_ptr; a renderer's `material()` makes its own copy (see Renderer).
class Material {
public:
    static constexpr std::string_view kMainTex = "_MainTex";
    static constexpr std::string_view kColor = "_Color";

    explicit Material(std::string shader = "Standard");
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // "_Color" and the "_MainTex" texture, offset and scale.
    Color color() const { return GetColor(kColor); }
    void SetColor(const Color& color) { SetColor(kColor, color); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) {
        SetTexture(kMainTex, std::move(texture));
    }
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTex, offset); }
    Vector2 mainTextureScale() const { return GetTextureScale(kMainTex); }
    void SetMainTextureScale(Vector2 scale) { SetTextureScale(kMainTex, scale); }

    bool HasProperty(std::string_view name) const;
    // Missing properties read as clear, 0, zero, no texture, offset 0, scale 1.
    void SetColor(std::string_view name, const Color& color);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetVector(std::string_view name, const Vector4& value);
    Vector4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureScale(std::string_view name, Vector2 scale);
    Vector2 GetTextureScale(std::string_view name) const;
    std::vector<std::string> GetTexturePropertyNames() const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // Colours, floats and vectors between a and b at t (clamped to [0, 1]);
    // properties only one side has take that side's value. Textures are kept.
    void Lerp(const Material& a, const Material& b, float t);
    // Every property of `other`; the name and shader stay.
    void CopyPropertiesFromMaterial(const Material& other);

private:
    struct TextureSlot {
        std::shared_ptr<Texture2D> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    template <class T>
    struct Named {
        std::string name;
        T value;
    };
    template <class T>
    static T* Find(std::vector<Named<T>>& list, std::string_view name);
    template <class T>
    static const T* Find(const std::vector<Named<T>>& list, std::string_view name);
    template <class T>
    static void Put(std::vector<Named<T>>& list, std::string_view name, T value);
    TextureSlot& Slot(std::string_view name);

    std::string name_;
    std::string shader_;
    int renderQueue_ = 2000;
    std::vector<Named<Color>> colors_;
    std::vector<Named<float>> floats_;
    std::vector<Named<Vector4>> vectors_;
    std::vector<Named<TextureSlot>> textures_;
    std::vector<std::string> keywords_;
};

}  // namespace sk

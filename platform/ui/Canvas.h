#pragma once

#include <string>

#include "platform/base/Vector2.h"
#include "platform/engine/Behaviour.h"

namespace sk {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize follows the screen: weighing width against height,
// or so that the whole reference resolution fits (the canvas grows along the
// screen's longer side, and nothing laid out in the reference falls off).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

// The root of a widget tree. A root screen-space canvas covers the screen: its
// rectangle is the screen size divided by the scale factor and its world units
// are screen pixels, so the corners of every widget under it are screen points.
// With ScaleWithScreenSize the scale factor follows the screen against the
// reference resolution (matching width, height or a blend of the two).
class Canvas : public Behaviour {
public:
    // A new root object with a rectangle and a canvas.
    static Canvas& Create(std::string name = "Canvas");

    void Awake() override;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A nested canvas with its own sorting order.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    float scaleFactor() const;
    // Used with ConstantPixelSize; values not above 0 are refused.
    void SetScaleFactor(float value);
    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 value);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float value);
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode) { screenMatchMode_ = mode; }

    bool isRootCanvas() const;
    // The canvas highest up the hierarchy (itself for a root).
    Canvas& rootCanvas();
    // The order used for pointer routing: its own when root or overriding, else its root's.
    int effectiveSortingOrder();
    RectTransform* rectTransform() const;

    // Fits a root screen-space canvas to a screen of the given pixels.
    void FitScreen(int width, int height);
    // The scale factor the canvas would use on a screen of the given pixels.
    float ScaleFactorFor(int width, int height) const;

    // Fits every root canvas of the current world to its screen and runs the
    // layouts now (they also run every frame).
    static void ForceUpdateCanvases();

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float appliedScale_ = 1.0f;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800.0f, 600.0f};
    float match_ = 0.0f;
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
};

}  // namespace sk

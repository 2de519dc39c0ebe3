#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace sk {

class RectTransform;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its own rectangle to its content: the layout group on the same object,
// or the text or image it carries. Scroll lists put one on their content.
class ContentSizeFitter : public MonoBehaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout();
    RectTransform* rectTransform() const;
};

}  // namespace sk

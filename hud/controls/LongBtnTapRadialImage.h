#pragma once

#include "hud/controls/ILongTapProgressListener.h"
#include "platform/engine/Handle.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/Image.h"

namespace sk {

// A long press shown as the fill of a radial image.
class LongBtnTapRadialImage : public MonoBehaviour, public ILongTapProgressListener {
public:
    Handle<Image> img;

    void Start() override;
    void SetProgress(float progress) override;
};

}  // namespace sk

#pragma once

namespace sk {

// Shows how far a long press has come (0 to about 1).
class ILongTapProgressListener {
public:
    virtual ~ILongTapProgressListener() = default;
    virtual void SetProgress(float progress) = 0;
};

}  // namespace sk

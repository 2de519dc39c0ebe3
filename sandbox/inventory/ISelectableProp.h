#pragma once

namespace sk {

// What a held-prop manager tells the prop it picks up and lets go; the
// argument is the selecting manager's view id (its character's).
class ISelectableProp {
public:
    virtual ~ISelectableProp() = default;
    virtual void OnSelectedBy(int selectorViewId) = 0;
    virtual void OnDeselectedBy(int selectorViewId) = 0;
};

}  // namespace sk

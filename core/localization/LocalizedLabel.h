#pragma once

#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"

namespace sk {

class Text;

// Fills the text label on its object from a dictionary key when it starts.
class LocalizedLabel : public MonoBehaviour {
public:
    std::string localizationKey;  // empty: the label keeps its text
    bool saveMyFont = false;      // keep the label's own font

    void Start() override;
    // Shows the key's text in the language font (whatever saveMyFont says).
    void SetKey(std::string_view key);

private:
    Text* label() const;
};

}  // namespace sk

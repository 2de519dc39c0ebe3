#pragma once

#include <string>

#include "platform/device/DeviceInfo.h"
#include "platform/engine/MonoBehaviour.h"

namespace sk {

// A label that carries its own texts in six languages and shows the one of the
// device's system language when it starts (English when that one is empty).
// It ignores the dictionaries' language choice.
class LocalizedLabel2 : public MonoBehaviour {
public:
    std::string englishText;
    std::string russianText;
    std::string spanishText;
    std::string portugueseText;
    std::string frenchText;
    std::string germanText;
    bool saveMyFont = false;

    void Start() override;
    // The text shown on a device with this system language.
    const std::string& TextFor(SystemLanguage language) const;
};

}  // namespace sk

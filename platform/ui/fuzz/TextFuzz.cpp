// Player text reaches the widgets from chat, names and signs: markup parsing
// and input rules must take any bytes without crashing and keep their promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/InputRules.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Utf8.h"

namespace {

// Aborts by itself instead of using assert, so the checks also hold in builds with NDEBUG, and the
// fuzzer records the input as a crash.
void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte picks the rules; the rest is the text.
    const std::uint8_t selector = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    // The runs put together must equal the stripped text, so Parse and Strip have to agree on what
    // counts as markup.
    std::string joined;
    for (const auto& run : sk::RichText::Parse(text)) {
        joined += run.text;
        if (run.size) {
            Check(*run.size >= sk::RichText::kMinSize && *run.size <= sk::RichText::kMaxSize);
        }
    }
    const std::string plain = sk::RichText::Strip(text);
    Check(joined == plain);
    Check(plain.size() <= text.size());

    sk::InputRules rules;
    // One byte is split into three settings: 137 gives content type 7, line type 1 and limit 4.
    // Limits run from 0 to 8, and 0 skips the length check below.
    rules.contentType = static_cast<sk::InputContentType>(selector % 10);
    rules.lineType = static_cast<sk::InputLineType>((selector / 10) % 3);
    rules.characterLimit = (selector / 30) % 9;
    const std::string stored = rules.Sanitize(text);
    // Cleaning text that is already clean must change nothing.
    Check(rules.Sanitize(stored) == stored);
    if (rules.characterLimit > 0) {
        Check(sk::detail::Utf16Length(stored) <= static_cast<std::size_t>(rules.characterLimit));
    }
    // The caret, 0 to 6, may lie past the end of a short text; the one returned must not, counted
    // in code points.
    const auto edit = rules.Insert(stored, selector % 7, text);
    Check(edit.caret <= sk::detail::DecodeUtf8(edit.text).size());
    const std::string shown = rules.Display(edit.text);
    if (sk::InputRules::IsPassword(rules.contentType)) {
        Check(sk::detail::DecodeUtf8(shown).size() == sk::detail::DecodeUtf8(edit.text).size());
    }
    const auto back = sk::InputRules::Backspace(edit.text, edit.caret);
    // One step back, except at the start, where the caret stays at 0.
    Check(back.caret + 1 == edit.caret || (edit.caret == 0 && back.caret == 0));
    return 0;
}

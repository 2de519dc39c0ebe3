#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace sk {

// Where text sits in its rectangle; the numbers are those game code sends.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// A text label. Sizes are estimated as if every character were half the font
// size wide and a line were the font size times the line spacing high, which
// is enough for layouts and content fitting without a font renderer.
class Text : public Graphic {
public:
    static constexpr float kCharWidthPerSize = 0.5f;

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool value) { richText_ = value; }
    const std::string& font() const { return font_; }
    void SetFont(std::string name) { font_ = std::move(name); }
    int fontSize() const { return fontSize_; }
    // Clamped to 0..1000 (a bad value from the network cannot blow up layouts).
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value) { lineSpacing_ = value; }
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value) { bestFit_ = value; }

    // The text as shown: markup removed when rich text is on.
    std::string displayedText() const;
    // Styled runs as shown (one plain run when rich text is off).
    std::vector<RichTextRun> runs() const;
    float preferredWidth() const;
    float preferredHeight() const;

private:
    std::string text_;
    bool richText_ = true;
    std::string font_ = "Arial";
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool bestFit_ = false;
};

}  // namespace sk

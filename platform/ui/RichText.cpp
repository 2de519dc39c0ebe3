/*
 * Turns marked-up text into runs of uniformly styled text. Tokenize cuts the source into text and
 * recognised tags, MatchTags decides which of those tags take effect, and Parse walks the tokens
 * with a stack of open styles, emitting tags without effect as ordinary text. Strip and
 * PlainLength are built on Parse, so they agree with it on what is displayed. Tokens hold views
 * into the caller's text, which must outlive the parsing; the runs own copies.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "platform/ui/Utf8.h"

namespace sk {
namespace {

enum class TokenKind { Text, Open, Close, Quad };

// The views point into the parsed text, so a token must not outlive it. Kind tells what the tag
// looks like, while markup is set later by MatchTags and tells whether it takes effect.
struct Token {
    TokenKind kind = TokenKind::Text;
    std::string_view raw;    // exact source text
    std::string name;        // tag name for Open/Close
    std::string_view value;  // attribute of an Open tag
    bool markup = false;     // matched tag (not shown)
    std::optional<Color> color;
    int size = 0;
};

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};

// Packed as 0xRRGGBBAA. Keep the array size equal to the number of entries: a larger one would add
// entries with an empty name, which an empty colour value would match.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00FFFFFF},      {"black", 0x000000FF},  {"blue", 0x0000FFFF},
    {"brown", 0xA52A2AFF},     {"cyan", 0x00FFFFFF},   {"darkblue", 0x0000A0FF},
    {"fuchsia", 0xFF00FFFF},   {"green", 0x008000FF},  {"grey", 0x808080FF},
    {"lightblue", 0xADD8E6FF}, {"lime", 0x00FF00FF},   {"magenta", 0xFF00FFFF},
    {"maroon", 0x800000FF},    {"navy", 0x000080FF},   {"olive", 0x808000FF},
    {"orange", 0xFFA500FF},    {"purple", 0x800080FF}, {"red", 0xFF0000FF},
    {"silver", 0xC0C0C0FF},    {"teal", 0x008080FF},   {"white", 0xFFFFFFFF},
    {"yellow", 0xFFFF00FF},
}};

// Red is the top byte and alpha the lowest; 0x80 becomes 128 / 255, about 0.502.
Color FromRgba(std::uint32_t v) {
    return Color(static_cast<float>((v >> 24) & 0xFF) / 255.0f,
                 static_cast<float>((v >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((v >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(v & 0xFF) / 255.0f);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Removes one pair of equal quotes. The size check keeps a lone quote character from counting as
// both the opening and the closing one.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 &&
        ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\''))) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

std::optional<int> ParseInt(std::string_view v) {
    v = Unquote(v);
    int out = 0;
    const char* begin = v.data();
    const char* end = v.data() + v.size();
    // std::from_chars accepts a minus sign but no plus sign, so the plus is skipped by hand.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // The whole value must be used up, so "12px" fails. A number too large for int fails as well,
    // which leaves its tag literal instead of clamping the size.
    if (ec != std::errc() || ptr != end || begin == end) {
        return std::nullopt;
    }
    return out;
}

bool IsLowerName(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}

// Reads one tag body (between '<' and '>'); false when it is no tag we know.
bool ReadTag(std::string_view body, Token& tok) {
    // Closing tags must match exactly: "</b >" or "</color=red>" is no tag.
    if (!body.empty() && body.front() == '/') {
        const std::string_view name = body.substr(1);
        if (name == "b" || name == "i" || name == "size" || name == "color" || name == "material") {
            tok.kind = TokenKind::Close;
            tok.name = std::string(name);
            return true;
        }
        return false;
    }
    if (body == "b" || body == "i") {
        tok.kind = TokenKind::Open;
        tok.name = std::string(body);
        return true;
    }
    // quad takes space-separated attributes and needs no closing tag.
    if (body == "quad" || body.starts_with("quad ") || body.starts_with("quad/")) {
        tok.kind = TokenKind::Quad;
        tok.name = "quad";
        return true;
    }
    const auto eq = body.find('=');
    if (eq == std::string_view::npos) {
        return false;
    }
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = body.substr(eq + 1);
    // Capitals or a space before the '=' fail here, so "Size=12" and "size =12" stay text.
    if (!IsLowerName(name) || value.empty()) {
        return false;
    }
    if (name == "color") {
        auto c = RichText::ParseColor(Unquote(value));
        if (!c) {
            return false;
        }
        tok.color = c;
    } else if (name == "size") {
        auto n = ParseInt(value);
        if (!n) {
            return false;
        }
        // An out-of-range size is still a valid tag: 900 becomes 500 and 0 becomes 1.
        tok.size = std::clamp(*n, RichText::kMinSize, RichText::kMaxSize);
    } else if (name == "material") {
        // The number is checked only to decide whether this is a tag; no run carries it.
        if (!ParseInt(value)) {
            return false;
        }
    } else {
        return false;
    }
    tok.kind = TokenKind::Open;
    tok.name = std::string(name);
    tok.value = value;
    return true;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    std::size_t i = 0;
    // Emits the text pending since textStart; an empty stretch, as between two adjacent tags,
    // gives no token.
    auto flushText = [&](std::size_t end) {
        if (end > textStart) {
            Token t;
            t.raw = text.substr(textStart, end - textStart);
            tokens.push_back(std::move(t));
        }
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            break;
        }
        const std::size_t nextOpen = text.find('<', i + 1);
        // Another '<' before the '>' means this one opens no tag, so scanning restarts there. In
        // "x <y <b>z" the first '<' ends up in the text "x <y " and <b> is still found. Without
        // another '<', npos is larger than close and the test fails.
        if (nextOpen < close) {
            i = nextOpen;
            continue;
        }
        Token tok;
        if (ReadTag(text.substr(i + 1, close - i - 1), tok)) {
            flushText(i);
            tok.raw = text.substr(i, close - i + 1);
            tokens.push_back(std::move(tok));
            textStart = close + 1;
        }
        // For an unknown tag textStart has not moved, so the tag becomes part of the surrounding
        // text.
        i = close + 1;
    }
    flushText(text.size());
    return tokens;
}

// Marks the tags that pair up in proper nesting; the rest stay literal.
void MatchTags(std::vector<Token>& tokens) {
    // Indices of opening tags not closed yet, innermost last. A closing tag pairs with the
    // innermost one or with nothing, so an unclosed tag blocks those around it. In
    // "<b><i>x</b></i>" the </b> meets i and stays literal, </i> pairs, and <b> stays literal too.
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        Token& t = tokens[k];
        if (t.kind == TokenKind::Quad) {
            t.markup = true;
        } else if (t.kind == TokenKind::Open) {
            open.push_back(k);
        } else if (t.kind == TokenKind::Close) {
            if (!open.empty() && tokens[open.back()].name == t.name) {
                tokens[open.back()].markup = true;
                t.markup = true;
                open.pop_back();
            }
        }
    }
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) {
            return std::nullopt;
        }
        std::uint32_t v = 0;
        for (char c : hex) {
            const int d = HexDigit(c);
            if (d < 0) {
                return std::nullopt;
            }
            v = (v << 4) | static_cast<std::uint32_t>(d);
        }
        if (hex.size() == 6) {
            // Six digits mean opaque: "#FF8000" becomes 0xFF8000FF.
            v = (v << 8) | 0xFF;
        }
        return FromRgba(v);
    }
    for (const auto& named : kNamedColors) {
        if (named.name == value) {
            return FromRgba(named.rgba);
        }
    }
    return std::nullopt;
}

std::vector<RichTextRun> RichText::Parse(std::string_view text) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);

    std::vector<RichTextRun> runs;
    // Points into tokens, which must not grow or move from here on.
    std::vector<const Token*> styles;
    auto current = [&] {
        RichTextRun r;
        // Goes from outermost to innermost, so the inner colour or size wins, while bold and
        // italic add up. A material tag changes nothing.
        for (const Token* s : styles) {
            if (s->name == "b") {
                r.bold = true;
            } else if (s->name == "i") {
                r.italic = true;
            } else if (s->name == "color") {
                r.color = s->color;
            } else if (s->name == "size") {
                r.size = s->size;
            }
        }
        return r;
    };
    // Extends the last run when the style is the same, so literal tags and empty pairs do not
    // split text: "a<b></b>b" gives the single run "ab".
    auto append = [&](std::string_view chunk) {
        RichTextRun style = current();
        if (!runs.empty()) {
            RichTextRun& last = runs.back();
            if (last.bold == style.bold && last.italic == style.italic && last.size == style.size &&
                last.color.has_value() == style.color.has_value() &&
                (!last.color || *last.color == *style.color)) {
                last.text.append(chunk);
                return;
            }
        }
        style.text = std::string(chunk);
        runs.push_back(std::move(style));
    };
    for (const Token& t : tokens) {
        if (!t.markup) {
            append(t.raw);
        } else if (t.kind == TokenKind::Open) {
            styles.push_back(&t);
        } else if (t.kind == TokenKind::Close) {
            // MatchTags accepts only properly nested pairs, so the top is this tag's own opening
            // and the stack cannot be empty.
            styles.pop_back();
        }
    }
    return runs;
}

std::string RichText::Neutralise(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out.push_back(c);
        // With the space first, the tag body matches no name in ReadTag. The added character
        // remains in the output of Strip and counts in PlainLength.
        if (c == '<')
            out += "\u200B";
    }
    return out;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const auto& run : Parse(text)) {
        out += run.text;
    }
    return out;
}

std::size_t RichText::PlainLength(std::string_view text) {
    return detail::Utf16Length(Strip(text));
}

}  // namespace sk

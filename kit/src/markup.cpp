/*
 * Turns the bytes or text of an XML-like layout into a tree of elements with attributes, or into
 * one error with its line and column. DecodeMarkupBytes chooses the encoding and yields wide text;
 * ParseMarkup runs a reader, used once, over such text. The reader's methods share one position
 * that only moves forward, and each builds its part of the tree in place. The first failure is
 * recorded and passed up as false, and the half-built tree is then thrown away.
 */
#include "corvane_kit/markup.h"

#include <cstdint>

namespace kit {

// Folds only A to Z, whatever the locale: "Width" equals "WIDTH", while letters outside ASCII must
// match exactly.
bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i], y = b[i];
        if (x >= L'A' && x <= L'Z') x = static_cast<wchar_t>(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z') y = static_cast<wchar_t>(y - L'A' + L'a');
        if (x != y) return false;
    }
    return true;
}

// Null means the attribute is absent, which differs from an empty value. The pointer leads into
// this element's list, so don't keep it across changes to that list.
const std::wstring* MarkupElement::Find(std::wstring_view name) const {
    for (const auto& attribute : attributes) {
        if (EqualsNoCase(attribute.name, name)) return &attribute.value;
    }
    return nullptr;
}

namespace {

// Writes UTF-16 units. Surrogate values and anything above 0x10FFFF become U+FFFD, so callers need
// not check for them first.
void AppendCodePoint(std::wstring& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp >= 0x10000) {
        // For 0x1F600 the rest is 0xF600: its upper bits, 0x3D, give 0xD83D and its low ten bits,
        // 0x200, give 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(cp));
    }
}

// Copies the units as they are, without checking that surrogates pair up.
std::wstring DecodeUtf16(std::string_view bytes, bool bigEndian) {
    std::wstring out;
    out.reserve(bytes.size() / 2);
    // Testing i + 1 drops an odd last byte and also holds for empty input, where size() - 1 would
    // wrap around.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The cast to uint8_t keeps bytes from 0x80 up from being sign-extended into the other
        // half of the unit.
        const auto lo = static_cast<uint8_t>(bytes[i + (bigEndian ? 1 : 0)]);
        const auto hi = static_cast<uint8_t>(bytes[i + (bigEndian ? 0 : 1)]);
        out.push_back(static_cast<wchar_t>(lo | (hi << 8)));
    }
    return out;
}

// Length of a UTF-8 sequence from its lead byte, 0 when the byte cannot start one.
int Utf8SequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they are refused here; the
    // overlong test in DecodeUtf8 therefore needs no two-byte case.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Never fails: a bad byte becomes U+FFFD and decoding resumes at the very next byte, so one broken
// sequence may leave several replacement characters.
std::wstring DecodeUtf8(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<uint8_t>(bytes[i]);
        const int length = Utf8SequenceLength(lead);
        if (length == 0 || i + length > bytes.size()) {
            out.push_back(L'\xFFFD');
            ++i;
            continue;
        }
        // The mask strips the length bits from the lead byte. For E2 82 AC it is 0x0F, leaving 2;
        // the next bytes make that 0x82 and then 0x20AC.
        uint32_t cp = length == 1 ? lead : (lead & (0x7F >> length));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<uint8_t>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // A longer form than the value needs is refused: E0 80 AF would otherwise decode to 0x2F,
        // a plain slash.
        const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
        if (!valid || overlong) {
            out.push_back(L'\xFFFD');
            ++i;
            continue;
        }
        AppendCodePoint(out, cp);
        i += length;
    }
    return out;
}

// Recursive-descent reader over the decoded text. Depth is limited so a hostile
// layout cannot exhaust the stack.
class MarkupReader {
  public:
    // Keeps only a view, so the caller's text must outlive the reader.
    explicit MarkupReader(std::wstring_view text) : text_(text) {}

    MarkupDocument Read() {
        MarkupDocument document;
        // SkipProlog returns nothing, so an unclosed comment or declaration shows only in failed_.
        SkipProlog();
        if (failed_) return Failure(document);
        if (AtEnd() || Peek() != L'<') {
            Fail(L"expected the root element '<'");
            return Failure(document);
        }
        if (!ReadElement(document.root, 0)) return Failure(document);
        SkipMisc();
        if (!failed_ && !AtEnd()) Fail(L"expected nothing after the root element");
        if (failed_) return Failure(document);
        document.ok = true;
        return document;
    }

  private:
    // The root has depth 0, so 129 nested levels are accepted and the next one fails.
    static constexpr int kMaxDepth = 128;

    // Replaces the partly filled root with an empty element, so a failed document carries the
    // error and no half-read tree.
    MarkupDocument& Failure(MarkupDocument& document) {
        document.ok = false;
        document.root = MarkupElement{};
        document.error = error_;
        return document;
    }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Returns a null character past the end, so a comparison with a real character simply fails
    // there. Loops still test AtEnd, since the text may itself hold a null character.
    wchar_t Peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : L'\0'; }
    // substr throws if pos_ lies beyond the end; Advance never moves it that far.
    bool StartsWith(std::wstring_view s) const { return text_.substr(pos_, s.size()) == s; }

    // The only place that moves pos_, which keeps line_ and lineStart_ in step with it. Changing
    // pos_ directly across a newline would spoil error positions.
    void Advance(size_t n = 1) {
        for (size_t k = 0; k < n && pos_ < text_.size(); ++k) {
            if (text_[pos_] == L'\n') {
                ++line_;
                lineStart_ = pos_ + 1;
            }
            ++pos_;
        }
    }

    // Keeps the first error only, taken at the current position, and always returns false so that
    // callers can return its result directly. Columns count from 1: position 14 on a line starting
    // at 10 is column 5.
    bool Fail(const std::wstring& message) {
        if (!failed_) {
            failed_ = true;
            error_.line = line_;
            error_.column = static_cast<int>(pos_ - lineStart_) + 1;
            error_.message = message;
        }
        return false;
    }

    static bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }
    // There is no stricter rule for the first character, so a name may start with a digit or a
    // dash.
    static bool IsNameChar(wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
               c == L'_' || c == L'-' || c == L'.' || c == L':' || c > 0x7F;
    }

    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) Advance();
    }

    // Skips a byte-order mark, the declaration, comments and doctype-like lines before the root.
    void SkipProlog() {
        // DecodeMarkupBytes has already removed a mark in the bytes; this handles text given to
        // ParseMarkup with the mark still in front.
        if (!AtEnd() && Peek() == L'\xFEFF') Advance();
        SkipMisc();
    }

    // Serves both before and after the root. The comment test must precede the one for "<!", which
    // would also match a comment and end it at the first '>' inside.
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (StartsWith(L"<?")) {
                if (!SkipPast(L"?>", L"expected '?>' closing the declaration")) return;
            } else if (StartsWith(L"<!--")) {
                if (!SkipPast(L"-->", L"expected '-->' closing the comment")) return;
            } else if (StartsWith(L"<!")) {
                if (!SkipPast(L">", L"expected '>' closing the declaration")) return;
            } else {
                return;
            }
        }
    }

    bool SkipPast(std::wstring_view end, const wchar_t* message) {
        const size_t found = text_.find(end, pos_);
        if (found == std::wstring_view::npos) {
            // Going to the end first makes the error point at the end of the text, not at the
            // opening mark.
            Advance(text_.size() - pos_);
            return Fail(message);
        }
        Advance(found + end.size() - pos_);
        return true;
    }

    bool ReadName(std::wstring& name, const wchar_t* what) {
        const size_t start = pos_;
        while (!AtEnd() && IsNameChar(Peek())) Advance();
        if (pos_ == start) return Fail(std::wstring(L"expected ") + what);
        name.assign(text_.substr(start, pos_ - start));
        return true;
    }

    // Starts on the '&' and on success ends just past the ';', with the decoded character appended
    // to out.
    bool ReadEntity(std::wstring& out) {
        const size_t end = text_.find(L';', pos_);
        // The limit leaves at most 11 characters between '&' and ';', enough for "#x10FFFF". A
        // stray '&' thus fails here instead of pairing with a distant semicolon.
        if (end == std::wstring_view::npos || end - pos_ > 12)
            return Fail(L"expected an entity ending in ';'");
        const std::wstring_view body = text_.substr(pos_ + 1, end - pos_ - 1);
        if (body == L"amp")
            out.push_back(L'&');
        else if (body == L"lt")
            out.push_back(L'<');
        else if (body == L"gt")
            out.push_back(L'>');
        else if (body == L"quot")
            out.push_back(L'"');
        else if (body == L"apos")
            out.push_back(L'\'');
        else if (body.size() > 1 && body[0] == L'#') {
            uint32_t cp = 0;
            const bool hex = body[1] == L'x' || body[1] == L'X';
            const std::wstring_view digits = body.substr(hex ? 2 : 1);
            if (digits.empty()) return Fail(L"expected digits in a character reference");
            for (wchar_t c : digits) {
                int v = -1;
                if (c >= L'0' && c <= L'9')
                    v = c - L'0';
                else if (hex && c >= L'a' && c <= L'f')
                    v = c - L'a' + 10;
                else if (hex && c >= L'A' && c <= L'F')
                    v = c - L'A' + 10;
                if (v < 0) return Fail(L"expected digits in a character reference");
                cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(v);
                // Checked after every digit, so cp is at most 0x10FFFF before the next
                // multiplication and cannot overflow 32 bits, however many leading zeros there
                // are.
                if (cp > 0x10FFFF) return Fail(L"character reference out of range");
            }
            AppendCodePoint(out, cp);
        } else {
            return Fail(L"unknown entity '&" + std::wstring(body) + L";'");
        }
        Advance(end + 1 - pos_);
        return true;
    }

    // Either quote character may open the value, and the other one is then ordinary text inside
    // it. Blanks and line breaks are kept unchanged.
    bool ReadAttributeValue(std::wstring& value) {
        const wchar_t quote = Peek();
        if (quote != L'"' && quote != L'\'') return Fail(L"expected a quoted attribute value");
        Advance();
        for (;;) {
            if (AtEnd()) return Fail(L"expected the closing quote of the attribute value");
            const wchar_t c = Peek();
            if (c == quote) {
                Advance();
                return true;
            }
            // With a forgotten closing quote, this stops at the next tag instead of swallowing it
            // into the value.
            if (c == L'<') return Fail(L"expected no '<' inside an attribute value");
            if (c == L'&') {
                if (!ReadEntity(value)) return false;
                continue;
            }
            value.push_back(c);
            Advance();
        }
    }

    // Leaves the reader on '>' or "/>" without consuming it, because ReadElement has to tell the
    // two apart.
    bool ReadAttributes(MarkupElement& element) {
        for (;;) {
            // Noted before the blanks are skipped: a="1"b="2" is refused, while '>' may follow a
            // value directly.
            const bool spaced = !AtEnd() && IsSpace(Peek());
            SkipSpace();
            if (AtEnd()) return Fail(L"expected '>' or '/>' closing <" + element.tag + L">");
            if (Peek() == L'>' || StartsWith(L"/>")) return true;
            if (!spaced) return Fail(L"expected a blank before the attribute");
            MarkupAttribute attribute;
            if (!ReadName(attribute.name, L"an attribute name")) return false;
            SkipSpace();
            if (Peek() != L'=') return Fail(L"expected '=' after attribute '" + attribute.name + L"'");
            Advance();
            SkipSpace();
            if (!ReadAttributeValue(attribute.value)) return false;
            // Find ignores case, so "Width" and "width" count as the same attribute. The test must
            // come before the push, or the attribute would find itself.
            if (element.Find(attribute.name)) return Fail(L"attribute '" + attribute.name + L"' given twice");
            element.attributes.push_back(std::move(attribute));
        }
    }

    // Must be called on a '<'. The line is stored before anything is consumed, and ReadContent
    // uses it to report an element left open.
    bool ReadElement(MarkupElement& element, int depth) {
        if (depth > kMaxDepth) return Fail(L"elements nested too deeply");
        element.line = line_;
        Advance();  // '<'
        if (!ReadName(element.tag, L"an element name after '<'")) return false;
        if (!ReadAttributes(element)) return false;
        if (StartsWith(L"/>")) {
            Advance(2);
            return true;
        }
        Advance();  // '>'
        return ReadContent(element, depth);
    }

    // Reads up to and including the matching closing tag. The special forms starting with '<' are
    // tested before the plain '<', which is taken as a child element.
    bool ReadContent(MarkupElement& element, int depth) {
        for (;;) {
            if (AtEnd())
                return Fail(L"expected </" + element.tag + L"> closing the element opened on line " +
                            std::to_wstring(element.line));
            if (StartsWith(L"<!--")) {
                if (!SkipPast(L"-->", L"expected '-->' closing the comment")) return false;
            } else if (StartsWith(L"<![CDATA[")) {
                if (!SkipPast(L"]]>", L"expected ']]>' closing the character data")) return false;
            } else if (StartsWith(L"</")) {
                Advance(2);
                std::wstring closing;
                if (!ReadName(closing, L"an element name after '</'")) return false;
                // Tags are compared exactly, unlike attribute names: <Button> cannot be closed by
                // </button>.
                if (closing != element.tag)
                    return Fail(L"expected </" + element.tag + L"> but found </" + closing + L">");
                SkipSpace();
                if (Peek() != L'>') return Fail(L"expected '>' after </" + closing);
                Advance();
                return true;
            } else if (Peek() == L'<') {
                // The child is filled in place. The reference stays good because this list does
                // not grow again until the call returns.
                element.children.emplace_back();
                if (!ReadElement(element.children.back(), depth + 1)) return false;
            } else {
                Advance();  // text content carries no meaning in a layout
            }
        }
    }

    std::wstring_view text_;
    size_t pos_ = 0;
    int line_ = 1;
    // Index of the first character of the current line, from which Fail works out the column.
    size_t lineStart_ = 0;
    bool failed_ = false;
    MarkupError error_;
};

}  // namespace

MarkupDocument ParseMarkup(std::wstring_view text) {
    return MarkupReader(text).Read();
}

// The mark is cut off before decoding. Without one the bytes are read as UTF-8, so UTF-16 input
// needs its mark to be recognised.
std::wstring DecodeMarkupBytes(std::string_view bytes) {
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE)
        return DecodeUtf16(bytes.substr(2), false);
    if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFE && static_cast<uint8_t>(bytes[1]) == 0xFF)
        return DecodeUtf16(bytes.substr(2), true);
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return DecodeUtf8(bytes.substr(3));
    return DecodeUtf8(bytes);
}

}  // namespace kit

#include "desktopentry.h"

#include <QString>

#include <cstdint>
#include <string_view>

namespace {

// Decodes one UTF-8 sequence at text[pos]; nullopt for anything the standard forbids
// (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF).
std::optional<char32_t> DecodeAt(std::string_view text, std::size_t &pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (pos + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return std::nullopt;
    }
    pos += length;
    return value;
}

bool IsForbiddenCharacter(char32_t c) {
    const bool c0 = c < 0x20 && c != U'\t' && c != U'\n' && c != U'\r';
    const bool c1 = c >= 0x7F && c <= 0x9F;
    // Not allowed in XML either, so they could not name a menu.
    const bool nonCharacter = c == 0xFFFE || c == 0xFFFF;
    return c0 || c1 || nonCharacter;
}

// The escapes of a string value; everything else stands for itself.
void AppendStringEscaped(std::string &out, char c) {
    switch (c) {
    case '\\':
        out += "\\\\";
        break;
    case '\t':
        out += "\\t";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    default:
        out += c;
    }
}

std::string EscapeStringValue(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && text[first] == ' ') {
        ++first;
    }
    std::size_t last = text.size();
    while (last > first && text[last - 1] == ' ') {
        --last;
    }
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && (i < first || i >= last)) {
            out += "\\s";
        } else {
            AppendStringEscaped(out, text[i]);
        }
    }
    return out;
}

// One argument of an Exec line, always quoted: then only these four need a backslash, and
// the blanks, quotes and shell characters of a path are plain text to every launcher. A
// "%" is the start of a field code there, so it is doubled.
std::string QuotedExecArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '%') {
            quoted += "%%";
        } else {
            quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::uint32_t Fnv1a(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

constexpr std::string_view LowerHexDigits = "0123456789abcdef";

constexpr std::size_t MaxSlugLength = 40;

} // namespace

bool IsRepresentableText(const std::string &text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::optional<char32_t> c = DecodeAt(text, pos);
        if (!c || IsForbiddenCharacter(*c)) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> DesktopEntryValue(const std::string &text) {
    if (!IsRepresentableText(text)) {
        return std::nullopt;
    }
    return EscapeStringValue(text);
}

bool NeedsExecShell(const std::string &programPath) {
    return programPath.find_first_of("%=") != std::string::npos;
}

std::optional<std::string> DesktopEntryExec(const std::string &programPath) {
    if (!IsRepresentableText(programPath)) {
        return std::nullopt;
    }
    std::string line;
    if (NeedsExecShell(programPath)) {
        line = std::string(ExecShell) + " -c " + QuotedExecArgument(ExecShellScript) + " ";
    }
    line += QuotedExecArgument(programPath);
    // The string escapes are undone before the quoting, so they wrap the quoted form.
    return EscapeStringValue(line);
}

std::optional<std::string> MenuXmlText(const std::string &text) {
    if (!IsRepresentableText(text)) {
        return std::nullopt;
    }
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\t':
        case '\n':
        case '\r':
            // Character references, so that no XML reader folds them into blanks.
            out += "&#" + std::to_string(static_cast<int>(c)) + ';';
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string MenuFileSlug(const std::string &name) {
    // Compatibility decomposition splits "á" into "a" and its accent, and "ﬁ" into "fi".
    const QString decomposed = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()))
                                   .normalized(QString::NormalizationForm_KD);
    std::string slug;
    bool pendingDash = false;
    for (const QChar qc : decomposed) {
        const char16_t c = qc.unicode();
        if (qc.category() == QChar::Mark_NonSpacing) {
            continue;
        }
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        const bool digit = c >= u'0' && c <= u'9';
        if (letter || digit) {
            if (pendingDash && !slug.empty()) {
                slug += '-';
            }
            pendingDash = false;
            slug += static_cast<char>(letter && c <= u'Z' ? c - u'A' + u'a' : c);
        } else {
            pendingDash = true;
        }
        if (slug.size() >= MaxSlugLength) {
            break;
        }
    }
    while (!slug.empty() && slug.back() == '-') {
        slug.pop_back();
    }
    if (slug.empty()) {
        // A name without a single Latin letter or digit still needs a stable file name.
        const std::uint32_t hash = Fnv1a(name);
        slug = "n";
        for (int shift = 28; shift >= 0; shift -= 4) {
            slug += LowerHexDigits[(hash >> shift) & 0x0F];
        }
    }
    return slug;
}

#include "inifile.h"

#include "errors.h"
#include "fileio.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

namespace ini {
namespace {

constexpr std::string_view Blanks = " \t\r";

// Some editors begin a UTF-8 file with a byte-order mark. It belongs to no line: it is
// passed over when the first line is read, and an edit keeps it where it is.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Where the line that starts at pos begins its content.
std::size_t ContentStart(std::string_view text, std::size_t pos) {
    return pos == 0 && text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : pos;
}

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(Blanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

enum class LineKind { Other, Section, Entry };

// One line of the file with the place of its name and value, so that an edit can
// replace exactly the value and keep the rest of the line and its line end.
struct Line {
    std::size_t begin = 0; // first character
    std::size_t end = 0;   // one past the content, before "\r\n" or "\n"
    std::size_t next = 0;  // start of the following line
    LineKind kind = LineKind::Other;
    std::string_view name;      // section or key, trimmed
    std::string_view value;     // trimmed
    std::size_t valueBegin = 0; // where the value starts (after "=" and blanks)
};

// The line that starts at pos.
Line ParseLine(std::string_view text, std::size_t pos) {
    Line line;
    line.begin = pos;
    const auto newline = text.find('\n', pos);
    line.next = newline == std::string_view::npos ? text.size() : newline + 1;
    line.end = newline == std::string_view::npos ? text.size() : newline;
    if (line.end > line.begin && text[line.end - 1] == '\r') {
        --line.end;
    }
    const std::size_t start = std::min(ContentStart(text, pos), line.end);
    const std::string_view content = text.substr(start, line.end - start);
    const std::string_view trimmed = Trim(content);
    const auto equals = content.find('=');
    if (!trimmed.empty() && trimmed.front() == '[' && trimmed.find(']') != std::string_view::npos) {
        line.kind = LineKind::Section;
        line.name = Trim(trimmed.substr(1, trimmed.find(']') - 1));
    } else if (equals != std::string_view::npos) {
        line.kind = LineKind::Entry;
        line.name = Trim(content.substr(0, equals));
        const std::string_view rest = content.substr(equals + 1);
        const auto valueStart = rest.find_first_not_of(Blanks);
        line.valueBegin =
            start + equals + 1 + (valueStart == std::string_view::npos ? rest.size() : valueStart);
        line.value = Trim(rest);
    }
    return line;
}

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    for (std::size_t pos = 0; pos < text.size(); pos = lines.back().next) {
        lines.push_back(ParseLine(text, pos));
    }
    return lines;
}

// The lines of the first section of that name: [header, end). Later sections of the same
// name are never read or written, so a read always finds what a write left.
struct SectionRange {
    std::size_t header;
    std::size_t end;
};

std::optional<SectionRange> FindSection(const std::vector<Line> &lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == LineKind::Section && SameName(lines[i].name, section)) {
            std::size_t end = i + 1;
            while (end < lines.size() && lines[end].kind != LineKind::Section) {
                ++end;
            }
            return SectionRange{i, end};
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> FindKey(const std::vector<Line> &lines, const SectionRange &range,
                                   std::string_view key) {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        if (lines[i].kind == LineKind::Entry && SameName(lines[i].name, key)) {
            return i;
        }
    }
    return std::nullopt;
}

// New lines follow the file's own habit: Windows line ends if its first line has one.
std::string_view LineEndOf(std::string_view text) {
    const auto newline = text.find('\n');
    return newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r' ? "\r\n"
                                                                                         : "\n";
}

// The digits alone, all of them: from_chars takes no sign for an unsigned type, no
// prefix, no blank, and reports a value beyond 32 bits as out of range.
bool HexDigits(std::string_view digits, std::int32_t &out) {
    std::uint32_t value = 0;
    const char *const last = digits.data() + digits.size();
    const auto [end, failed] = std::from_chars(digits.data(), last, value, 16);
    if (failed != std::errc() || end != last) {
        return false;
    }
    // Eight hex digits are a 32-bit pattern: 0xFFFFFFFF is -1.
    out = static_cast<std::int32_t>(value);
    return true;
}

// from_chars takes a minus but never a plus, which the rule allows once, before the digits.
bool DecimalDigits(std::string_view text, std::int32_t &out) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    std::int32_t value = 0;
    const char *const last = text.data() + text.size();
    const auto [end, failed] = std::from_chars(text.data(), last, value);
    if (failed != std::errc() || end != last) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

std::vector<std::optional<std::string>> LookupAll(std::string_view text,
                                                  std::span<const KeyName> keys) {
    std::vector<std::optional<std::string>> values(keys.size());
    // Only the first section of a name counts, as for the writes; sectionSeen[i] tells
    // whether the section of key i has been met, inSection[i] whether we are in it now.
    std::vector<char> sectionSeen(keys.size(), 0);
    std::vector<char> inSection(keys.size(), 0);
    std::size_t missing = keys.size();
    bool inAny = false;
    for (std::size_t pos = 0; pos < text.size() && missing > 0;) {
        // Most lines of a large file are none of ours: outside the sections we read only
        // a section header matters, so the rest of such a line is not looked at.
        const auto first = text.find_first_not_of(Blanks, ContentStart(text, pos));
        const bool header = first != std::string_view::npos && text[first] == '[';
        if (!header && !inAny) {
            const auto newline = text.find('\n', pos);
            pos = newline == std::string_view::npos ? text.size() : newline + 1;
            continue;
        }
        const Line line = ParseLine(text, pos);
        pos = line.next;
        if (line.kind == LineKind::Section) {
            inAny = false;
            bool allSeen = true;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                inSection[i] = !sectionSeen[i] && SameName(line.name, keys[i].section);
                inAny = inAny || inSection[i];
            }
            for (std::size_t i = 0; i < keys.size(); ++i) {
                sectionSeen[i] = sectionSeen[i] || inSection[i];
                allSeen = allSeen && sectionSeen[i];
            }
            // Later sections of a name already met are never read.
            if (allSeen && !inAny) {
                break;
            }
        } else if (line.kind == LineKind::Entry) {
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (inSection[i] && !values[i] && SameName(line.name, keys[i].key)) {
                    values[i] = std::string(line.value);
                    --missing;
                }
            }
        }
    }
    return values;
}

std::string WithValue(const std::string &text, const std::string &section, const std::string &key,
                      const std::string &value) {
    const std::vector<Line> lines = SplitLines(text);
    const std::string_view eol = LineEndOf(text);
    const std::string entry = key + "=" + value;

    const auto range = FindSection(lines, section);
    if (!range) {
        std::string out = text;
        if (!out.empty() && out.back() != '\n' && out != ByteOrderMark) {
            out += eol;
        }
        out += "[" + section + "]";
        out += eol;
        out += entry;
        out += eol;
        return out;
    }
    if (const auto at = FindKey(lines, *range, key)) {
        const Line &line = lines[*at];
        return text.substr(0, line.valueBegin) + value + text.substr(line.end);
    }
    // After the section's last line that holds anything, so blank lines that part it from
    // the next section stay where they are.
    std::size_t last = range->header;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        if (!Trim(std::string_view(text).substr(lines[i].begin, lines[i].end - lines[i].begin))
                 .empty()) {
            last = i;
        }
    }
    const Line &after = lines[last];
    std::string out = text.substr(0, after.next);
    if (text[after.next - 1] != '\n') {
        out += eol;
    }
    out += entry;
    out += eol;
    out += text.substr(after.next);
    return out;
}

bool ParseInteger(const std::string &value, std::int32_t &out) {
    const std::string_view text(value);
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        return HexDigits(text.substr(2), out);
    }
    if (!text.empty() && text[0] == '$') {
        return HexDigits(text.substr(1), out);
    }
    return DecimalDigits(text, out);
}

} // namespace ini

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

namespace {

// A text longer than the bound is no settings file of ours (a real one holds a few
// hundred bytes) and counts as unreadable, however it came to be so large.
std::optional<std::string> ReadText(const std::string &path) {
    try {
        return fileio::ReadBounded(path, MaxIniBytes);
    } catch (const EInOutError &error) {
        if (error.ErrorCode == ErrorFileNotFound) {
            return std::string();
        }
        return std::nullopt;
    }
}

// Long enough for a few other copies of the program to finish their own close, short
// enough that a close never seems to hang.
constexpr std::chrono::milliseconds LockPatience{2000};

} // namespace

std::optional<std::string> IniFile::Text() const {
    return ReadText(path_);
}

void IniFile::WriteValues(const std::vector<Entry> &entries) {
    const ESettingsWriteError refused("Unable to write to " + path_);
    try {
        // Other copies of the program take the same lock, so that no write of theirs
        // falls between this read and this write.
        const fileio::LockedFile lock(path_, LockPatience);
        // A file that exists but cannot be read must not be replaced by one that holds
        // only these keys.
        std::optional<std::string> text = lock.ReadBounded(MaxIniBytes);
        if (!text) {
            throw refused;
        }
        for (const Entry &entry : entries) {
            *text = ini::WithValue(*text, entry.Section, entry.Key, entry.Value);
        }
        // Nor does a write leave a file that the next start would not read.
        if (text->size() > MaxIniBytes) {
            throw refused;
        }
        // Through the lock: in a folder that takes no new file, a file the player may
        // write is rewritten in its place.
        fileio::ReplaceContents(path_, *text, lock);
    } catch (const EInOutError &) {
        throw refused;
    } catch (const fileio::ELockTimeout &) {
        throw refused;
    }
}

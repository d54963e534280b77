#include "helphtml.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlversion.h>

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <vector>

namespace {

// ---- Characters ----

// The next code point of text at at, and how many bytes it takes; an invalid sequence is
// U+FFFD over its first byte.
char32_t DecodeUtf8(std::string_view text, std::size_t at, std::size_t &length) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char first = byte(0);
    length = 1;
    if (first < 0x80) {
        return first;
    }
    std::size_t count = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (first >= 0xC2 && first <= 0xDF) {
        count = 1;
        code = first & 0x1F;
        least = 0x80;
    } else if (first >= 0xE0 && first <= 0xEF) {
        count = 2;
        code = first & 0x0F;
        least = 0x800;
    } else if (first >= 0xF0 && first <= 0xF4) {
        count = 3;
        code = first & 0x07;
        least = 0x10000;
    } else {
        return 0xFFFD;
    }
    if (at + count >= text.size()) {
        return 0xFFFD;
    }
    for (std::size_t i = 1; i <= count; ++i) {
        const unsigned char next = byte(i);
        if ((next & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0xFFFD;
    }
    length = count + 1;
    return code;
}

void AppendUtf8(std::string &out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The file as the parser reads it: valid UTF-8 without a byte order mark, each invalid
// byte and each NUL a U+FFFD, as the toolkit decoded the file before. The parser would take
// the rest of a file after one invalid byte for Latin-1, and a NUL for its end.
std::string ValidUtf8(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t length = 1;
        const char32_t code = DecodeUtf8(bytes, at, length);
        if (code == 0xFFFD || code == 0) {
            AppendUtf8(out, 0xFFFD);
        } else {
            out.append(bytes.substr(at, length));
        }
        at += length;
    }
    return out;
}

bool IsSpace(char32_t c) {
    // U+2028 and U+2029 would end a paragraph of the layout's own.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == 0x2028 ||
           c == 0x2029;
}

// What a character of the file's text is in the document written anew: itself, nothing
// (controls) or U+FFFD (the layout's own marks of frames and objects, and noncharacters).
char32_t TextCharacter(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
        return 0;
    }
    if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE || c == 0xFFFC) {
        return 0xFFFD;
    }
    return c;
}

// Characters that belong to the one before them (combining marks, joiners, variation
// selectors, skin tones): a break inserted before one would tear a letter apart.
bool ContinuesTheLetter(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F) || c == 0x200C || c == 0x200D ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

constexpr char32_t ZeroWidthSpace = 0x200B;

void AppendEscaped(std::string &out, char32_t c) {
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
    default:
        AppendUtf8(out, c);
    }
}

// An attribute's value as it is written anew: valid UTF-8, no controls, escaped.
std::string EscapedValue(std::string_view value) {
    std::string out;
    for (std::size_t at = 0; at < value.size();) {
        std::size_t length = 1;
        const char32_t c = TextCharacter(DecodeUtf8(value, at, length));
        at += length;
        if (c != 0) {
            AppendEscaped(out, c);
        }
    }
    return out;
}

// ---- The elements ----

// The elements of the document written anew.
enum class Kind : std::uint8_t {
    Body,
    Heading,
    Paragraph,
    List,
    Item,
    Table,
    Row,
    Cell,
    Link,
    Bold,
    Italic,
    Code,
};

// What an element of the file is to the document written anew.
enum class Role : std::uint8_t {
    Element,     // one of its elements (Kind)
    Section,     // thead, tbody, tfoot: the table's rows stand in the table itself
    Lines,       // a block of its own (div, blockquote, dl, ...): its content, on lines of its own
    Rule,        // hr: the lines before and after it part
    Break,       // br
    Opportunity, // wbr: a place to break the line
    Content,     // its content only (html, body, span, font and any unknown element)
    Hidden,      // nothing, nor its content (head, script, style, object, ...)
    Empty,       // nothing, and never has content (img, input, meta, ...)
};

struct Meaning {
    Role role;
    Kind kind = Kind::Body;
    int variant = 0; // a heading's level; 1 for an ordered list or a header cell
};

struct Name {
    std::string_view name;
    Meaning meaning;
};

constexpr std::array Names{
    Name{"a", {Role::Element, Kind::Link}},
    Name{"b", {Role::Element, Kind::Bold}},
    Name{"strong", {Role::Element, Kind::Bold}},
    Name{"i", {Role::Element, Kind::Italic}},
    Name{"em", {Role::Element, Kind::Italic}},
    Name{"code", {Role::Element, Kind::Code}},
    Name{"tt", {Role::Element, Kind::Code}},
    Name{"kbd", {Role::Element, Kind::Code}},
    Name{"samp", {Role::Element, Kind::Code}},
    Name{"p", {Role::Element, Kind::Paragraph}},
    Name{"h1", {Role::Element, Kind::Heading, 1}},
    Name{"h2", {Role::Element, Kind::Heading, 2}},
    Name{"h3", {Role::Element, Kind::Heading, 3}},
    Name{"h4", {Role::Element, Kind::Heading, 4}},
    Name{"h5", {Role::Element, Kind::Heading, 5}},
    Name{"h6", {Role::Element, Kind::Heading, 6}},
    Name{"ul", {Role::Element, Kind::List}},
    Name{"menu", {Role::Element, Kind::List}},
    Name{"dir", {Role::Element, Kind::List}},
    Name{"ol", {Role::Element, Kind::List, 1}},
    Name{"li", {Role::Element, Kind::Item}},
    Name{"table", {Role::Element, Kind::Table}},
    Name{"tr", {Role::Element, Kind::Row}},
    Name{"td", {Role::Element, Kind::Cell}},
    Name{"th", {Role::Element, Kind::Cell, 1}},
    Name{"caption", {Role::Element, Kind::Cell}},
    Name{"thead", {Role::Section}},
    Name{"tbody", {Role::Section}},
    Name{"tfoot", {Role::Section}},
    Name{"br", {Role::Break}},
    Name{"wbr", {Role::Opportunity}},
    Name{"hr", {Role::Rule}},
    Name{"address", {Role::Lines}},
    Name{"article", {Role::Lines}},
    Name{"aside", {Role::Lines}},
    Name{"blockquote", {Role::Lines}},
    Name{"center", {Role::Lines}},
    Name{"dd", {Role::Lines}},
    Name{"details", {Role::Lines}},
    Name{"dialog", {Role::Lines}},
    Name{"div", {Role::Lines}},
    Name{"dl", {Role::Lines}},
    Name{"dt", {Role::Lines}},
    Name{"fieldset", {Role::Lines}},
    Name{"figcaption", {Role::Lines}},
    Name{"figure", {Role::Lines}},
    Name{"footer", {Role::Lines}},
    Name{"form", {Role::Lines}},
    Name{"header", {Role::Lines}},
    Name{"hgroup", {Role::Lines}},
    Name{"legend", {Role::Lines}},
    Name{"listing", {Role::Lines}},
    Name{"main", {Role::Lines}},
    Name{"nav", {Role::Lines}},
    Name{"plaintext", {Role::Lines}},
    Name{"pre", {Role::Lines}},
    Name{"section", {Role::Lines}},
    Name{"summary", {Role::Lines}},
    Name{"xmp", {Role::Lines}},
    Name{"applet", {Role::Hidden}},
    Name{"audio", {Role::Hidden}},
    Name{"canvas", {Role::Hidden}},
    Name{"datalist", {Role::Hidden}},
    Name{"embed", {Role::Hidden}},
    Name{"frameset", {Role::Hidden}},
    Name{"head", {Role::Hidden}},
    Name{"iframe", {Role::Hidden}},
    Name{"map", {Role::Hidden}},
    Name{"math", {Role::Hidden}},
    Name{"noembed", {Role::Hidden}},
    Name{"noframes", {Role::Hidden}},
    Name{"object", {Role::Hidden}},
    Name{"script", {Role::Hidden}},
    Name{"select", {Role::Hidden}},
    Name{"style", {Role::Hidden}},
    Name{"svg", {Role::Hidden}},
    Name{"template", {Role::Hidden}},
    Name{"title", {Role::Hidden}},
    Name{"video", {Role::Hidden}},
    Name{"area", {Role::Empty}},
    Name{"base", {Role::Empty}},
    Name{"basefont", {Role::Empty}},
    Name{"bgsound", {Role::Empty}},
    Name{"col", {Role::Empty}},
    Name{"colgroup", {Role::Empty}},
    Name{"frame", {Role::Empty}},
    Name{"img", {Role::Empty}},
    Name{"image", {Role::Empty}},
    Name{"input", {Role::Empty}},
    Name{"isindex", {Role::Empty}},
    Name{"keygen", {Role::Empty}},
    Name{"link", {Role::Empty}},
    Name{"meta", {Role::Empty}},
    Name{"param", {Role::Empty}},
    Name{"source", {Role::Empty}},
    Name{"spacer", {Role::Empty}},
    Name{"track", {Role::Empty}},
};

Meaning MeaningOf(std::string_view name) {
    for (const Name &n : Names) {
        if (n.name == name) {
            return n.meaning;
        }
    }
    return {Role::Content};
}

// An element that has no content, whatever the parser makes of what follows it: it holds
// nothing open and adds no depth.
bool IsVoid(Role role) {
    return role == Role::Break || role == Role::Opportunity || role == Role::Rule ||
           role == Role::Empty;
}

// What each element of the document written anew holds.
enum class Holds { Flow, Inline, Items, Rows, Cells };

Holds HoldsOf(Kind kind) {
    switch (kind) {
    case Kind::Body:
    case Kind::Item:
    case Kind::Cell:
        return Holds::Flow;
    case Kind::List:
        return Holds::Items;
    case Kind::Table:
        return Holds::Rows;
    case Kind::Row:
        return Holds::Cells;
    default:
        return Holds::Inline;
    }
}

bool IsInline(Kind kind) {
    return kind == Kind::Link || kind == Kind::Bold || kind == Kind::Italic || kind == Kind::Code;
}

std::string_view TagOf(Kind kind, int variant) {
    static constexpr std::array<std::string_view, 6> Headings{"h1", "h2", "h3", "h4", "h5", "h6"};
    switch (kind) {
    case Kind::Body:
        return "body";
    case Kind::Heading:
        return Headings[static_cast<std::size_t>(std::clamp(variant, 1, 6) - 1)];
    case Kind::Paragraph:
        return "p";
    case Kind::List:
        return variant == 1 ? "ol" : "ul";
    case Kind::Item:
        return "li";
    case Kind::Table:
        return "table";
    case Kind::Row:
        return "tr";
    case Kind::Cell:
        return variant == 1 ? "th" : "td";
    case Kind::Link:
        return "a";
    case Kind::Bold:
        return "b";
    case Kind::Italic:
        return "i";
    case Kind::Code:
        return "code";
    }
    return "span";
}

// The value of an attribute of the file's element, if it has one.
const char *Attribute(const xmlChar **attributes, std::string_view name) {
    for (int i = 0; attributes != nullptr && attributes[i] != nullptr; i += 2) {
        if (name == reinterpret_cast<const char *>(attributes[i])) {
            return attributes[i + 1] != nullptr ? reinterpret_cast<const char *>(attributes[i + 1])
                                                : "";
        }
    }
    return nullptr;
}

// A table's border, cell padding and spacing: a small number of pixels or nothing.
std::string Pixels(const char *value) {
    if (value == nullptr) {
        return {};
    }
    std::string_view text(value);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return {};
    }
    return std::string(text);
}

// Link targets and anchor names longer than any help needs are left out.
constexpr std::size_t MaxHrefBytes = 2048;
constexpr std::size_t MaxNameBytes = 256;

// The parser is handed the file this many bytes at a time, and between two of them its time
// is looked at.
constexpr int ReadBytes = 4096;

long ThreadMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long>(now.tv_sec) * 1000000L + now.tv_nsec / 1000;
}

// ---- The document written anew ----

// Writes the document anew from the elements and the text that the parser hands it as it
// reads, and stops at the first element or character beyond a limit.
class Writer {
public:
    explicit Writer(const HelpLimits &limits) : limits_(limits) {
        out_ = "<html><body>";
        open_.push_back({Kind::Body});
    }

    void Start(const char *name, const xmlChar **attributes) {
        if (beyond_ != HelpBeyond::Nothing) {
            return;
        }
        const Meaning meaning = MeaningOf(name);
        const bool deep = !IsVoid(meaning.role);
        files_.push_back({-1, deep, meaning.role});
        depth_ += deep ? 1 : 0;
        if (!Count(1) || (depth_ > limits_.Depth && Refuse(HelpBeyond::Depth))) {
            return;
        }
        if (hidden_ > 0 || meaning.role == Role::Hidden) {
            hidden_ += meaning.role == Role::Hidden ? 1 : 0;
            return;
        }
        switch (meaning.role) {
        case Role::Element:
            files_.back().opened = OpenFileElement(meaning, attributes);
            break;
        case Role::Lines:
        case Role::Rule:
            breakWanted_ = true;
            break;
        case Role::Break:
            if (Place()) {
                WriteBreak();
            }
            break;
        case Role::Opportunity:
            if (run_ > 0 && HoldsOf(open_.back().kind) != Holds::Items &&
                HoldsOf(open_.back().kind) != Holds::Rows &&
                HoldsOf(open_.back().kind) != Holds::Cells) {
                WriteCharacter(ZeroWidthSpace);
            }
            break;
        default:
            break;
        }
    }

    void End() {
        if (beyond_ != HelpBeyond::Nothing || files_.empty()) {
            return;
        }
        const FileElement element = files_.back();
        files_.pop_back();
        depth_ -= element.deep ? 1 : 0;
        if (hidden_ > 0) {
            hidden_ -= element.role == Role::Hidden ? 1 : 0;
            return;
        }
        if (element.opened >= 0) {
            CloseTo(static_cast<std::size_t>(element.opened));
        }
        if (element.role == Role::Lines) {
            breakWanted_ = true;
        }
    }

    void Characters(const char *text, int length) {
        if (beyond_ != HelpBeyond::Nothing || hidden_ > 0 || length <= 0) {
            return;
        }
        const std::string_view chars(text, static_cast<std::size_t>(length));
        for (std::size_t at = 0; at < chars.size() && beyond_ == HelpBeyond::Nothing;) {
            std::size_t size = 1;
            const char32_t c = DecodeUtf8(chars, at, size);
            at += size;
            if (IsSpace(c)) {
                WriteSpace(c == 0x2028 || c == 0x2029 ? U' ' : c);
            } else if (const char32_t shown = TextCharacter(c); shown != 0) {
                if (!Place()) {
                    continue;
                }
                if (breakWanted_ && lineHasText_) {
                    WriteBreak();
                }
                breakWanted_ = false;
                // A word is broken in its last quarter before the limit, before the first
                // character that starts a letter; at the limit before whatever follows.
                if (shown != ZeroWidthSpace && run_ > 0 &&
                    (run_ >= limits_.Word ||
                     (run_ + limits_.Word / 4 >= limits_.Word && !ContinuesTheLetter(shown)))) {
                    WriteCharacter(ZeroWidthSpace);
                }
                WriteCharacter(shown);
                lineHasText_ = true;
            }
        }
    }

    HelpHtml Finish(bool late) {
        if (beyond_ == HelpBeyond::Nothing && late) {
            beyond_ = HelpBeyond::Time;
        }
        if (beyond_ != HelpBeyond::Nothing) {
            return {{}, beyond_};
        }
        CloseTo(1);
        out_ += "</body></html>";
        return {std::move(out_), HelpBeyond::Nothing};
    }

    // Set when a limit is passed, so the parser stops.
    bool Stopped() const { return beyond_ != HelpBeyond::Nothing; }

private:
    // An element open in the document written anew.
    struct Opened {
        Kind kind;
        int variant = 0;
        bool implicit = false;  // made by the writer: an item, a row or a cell around content
                                // the file put straight into a list, a table or a row
        std::size_t count = 0;  // a list's items, a table's rows, a row's cells
        std::size_t widest = 0; // the cells of a table's widest row
        std::size_t cells = 0;  // a table's rows times its widest row
        std::size_t weight = 1; // what each cell of a table counts: twice as much for each
                                // table around it, which lays it out anew
    };
    // An element open in the parser.
    struct FileElement {
        int opened; // the index in open_ of the element it opened, or -1
        bool deep;
        Role role;
    };

    bool Refuse(HelpBeyond why) {
        beyond_ = why;
        return true;
    }

    bool Count(std::size_t elements) {
        elements_ += elements;
        if (elements_ > limits_.Elements) {
            Refuse(HelpBeyond::Elements);
            return false;
        }
        return true;
    }

    Holds TopHolds() const { return HoldsOf(open_.back().kind); }

    bool InsideLink() const {
        return std::any_of(open_.begin(), open_.end(),
                           [](const Opened &o) { return o.kind == Kind::Link; });
    }

    // Opens an element of the file's, if it has a place here; its index in open_, or -1 when
    // only its content is taken.
    int OpenFileElement(const Meaning &meaning, const xmlChar **attributes) {
        Kind kind = meaning.kind;
        // A list's item, a table's row or a cell first ends the item, row or cell that the
        // writer made around content before it.
        const auto parentOf = [](Kind k) {
            return k == Kind::Item ? Kind::List : k == Kind::Row ? Kind::Table : Kind::Row;
        };
        if (kind == Kind::Item || kind == Kind::Row || kind == Kind::Cell) {
            std::size_t i = open_.size() - 1;
            while (i > 0 && open_[i].implicit && open_[i].kind != parentOf(kind) &&
                   !(kind == Kind::Cell && open_[i].kind == Kind::Table)) {
                --i;
            }
            if (open_[i].kind == parentOf(kind) ||
                (kind == Kind::Cell && open_[i].kind == Kind::Table)) {
                CloseTo(i + 1);
            }
        }
        switch (TopHolds()) {
        case Holds::Items:
            if (kind != Kind::Item && !OpenImplicit(Kind::Item)) {
                return -1;
            }
            break;
        case Holds::Rows:
            if (kind != Kind::Row && !OpenImplicit(Kind::Row)) {
                return -1;
            }
            if (kind != Kind::Row && kind != Kind::Cell && !OpenImplicit(Kind::Cell)) {
                return -1;
            }
            break;
        case Holds::Cells:
            if (kind != Kind::Cell && !OpenImplicit(Kind::Cell)) {
                return -1;
            }
            break;
        default:
            break;
        }
        const Holds holds = TopHolds();
        if (kind == Kind::Item && holds != Holds::Items) {
            kind = Kind::Paragraph; // an item outside a list is a paragraph
        }
        const bool fits =
            holds == Holds::Flow     ? kind != Kind::Row && kind != Kind::Cell && kind != Kind::Item
            : holds == Holds::Inline ? IsInline(kind) && !(kind == Kind::Link && InsideLink())
                                     : true;
        if (!fits) {
            breakWanted_ = breakWanted_ || !IsInline(kind);
            return -1;
        }
        std::string attributesWritten;
        std::string anchor;
        if (const char *id = Attribute(attributes, "id");
            id != nullptr && *id != '\0' && std::strlen(id) <= MaxNameBytes) {
            anchor = EscapedValue(id);
        }
        if (kind == Kind::Link) {
            const char *href = Attribute(attributes, "href");
            const char *name = Attribute(attributes, "name");
            if (href != nullptr && std::strlen(href) <= MaxHrefBytes) {
                attributesWritten += " href=\"" + EscapedValue(href) + "\"";
            }
            if (name != nullptr && *name != '\0' && std::strlen(name) <= MaxNameBytes) {
                anchor = EscapedValue(name);
            }
            if (!anchor.empty()) {
                attributesWritten += " name=\"" + anchor + "\"";
                anchor.clear();
            }
        } else if (kind == Kind::Table) {
            for (const char *name : {"border", "cellpadding", "cellspacing"}) {
                if (const std::string pixels = Pixels(Attribute(attributes, name));
                    !pixels.empty()) {
                    attributesWritten += std::string(" ") + name + "=\"" + pixels + "\"";
                }
            }
            anchor.clear();
        } else if (kind == Kind::List || kind == Kind::Row || IsInline(kind)) {
            anchor.clear();
        }
        if (!StartTag(kind, meaning.variant, false, attributesWritten)) {
            return -1;
        }
        const int index = static_cast<int>(open_.size()) - 1;
        // The anchor of an id is an element inside the one that had it.
        if (!anchor.empty() && Count(1) &&
            !(static_cast<int>(open_.size()) + 2 > limits_.Depth && Refuse(HelpBeyond::Depth))) {
            out_ += "<a name=\"" + anchor + "\"></a>";
        }
        return index;
    }

    bool OpenImplicit(Kind kind) { return Count(1) && StartTag(kind, 0, true, {}); }

    // Writes an element's start tag, if every limit allows it.
    bool StartTag(Kind kind, int variant, bool implicit, const std::string &attributes) {
        if (static_cast<int>(open_.size()) + 1 >= limits_.Depth) {
            // html, and the elements open, body among them, with this one
            return !Refuse(HelpBeyond::Depth);
        }
        Opened &parent = open_.back();
        if (kind == Kind::Item && ++parent.count > limits_.Items) {
            return !Refuse(HelpBeyond::Items);
        }
        if (kind == Kind::Row) {
            ++parent.count;
            if (!AddCells(parent)) {
                return false;
            }
        }
        if (kind == Kind::Cell) {
            Opened &table = open_[open_.size() - 2];
            ++parent.count;
            table.widest = std::max(table.widest, parent.count);
            if (!AddCells(table)) {
                return false;
            }
        }
        std::size_t weight = 1;
        if (kind == Kind::Table) {
            for (const Opened &o : open_) {
                if (o.kind == Kind::Table) {
                    weight =
                        weight > std::numeric_limits<std::size_t>::max() / 2 ? weight : weight * 2;
                }
            }
        }
        if (!IsInline(kind)) {
            EndLine();
        }
        out_ += '<';
        out_ += TagOf(kind, variant);
        out_ += attributes;
        out_ += '>';
        open_.push_back({kind, variant, implicit});
        open_.back().weight = weight;
        return true;
    }

    // The cells that a table's new row or cell adds, the short rows filled up to the widest
    // as the layout fills them, an empty row as one.
    bool AddCells(Opened &table) {
        const std::size_t cells = table.count * std::max<std::size_t>(table.widest, 1);
        const std::size_t added = cells - table.cells;
        table.cells = cells;
        if (added > (limits_.Cells - std::min(cells_, limits_.Cells)) / table.weight) {
            return !Refuse(HelpBeyond::Cells);
        }
        cells_ += added * table.weight;
        return true;
    }

    // Ends the elements from index on, the last opened first.
    void CloseTo(std::size_t index) {
        while (open_.size() > std::max<std::size_t>(index, 1)) {
            const Opened &top = open_.back();
            out_ += "</";
            out_ += TagOf(top.kind, top.variant);
            out_ += '>';
            const bool block = !IsInline(top.kind);
            open_.pop_back();
            if (block) {
                EndLine();
            }
        }
    }

    void EndLine() {
        lineHasText_ = false;
        breakWanted_ = false;
        run_ = 0;
    }

    // Makes a place for text or a line break: an item, a row or a cell around it where the file
    // put it straight into a list, a table or a row. False when a limit allows none.
    bool Place() {
        for (;;) {
            switch (TopHolds()) {
            case Holds::Items:
                if (!OpenImplicit(Kind::Item)) {
                    return false;
                }
                break;
            case Holds::Rows:
                if (!OpenImplicit(Kind::Row)) {
                    return false;
                }
                break;
            case Holds::Cells:
                if (!OpenImplicit(Kind::Cell)) {
                    return false;
                }
                break;
            default:
                return true;
            }
        }
    }

    void WriteBreak() {
        if (!Count(1)) {
            return;
        }
        out_ += "<br>";
        lineHasText_ = false;
        breakWanted_ = false;
        run_ = 0;
    }

    // Spaces are written as they stand: the toolkit's reader makes more of some runs of them
    // than of others (a space at the end of a line before a heading), and the help looks as
    // the toolkit laid the file itself out.
    void WriteSpace(char32_t c) {
        if (!WriteCounted()) {
            return;
        }
        out_ += static_cast<char>(c);
        run_ = 0;
    }

    void WriteCharacter(char32_t c) {
        if (!WriteCounted()) {
            return;
        }
        AppendEscaped(out_, c);
        run_ = c == ZeroWidthSpace ? 0 : run_ + 1;
    }

    bool WriteCounted() {
        if (++text_ > limits_.Text) {
            Refuse(HelpBeyond::Text);
            return false;
        }
        return true;
    }

    const HelpLimits &limits_;
    std::string out_;
    std::vector<Opened> open_;
    std::vector<FileElement> files_;
    int depth_ = 0;
    int hidden_ = 0;
    std::size_t elements_ = 0;
    std::size_t cells_ = 0;
    std::size_t text_ = 0;
    std::size_t run_ = 0;
    bool lineHasText_ = false;
    bool breakWanted_ = false;
    HelpBeyond beyond_ = HelpBeyond::Nothing;
};

// ---- The parser ----

struct Reading {
    std::string_view text;
    std::size_t at = 0;
    long started = 0;
    long allowed = 0;
    bool late = false;
};

int Read(void *context, char *buffer, int length) {
    auto &reading = *static_cast<Reading *>(context);
    if (ThreadMicroseconds() - reading.started > reading.allowed) {
        // Out of time: the parser is told that the file ends here, and the document is
        // refused.
        reading.late = true;
        return 0;
    }
    const std::size_t n =
        std::min({static_cast<std::size_t>(std::max(length, 0)),
                  static_cast<std::size_t>(ReadBytes), reading.text.size() - reading.at});
    std::memcpy(buffer, reading.text.data() + reading.at, n);
    reading.at += n;
    return static_cast<int>(n);
}

int Close(void *) {
    return 0;
}

// libxml2, loaded as the help is first read rather than with the program: most games never
// open the help, and the library mapped at start-up costs a third of a megabyte of memory
// there. Only the functions the help uses are looked up; the library's soname is the one its
// headers were built for.
struct Libxml2 {
    decltype(&xmlInitParser) InitParser = nullptr;
    decltype(&htmlNewParserCtxt) NewParserCtxt = nullptr;
    decltype(&htmlCtxtReadIO) CtxtReadIO = nullptr;
    decltype(&htmlFreeParserCtxt) FreeParserCtxt = nullptr;
    decltype(&xmlStopParser) StopParser = nullptr;
};

template <class Function> bool Find(void *library, const char *name, Function &function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The loaded library's functions, or nullptr when it cannot be had.
const Libxml2 *LoadedLibxml2() {
    static const Libxml2 *const loaded = []() -> const Libxml2 * {
        void *library = dlopen("libxml2.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            return nullptr;
        }
        static Libxml2 functions;
        if (!Find(library, "xmlInitParser", functions.InitParser) ||
            !Find(library, "htmlNewParserCtxt", functions.NewParserCtxt) ||
            !Find(library, "htmlCtxtReadIO", functions.CtxtReadIO) ||
            !Find(library, "htmlFreeParserCtxt", functions.FreeParserCtxt) ||
            !Find(library, "xmlStopParser", functions.StopParser)) {
            dlclose(library);
            return nullptr;
        }
        functions.InitParser();
        return &functions;
    }();
    return loaded;
}

// What the parser's handlers are given.
struct Parse {
    Writer &writer;
    htmlParserCtxtPtr context;
    const Libxml2 &libxml2;
};

Writer &WriterOf(void *data) {
    return static_cast<Parse *>(data)->writer;
}

void StopIfBeyond(void *data) {
    const auto &parse = *static_cast<Parse *>(data);
    if (parse.writer.Stopped()) {
        parse.libxml2.StopParser(parse.context);
    }
}

void OnStart(void *data, const xmlChar *name, const xmlChar **attributes) {
    WriterOf(data).Start(reinterpret_cast<const char *>(name), attributes);
    StopIfBeyond(data);
}

void OnEnd(void *data, const xmlChar *) {
    WriterOf(data).End();
    StopIfBeyond(data);
}

void OnCharacters(void *data, const xmlChar *text, int length) {
    WriterOf(data).Characters(reinterpret_cast<const char *>(text), length);
    StopIfBeyond(data);
}

// The parser's complaints about the file are nobody's business: the help is shown as any
// browser would show it.
#if LIBXML_VERSION >= 21200
void OnError(void *, const xmlError *) {}
#else
void OnError(void *, xmlErrorPtr) {}
#endif

} // namespace

HelpHtml CleanHelpHtml(std::string_view document, const HelpLimits &limits) {
    const Libxml2 *libxml2 = LoadedLibxml2();
    if (libxml2 == nullptr) {
        return {{}, HelpBeyond::NoParser};
    }
    const std::string text = ValidUtf8(document);
    Writer writer(limits);
    Reading reading{text, 0, ThreadMicroseconds(), limits.Microseconds};

    htmlParserCtxtPtr context = libxml2->NewParserCtxt();
    if (context == nullptr) {
        return {{}, HelpBeyond::Elements};
    }
    Parse parse{writer, context, *libxml2};
    htmlSAXHandler handler{};
    handler.startElement = OnStart;
    handler.endElement = OnEnd;
    handler.characters = OnCharacters;
    handler.ignorableWhitespace = OnCharacters;
    handler.cdataBlock = OnCharacters;
    handler.initialized = XML_SAX2_MAGIC;
    handler.serror = OnError;
    *context->sax = handler;
    context->userData = &parse;
    // The file is UTF-8 whatever it says of itself, as the toolkit took it before.
    libxml2->CtxtReadIO(context, Read, Close, &reading, nullptr, "UTF-8",
                        HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET |
                            HTML_PARSE_IGNORE_ENC);
    libxml2->FreeParserCtxt(context);
    return writer.Finish(reading.late);
}

#include "targets.h"

#include "platform/helphtml.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition, const char *what) {
    if (!condition) {
        std::fprintf(stderr, "help fuzz: %s\n", what);
        std::abort();
    }
}

// Small enough that the fuzzer's inputs reach every one of them; the parser's time is not
// among them, so that a slow run of the instrumented build does not decide anything.
constexpr HelpLimits Limits{12, 2000, 16, 100, 20000, 16, 60L * 1000 * 1000};

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsHeading(std::string_view name) {
    return OneOf(name, {"h1", "h2", "h3", "h4", "h5", "h6"});
}

// Elements that hold text and inline elements only.
bool HoldsInline(std::string_view name) {
    return IsHeading(name) || OneOf(name, {"p", "a", "b", "i", "code"});
}

bool IsInline(std::string_view name) {
    return OneOf(name, {"a", "b", "i", "code", "br"});
}

// Reads the document written anew as only that document can be read: every "<" is a tag
// of the help's few elements, every tag is closed in order, the text is escaped. Aborts on
// anything else, and on any of the limits passed.
class WrittenDocument {
public:
    explicit WrittenDocument(std::string_view html) : html_(html) {}

    void Check() {
        ::Check(html_.substr(0, 12) == "<html><body>", "does not begin with html and body");
        while (at_ < html_.size()) {
            if (html_[at_] == '<') {
                Tag();
            } else {
                Text();
            }
        }
        ::Check(open_.empty(), "elements left open");
        ::Check(text_ <= Limits.Text, "more text than the limit");
    }

private:
    struct Open {
        std::string name;
        std::size_t count = 0;  // a list's items, a table's rows, a row's cells
        std::size_t widest = 0; // a table's widest row
        std::size_t weight = 1; // a table's cells count twice for each table around it
    };

    void Tag() {
        const std::size_t end = html_.find('>', at_);
        ::Check(end != std::string_view::npos, "a tag without its end");
        std::string_view tag = html_.substr(at_ + 1, end - at_ - 1);
        at_ = end + 1;
        if (tag.substr(0, 1) == "/") {
            const std::string_view name = tag.substr(1);
            ::Check(!open_.empty() && open_.back().name == name, "an end tag out of order");
            if (name == "tr") {
                Open &table = open_[open_.size() - 2];
                table.widest = std::max(table.widest, open_.back().count);
            }
            if (name == "table") {
                const Open &table = open_.back();
                cells_ += table.count * std::max<std::size_t>(table.widest, 1) * table.weight;
                ::Check(cells_ <= Limits.Cells, "tables of too many cells");
            }
            open_.pop_back();
            if (!IsInline(name)) {
                run_ = 0;
            }
            return;
        }
        const std::size_t space = tag.find(' ');
        const std::string_view name = tag.substr(0, space);
        Attributes(name, space == std::string_view::npos ? std::string_view() : tag.substr(space));
        Place(name);
        if (name == "br") {
            run_ = 0;
            return;
        }
        if (!IsInline(name)) {
            run_ = 0;
        }
        open_.push_back({std::string(name)});
        ::Check(static_cast<int>(open_.size()) <= Limits.Depth, "deeper than the limit");
        if (name == "table") {
            for (std::size_t i = 0; i + 1 < open_.size(); ++i) {
                open_.back().weight *= open_[i].name == "table" ? 2 : 1;
            }
        }
    }

    void Attributes(std::string_view name, std::string_view attributes) {
        while (!attributes.empty()) {
            ::Check(attributes.front() == ' ', "attributes not apart");
            const std::size_t equals = attributes.find("=\"");
            ::Check(equals != std::string_view::npos, "an attribute without a quoted value");
            const std::string_view attribute = attributes.substr(1, equals - 1);
            const std::size_t close = attributes.find('"', equals + 2);
            ::Check(close != std::string_view::npos, "an attribute's value not closed");
            const std::string_view value = attributes.substr(equals + 2, close - equals - 2);
            if (name == "a") {
                ::Check(OneOf(attribute, {"href", "name"}), "a link's attribute not its own");
            } else {
                ::Check(name == "table" &&
                            OneOf(attribute, {"border", "cellpadding", "cellspacing"}),
                        "an attribute the help does not use");
                ::Check(!value.empty() && value.size() <= 2 &&
                            std::all_of(value.begin(), value.end(),
                                        [](char c) { return c >= '0' && c <= '9'; }),
                        "a table's pixels not a small number");
            }
            ::Check(value.find('<') == std::string_view::npos &&
                        value.find('>') == std::string_view::npos,
                    "an attribute's value unescaped");
            attributes.remove_prefix(close + 1);
        }
    }

    // The element may stand where it stands; counts a list's items and a table's cells.
    void Place(std::string_view name) {
        if (open_.empty()) {
            ::Check(name == "html", "an element outside html");
            return;
        }
        Open &parent = open_.back();
        const std::string_view in = parent.name;
        if (in == "html") {
            ::Check(name == "body" && parent.count++ == 0, "html holds more than its body");
        } else if (in == "ul" || in == "ol") {
            ::Check(name == "li", "a list holds more than items");
            ::Check(++parent.count <= Limits.Items, "a list of too many items");
        } else if (in == "table") {
            ::Check(name == "tr", "a table holds more than rows");
            ++parent.count;
        } else if (in == "tr") {
            ::Check(name == "td" || name == "th", "a row holds more than cells");
            ++parent.count;
        } else if (HoldsInline(in)) {
            ::Check(IsInline(name), "a block inside a paragraph, a heading or a link");
            ::Check(name != "a" || std::none_of(open_.begin(), open_.end(),
                                                [](const Open &o) { return o.name == "a"; }),
                    "a link inside a link");
        } else {
            ::Check(in == "body" || in == "li" || in == "td" || in == "th", "an unknown element");
            ::Check(IsInline(name) || IsHeading(name) || OneOf(name, {"p", "ul", "ol", "table"}),
                    "an element the help does not use");
        }
    }

    void Text() {
        ::Check(!open_.empty() && open_.back().name != "html", "text outside the body");
        const std::string_view in = open_.back().name;
        const bool spacesOnly = in == "ul" || in == "ol" || in == "table" || in == "tr";
        while (at_ < html_.size() && html_[at_] != '<') {
            const unsigned char c = static_cast<unsigned char>(html_[at_]);
            ++text_;
            if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\f') {
                run_ = 0;
                ++at_;
                continue;
            }
            ::Check(!spacesOnly, "text straight in a list, a table or a row");
            ::Check(c >= 0x20 && c != 0x7F && c != '>' && c != '"',
                    "a control or an unescaped mark");
            if (c == '&') {
                const std::string_view rest = html_.substr(at_);
                const std::size_t length =
                    rest.substr(0, 4) == "&lt;" || rest.substr(0, 4) == "&gt;" ? 4
                    : rest.substr(0, 5) == "&amp;"                             ? 5
                    : rest.substr(0, 6) == "&quot;"                            ? 6
                                                                               : 0;
                ::Check(length > 0, "an unescaped ampersand");
                at_ += length;
                ++run_;
            } else if (html_.substr(at_, 3) == "\xE2\x80\x8B") {
                at_ += 3; // a zero-width space, where the line may break
                run_ = 0;
            } else {
                at_ += Utf8Length(c);
                ++run_;
            }
            ::Check(run_ <= Limits.Word, "a word longer than the limit");
        }
    }

    std::size_t Utf8Length(unsigned char first) {
        const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
        ::Check(first < 0x80 || first >= 0xC2, "invalid UTF-8");
        ::Check(at_ + length <= html_.size(), "UTF-8 cut short");
        for (std::size_t i = 1; i < length; ++i) {
            ::Check((static_cast<unsigned char>(html_[at_ + i]) & 0xC0) == 0x80, "invalid UTF-8");
        }
        return length;
    }

    std::string_view html_;
    std::size_t at_ = 0;
    std::vector<Open> open_;
    std::size_t cells_ = 0;
    std::size_t text_ = 0;
    std::size_t run_ = 0;
};

} // namespace

void FuzzHelpHtml(const std::uint8_t *data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char *>(data), size);
    const HelpHtml written = CleanHelpHtml(document, Limits);
    if (written.Beyond != HelpBeyond::Nothing) {
        Check(written.Html.empty(), "a refused document written all the same");
        Check(written.Beyond != HelpBeyond::Time, "the parser out of time");
        return;
    }
    WrittenDocument(written.Html).Check();
    // What the help writes is what it would write of it again.
    const HelpHtml again = CleanHelpHtml(written.Html, Limits);
    Check(again.Beyond == HelpBeyond::Nothing, "the document written anew is refused");
    Check(again.Html == written.Html, "the document written anew is written otherwise");
}

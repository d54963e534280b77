#include "htmlbounds.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsVoid(std::string_view name) {
    return OneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta",
                        "param", "source", "track", "wbr"});
}

// The elements that begin a block of their own, or a cell.
bool IsBlock(std::string_view name) {
    return OneOf(name, {"html", "body",       "p",      "div",     "ul",    "ol",    "dl",    "li",
                        "dt",   "dd",         "table",  "caption", "thead", "tbody", "tfoot", "tr",
                        "td",   "th",         "h1",     "h2",      "h3",    "h4",    "h5",    "h6",
                        "pre",  "blockquote", "center", "address", "hr"});
}

// The blocks that end an open paragraph when they begin.
bool EndsParagraph(std::string_view name) {
    return OneOf(name, {"p", "div", "ul", "ol", "dl", "table", "h1", "h2", "h3", "h4", "h5", "h6",
                        "pre", "blockquote", "center", "address", "hr"});
}

// For an element whose end tag may be left out: the open elements that a new one of its
// kind ends (the nearest of them), and those beyond which it does not look.
struct ImpliedEnd {
    std::string_view name;
    std::initializer_list<std::string_view> ends;
    std::initializer_list<std::string_view> bounds;
};

const std::array<ImpliedEnd, 8> ImpliedEnds{{
    {"li", {"li"}, {"ul", "ol", "table"}},
    {"dt", {"dt", "dd"}, {"dl", "table"}},
    {"dd", {"dt", "dd"}, {"dl", "table"}},
    {"tr", {"tr"}, {"table", "thead", "tbody", "tfoot"}},
    {"td", {"td", "th"}, {"tr", "table"}},
    {"th", {"td", "th"}, {"tr", "table"}},
    {"thead", {"thead", "tbody", "tfoot"}, {"table"}},
    {"tbody", {"thead", "tbody", "tfoot"}, {"table"}},
}};

class Scan {
public:
    Scan(std::string_view html, HtmlBounds bounds) : html_(html), bounds_(bounds) {}

    bool Run() {
        while (at_ < html_.size()) {
            const std::size_t open = html_.find('<', at_);
            if (open == std::string_view::npos) {
                break;
            }
            at_ = open + 1;
            if (!Tag()) {
                return false;
            }
        }
        return true;
    }

private:
    bool StartsWith(std::string_view text) const { return html_.substr(at_, text.size()) == text; }

    void SkipPast(std::string_view end) {
        const std::size_t found = html_.find(end, at_);
        at_ = found == std::string_view::npos ? html_.size() : found + end.size();
    }

    std::string Name() {
        std::string name;
        while (at_ < html_.size()) {
            const char c = html_[at_];
            if (c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r' ||
                c == '\f') {
                break;
            }
            if (name.size() < 16) {
                name.push_back(Lower(c));
            }
            ++at_;
        }
        return name;
    }

    // Past the tag's closing ">", over quoted attribute values; true when it ends in "/>".
    bool SkipAttributes() {
        char quote = 0;
        char last = 0;
        while (at_ < html_.size()) {
            const char c = html_[at_++];
            if (quote != 0) {
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return last == '/';
            }
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                last = c;
            }
        }
        return false;
    }

    // The content of script and style is text to the toolkit, never tags.
    void SkipRawText(std::string_view name) {
        const std::string end = "</" + std::string(name);
        while (at_ < html_.size()) {
            const std::size_t found = html_.find("</", at_);
            if (found == std::string_view::npos) {
                at_ = html_.size();
                return;
            }
            at_ = found;
            std::string candidate;
            for (std::size_t i = 0; i < end.size() && at_ + i < html_.size(); ++i) {
                candidate.push_back(Lower(html_[at_ + i]));
            }
            if (candidate == end) {
                return;
            }
            at_ += 2;
        }
    }

    // The nearest open element of one of names, looking no further than one of bounds;
    // open_.size() when there is none.
    std::size_t Nearest(std::initializer_list<std::string_view> names,
                        std::initializer_list<std::string_view> bounds) const {
        for (std::size_t i = open_.size(); i-- > 0;) {
            if (OneOf(open_[i], names)) {
                return i;
            }
            if (OneOf(open_[i], bounds)) {
                break;
            }
        }
        return open_.size();
    }

    // Ends the open element at index, and all inside it.
    void Close(std::size_t index) {
        open_.resize(index);
        cells_.resize(index);
    }

    void Open(const std::string &name) {
        if (EndsParagraph(name) && !open_.empty() && open_.back() == "p") {
            Close(open_.size() - 1);
        }
        for (const ImpliedEnd &implied : ImpliedEnds) {
            if (implied.name == name) {
                const std::size_t found = Nearest(implied.ends, implied.bounds);
                if (found < open_.size()) {
                    Close(found);
                }
            }
        }
    }

    bool Tag() {
        if (StartsWith("!--")) {
            SkipPast("-->");
            return true;
        }
        if (StartsWith("!") || StartsWith("?")) {
            SkipPast(">");
            return true;
        }
        if (StartsWith("/")) {
            ++at_;
            const std::string name = Name();
            SkipAttributes();
            const std::size_t found = Nearest({name}, {});
            if (found < open_.size()) {
                Close(found);
            }
            if (IsBlock(name)) {
                run_ = 0;
            }
            return true;
        }
        if (at_ >= html_.size() || !IsLetter(html_[at_])) {
            return true; // a "<" of the text
        }
        const std::string name = Name();
        const bool closed = SkipAttributes();
        if (++elements_ > bounds_.Elements) {
            return false;
        }
        run_ = IsBlock(name) ? 0 : run_ + 1;
        if (run_ > bounds_.Run) {
            return false;
        }
        Open(name);
        if (name == "td" || name == "th") {
            const std::size_t table = Nearest({"table"}, {});
            if (table < open_.size() && ++cells_[table] > bounds_.Cells) {
                return false;
            }
        }
        if (closed || IsVoid(name)) {
            return true;
        }
        if (name == "script" || name == "style") {
            SkipRawText(name);
            return true;
        }
        open_.push_back(name);
        cells_.push_back(0);
        return static_cast<int>(open_.size()) <= bounds_.Depth;
    }

    std::string_view html_;
    HtmlBounds bounds_;
    std::size_t at_ = 0;
    std::size_t elements_ = 0;
    std::size_t run_ = 0;
    std::vector<std::string> open_;
    std::vector<std::size_t> cells_; // for each open element, the cells of a table so far
};

} // namespace

bool WithinHtmlBounds(std::string_view html, HtmlBounds bounds) {
    return Scan(html, bounds).Run();
}

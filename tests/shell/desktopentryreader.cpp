#include "desktopentryreader.h"

#include <algorithm>

#include <fstream>
#include <string_view>

namespace {

// Characters that make quoting necessary when they occur in an argument.
bool IsReserved(char c) {
    constexpr std::string_view reserved = "\"'\\><~|&;$*?#()`";
    return reserved.find(c) != std::string_view::npos;
}

bool IsArgumentSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

std::optional<std::string> ExpandPercent(const std::string &argument) {
    std::string out;
    for (std::size_t i = 0; i < argument.size(); ++i) {
        if (argument[i] != '%') {
            out += argument[i];
        } else if (i + 1 < argument.size() && argument[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace

std::optional<std::map<std::string, std::string>>
ReadDesktopEntry(const std::filesystem::path &file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::map<std::string, std::string> keys;
    std::string line;
    bool inMainGroup = false;
    bool sawMainGroup = false;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            inMainGroup = line == "[Desktop Entry]";
            sawMainGroup = sawMainGroup || inMainGroup;
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            return std::nullopt;
        }
        if (!inMainGroup) {
            continue;
        }
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ') {
            key.pop_back();
        }
        std::size_t valueStart = equals + 1;
        while (valueStart < line.size() && line[valueStart] == ' ') {
            ++valueStart;
        }
        if (!keys.emplace(key, line.substr(valueStart)).second) {
            return std::nullopt; // a key given twice
        }
    }
    if (!sawMainGroup) {
        return std::nullopt;
    }
    return keys;
}

std::optional<std::string> UnescapeDesktopString(const std::string &raw) {
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out += raw[i];
            continue;
        }
        if (++i == raw.size()) {
            return std::nullopt;
        }
        switch (raw[i]) {
        case 's':
            out += ' ';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::optional<std::vector<std::string>> SplitDesktopExec(const std::string &raw) {
    const std::optional<std::string> text = UnescapeDesktopString(raw);
    if (!text) {
        return std::nullopt;
    }
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    for (std::size_t i = 0; i < text->size(); ++i) {
        const char c = (*text)[i];
        if (IsArgumentSeparator(c)) {
            if (inArgument) {
                arguments.push_back(current);
                current.clear();
                inArgument = false;
            }
            continue;
        }
        if (c == '"') {
            // Quotes enclose a whole argument, never a part of one.
            if (inArgument) {
                return std::nullopt;
            }
            inArgument = true;
            bool closed = false;
            for (++i; i < text->size(); ++i) {
                const char q = (*text)[i];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    if (++i == text->size()) {
                        return std::nullopt;
                    }
                    const char escaped = (*text)[i];
                    if (escaped != '"' && escaped != '`' && escaped != '$' && escaped != '\\') {
                        return std::nullopt;
                    }
                    current += escaped;
                } else {
                    current += q;
                }
            }
            if (!closed || (i + 1 < text->size() && !IsArgumentSeparator((*text)[i + 1]))) {
                return std::nullopt;
            }
        } else if (IsReserved(c)) {
            return std::nullopt; // would have needed quotes
        } else {
            inArgument = true;
            current += c;
        }
    }
    if (inArgument) {
        arguments.push_back(current);
    }
    for (std::string &argument : arguments) {
        // The one field code a launcher of ours carries: the file it is given, if any.
        if (argument == "%f") {
            continue;
        }
        std::optional<std::string> expanded = ExpandPercent(argument);
        if (!expanded) {
            return std::nullopt;
        }
        argument = *expanded;
    }
    return arguments;
}

std::optional<std::vector<std::string>> ProgramRunBy(const std::string &raw) {
    std::optional<std::vector<std::string>> arguments = SplitDesktopExec(raw);
    const std::vector<std::string> handOver{"/bin/sh", "-c", "exec \"$0\" \"$@\""};
    if (arguments && arguments->size() > handOver.size() &&
        std::equal(handOver.begin(), handOver.end(), arguments->begin())) {
        arguments->erase(arguments->begin(), arguments->begin() + 3);
    }
    return arguments;
}

#pragma once

// Help documents of the shapes that once crashed the help window or held it for seconds to
// hours, and of those that push the parser or the layout hardest: each with the contents
// heading first, as a help has it, and what the window does with it. The help window's tests
// open each of them; the window's benchmark times the opening.
#include <string>
#include <vector>

struct HelpShape {
    enum Outcome { Shown, Refused, Either }; // Either: refused when the parser runs out of time
    const char *name;
    std::string (*make)();
    Outcome outcome;
};

inline std::string HelpTimes(const std::string &text, long n) {
    std::string all;
    all.reserve(text.size() * static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        all += text;
    }
    return all;
}

inline std::string HelpWithContents(const std::string &body) {
    return "<html><body><h1><a name=\"obsah\"></a>Obsah</h1>" + body + "</body></html>";
}

// Tables of two cells, each cell holding such a table, depth levels deep.
inline std::string HelpTreeOfTables(int depth) {
    return depth == 0 ? "x"
                      : "<table><tr><td>" + HelpTreeOfTables(depth - 1) + "<td>" +
                            HelpTreeOfTables(depth - 1) + "</table>";
}

inline const std::vector<HelpShape> &HelpShapes() {
    using S = HelpShape;
    static const std::vector<HelpShape> shapes{
        // Tables to the toolkit's own reader, text to a browser: once a crash at 3,000 levels
        // and a window that never came at 50.
        {"TablesWithASpace3000",
         [] { return HelpWithContents(HelpTimes("< table>< tr>< td>", 3000)); }, S::Shown},
        {"TablesWithANewLine3000",
         [] { return HelpWithContents(HelpTimes("<\ntable><\ntr><\ntd>", 3000)); }, S::Shown},
        {"TablesOfAnEntity3000",
         [] { return HelpWithContents(HelpTimes("<&#116;able><&#116;r><&#116;d>", 3000)); },
         S::Shown},
        {"TablesWithASpace50", [] { return HelpWithContents(HelpTimes("< table>< tr>< td>", 50)); },
         S::Shown},
        // Elements the toolkit let hold what follows them: 52 s and 55 s.
        {"WordBreaksBeforeRules",
         [] { return HelpWithContents(HelpTimes(HelpTimes("<wbr>", 10000) + "<hr>", 10)); },
         S::Refused},
        {"SelfClosedDivsBeforeRules",
         [] { return HelpWithContents(HelpTimes(HelpTimes("<div/ >", 10000) + "<hr>", 10)); },
         S::Refused},
        // Cells the toolkit reads as cells: 25 rows of 8,000, 5 to 10 s.
        {"CellsWithAnEqualsSign",
         [] {
             return HelpWithContents(
                 "<table>" + HelpTimes("<tr>" + HelpTimes("<td=>x</td=>", 8000) + "</tr>", 25) +
                 "</table>");
         },
         S::Refused},
        // Items that cost the layout as many steps as their list has: 6 s, and over a minute.
        {"ItemsOfOneList16000",
         [] { return HelpWithContents("<ul>" + HelpTimes("<li>x", 16000) + "</ul>"); }, S::Refused},
        {"ItemsOf64Lists520000",
         [] {
             return HelpWithContents(HelpTimes("<ul>" + HelpTimes("<li>x", 8125) + "</ul>", 64));
         },
         S::Refused},
        // One word with no space: 3 s, 80 s, and a window that never came.
        {"AWordOf256KiB", [] { return HelpWithContents(std::string(256 << 10, 'x')); }, S::Shown},
        {"AWordOf1MiB", [] { return HelpWithContents(std::string(1 << 20, 'x')); }, S::Refused},
        {"AWordOf16MiB", [] { return HelpWithContents(std::string((16 << 20) - 100, 'x')); },
         S::Refused},
        // Tables nested for real, and tables in every cell of tables: a tree of 10 levels has
        // only 4,000 elements and took the layout 8 s.
        {"TablesNested3000", [] { return HelpWithContents(HelpTimes("<table><tr><td>", 3000)); },
         S::Refused},
        {"TablesNested10", [] { return HelpWithContents(HelpTimes("<table><tr><td>", 10)); },
         S::Shown},
        {"TreeOfTables10", [] { return HelpWithContents(HelpTreeOfTables(10)); }, S::Refused},
        {"TreeOfTables5", [] { return HelpWithContents(HelpTreeOfTables(5)); }, S::Shown},
        // Bold in bold by the thousand, each with attributes of its own: a parser that
        // reopens them in every paragraph makes millions of elements of 40 KB.
        {"BoldsReopenedInParagraphs",
         [] {
             std::string bolds;
             for (int i = 0; i < 3000; ++i) {
                 bolds += "<b a=" + std::to_string(i) + ">";
             }
             return HelpWithContents("<p>" + bolds + HelpTimes("<p>x", 3000));
         },
         S::Refused},
        // A tag of almost two million attributes (16 MB), which the parser compares each with
        // each: refused when its time is up.
        {"ATagOfAlmostTwoMillionAttributes",
         [] {
             std::string tag = "<p";
             for (int i = 0; i < 1900000; ++i) {
                 tag += " a" + std::to_string(i);
             }
             return HelpWithContents(tag + ">x</p>");
         },
         S::Refused},
        // End tags of nothing, 16 MiB of them, each looked for among 30 open elements.
        {"EndTagsOfNothing16MiB",
         [] {
             return HelpWithContents(HelpTimes("<span>", 28) +
                                     HelpTimes("</q>", ((16 << 20) - 400) / 4));
         },
         S::Either},
        // A comment as large as the help may be.
        {"ACommentOf16MiB",
         [] { return HelpWithContents("<!--" + std::string((16 << 20) - 100, ' ') + "-->"); },
         S::Shown},
        // Everything the limits allow at once: a table of 45 by 45 cells, lists of 1,024 items,
        // paragraphs of links and words up to the text's limit.
        {"AtEveryLimit",
         [] {
             const std::string table =
                 "<table border=\"1\">" +
                 HelpTimes("<tr>" + HelpTimes("<td>x</td>", 45) + "</tr>", 45) + "</table>";
             const std::string lists =
                 HelpTimes("<ul>" + HelpTimes("<li>polozka", 1024) + "</ul>", 5);
             const std::string paragraphs = HelpTimes(
                 "<p><a href=\"#obsah\">odkaz</a> " + HelpTimes("slovo ", 70) + "</p>", 470);
             return HelpWithContents(table + lists + paragraphs + std::string(250000, 'x'));
         },
         S::Shown},
    };
    return shapes;
}

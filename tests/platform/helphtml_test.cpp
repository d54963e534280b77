#include "platform/helphtml.h"

#include "fuzz/targets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// Small limits, so that each case shows where one of them lies.
constexpr HelpLimits Small{8, 100, 5, 12, 200, 12, 10L * 1000 * 1000};

std::string Times(const std::string &text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i) {
        all += text;
    }
    return all;
}

std::string Body(const std::string &content) {
    return "<html><body>" + content + "</body></html>";
}

const std::string ZeroWidthSpace = "\xE2\x80\x8B";
const std::string Replacement = "\xEF\xBF\xBD";

struct Writing {
    const char *name;
    std::string file;
    std::string written; // what the layout is given between <body> and </body>
};

class Written : public ::testing::TestWithParam<Writing> {};

TEST_P(Written, AsTheLayoutIsGivenIt) {
    const HelpHtml html = CleanHelpHtml(GetParam().file, Small);
    EXPECT_EQ(html.Beyond, HelpBeyond::Nothing);
    EXPECT_EQ(html.Html, Body(GetParam().written));
}

INSTANTIATE_TEST_SUITE_P(
    , Written,
    ::testing::Values(
        // The help's own elements stay as they are, and the spaces between them.
        Writing{"TheHelpsOwnElements",
                "<h1><a name=\"obsah\"></a>Obsah</h1>\n<p>Text <b>tučně</b>, <i>jinak</i> a "
                "<code>kód</code>.<br>Dál</p>\n<ol>\n<li><a href=\"#x\">odkaz</a></li>\n</ol>\n"
                "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n<tr><th>A</th><td>b</td>"
                "</tr>\n</table>",
                "<h1><a name=\"obsah\"></a>Obsah</h1>\n<p>Text <b>tučně</b>, <i>jinak</i> a "
                "<code>kód</code>.<br>Dál</p>\n<ol>\n<li><a href=\"#x\">odkaz</a></li>\n</ol>\n"
                "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n<tr><th>A</th><td>b</td>"
                "</tr>\n</table>"},
        Writing{"OtherNamesOfTheSame", "<h3>a</h3><strong>b</strong><em>c</em><kbd>d</kbd>",
                "<h3>a</h3><b>b</b><i>c</i><code>d</code>"},
        // The toolkit took these for tags; a browser and the parser read them as text.
        Writing{"TagsWithASpaceANewLineOrAnEntityAreText", "<p>a < table>< tr><\ntd> <&#116;d></p>",
                "<p>a &lt; table&gt;&lt; tr&gt;&lt;\ntd&gt; &lt;td&gt;</p>"},
        Writing{"TextIsEscaped", "<p>a &lt;b&gt; &amp; \"c\" > d</p>",
                "<p>a &lt;b&gt; &amp; &quot;c&quot; &gt; d</p>"},
        Writing{"SpacesStayAsTheyStand", "<p>a  \t b\n\n\nc\u2028d</p>\n\n",
                "<p>a  \t b\n\n\nc d</p>\n\n"},
        // Only the attributes the help uses are kept, and a table's pixels only as small numbers.
        Writing{"AttributesTheHelpDoesNotUseGo",
                "<p style=\"font-size:900px\" onclick=\"x\">a</p>"
                "<table border=\"1\" width=\"9999\" cellpadding=\"4x\" cellspacing=\"300\">"
                "<tr><td colspan=\"99999\">c</td></tr></table>",
                "<p>a</p><table border=\"1\"><tr><td>c</td></tr></table>"},
        Writing{"AnAttributesValueIsEscaped", "<a href='#a\"&lt;b'>x</a>",
                "<a href=\"#a&quot;&lt;b\">x</a>"},
        Writing{"AnIdIsAnAnchor", "<h2 id=\"tema\">Téma</h2><a id=\"kotva\">x</a>",
                "<h2><a name=\"tema\"></a>Téma</h2><a name=\"kotva\">x</a>"},
        // Nothing of what the layout would fetch or run, nor of the head.
        Writing{"NothingOfTheHeadScriptsStylesAndPictures",
                "<head><title>T</title><style>p{}</style><link rel=\"stylesheet\" href=\"s.css\">"
                "</head><body><p>a<img src=\"/dev/zero\">b<script>c</script><object>d</object></p>"
                "</body>",
                "<p>ab</p>"},
        // Other elements give way to their content: a block to its lines, a span to its words.
        Writing{"BlocksGiveTheirLines", "<div>a</div><div>b</div><section>c<hr>d</section>",
                "a<br>b<br>c<br>d"},
        Writing{"InlineElementsGiveTheirWords",
                "<p><span>a</span>b<font color=\"red\">c</font></p>", "<p>abc</p>"},
        Writing{"ABlockInsideAParagraphGivesItsLines", "<p>a<a href=\"#x\">b<div>c</div></a></p>",
                "<p>a<a href=\"#x\">b<br>c</a></p>"},
        Writing{"ALinkInsideALinkGivesItsWords", "<a href=\"#x\">a<b><a href=\"#y\">b</a></b></a>",
                "<a href=\"#x\">a<b>b</b></a>"},
        // Content that the file put where the layout takes none gets an element around it.
        Writing{"TextStraightInAList", "<ul>a<li>b</ul>", "<ul><li>a</li><li>b</li></ul>"},
        Writing{"TextAndCellsStraightInATable", "<table>a<td>b</table>",
                "<table><tr><td>a</td><td>b</td></tr></table>"},
        Writing{"AnItemOutsideAListIsAParagraph", "<li>a", "<p>a</p>"},
        // Places to break a line: the file's own, and one in every long word.
        Writing{"AWordBreakIsAZeroWidthSpace", "<p>ab<wbr>cd</p>",
                "<p>ab" + ZeroWidthSpace + "cd</p>"},
        // A word is broken in the last quarter before its limit, where a letter begins, and at
        // the limit whatever follows.
        Writing{"ALongWordIsBrokenWithinItsLimit", "<p>" + std::string(20, 'x') + "</p>",
                "<p>" + std::string(9, 'x') + ZeroWidthSpace + std::string(9, 'x') +
                    ZeroWidthSpace + "xx</p>"},
        Writing{"ALetterAndItsAccentStayTogether", "<p>" + Times("e\xCC\x81", 8) + "</p>",
                "<p>" + Times("e\xCC\x81", 5) + ZeroWidthSpace + Times("e\xCC\x81", 3) + "</p>"},
        Writing{"AccentsBeyondTheLimitAreBrokenToo", "<p>e" + Times("\xCC\x81", 15) + "</p>",
                "<p>e" + Times("\xCC\x81", 11) + ZeroWidthSpace + Times("\xCC\x81", 4) + "</p>"},
        // The file is UTF-8 whatever it says of itself; what is not UTF-8 is U+FFFD.
        Writing{"TheFileIsUtf8", "<meta charset=\"iso-8859-2\"><p>\xC4\x8D</p>", "<p>\xC4\x8D</p>"},
        Writing{"InvalidBytesAndTheLayoutsOwnMarks",
                std::string("<p>a\xFF b") + '\0' +
                    " c\x01"
                    "d \xEF\xB7\x90 e\xEF\xBF\xBC f</p>",
                "<p>a" + Replacement + " b" + Replacement + " cd " + Replacement + " e" +
                    Replacement + " f</p>"}),
    [](const auto &info) { return std::string(info.param.name); });

struct Limit {
    const char *name;
    std::string file;
    HelpBeyond beyond; // Nothing: within every limit
};

class Limits : public ::testing::TestWithParam<Limit> {};

TEST_P(Limits, AreKeptOrTheDocumentIsRefused) {
    const HelpHtml html = CleanHelpHtml(GetParam().file, Small);
    EXPECT_EQ(html.Beyond, GetParam().beyond);
    EXPECT_EQ(html.Html.empty(), GetParam().beyond != HelpBeyond::Nothing);
}

INSTANTIATE_TEST_SUITE_P(
    , Limits,
    ::testing::Values(
        // Eight elements open at once, html and body among them; the void ones open nothing.
        Limit{"SixDivs", Times("<div>", 6) + "x" + Times("<br><wbr>", 5), HelpBeyond::Nothing},
        Limit{"SevenDivs", Times("<div>", 7) + "x", HelpBeyond::Depth},
        Limit{"TwoTables", Times("<table><tr><td>", 2) + "x", HelpBeyond::Nothing},
        // An id's anchor is an element inside the one that had it.
        Limit{"AnIdAtTheDeepest", "<table><td><ul><li><p id=\"x\">y", HelpBeyond::Depth},
        Limit{"AnIdAboveTheDeepest", "<table><td><ul><li><p>y", HelpBeyond::Nothing},
        // The row and cell made around a table put straight into a table nest too.
        Limit{"TablesStraightInTables", Times("<table>", 3) + "x", HelpBeyond::Depth},
        Limit{"ElementsOfTheFile", Times("<p>x</p>", 98), HelpBeyond::Nothing},
        Limit{"ElementsOfTheFileBeyond", Times("<p>x</p>", 99), HelpBeyond::Elements},
        Limit{"ElementsTheFileNeverShows", Times("<span></span>", 99), HelpBeyond::Elements},
        // A line break that the writer puts between two lines is an element too.
        Limit{"LinesOfBlocks", Times("<div>x</div>", 49), HelpBeyond::Nothing},
        Limit{"LinesOfBlocksBeyond", Times("<div>x</div>", 50), HelpBeyond::Elements},
        Limit{"FiveItems", "<ul>" + Times("<li>x", 5) + "</ul>" + "<ol>" + Times("<li>x", 5),
              HelpBeyond::Nothing},
        Limit{"SixItems", "<ul>" + Times("<li>x", 6) + "</ul>", HelpBeyond::Items},
        Limit{"TwelveCells", "<table>" + Times("<tr>" + Times("<td>x", 4), 3) + "</table>",
              HelpBeyond::Nothing},
        Limit{"ThirteenCells", "<table>" + Times("<tr>" + Times("<td>x", 13), 1) + "</table>",
              HelpBeyond::Cells},
        // The layout fills the short rows up to the widest.
        Limit{"OneWideRowAndShortOnes", "<table><tr>" + Times("<td>x", 4) + Times("<tr><td>x", 3),
              HelpBeyond::Cells},
        Limit{"EmptyRows", "<table>" + Times("<tr></tr>", 13) + "</table>", HelpBeyond::Cells},
        Limit{"CellsOfAllTables", Times("<table><tr>" + Times("<td>x", 6) + "</table>", 2),
              HelpBeyond::Nothing},
        Limit{"CellsOfAllTablesBeyond",
              Times("<table><tr>" + Times("<td>x", 6) + "</table>", 2) + "<table><td>x</table>",
              HelpBeyond::Cells},
        // The layout lays a table in a cell out again for each table around it.
        Limit{"ATableInACellCountsTwice",
              "<table><tr><td>x<td><table><tr>" + Times("<td>x", 5) + "</table></table>",
              HelpBeyond::Nothing},
        Limit{"ATableInACellCountsTwiceBeyond",
              "<table><tr><td>x<td><table><tr>" + Times("<td>x", 6) + "</table></table>",
              HelpBeyond::Cells},
        Limit{"TextUpToTheLimit", "<p>" + Times("ab c ", 40) + "</p>", HelpBeyond::Nothing},
        Limit{"TextBeyond", "<p>" + Times("ab c ", 40) + "d</p>", HelpBeyond::Text},
        Limit{"CommentsAreNoText", "<p>x<!--" + std::string(100000, 'y') + "--></p>",
              HelpBeyond::Nothing}),
    [](const auto &info) { return std::string(info.param.name); });

// Limits as large as they come leave everything in, tables in tables among it.
TEST(HelpHtml, LimitsAsLargeAsTheyComeLeaveEverythingIn) {
    constexpr std::size_t Most = std::numeric_limits<std::size_t>::max();
    const HelpLimits none{std::numeric_limits<int>::max(), Most, Most, Most, Most, Most, 10000000};
    const std::string tables = Times("<table><tr><td>", 40) + "x";
    const HelpHtml html = CleanHelpHtml(tables, none);
    EXPECT_EQ(html.Beyond, HelpBeyond::Nothing);
    EXPECT_EQ(html.Html, Body(tables + Times("</td></tr></table>", 40)));
}

// A parser that may take no time at all reads no document.
TEST(HelpHtml, AParserOutOfTimeRefusesTheDocument) {
    HelpLimits limits = Small;
    limits.Microseconds = -1;
    const HelpHtml html = CleanHelpHtml("<p>x</p>", limits);
    EXPECT_EQ(html.Beyond, HelpBeyond::Time);
    EXPECT_TRUE(html.Html.empty());
}

// The fuzzer's body over its seeds and a fixed set of their mutations: the help's tags and
// marks put in at random places, so the ordinary run checks the promises that `make fuzz`
// explores at length.
TEST(HelpHtml, FuzzerSeedsAndTheirMutations) {
    std::vector<std::string> seeds;
    for (const auto &entry : std::filesystem::directory_iterator(MORIX_FUZZ_CORPUS "/helphtml")) {
        std::ifstream file(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    ASSERT_GE(seeds.size(), 3u);
    const std::vector<std::string> pieces{"<",        ">",         "</",
                                          "<p>",      "<li>",      "<ul>",
                                          "</ul>",    "<table>",   "<tr>",
                                          "<td>",     "</td>",     "<a href=\"#x\">",
                                          "</a>",     "<b>",       "<div>",
                                          "</div>",   "<br>",      "<wbr>",
                                          "&amp;",    "\"",        "=",
                                          "\xFF",     "\xCC\x81",  std::string(40, 'x'),
                                          "<!--",     "-->",       "<h2 id=\"t\">",
                                          "<script>", "<caption>", "<td="};
    std::mt19937 random(2048);
    int fed = 0;
    for (const std::string &seed : seeds) {
        for (int n = 0; n < 200; ++n) {
            std::string mutant = seed;
            for (int edits = 1 + static_cast<int>(random() % 8); edits > 0; --edits) {
                const std::size_t at = mutant.empty() ? 0 : random() % mutant.size();
                if (random() % 4 == 0) {
                    mutant.erase(at, random() % 16);
                } else {
                    mutant.insert(at, pieces[random() % pieces.size()]);
                }
            }
            FuzzHelpHtml(reinterpret_cast<const std::uint8_t *>(mutant.data()), mutant.size());
            ++fed;
        }
        FuzzHelpHtml(reinterpret_cast<const std::uint8_t *>(seed.data()), seed.size());
    }
    EXPECT_GE(fed, 600);
}

} // namespace

// Whether libxml2 is mapped into this process.
bool ParserMapped() {
    std::ifstream maps("/proc/self/maps");
    const std::string all{std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
    return all.find("libxml2") != std::string::npos;
}

// The parser's library comes with the first document, not with the program: in a process of
// its own (the test run anew), it is not mapped before and is after.
TEST(HelpHtml, TheParserComesWithTheFirstDocument) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool before = ParserMapped();
            const HelpHtml written = CleanHelpHtml("<p>x</p>", Small);
            std::_Exit(!before && ParserMapped() && written.Beyond == HelpBeyond::Nothing ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

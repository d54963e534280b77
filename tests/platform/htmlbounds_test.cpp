#include "platform/htmlbounds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr HtmlBounds Small{8, 100, 20, 10};

std::string Times(const std::string &text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i) {
        all += text;
    }
    return all;
}

struct Shape {
    const char *name;
    std::string html;
    bool within;
};

class HtmlShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(HtmlShapes, AreWithinTheBoundsAsTheParserWouldNestThem) {
    EXPECT_EQ(WithinHtmlBounds(GetParam().html, Small), GetParam().within);
}

INSTANTIATE_TEST_SUITE_P(
    , HtmlShapes,
    ::testing::Values(
        // Depth: eight open elements are within, the ninth is not, whatever their names.
        Shape{"EightDivs", Times("<div>", 8) + "x" + Times("</div>", 8), true},
        Shape{"NineDivs", Times("<div>", 9), false},
        Shape{"NineMixed", "<html><body>" + Times("<table><tr><td>", 2) + "<b>", false},
        Shape{"EndTagsInUpperCase", Times("<DIV>x</Div>", 50), true},
        // Elements the parser ends by itself do not nest.
        Shape{"UnclosedParagraphs", Times("<p>x", 50), true},
        Shape{"UnclosedItems", "<ul>" + Times("<li>x", 50) + "</ul>", true},
        Shape{"UnclosedDefinitions", "<dl>" + Times("<dt>a<dd>b", 25) + "</dl>", true},
        Shape{"UnclosedRowsAndCells", "<table>" + Times("<tr><td>a<td>b", 4) + "</table>", true},
        Shape{"ABlockEndsAParagraph", Times("<p>x<div>y</div>", 30), true},
        // But an item inside an item's own list nests, as does a table inside a cell.
        Shape{"NestedLists", Times("<ul><li>", 5), false},
        Shape{"CellsOfNestedTables", Times("<table><td>", 5), false},
        Shape{"EndTagOfNothingOpen", Times("</div>", 50) + Times("<div>", 9), false},
        // Empty elements, "/>", comments, declarations and raw text hold nothing.
        Shape{"EmptyElements", Times("<br><img src=a><hr>", 30), true},
        Shape{"SelfClosed", Times("<div/>", 90), true},
        Shape{"Comment", "<!--" + Times("<div>", 200) + "-->", true},
        Shape{"Declaration", "<!DOCTYPE html><?xml version=\"1.0\"?><p>x", true},
        Shape{"ScriptText", "<script>" + Times("<div>", 200) + "</SCRIPT><p>x", true},
        Shape{"StyleText", "<style>" + Times("<b>", 200) + "</style><p>x", true},
        Shape{"QuotedGreaterThan", Times("<a title=\"<div>\" href='>'>x</a>", 20), true},
        Shape{"LessThanInText", Times("a < b <3 ", 100), true},
        // The count of elements, of a paragraph's pieces and of a table's cells.
        Shape{"AHundredElements", Times("<p>x</p>", 100), true},
        Shape{"AHundredAndOne", Times("<p>x</p>", 101), false},
        Shape{"TwentyPiecesInAParagraph", "<p>" + Times("<b>x</b>", 20) + "</p>", true},
        Shape{"TwentyOnePieces", "<p>" + Times("<b>x</b>", 21) + "</p>", false},
        Shape{"PiecesInManyParagraphs", Times("<p>" + Times("<i>x</i>", 15) + "</p>", 5), true},
        Shape{"TenCells", "<table>" + Times("<tr><td>a</td><td>b</td></tr>", 5) + "</table>", true},
        Shape{"ElevenCells", "<table>" + Times("<tr><td>a", 11) + "</table>", false},
        Shape{"CellsOfTwoTables", Times("<table>" + Times("<td>a", 6) + "</table>", 2), true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

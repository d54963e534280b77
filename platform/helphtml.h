#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The help document as the toolkit's rich-text layout is given it. The layout recurses once
// for every level of nested elements, its time doubles with each table nested in a table,
// grows with the square of a list's items and of an unbroken word's length, and its own HTML
// reader sees tags where a browser sees text and the other way round. So the layout never
// sees the help file itself: libxml2's HTML parser reads the file, and from what it reads
// a small document is written anew, of the few elements a help uses (headings, paragraphs,
// lists, tables, links and anchors, bold, italic, code and line breaks), every tag closed,
// every text escaped, with only the attributes they need. Anything else gives way to its
// text: a div or a section to its lines, a span to its words, a script, a style or an image
// to nothing. A document that goes beyond any of the limits below is refused whole, at the
// first element or character beyond, so the parser never reads further than the limits.

struct HelpLimits {
    int Depth;            // elements open inside one another, html and body included, both as
                          // the parser nests the file's elements and as the layout is given them
    std::size_t Elements; // elements in the whole document, as the parser makes them, and those
                          // the document written anew adds (line breaks, an anchor for an id)
    std::size_t Items;    // items of one list
    std::size_t Cells;    // cells of the tables, each table as its rows times its widest row,
                          // and a table inside another counting twice for each table around
                          // it, which lays it out again
    std::size_t Text;     // characters of text in the whole document, spaces among them
    std::size_t Word;     // characters in a row with no place to break the line between them;
                          // a longer word gets a zero-width space, which the layout breaks at
    long Microseconds;    // processor time the parser may take; beyond it the document is
                          // refused (the parser's own work grows faster than the file where
                          // one tag holds many thousands of attributes)
};

// Which limit a document went beyond.
// What a document went beyond; NoParser when the HTML parser's library could not be loaded.
enum class HelpBeyond { Nothing, Depth, Elements, Items, Cells, Text, Time, NoParser };

struct HelpHtml {
    std::string Html; // the document written anew, in UTF-8; empty when it is refused
    HelpBeyond Beyond = HelpBeyond::Nothing;
};

// The document (bytes of an HTML file in UTF-8; invalid sequences read as U+FFFD) written
// anew, or refused with the limit it went beyond.
HelpHtml CleanHelpHtml(std::string_view document, const HelpLimits &limits);

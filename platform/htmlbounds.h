#pragma once

#include <cstddef>
#include <string_view>

// What the toolkit's rich-text layout faces in an HTML document, found before it is given
// the document: the layout recurses once for every level of nested elements (and a table
// inside a table costs it time that doubles with each level), so a document that nests deep
// enough ends the program or holds it for minutes, and one of millions of elements fills
// the memory. A small scan of the tags decides it first, in one pass and without building
// anything.

struct HtmlBounds {
    int Depth;            // elements open inside one another, html and body included
    std::size_t Elements; // elements in the whole document
    std::size_t Run;      // elements one after another with no block beginning or ending
    std::size_t Cells;    // cells of one table
};

// True when no element of html lies deeper than bounds.Depth, it holds no more than
// bounds.Elements elements, no more than bounds.Run of them fall inside one paragraph (the
// layout's time for a paragraph grows with the square of its pieces) and no table has more
// than bounds.Cells cells. Elements are counted as the toolkit's parser makes them: the
// end tags that HTML leaves out (of p, li, dt, dd, tr, td, th and the table sections) are
// supplied, an end tag with no element open of its name is passed over, empty elements
// (br, img, hr and the like) and those closed by "/>" hold nothing; comments, declarations
// and the text of script and style are no elements.
bool WithinHtmlBounds(std::string_view html, HtmlBounds bounds);

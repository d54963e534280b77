// The help window's layout of a document of each shape that the help's limits bound, at
// growing sizes: the document as the help writes it anew (HelpHtml, with no limit but the
// size asked for) given to a text browser of the help text's size, and laid out whole, as
// the window lays it out before it shows it. The limits in platform/helpviewer.cpp are
// chosen where these stay far below a second.
//
// Last, every shape that the help window's tests open, opened in the window from its file.
//
// Run: help_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// (the machine may be shared: the medians count).

#include "platform/helphtml.h"
#include "platform/helpviewer.h"
#include "tests/support/helpshapes.h"
#include "tests/support/tempfolder.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

namespace {

std::string Times(const std::string &text, long n) {
    std::string all;
    all.reserve(text.size() * static_cast<std::size_t>(n));
    for (long i = 0; i < n; ++i) {
        all += text;
    }
    return all;
}

// No limit but the parser's time, so that sizes beyond the help's own limits are measured.
constexpr HelpLimits Unlimited{std::numeric_limits<int>::max(),
                               std::numeric_limits<std::size_t>::max(),
                               std::numeric_limits<std::size_t>::max(),
                               std::numeric_limits<std::size_t>::max(),
                               std::numeric_limits<std::size_t>::max(),
                               64,
                               60L * 1000 * 1000};

// The help text as the window shows it (720 by 520, the topics beside it): its browser
// wraps a word longer than the line anywhere in it.
QTextBrowser &Browser() {
    static QTextBrowser *browser = [] {
        auto *made = new QTextBrowser;
        made->resize(500, 480);
        made->show();
        QApplication::processEvents();
        return made;
    }();
    return *browser;
}

void Layout(benchmark::State &state, const std::function<std::string(long)> &shape,
            std::size_t word = 64) {
    HelpLimits limits = Unlimited;
    limits.Word = word;
    const HelpHtml written = CleanHelpHtml(
        "<html><body><h1><a name=\"obsah\"></a>Obsah</h1>" + shape(state.range(0)), limits);
    if (written.Beyond != HelpBeyond::Nothing) {
        state.SkipWithError("refused");
        return;
    }
    const QString html =
        QString::fromUtf8(written.Html.data(), static_cast<qsizetype>(written.Html.size()));
    QTextBrowser &browser = Browser();
    for (auto _ : state) {
        browser.setHtml(html);
        benchmark::DoNotOptimize(browser.document()->documentLayout()->documentSize());
        state.PauseTiming();
        browser.clear();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(written.Html.size());
}

// Tables, one in a cell of the other.
void NestedTables(benchmark::State &state) {
    Layout(state, [](long n) { return Times("<table><tr><td>", n) + "x"; });
}
// Tables of two cells, each cell holding a table of two cells, as deep as asked: a tree
// whose every table the layout lays out again for each table around it.
std::string TreeOfTables(long depth) {
    return depth == 0 ? "x"
                      : "<table><tr><td>" + TreeOfTables(depth - 1) + "<td>" +
                            TreeOfTables(depth - 1) + "</table>";
}
void TablesInCells(benchmark::State &state) {
    Layout(state, TreeOfTables);
}
// Lists, one in an item of the other.
void NestedLists(benchmark::State &state) {
    Layout(state, [](long n) { return Times("<ul><li>", n) + "x"; });
}
// Bold, italic and code, one in the other.
void NestedEmphasis(benchmark::State &state) {
    Layout(state, [](long n) { return Times("<b><i><code>", n / 3) + "x"; });
}
// Items of one list.
void ItemsOfOneList(benchmark::State &state) {
    Layout(state, [](long n) { return "<ul>" + Times("<li>polozka", n) + "</ul>"; });
}
// Items of lists of 2048 each, one list after the other.
void ListsOf2048(benchmark::State &state) {
    Layout(state,
           [](long n) { return Times("<ul>" + Times("<li>polozka", 2048) + "</ul>", n / 2048); });
}
// Cells of a table of as many rows as columns.
void SquareTable(benchmark::State &state) {
    Layout(state, [](long n) {
        long side = 1;
        while ((side + 1) * (side + 1) <= n) {
            ++side;
        }
        return "<table border=\"1\">" + Times("<tr>" + Times("<td>x</td>", side) + "</tr>", side) +
               "</table>";
    });
}
// Cells of a table of one row.
void WideTable(benchmark::State &state) {
    Layout(state, [](long n) { return "<table><tr>" + Times("<td>x", n) + "</table>"; });
}
// Cells of a table of 25 rows.
void TableOf25Rows(benchmark::State &state) {
    Layout(state, [](long n) {
        return "<table>" + Times("<tr>" + Times("<td>x", n / 25), 25) + "</table>";
    });
}
// Cells of a table of one column.
void TallTable(benchmark::State &state) {
    Layout(state, [](long n) { return "<table>" + Times("<tr><td>x", n) + "</table>"; });
}
// Paragraphs, one after the other.
void Paragraphs(benchmark::State &state) {
    Layout(state, [](long n) { return Times("<p>odstavec</p>", n); });
}
// Bold pieces of one paragraph.
void PiecesOfAParagraph(benchmark::State &state) {
    Layout(state, [](long n) { return "<p>" + Times("<b>x</b> y ", n) + "</p>"; });
}
// Links of one paragraph.
void LinksOfAParagraph(benchmark::State &state) {
    Layout(state,
           [](long n) { return "<p>" + Times("<a href=\"#obsah\">odkaz</a> ", n) + "</p>"; });
}
// Line breaks of one paragraph.
void LineBreaks(benchmark::State &state) {
    Layout(state, [](long n) { return "<p>" + Times("x<br>", n) + "</p>"; });
}
// Characters of words in paragraphs of some 600 characters.
void TextInParagraphs(benchmark::State &state) {
    Layout(state, [](long n) { return Times("<p>" + Times("slovo ", 100) + "</p>", n / 600); });
}
// Characters of words in one paragraph.
void TextInOneParagraph(benchmark::State &state) {
    Layout(state, [](long n) { return "<p>" + Times("slovo ", n / 6) + "</p>"; });
}
// Characters of one word, broken every 64 characters as the help breaks it.
void WordBrokenAt64(benchmark::State &state) {
    Layout(state, [](long n) { return std::string(static_cast<std::size_t>(n), 'x'); });
}
// Characters of one word of the length of the benchmark's argument, 64 of them in all
// (a word unbroken as long as it is, where the layout wraps it anywhere).
void WordsOfLength(benchmark::State &state) {
    const long length = state.range(0);
    Layout(
        state,
        [length](long) {
            return Times(std::string(static_cast<std::size_t>(length), 'x') + " ",
                         std::max(1L, 65536 / length));
        },
        static_cast<std::size_t>(length) + 1);
}

// A document of one of the shapes that the help window's tests open (helpshapes.h), opened
// in the help window from its file: the bytes read, written anew, laid out and shown, as
// the player waits for it. The label says whether it was shown or refused.
void OpenInTheWindow(benchmark::State &state, const HelpShape &shape) {
    TempFolder folder;
    const QString path = QString::fromStdString(folder.Write("morix.hlp", shape.make()));
    QWidget owner;
    HelpViewer &viewer = HelpViewer::For(owner);
    bool shown = false;
    for (auto _ : state) {
        shown = viewer.ShowContents(path);
        if (!QTest::qWaitForWindowExposed(&viewer)) {
            state.SkipWithError("no window");
            break;
        }
        QApplication::processEvents();
        state.PauseTiming();
        viewer.hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(shown ? "shown" : "refused");
}

} // namespace

BENCHMARK(NestedTables)->DenseRange(2, 14, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(TablesInCells)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(NestedLists)->RangeMultiplier(2)->Range(4, 64)->Unit(benchmark::kMillisecond);
BENCHMARK(NestedEmphasis)->RangeMultiplier(2)->Range(6, 384)->Unit(benchmark::kMillisecond);
BENCHMARK(ItemsOfOneList)->RangeMultiplier(2)->Range(256, 16384)->Unit(benchmark::kMillisecond);
BENCHMARK(ListsOf2048)->RangeMultiplier(2)->Range(2048, 32768)->Unit(benchmark::kMillisecond);
BENCHMARK(SquareTable)
    ->RangeMultiplier(4)
    ->Range(256, 65536)
    ->Arg(2025)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WideTable)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond);
BENCHMARK(TableOf25Rows)->RangeMultiplier(4)->Range(400, 25600)->Unit(benchmark::kMillisecond);
BENCHMARK(TallTable)->RangeMultiplier(4)->Range(256, 16384)->Unit(benchmark::kMillisecond);
BENCHMARK(Paragraphs)
    ->RangeMultiplier(4)
    ->Range(1024, 65536)
    ->Arg(8192)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PiecesOfAParagraph)->RangeMultiplier(4)->Range(256, 65536)->Unit(benchmark::kMillisecond);
BENCHMARK(LinksOfAParagraph)
    ->RangeMultiplier(4)
    ->Range(256, 65536)
    ->Arg(8192)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LineBreaks)->RangeMultiplier(4)->Range(256, 65536)->Unit(benchmark::kMillisecond);
BENCHMARK(TextInParagraphs)
    ->RangeMultiplier(4)
    ->Range(1 << 14, 1 << 22)
    ->Arg(1 << 19)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(TextInOneParagraph)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 20)
    ->Arg(1 << 19)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WordBrokenAt64)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 20)
    ->Arg(1 << 19)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WordsOfLength)->RangeMultiplier(4)->Range(16, 16384)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    for (const HelpShape &shape : HelpShapes()) {
        benchmark::RegisterBenchmark((std::string("OpenInTheWindow/") + shape.name).c_str(),
                                     OpenInTheWindow, shape)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

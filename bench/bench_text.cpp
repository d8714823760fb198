// Text items: converting the point sizes of old documents to pixels over large HTML, and saving
// documents full of live texts. Each figure stands beside a bare Qt pass over the same work in
// the same run (a regular-expression rewrite; QTextDocument::toHtml into a QXmlStreamWriter)
// and the ratio; each is measured at three sizes, so that the time per unit shows whether it
// grows linearly. Last, one long line as a native file keeps it: painting the stored text (which
// makes its control and takes the whole-text font when the control goes) and the font the tool
// bar reads of it, beside Qt laying out and drawing the same HTML.
#include "PvDocument.h"
#include "PvItemText.h"
#include "PvPage.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int runs = 3;

double bestOf(const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// HTML as a document of the first program version holds it: spans with point sizes, some in
// other units and some malformed, about bytes long.
QString pointHtml(int bytes)
{
    QString html = QStringLiteral("<html><head><style>p { font-size:10pt; }</style></head><body>");
    int i = 0;
    while (html.size() < bytes) {
        switch (i++ % 4) {
        case 0: html += QStringLiteral("<p><span style=\" font-family:'PT Sans'; font-size:10.5pt;\">Pumpe</span>"); break;
        case 1: html += QStringLiteral("<span style=\" font-size:12pt; font-weight:600;\">P-101</span>"); break;
        case 2: html += QStringLiteral("<span style=\" font-size:13px;\">Zulauf</span>"); break;
        default: html += QStringLiteral("<span style=\" font-size: 9pt;\">Ende</span></p>"); break;
        }
    }
    return html + QStringLiteral("</body></html>");
}

QString regexPixels(const QString &html)
{
    static const QRegularExpression size(QStringLiteral("(font-size:)([0-9.]+)pt"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(html.size());
    int copied = 0;
    QRegularExpressionMatchIterator it = size.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += html.midRef(copied, m.capturedStart(2) - copied);
        out += QString::number(qRound(m.capturedRef(2).toFloat() * 96 / 72.0)) + QLatin1String("px");
        copied = m.capturedEnd(0);
    }
    out += html.midRef(copied);
    return out;
}

void benchPixels()
{
    std::printf("Point sizes to pixels\n");
    std::printf("%10s %12s %12s %8s %14s\n", "HTML", "program ms", "Qt regex ms", "ratio", "program ms/MB");
    for (int megabytes : {1, 2, 4}) {
        const QString html = pointHtml(megabytes * 512 * 1024); // QString: two bytes a character
        QString program;
        QString baseline;
        const double own = bestOf([&] { program = PvItemText::pointSizesToPixels(html, 96); });
        const double qt = bestOf([&] { baseline = regexPixels(html); });
        if (program != baseline)
            std::printf("  (the two results differ)\n");
        std::printf("%8d MB %12.2f %12.2f %8.2f %14.2f\n", megabytes, own, qt, own / qt, own / megabytes);
    }
}

void benchSaving()
{
    std::printf("\nSaving live texts\n");
    std::printf("%10s %12s %12s %8s %16s\n", "texts", "program ms", "Qt pass ms", "ratio", "program us/text");
    for (int count : {500, 1000, 2000}) {
        PvDocument document;
        PvPage *page = document.pageAt(0);
        std::vector<std::unique_ptr<QTextDocument>> plain;
        double z = 0.0;
        for (int i = 0; i < count; ++i) {
            const QString words = QStringLiteral("Ventil V-%1\nDN %2 PN 16").arg(i).arg(25 + i % 200);
            auto *text = new PvItemText(words);
            text->setPos(10.0 * (i % 50), 20.0 * (i / 50));
            page->addItem(text, nullptr, z, nullptr);
            z += 1.0;
            auto copy = std::make_unique<QTextDocument>();
            copy->setHtml(text->htmlText());
            plain.push_back(std::move(copy));
        }
        const double own = bestOf([&] {
            QBuffer buffer;
            document.saveToDevice(&buffer);
        });
        const double qt = bestOf([&] {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            QXmlStreamWriter writer(&buffer);
            writer.writeStartDocument();
            writer.writeStartElement(QStringLiteral("items"));
            for (const auto &text : plain) {
                writer.writeStartElement(QStringLiteral("text"));
                writer.writeStartElement(QStringLiteral("data"));
                writer.writeCDATA(text->toHtml());
                writer.writeEndElement();
                writer.writeEndElement();
            }
            writer.writeEndDocument();
        });
        std::printf("%10d %12.2f %12.2f %8.2f %16.1f\n", count, own, qt, own / qt, own * 1000.0 / count);
    }
}

void benchLongLine()
{
    std::printf("\nOne long line in a native file\n");
    std::printf("%10s %14s %12s %12s %8s %16s\n", "characters", "paint ms", "font ms", "Qt pass ms", "ratio",
                "paint us/char");
    for (int characters : {25000, 50000, 100000}) {
        QString words;
        for (int i = 0; words.size() < characters; ++i)
            words += QStringLiteral("P-%1 Pumpe ").arg(i);
        words.truncate(characters);
        QString html;
        {
            PvItemText live(words);
            // Every tenth word bold, so that the text has fragments of two formats.
            QTextCursor cursor(live.textDocument());
            for (int at = 0; at + 5 < characters; at += 110) {
                cursor.setPosition(at);
                cursor.setPosition(at + 5, QTextCursor::KeepAnchor);
                QTextCharFormat bold;
                bold.setFontWeight(QFont::Bold);
                cursor.mergeCharFormat(bold);
            }
            html = live.htmlText();
        }
        QImage image(800, 200, QImage::Format_ARGB32_Premultiplied);
        QStyleOptionGraphicsItem option;
        const double paint = bestOf([&] {
            PvItemText stored(0);
            stored.setHtml(html);
            QPainter painter(&image);
            stored.paint(&painter, &option, nullptr);
        });
        PvItemText live(0);
        live.setHtml(html);
        live.prepare();
        const double font = bestOf([&] { live.font(); });
        const double qt = bestOf([&] {
            QTextDocument document;
            document.setHtml(html);
            QPainter painter(&image);
            document.documentLayout()->draw(&painter, QAbstractTextDocumentLayout::PaintContext());
        });
        std::printf("%10d %14.2f %12.2f %12.2f %8.2f %16.2f\n", characters, paint, font, qt, paint / qt,
                    paint * 1000.0 / characters);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchPixels();
    benchSaving();
    benchLongLine();
    return 0;
}

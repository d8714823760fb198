/*
 * Lays out one sheet per page in a graphics scene and drives zoom and position through the view's
 * transform and scroll bars. The constructor measures the pages, records each into a picture,
 * places the sheets and then builds the tool bar, whose widgets updateControls() needs. Zoom
 * requests run through applyZoom(), which scales the view and returns to the current page by
 * setCurrentPage(). Scrolling works the other way round: updateCurrentPage() derives the page from
 * the view's middle. A fit mode survives resizes through applyFit() until an explicit zoom drops
 * it.
 */
#include "PvPrintPreviewDialog.h"

#include "PvDocument.h"
#include "PvIcons.h"
#include "PvPage.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Scene space around and between the sheets, at zoom 1.
constexpr double gap = 12.0;
// applyZoom() clamps to these limits, so a typed 2000 % ends at 1000 % and 1 % at 5 %.
constexpr double minZoom = 0.05;
constexpr double maxZoom = 10.0;
constexpr double zoomStep = 1.25;

// One sheet: the page's record drawn on white paper with a shadow.
class SheetItem : public QGraphicsItem
{
public:
    SheetItem(const QRectF &sheet, const QPicture &picture)
        : m_sheet(sheet), m_picture(picture)
    {
        // Scrolling then reuses the rendered pixels instead of replaying the record; a new zoom
        // renders it again at the new scale.
        setCacheMode(DeviceCoordinateCache);
    }

    // The 3 extra units at the right and bottom hold the shadow, so this margin and the shadow's
    // offset in paint() must change together.
    QRectF boundingRect() const override { return m_sheet.adjusted(0.0, 0.0, 3.0, 3.0); }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->fillRect(m_sheet.translated(3.0, 3.0), QColor(0, 0, 0, 70));
        painter->fillRect(m_sheet, Qt::white);
        painter->save();
        // The clip keeps content beyond the paper's edge off the shadow and the neighbouring
        // sheets. The record starts at (0, 0), hence the shift to the sheet's corner.
        painter->setClipRect(m_sheet);
        painter->translate(m_sheet.topLeft());
        painter->drawPicture(0, 0, m_picture);
        painter->restore();
        // A pen of width 0 is cosmetic: the frame stays one pixel wide at any zoom.
        painter->setPen(QPen(Qt::darkGray, 0));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(m_sheet);
    }

private:
    QRectF m_sheet;
    QPicture m_picture;
};

QIcon previewIcon(const char *name, QStyle::StandardPixmap fallback, const QStyle *style)
{
    // Qt's print support brings the pictures of its own preview.
    const QString path = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/%1-24.png")
                             .arg(QLatin1String(name));
    if (QFile::exists(path))
        return QIcon(path);
    return style->standardIcon(fallback);
}

} // namespace

PvPrintPreviewDialog::PvPrintPreviewDialog(PvDocument *document, QWidget *parent)
    : QDialog(parent, Qt::Window)
{
    setWindowTitle(tr("Druckvorschau"));
    m_scene = new QGraphicsScene(this);
    m_scene->setBackgroundBrush(QColor(128, 128, 128));
    m_view = new QGraphicsView(m_scene, this);
    m_view->setObjectName(QStringLiteral("previewView"));
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setTransformationAnchor(QGraphicsView::AnchorViewCenter);
    m_view->setResizeAnchor(QGraphicsView::AnchorViewCenter);
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Always there, so that fitting a sheet never brings the bar and with it another width.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_view->viewport()->installEventFilter(this);

    // Recorded at the screen's resolution, as a printer of screen resolution would take them.
    QPicture probe;
    // At 96 dpi this gives about 3.78 dots per millimetre. An A4 page of 840 x 1188 scene units
    // then becomes 794 x 1123 pixels.
    m_dotsPerMm = probe.logicalDpiX() / 25.4;
    const int pages = document ? document->count() : 0;
    double widest = 0.0;
    QList<QSizeF> sizes;
    // A pass of its own, because centring a sheet needs the widest one before the first is placed.
    for (int i = 0; i < pages; ++i) {
        const PvPageSettings &settings = document->pageAt(i)->settings();
        // Scene units are quarter millimetres; the paper's size is already turned to its orientation.
        const QSizeF pixels(std::round(settings.paperWidth * 0.25 * m_dotsPerMm),
                            std::round(settings.paperHeight * 0.25 * m_dotsPerMm));
        sizes.append(pixels);
        widest = qMax(widest, pixels.width());
    }
    double y = gap;
    for (int i = 0; i < pages; ++i) {
        const QSize pixels = sizes.at(i).toSize();
        QPicture picture;
        picture.setBoundingRect(QRect(QPoint(0, 0), pixels));
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            const QRect full(QPoint(0, 0), pixels);
            document->pageAt(i)->render(&painter, &full);
        }
        // Narrower sheets are centred on the widest: with a widest sheet of 1123, one of 794
        // starts at x = 12 + 329 / 2 = 176.5.
        const QRectF sheet(gap + (widest - pixels.width()) / 2.0, y, pixels.width(), pixels.height());
        // The scene owns the item. Its rectangle is also kept in m_sheets, where the index is the
        // page's index, for navigation and fitting.
        m_scene->addItem(new SheetItem(sheet, picture));
        m_sheets.append(sheet);
        y += pixels.height() + gap;
    }
    // y already includes the gap below the last sheet. Without pages an empty scene of 24 x 24
    // remains.
    m_scene->setSceneRect(0.0, 0.0, widest + 2.0 * gap, qMax(y, 2.0 * gap));

    // Needs the filled m_sheets for the page range, and must precede the scroll bar's connection,
    // whose slot can reach the tool bar's widgets through updateControls().
    buildToolBar();
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &PvPrintPreviewDialog::updateCurrentPage);
    resize(900, 760);
    updateControls();
}

PvPrintPreviewDialog::~PvPrintPreviewDialog()
{
    // The view goes first: a scene deleted under it would move its scroll bar, whose slot here
    // reads members already gone.
    m_view->viewport()->removeEventFilter(this);
    delete m_view;
}

void PvPrintPreviewDialog::buildToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setFloatable(false);
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));
    const QStyle *style = this->style();

    m_fitWidth = bar->addAction(previewIcon("fit-width", QStyle::SP_ArrowRight, style), tr("Seitenbreite"),
                                this, &PvPrintPreviewDialog::fitToWidth);
    m_fitPage = bar->addAction(previewIcon("fit-page", QStyle::SP_TitleBarMaxButton, style), tr("Ganze Seite"),
                               this, &PvPrintPreviewDialog::fitToPage);
    m_fitWidth->setCheckable(true);
    m_fitPage->setCheckable(true);
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->setObjectName(QStringLiteral("zoomBox"));
    m_zoomBox->setEditable(true);
    m_zoomBox->setInsertPolicy(QComboBox::NoInsert);
    for (int percent : {10, 25, 50, 75, 100, 125, 150, 200, 400, 800})
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(percent));
    m_zoomBox->setMinimumContentsLength(7);
    bar->addWidget(m_zoomBox);
    // Reads "125 %" as 1.25 and "62,5" as 0.625. Text that is no number, or not above zero, is
    // replaced by the current zoom through updateControls().
    const auto takeZoom = [this](const QString &text) {
        QString digits = text;
        digits.remove(QLatin1Char('%'));
        bool ok = false;
        const double percent = digits.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok && percent > 0.0)
            setZoomFactor(percent / 100.0);
        else
            updateControls();
    };
    connect(m_zoomBox, QOverload<int>::of(&QComboBox::activated), this,
            [this, takeZoom](int index) { takeZoom(m_zoomBox->itemText(index)); });
    connect(m_zoomBox->lineEdit(), &QLineEdit::editingFinished, this,
            [this, takeZoom] { takeZoom(m_zoomBox->lineEdit()->text()); });
    bar->addAction(Pv::icon(QStringLiteral("zoomMinus")), tr("Verkleinern"), this, &PvPrintPreviewDialog::zoomOut);
    bar->addAction(Pv::icon(QStringLiteral("zoomPlus")), tr("Vergrößern"), this, &PvPrintPreviewDialog::zoomIn);
    bar->addSeparator();

    m_first = bar->addAction(previewIcon("go-first", QStyle::SP_MediaSkipBackward, style), tr("Erste Seite"), this,
                             [this] { setCurrentPage(0); });
    m_previous = bar->addAction(previewIcon("go-previous", QStyle::SP_ArrowBack, style), tr("Vorherige Seite"), this,
                                [this] { setCurrentPage(m_currentPage - 1); });
    m_pageBox = new QSpinBox(bar);
    m_pageBox->setObjectName(QStringLiteral("pageBox"));
    // The lower bound of 1 keeps the range valid for a document without pages, where the total
    // still reads 0.
    m_pageBox->setRange(1, qMax(1, pageCount()));
    // A typed number counts once it is complete; otherwise typing 12 would jump to page 1 on the
    // way.
    m_pageBox->setKeyboardTracking(false);
    bar->addWidget(m_pageBox);
    m_pageTotal = new QLabel(QStringLiteral(" / %1 ").arg(pageCount()), bar);
    bar->addWidget(m_pageTotal);
    connect(m_pageBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int number) { setCurrentPage(number - 1); });
    m_next = bar->addAction(previewIcon("go-next", QStyle::SP_ArrowForward, style), tr("Nächste Seite"), this,
                            [this] { setCurrentPage(m_currentPage + 1); });
    m_last = bar->addAction(previewIcon("go-last", QStyle::SP_MediaSkipForward, style), tr("Letzte Seite"), this,
                            [this] { setCurrentPage(pageCount() - 1); });
    bar->addSeparator();
    QAction *print = bar->addAction(Pv::icon(QStringLiteral("filePrint")), tr("Drucken..."), this,
                                    &PvPrintPreviewDialog::printRequested);
    print->setObjectName(QStringLiteral("previewPrint"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view);
}

QSizeF PvPrintPreviewDialog::sheetSize(int index) const
{
    if (index < 0 || index >= m_sheets.size())
        return QSizeF();
    // Derived from whole pixels, so the result can differ slightly from the page's setting: 794
    // pixels at 96 dpi give 210.08 mm, not 210.
    return m_sheets.at(index).size() / m_dotsPerMm;
}

double PvPrintPreviewDialog::zoomFactor() const
{
    // applyZoom() sets the same scale on both axes without rotation, so the horizontal factor
    // speaks for both.
    return m_view->transform().m11();
}

void PvPrintPreviewDialog::setCurrentPage(int index)
{
    if (m_sheets.isEmpty())
        return;
    // Out-of-range requests go to the nearest page, so the callers can pass m_currentPage - 1 or +
    // 1 unchecked.
    index = qBound(0, index, m_sheets.size() - 1);
    // The sheet's top comes to the top of the view, or the whole sheet to its middle when it fits.
    const QRectF sheet = m_sheets.at(index);
    const QRectF shown = m_view->mapToScene(m_view->viewport()->rect()).boundingRect();
    // For a first sheet with its top at 12 and height 1123, a view showing 600 units is centred at
    // 12 - 12 + 300 = 300 and so shows 0 to 600. A view showing 1147 units or more takes the
    // sheet's own centre.
    const double middle = sheet.height() + 2.0 * gap <= shown.height() ? sheet.center().y()
                                                                         : sheet.top() - gap + shown.height() / 2.0;
    m_view->centerOn(QPointF(shown.center().x(), middle));
    // Set after centerOn(), because the scrolling runs updateCurrentPage(), which may choose a
    // neighbour. Near the ends of the scene the view cannot centre freely, and the requested page
    // must still win.
    m_currentPage = index;
    updateControls();
}

void PvPrintPreviewDialog::setZoomFactor(double factor)
{
    // Without this the next resize would run applyFit() and replace the chosen zoom.
    m_fitMode = FitNone;
    applyZoom(factor);
}

void PvPrintPreviewDialog::zoomIn()
{
    setZoomFactor(zoomFactor() * zoomStep);
}

void PvPrintPreviewDialog::zoomOut()
{
    setZoomFactor(zoomFactor() / zoomStep);
}

void PvPrintPreviewDialog::fitToWidth()
{
    m_fitMode = FitWidth;
    applyFit();
}

void PvPrintPreviewDialog::fitToPage()
{
    m_fitMode = FitPage;
    applyFit();
}

void PvPrintPreviewDialog::applyZoom(double factor)
{
    // NaN would slip through the clamp below, since comparisons with it are false.
    if (!std::isfinite(factor))
        return;
    // Changing the transform moves the scroll bar, whose slot may overwrite m_currentPage, so the
    // page is saved first and restored afterwards.
    const int page = m_currentPage;
    factor = qBound(minZoom, factor, maxZoom);
    m_view->setTransform(QTransform::fromScale(factor, factor));
    setCurrentPage(page);
    // setCurrentPage() returns early when there are no sheets; the zoom text still has to follow.
    updateControls();
}

void PvPrintPreviewDialog::applyFit()
{
    // Scaling can show or hide the horizontal bar, which resizes the viewport and calls back here
    // through the event filter. m_fitting stops that nested call, and the loop below deals with
    // the new size instead.
    if (m_sheets.isEmpty() || m_fitting || m_fitMode == FitNone)
        return;
    m_fitting = true;
    // A second pass when the zoom brought or took the horizontal bar.
    for (int pass = 0; pass < 2; ++pass) {
        const QSize area = m_view->viewport()->size();
        if (area.width() <= 0 || area.height() <= 0)
            break;
        // Width: the widest sheet fits across; page: the current sheet fits whole.
        if (m_fitMode == FitWidth) {
            // The scene is the widest sheet plus two gaps: a viewport of 800 pixels over 794 + 24
            // = 818 units gives a zoom of about 0.98.
            applyZoom(area.width() / m_scene->sceneRect().width());
        } else {
            const QRectF sheet = m_sheets.at(m_currentPage);
            // The smaller ratio wins, so the sheet and its gaps fit in both directions.
            applyZoom(qMin(area.width() / (sheet.width() + 2.0 * gap),
                           area.height() / (sheet.height() + 2.0 * gap)));
        }
        // An unchanged viewport means the zoom was computed for the final size.
        if (m_view->viewport()->size() == area)
            break;
    }
    m_fitting = false;
}

bool PvPrintPreviewDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport can change size while the dialog does not, for instance when a scroll bar
    // appears. The event is only observed and still passed on.
    if (event->type() == QEvent::Resize && watched == m_view->viewport())
        applyFit();
    return QDialog::eventFilter(watched, event);
}

void PvPrintPreviewDialog::updateCurrentPage()
{
    if (m_sheets.isEmpty())
        return;
    const double middle = m_view->mapToScene(m_view->viewport()->rect().center()).y();
    int nearest = 0;
    double distance = 1e300;
    for (int i = 0; i < m_sheets.size(); ++i) {
        const QRectF &sheet = m_sheets.at(i);
        // The distance is zero inside a sheet; in a gap it is measured to the nearer edge. The
        // strict comparison below gives a tie to the earlier page.
        const double d = middle < sheet.top() ? sheet.top() - middle : middle > sheet.bottom() ? middle - sheet.bottom() : 0.0;
        if (d < distance) {
            distance = d;
            nearest = i;
        }
    }
    if (nearest != m_currentPage) {
        m_currentPage = nearest;
        updateControls();
    }
}

void PvPrintPreviewDialog::updateControls()
{
    // Unblocked, setValue() would signal setCurrentPage(), and scrolling by hand would snap to the
    // sheet as soon as the page number changed.
    const QSignalBlocker blocker(m_pageBox);
    m_pageBox->setValue(m_currentPage + 1);
    const bool notFirst = m_currentPage > 0;
    const bool notLast = m_currentPage < pageCount() - 1;
    m_first->setEnabled(notFirst);
    m_previous->setEnabled(notFirst);
    m_next->setEnabled(notLast);
    m_last->setEnabled(notLast);
    m_fitWidth->setChecked(m_fitMode == FitWidth);
    m_fitPage->setChecked(m_fitMode == FitPage);
    // The text is rounded, the transform is not: a fitted zoom of 0.978 shows as "98 %".
    m_zoomBox->lineEdit()->setText(QStringLiteral("%1 %").arg(qRound(zoomFactor() * 100.0)));
}

void PvPrintPreviewDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    applyFit();
}

void PvPrintPreviewDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Applies the initial fit to width, and any fit mode chosen while the dialog was hidden.
    applyFit();
}

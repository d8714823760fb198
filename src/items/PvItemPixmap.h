#pragma once

#include "PvItemRoundRect.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QPixmap>
#include <QTransform>

#include <functional>

class QImage;

// A raster picture on a page, element "pixmap": a rounded rectangle that holds a QPixmap. The
// picture is drawn at its natural size, one picture pixel per scene unit, centred in the item's
// rectangle, which is never smaller than the picture; a larger rectangle forms a frame with the
// inherited line, fill and corner radius, and the picture is clipped to the rounded corners.
// Scaling and rotation come from the item's transform. Drawing a transformed picture is slow, so
// the item keeps a copy already resampled to device pixels and a grey copy for dimmed display,
// rebuilt only when the scale or rotation of the view changes; the copies never reach files,
// clones or commands.
class PvItemPixmap : public PvItemRoundRect
{
    Q_DECLARE_TR_FUNCTIONS(PvItemPixmap)
public:
    // Asks for one existing image file; an empty text when cancelled. The arguments are those of
    // PvFileDialog::getOpenFileName.
    using FileChooser = std::function<QString(QWidget *parent, const QString &caption, const QString &dir,
                                              const QString &filter, QFileDialog::Options options, int places)>;

    // id 0 takes the next id; no picture, no pen, no brush, size -1 x -1.
    explicit PvItemPixmap(int id = 0);
    // A new id; the item as large as the picture.
    explicit PvItemPixmap(const QPixmap &pixmap);
    explicit PvItemPixmap(const QImage &image);
    // Reads the body of a "pixmap" element.
    explicit PvItemPixmap(PvXmlStreamReader &reader);
    ~PvItemPixmap() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    // A turned picture is smoothed a little differently for every painted area.
    bool paintsAlikeInAnyArea(double) const override { return false; }

    PvItem *clone(PvItem *parentItem) const override;
    void writeContent(PvXmlStreamWriter &writer) const override;
    bool readElement(PvXmlStreamReader &reader) override;
    QString tagName() const override;
    QString displayName() const override;
    // At least as large as a picture that is there.
    bool isValid() const override;
    // Lets go of the resampled copy; the page calls it when a view leaves the page.
    void refresh() override;
    void pushDeleteCommand() override;
    void pushCreateCommand() override;
    // The picture tool: inserts an empty item, then asks for the image file. A cancelled dialog
    // or a file that gives no picture leaves the item empty, and finishPlacement discards it.
    void place(const QPointF &scenePoint) override;
    // True without doing anything while the image dialog of place is open.
    bool finishPlacement() override;
    // The frame becomes a polygon, the picture a frameless copy just below it. False for a
    // picture without line and fill.
    bool convertToPath() override;
    bool isSolid(bool outlineMode) const override;
    // A frameless picture is hit only 2 units inside its edge.
    QPainterPath shapePath(bool filled) const override;
    bool keepSquare() const override { return false; }
    bool keepProportions() const override { return false; }
    // The picture's size in scene units; 0 without a picture.
    double minWidth() const override;
    double minHeight() const override;

    const QPixmap &pixmap() const { return m_pixmap; }
    // Also drops the drawing caches, which were made from the old picture.
    void setPixmap(const QPixmap &pixmap);

    // The drawing caches, for tests and diagnostics.
    const QPixmap &cachePixmap() const { return m_cachePixmap; }
    const QPixmap &cacheGreyPixmap() const { return m_cacheGreyPixmap; }
    QTransform cacheTransform() const { return m_cacheTransform; }

    // Reads a picture file with Qt's image readers, the format taken from the file. A file that
    // declares a picture too large to decode safely, or that does not decode, gives a null pixmap.
    static QPixmap loadPicture(const QString &fileName);
    // The filter of the image dialog.
    static QString imageFilter();
    // The folder the image dialog starts in: the home folder until a file was chosen.
    static QString lastImageDir();
    // Set while the image dialog of place is open.
    static bool isImageDialogOpen() { return s_imageDialogOpen; }
    // Replaces the image dialog (tests run without modal dialogs); null restores the program's
    // file dialog.
    static void setFileChooser(const FileChooser &chooser);

private:
    void init();
    void releaseCaches();

    QPixmap m_pixmap;
    // The picture as the file holds it (PNG in base64) and the key of the pixmap it was made
    // from: a picture that has not changed is not encoded again on every save.
    mutable QByteArray m_savedText;
    mutable qint64 m_savedKey = 0;
    QTransform m_cacheTransform;
    QPixmap m_cachePixmap;
    QPixmap m_cacheGreyPixmap;

    static QString s_lastImageDir;
    static bool s_imageDialogOpen;
};

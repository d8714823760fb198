#pragma once

#include <QCoreApplication>
#include <QString>

// What a reader may build of a file from outside: the texts and pictures it makes are weighed,
// as they come, by what building and painting them costs, and once the budget is spent the
// rest of them is left out and counted, so that the reader can say so in its load notice.
//
// A unit stands for about 0.2 us of work, as in the DXF import's budget: the first paint of a
// text lays it out in a text control (0.1 to 0.2 ms and about 15 KB a text, whatever its
// size), a picture is decoded and painted by its pixels. The default budget holds some 20 000
// short texts, which open and paint in about 2 s, and pictures of 256 MiB decoded, so that a
// drawing opens and paints its first page within 5 s and 1 GiB; real drawings (a few thousand
// texts, a few pictures) stay far below it.
//
// The first thing that no longer fits spends the budget: nothing of that kind or the other that
// follows fits either, however small, so that what is kept is what came first in the file.
class PvLoadBudget
{
    Q_DECLARE_TR_FUNCTIONS(PvLoadBudget)
public:
    enum Kind { Text = 0, Picture = 1 };
    static constexpr int KindCount = 2;

    static constexpr double DefaultUnits = 2e7;
    // A text: its control, and its characters each.
    static constexpr double TextCost = 1000.0;
    static constexpr double CharCost = 2.0;
    // A picture: its item, and its decoded bytes each (decoding and scaling them for the
    // paint take about 1 ns a byte).
    static constexpr double PictureCost = 1000.0;
    static constexpr double PictureByteCost = 0.005;
    // The decoded bytes of all pictures kept, whatever their units: what they hold in memory.
    static constexpr qint64 MaxPictureBytes = qint64(1) << 28;

    explicit PvLoadBudget(double units = DefaultUnits);

    static double textCost(qint64 characters);
    static double pictureCost(qint64 decodedBytes);

    // Takes the units for one thing of that kind and counts it kept; false, taking nothing and
    // counting it left out, once they no longer fit.
    bool admit(Kind kind, double units);
    bool admitText(qint64 characters) { return admit(Text, textCost(characters)); }
    // Also false when the pictures kept would hold more than MaxPictureBytes decoded bytes.
    bool admitPicture(qint64 decodedBytes);
    // Counts one thing left out for another reason of the reader's (a cap of its own), so that
    // the notice names it too; the budget stays as it is.
    void noteLeftOut(Kind kind, int count = 1) { m_leftOut[kind] += count; }

    bool spent() const { return m_spent; }
    double units() const { return m_units; }
    double used() const { return m_used; }
    qint64 pictureBytes() const { return m_pictureBytes; }
    int kept(Kind kind) const { return m_kept[kind]; }
    int leftOut(Kind kind) const { return m_leftOut[kind]; }
    bool anyLeftOut() const { return m_leftOut[Text] > 0 || m_leftOut[Picture] > 0; }

    // For the load notice of the file of that name (a file name, not a path): what was left
    // out, per kind; empty when nothing was.
    QString notice(const QString &fileName) const;

private:
    double m_units;
    double m_used = 0.0;
    qint64 m_pictureBytes = 0;
    bool m_spent = false;
    int m_kept[KindCount] = {0, 0};
    int m_leftOut[KindCount] = {0, 0};
};

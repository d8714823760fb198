#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QString>

class PvPage;
class PvXmlStreamReader;
class PvXmlStreamWriter;

// The header or the footer of every page of a document: which field stands at each of the five
// positions along the edge, in which font and colour. A plain value record.
class PvHeaderFooter
{
    Q_DECLARE_TR_FUNCTIONS(PvHeaderFooter)
public:
    enum Kind { Header = 0, Footer = 1 };

    explicit PvHeaderFooter(int kind);

    // The kind and the colour's display name are not compared; sizes compare fuzzily.
    bool operator==(const PvHeaderFooter &other) const;
    bool operator!=(const PvHeaderFooter &other) const { return !(*this == other); }

    // Whether any of the five positions shows a field.
    bool isUsed() const;

    // Nothing is written while all five positions are empty.
    void writeXml(PvXmlStreamWriter &writer) const;
    // Attributes the element lacks keep the record's values.
    void readXml(PvXmlStreamReader &reader);

    int kind;
    int entireLeft = 0; // field codes, PvHeaderFooterField
    int left = 0;
    int center = 0;
    int right = 0;
    int entireRight = 0;
    QString fontFamily;
    double fontSize = 8.0;
    QColor color{Qt::gray};
    QString colorName; // display name only; not stored
};

// The field codes of the header and footer positions.
enum PvHeaderFooterField {
    FieldEmpty = 0,
    FieldProduct = 1,   // product name, version and slogan
    FieldCopyright = 2, // the copyright line with the year of the notices
    FieldPage = 4,      // "Seite 2 von 3"
    FieldFileName = 5,  // without the folder
    FieldFilePath = 6,
    FieldDate = 7,
    FieldDateTime = 8,
    FieldAuthor = 9,
    FieldInitials = 10,
    FieldAddress = 11,
    FieldEMail = 12,
    FieldCompany = 13,
    FieldTitle = 14
};

// The text a field code stands for on the page; codes the table does not know give an empty text.
QString PvPageFieldText(int code, PvPage *page);

#pragma once

#include <QMap>
#include <QTableWidget>

// The document-properties dialog's table of custom properties: column 0 the name, chosen from the
// defined names, column 1 the type name (hidden), column 2 the value, edited by the row's type.
class CustomPropertiesTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit CustomPropertiesTable(QWidget *parent = nullptr);

    // Inserts one row at row (appended when row is out of range) and makes its name current.
    // Type and value cells stay empty for an empty name.
    void addProperty(int row, const QString &name, int type, const QString &value);
    // The dialog's names map, which the name editors read each time they open; finishes the
    // table's set-up (delegates, headers, hidden type column).
    void setDefinedNames(QMap<QString, int> *names);
    QMap<QString, int> *definedNames() const { return m_names; }

    // The row a name editor works on, recorded when it opens and kept up to date while the name
    // changes; shared by every table of the run.
    static QString savedName;
    static int savedType;
    static QString savedValue;

public slots:
    // Run from the event loop once a name editor is gone: a row whose name came back to the
    // recorded one gets the recorded type and value back.
    void restoreRow();
    // The current row follows a newly chosen name: its type, and the initial value of that type
    // when the type changes.
    void updateType(QString name);

private:
    QMap<QString, int> *m_names = nullptr;
};

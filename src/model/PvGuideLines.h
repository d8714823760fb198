#pragma once

#include "PvObjects.h"

class PvGuideLine;
class PvGuideLinesVisibleCommand;
class PvXmlStreamReader;
class PvXmlStreamWriter;

// The guide lines of a page with the page's switch that shows or hides all of them.
class PvGuideLines : public PvObjects
{
    Q_OBJECT
public:
    // A page with more guide lines is refused when read, as with layers.
    enum { MaxLines = 1000 };

    explicit PvGuideLines(QObject *page, int id = 0);

    PvObject *createObject(int id) override;
    PvGuideLine *lineAt(int index) const;

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // Records the current flag; its text names the state before the change.
    PvGuideLinesVisibleCommand *visibleCommand();

    void writeXml(PvXmlStreamWriter &writer) const;
    // Lines already in the container stay; those read are appended.
    void readXml(PvXmlStreamReader &reader);

private:
    bool m_visible = true;
};
